#include "ui/shell/AboutWindow.h"

#include "domain/util/QovVersion.h"
#include "engine/shell/StartupRoutines.h"

#include "tests/support/TestEnvironment.h"
#include "tests/support/DesktopSink.h"

#include <QLabel>
#include <QPlainTextEdit>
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

TEST_F(AboutWindowTest, ShowsTheLogoTheLinksAndTheVersion)
{
    TfrmA about;
    EXPECT_EQ(about.size(), QSize(471, 296));
    EXPECT_FALSE(about.Image1->pixmap().isNull());
    EXPECT_EQ(about.uLab->text(), GetWebSiteAddress());
    const QStringList lines = about.txtInfo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    QString longVersion;
    QString version;
    GetVersionStrings(longVersion, version);
    EXPECT_EQ(lines[0], QStringLiteral("  Version: ") + version);
    EXPECT_EQ(lines[1], QStringLiteral("  "));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("  ")));
    EXPECT_TRUE(about.txtInfo->isReadOnly());
    EXPECT_EQ(AboutMailLink(QStringLiteral("info@tolvane.org")),
              QStringLiteral("mailto:info@tolvane.org?subject=Tolvane%20darts%20program"));
}

TEST_F(AboutWindowTest, LinksUnderlineUnderThePointerAndOpenWhenClicked)
{
    test::DesktopSink sink({QStringLiteral("https"), QStringLiteral("mailto")});
    TfrmA about;
    about.show();
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(about.uLab, &enter);
    EXPECT_TRUE(about.uLab->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(about.uLab, &leave);
    EXPECT_FALSE(about.uLab->font().underline());
    QTest::mouseClick(about.uLab, Qt::LeftButton);
    QTest::mouseClick(about.uMail, Qt::LeftButton);
    ASSERT_EQ(sink.Opened.size(), 2);
    EXPECT_EQ(sink.Opened[0].host(), GetWebSiteAddress());
    EXPECT_EQ(sink.Opened[1].scheme(), QStringLiteral("mailto"));

    // Closed in any other way, the result is still OK.
    about.reject();
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
