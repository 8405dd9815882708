/*
 * Checks the two ways InitAbout prepares the same dialog, as a splash screen on a timer or as a
 * window closed by its button, and then the contents of its labels.
 */
#include "shell/ui/AboutWindow.h"

#include "tests/support/TestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace qov;

namespace {

class AboutWindowTest : public test::TestEnvironment {};

TEST_F(AboutWindowTest, SplashClosesItselfAndTheAboutCommandWaitsForContinue)
{
    TfrmA splash;
    splash.InitAbout(true);
    EXPECT_TRUE(splash.tmClose->isActive());
    EXPECT_EQ(splash.tmClose->interval(), 3000);
    // isHidden() tells that the button was hidden explicitly; isVisible() would be false anyway,
    // since the splash is never shown here.
    EXPECT_TRUE(splash.cmdClose->isHidden());

    TfrmA about;
    about.InitAbout(false);
    EXPECT_FALSE(about.tmClose->isActive());
    about.show();
    ASSERT_TRUE(about.cmdClose->isVisible());
    EXPECT_EQ(about.cmdClose->text(), QStringLiteral("&Continue"));
    QTest::mouseClick(about.cmdClose, Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
    EXPECT_FALSE(about.isVisible());
}

TEST_F(AboutWindowTest, ShowsTheLogoAndTheVersion)
{
    TfrmA about;
    const QList<QLabel*> labels = about.findChildren<QLabel*>();
    // The labels are searched by content, so the test does not depend on their names or order.
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(),
                            [](const QLabel* ALabel) { return !ALabel->pixmap().isNull(); }));
    EXPECT_TRUE(std::any_of(labels.cbegin(), labels.cend(), [](const QLabel* ALabel) {
        return ALabel->text().startsWith(QStringLiteral("  Version: "));
    }));
}

}  // namespace
