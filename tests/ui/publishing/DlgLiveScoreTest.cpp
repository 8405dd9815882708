/*
 * Drives the live-score text dialog through scripted answers and checks what ends up in the
 * settings. Each script is registered before EditLiveScoreTexts is called, which opens the dialog
 * and reports whether it was accepted. The second round starts from the texts saved by the first,
 * so the two belong in this order.
 */
#include "ui/publishing/DlgLiveScore.h"

#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "tests/support/TestEnvironment.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qov {
namespace {

class DlgLiveScoreTest : public test::TestEnvironment {};

QString setting(const QString& AKey)
{
    // Opens the registry anew for each read, and answers "(none)" for a missing key so that it
    // differs from an empty value.
    return NewRegistry(QStringLiteral("Settings"))->Read(AKey, QStringLiteral("(none)"));
}

TEST_F(DlgLiveScoreTest, SaveStoresTitleAndMessageAndCancelChangesNothing)
{
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("FTPText"), QStringLiteral("Old message"));
    QString shownTitle;
    QString shownLink;
    Script().Dialog([&](QDialog& ADialog) {
        auto& dialog = static_cast<TfrmDlgLiveScore&>(ADialog);
        shownTitle = dialog.txtTitle->text();
        shownLink = dialog.txtLiveUrl->text();
        EXPECT_TRUE(dialog.txtLiveUrl->isReadOnly());
        // keyClicks adds to the text already in the field, so the shown title has to go first.
        dialog.txtTitle->clear();
        QTest::keyClicks(dialog.txtTitle, QStringLiteral("Club final"));
        dialog.txtMsg->setPlainText(QStringLiteral("Board 1\nBoard 2"));
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditLiveScoreTexts());
    EXPECT_EQ(shownTitle, QStringLiteral("Tolvane Live Scoring"));
    EXPECT_EQ(shownLink, GetLiveScoreLink());
    EXPECT_FALSE(shownLink.endsWith(QStringLiteral("matchid="))) << "no live-score identity is set";
    EXPECT_EQ(setting(QStringLiteral("FTPHeader")), QStringLiteral("Club final"));
    EXPECT_EQ(setting(QStringLiteral("FTPText")), QStringLiteral("Board 1\nBoard 2"));

    Script().Dialog([](QDialog& ADialog) {
        static_cast<TfrmDlgLiveScore&>(ADialog).txtTitle->setText(QStringLiteral("Changed"));
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(EditLiveScoreTexts());
    EXPECT_EQ(setting(QStringLiteral("FTPHeader")), QStringLiteral("Club final"));
}

}  // namespace
}  // namespace qov
