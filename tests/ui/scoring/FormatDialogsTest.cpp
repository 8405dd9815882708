/*
 * Checks the dialogs that change a match's format or restart it from another start score, and what
 * their answers do to the score sheets and the stored rows. Two cases click through the format
 * dialog directly. The others script an answer first and then call the function that opens the
 * dialog: the scripted function sees the dialog as it opens, changes its controls and returns the
 * result, 1 to accept and 2 to dismiss. The cases on a running match start from two sheets and
 * saved legs that agree with each other, so that a change can be checked in both places.
 */
#include "ui/scoring/ChangeFormatDialog.h"
#include "ui/scoring/RestartPrompt.h"

#include "domain/scoring/ScoreSheet.h"
#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/widgets/NumEdit.h"
#include "ui/widgets/ValueLabels.h"
#include "ui/widgets/ValueSpinEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qov;

namespace {

class FormatDialogsTest : public qov::test::TestEnvironment {};

// One dialog is used throughout, so each click builds on the state the one before it left.
TEST_F(FormatDialogsTest, ChangeFormatDialogFollowsItsControls)
{
    TfrmChangeF dialog;
    EXPECT_EQ(dialog.windowTitle(), u"Change format"_s);
    EXPECT_TRUE(dialog.radLeg->isChecked());
    EXPECT_TRUE(dialog.chkUnlimLeg->isChecked());
    // The legs number is locked while the unlimited box beside it is checked.
    EXPECT_FALSE(dialog.spLegs->isEnabled());
    EXPECT_FALSE(dialog.chkUnlimSet->isEnabled());
    EXPECT_EQ(dialog.labFormat->text(), u"Best of unlimited legs"_s);

    QTest::mouseClick(dialog.radSet, Qt::LeftButton);
    EXPECT_EQ(dialog.labFormat->text(), u"Best of 5 legs, unlimited sets"_s);
    EXPECT_TRUE(dialog.chkUnlimSet->isEnabled());
    EXPECT_TRUE(dialog.spLegSet->isEnabled());
    // Choosing sets frees the unlimited box and the legs per set, but the number of sets stays
    // locked until that box is unchecked.
    EXPECT_FALSE(dialog.spSet->isEnabled());
    EXPECT_FALSE(dialog.chkUnlimLeg->isEnabled());

    QTest::mouseClick(dialog.chkUnlimSet, Qt::LeftButton);
    EXPECT_TRUE(dialog.spSet->isEnabled());
    EXPECT_EQ(dialog.labFormat->text(), u"Best of 5 sets, 5 legs"_s);

    // The spin edits step in twos between 3 and 99.
    dialog.spSet->StepUp();
    EXPECT_EQ(dialog.spSet->AsInteger(), 7);
    // More steps than the range holds: from 7, sixty steps of two would reach 127, so the value
    // must stop at 99. The way down needs 48 steps and stops at 3 likewise.
    for (int step = 0; step < 60; ++step)
        dialog.spSet->StepUp();
    EXPECT_EQ(dialog.spSet->AsInteger(), 99);
    for (int step = 0; step < 60; ++step)
        dialog.spSet->StepDown();
    EXPECT_EQ(dialog.spSet->AsInteger(), 3);

    QTest::mouseClick(dialog.radLeg, Qt::LeftButton);
    // The unlimited legs box was still checked from the start, so this click unchecks it and the
    // untouched number 5 shows in the caption.
    QTest::mouseClick(dialog.chkUnlimLeg, Qt::LeftButton);
    EXPECT_TRUE(dialog.spLegs->isEnabled());
    EXPECT_EQ(dialog.labFormat->text(), u"Best of 5 legs"_s);
}

TEST_F(FormatDialogsTest, ChangeFormatDialogShowsEveryCaptionWhole)
{
    TfrmChangeF dialog;
    // The size hint follows the font and style in use, so no fixed pixel widths are expected here.
    const QList<QWidget*> captioned{dialog.radLeg, dialog.radSet, dialog.chkUnlimLeg, dialog.chkUnlimSet,
                                    dialog.cmdOk, dialog.cmdCancel};
    for (QWidget* widget : captioned)
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << widget->metaObject()->className();
    // No control covers another, and all lie inside the dialog.
    const QList<QWidget*> row1{dialog.radLeg, dialog.chkUnlimLeg, dialog.spLegs, dialog.cmdOk};
    // Both rows list their controls from left to right; the loop compares neighbours, so a new
    // control has to go in at its place.
    const QList<QWidget*> row2{dialog.radSet, dialog.chkUnlimSet, dialog.spSet, dialog.spLegSet, dialog.cmdCancel};
    // QRect's right() is x + width - 1, so controls may touch: one at x 10 and 20 wide ends at 29,
    // and the next may start at 30.
    for (const QList<QWidget*>& row : {row1, row2})
        for (qsizetype i = 1; i < row.size(); ++i)
            EXPECT_LT(row.at(i - 1)->geometry().right(), row.at(i)->x()) << i;
    // mapTo gives the right edge in the dialog's coordinates, also for a control nested in a group
    // box.
    for (QWidget* widget : row1 + row2)
        EXPECT_LE(widget->mapTo(&dialog, QPoint(widget->width(), 0)).x(), dialog.width());
}

TEST_F(FormatDialogsTest, RestartTakesTheStartScoreTyped)
{
    ScoreSheet left;
    ScoreSheet right;
    // Only the left sheet gets a start score: the prompt must take its text from there, while the
    // answer must reach both sheets.
    left.SetGameFormat(301);
    Script().Dialog([](QDialog& ADialog) {
        auto& prompt = static_cast<TfrmRestartPrompt&>(ADialog);
        EXPECT_EQ(prompt.windowTitle(), u"Restart match"_s);
        EXPECT_EQ(prompt.txtStart->text(), u"301"_s);
        EXPECT_EQ(prompt.txtStart->selectedText(), u"301"_s);
        prompt.txtStart->clear();
        QTest::keyClicks(prompt.txtStart, QStringLiteral("701"));
        return 1;
    });
    EXPECT_TRUE(AskRestartStartScore(left, right));
    EXPECT_EQ(left.GameFormat(), 701);
    EXPECT_EQ(right.GameFormat(), 701);

    Script().Dialog([](QDialog&) { return 2; });
    EXPECT_FALSE(AskRestartStartScore(left, right));
    EXPECT_EQ(right.GameFormat(), 701);
}

// A running best of seven legs on two sheets, with its stored legs.
class RunningFormatChangeTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 0, false, Db()).value();
        for (ScoreSheet* sheet : {&Left, &Right}) {
            sheet->InitMatch(501, 0, 0, 0, 7, 0, false, false, sheet == &Left);
            sheet->SetMatchID(Match);
        }
        // Agrees with the rows below: in both saved legs side 0 has 0 points left and side 1 has
        // 40, so the left side won 2-0. Two legs by two sides make four rows.
        Left.SetLegsWon(2);
        for (int leg = 1; leg <= 2; ++leg)
            for (int side = 0; side < 2; ++side)
                Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPointsleft,FBestOfLegs) "
                                    "VALUES(?,?,?,?,7)"),
                     {Match, leg, side, side == 0 ? 0 : 40});
    }

    int Match = 0;
    ScoreSheet Left;
    ScoreSheet Right;
};

// The two legs already won are counted again under the new format: in best of 3 legs, two wins
// make a set, so the left side goes from 2 legs to 1 set and 0 legs.
TEST_F(RunningFormatChangeTest, SetsChosenInTheDialogReachStoredRowsAndSheets)
{
    QString shown;
    Script().Dialog([&](QDialog& ADialog) {
        auto& dialog = static_cast<TfrmChangeF&>(ADialog);
        shown = dialog.labFormat->text();
        // The dialog opens on the running format, not on its own defaults.
        EXPECT_EQ(dialog.spLegs->AsInteger(), 7);
        EXPECT_FALSE(dialog.chkUnlimLeg->isChecked());
        QTest::mouseClick(dialog.radSet, Qt::LeftButton);
        // Legs per set start at 5, and one step down gives 3.
        dialog.spLegSet->StepDown();
        return 1;
    });
    ASSERT_TRUE(ChangeFormatOfRunningMatch(Left, Right, QStringLiteral("Best of 7 legs"), Db()));
    EXPECT_EQ(shown, u"Best of 7 legs"_s);
    for (const ScoreSheet* sheet : {&Left, &Right}) {
        EXPECT_TRUE(sheet->IsSetActive());
        EXPECT_EQ(sheet->GameType(), TGameType::gtSetMatch);
        EXPECT_EQ(sheet->BestOfLegs(), 3);
        // 0 stands for unlimited sets, as that box was left checked.
        EXPECT_EQ(sheet->BestOfSets(), 0);
        EXPECT_EQ(sheet->LegsWon(), 0);
    }
    EXPECT_EQ(Left.SetsWon(), 1);
    EXPECT_EQ(Right.SetsWon(), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT LegSetL FROM Matchlog WHERE Id=?"), {Match}), 1);
    // All four saved rows are rewritten, and true is stored as -1.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FBestOfLegs=3 AND FIsSetActive=-1")), 4);
}

TEST_F(RunningFormatChangeTest, RefusedFormatIsShownAndSheetsStay)
{
    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = static_cast<TfrmChangeF&>(ADialog);
        // Best of 3 is won with two legs, which the left side already has, so the match would be
        // over at once.
        dialog.spLegs->SetAsInteger(3);
        return 1;
    });
    EXPECT_FALSE(ChangeFormatOfRunningMatch(Left, Right, QString(), Db()));
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Error: Best of legs value to high ! Too many legs are played already"_s});
    EXPECT_EQ(Left.BestOfLegs(), 7);
    EXPECT_EQ(Left.LegsWon(), 2);

    Script().Dialog([](QDialog&) { return 2; });
    EXPECT_FALSE(ChangeFormatOfRunningMatch(Left, Right, QString(), Db()));
    // Neither the refused format nor the dismissed dialog has touched the four saved rows.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FBestOfLegs=7")), 4);
}

TEST_F(RunningFormatChangeTest, TeamAndLeagueMatchesKeepTheirFormat)
{
    Left.SetGameType(TGameType::gtTeam);
    EXPECT_FALSE(ChangeFormatOfRunningMatch(Left, Right, QString(), Db()));
    Left.SetGameType(TGameType::gtSuperLeague);
    EXPECT_FALSE(ChangeFormatOfRunningMatch(Left, Right, QString(), Db()));
    // Both calls return false, yet the list holds a single message after them.
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Error: Can't change format in a team match ! A team match is always best of 17 legs."_s});
}

}  // namespace
