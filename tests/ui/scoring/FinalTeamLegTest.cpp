// The deciding-leg dialog of a team-of-four match and its recording, driven
// with Qt Test events.

#include "ui/scoring/FinalTeamLegDialog.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/MatchRecorder.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovTeamData.h"
#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "ui/widgets/ValueLabels.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

using namespace qov;

// Two stored teams of four, filled from the database before each case. Player ids tell the side
// and the place: 103 is the third player of team 1, 204 the fourth of team 2, so a wrong id in a
// failed check shows which box it came from.
class FinalTeamLeg : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        AddTeamPlayers(Db());
        Exec(QStringLiteral("INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
                            "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"));
        // Each team gets its connection before FillTheTeam, and the rows it is filled from are
        // inserted above. A failed ASSERT here leaves SetUp, and Qt Test events are then never
        // sent, as the test body is not run.
        for (auto [team, id] : {std::pair{&LeftTeam, 1}, std::pair{&RightTeam, 2}}) {
            team->SetConnection(Db());
            ASSERT_TRUE(team->FillTheTeam(id, TSaveTeamtype::stFourFiveplayers, true));
        }
    }

    TQovTeamData LeftTeam;
    TQovTeamData RightTeam;
};

TEST_F(FinalTeamLeg, OneCheckedPlayerASideEnablesOk)
{
    TfrmFinalTeamLeg dialog;
    FillFinalLegLabels(dialog, true, LeftTeam);
    FillFinalLegLabels(dialog, false, RightTeam);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pick players to play final leg"));
    EXPECT_EQ(dialog.txtL[2]->Text(), QStringLiteral("Cy Three"));
    EXPECT_EQ(dialog.txtR[3]->Text(), QStringLiteral("Hal Eight"));
    // Teams and Players count from 0, so this is the fourth player of the right side.
    EXPECT_EQ(dialog.Pick().Teams[1].Players[3].Id, 204);
    EXPECT_FALSE(dialog.cmdOk->isEnabled());

    QTest::mouseClick(dialog.chkL[2], Qt::LeftButton);
    EXPECT_EQ(dialog.txtFinalL->Text(), QStringLiteral("Cy Three"));
    // One side alone is not enough: OK waits for a player of each.
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
    QTest::mouseClick(dialog.chkR[1], Qt::LeftButton);
    EXPECT_TRUE(dialog.cmdOk->isEnabled());
    EXPECT_EQ(dialog.Pick().Teams[1].FinalId, 202);

    // Another player of the side replaces the first; unchecking clears the
    // choice and disables OK but keeps the place.
    QTest::mouseClick(dialog.chkL[0], Qt::LeftButton);
    EXPECT_FALSE(dialog.chkL[2]->isChecked());
    EXPECT_EQ(dialog.Pick().Teams[0].FinalId, 101);
    // GroupTag counts places from 1, so the box at index 0 gives 1. It still reads 1 below, after
    // FinalId has gone back to 0.
    EXPECT_EQ(dialog.Pick().Teams[0].GroupTag, 1);
    QTest::mouseClick(dialog.chkL[0], Qt::LeftButton);
    EXPECT_EQ(dialog.Pick().Teams[0].FinalId, 0);
    EXPECT_EQ(dialog.txtFinalL->Text(), QString());
    EXPECT_EQ(dialog.Pick().Teams[0].GroupTag, 1);
    EXPECT_FALSE(dialog.cmdOk->isEnabled());
}

TEST_F(FinalTeamLeg, TheChosenPlayersAreStoredShownAndThrowTheLeg)
{
    const int match = CreateMatchlogEntry(QStringLiteral("Home v Away"), 2, 501, QDateTime::currentDateTime(), 0, 2,
                                          false, Db()).value();
    ScoreSheet left;
    ScoreSheet right;
    left.SetOpponentGrid(&right);
    right.SetOpponentGrid(&left);
    right.SetSidePos(TScoreside::ssRight);
    for (ScoreSheet* sheet : {&left, &right}) {
        // Best of 17 legs: at 8 all, 16 are played and the 17th decides.
        sheet->InitMatch(501, 2, 2, 0, 17, 0, false, false, sheet == &left);
        sheet->SetMatchID(match);
    }
    left.SetTeamId(1);
    right.SetTeamId(2);
    TMatchRecorder recorder(left, right, Db());
    TQovTopPanelData strip;

    // A dismissed dialog comes first, while TeamMatchLog is still empty, so the checks prove that
    // it stores no row and sets no pair.
    Script().Dialog([](QDialog&) { return 0; });
    EXPECT_FALSE(DecidingTeamLeg(recorder, 8, LeftTeam, RightTeam, QStringLiteral("Home"), QStringLiteral("Away"), strip));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM TeamMatchLog")), 0);
    EXPECT_EQ(left.PairPlayer1(), 0);

    // Returning the dialog's own result lets the click on OK decide: were the button still
    // disabled, the result would stay 0 and the call would fail.
    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = static_cast<TfrmFinalTeamLeg&>(ADialog);
        EXPECT_EQ(dialog.grpLeft->title(), QStringLiteral("Home"));
        QTest::mouseClick(dialog.chkL[2], Qt::LeftButton);
        QTest::mouseClick(dialog.chkR[1], Qt::LeftButton);
        QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
        return dialog.result();
    });
    // Drops what the dismissed call showed, so the list below holds the messages of the next call
    // only.
    Script().ClearShown();
    ASSERT_TRUE(DecidingTeamLeg(recorder, 8, LeftTeam, RightTeam, QStringLiteral("Home"), QStringLiteral("Away"), strip));
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("The score is now 8 legs all. There will be a deciding leg !")});
    // Each sheet has its own player first and the opponent second.
    EXPECT_EQ(left.PairPlayer1(), 103);
    EXPECT_EQ(left.PairPlayer2(), 202);
    EXPECT_EQ(right.PairPlayer1(), 202);
    // The number in brackets is the place in the team, not the id: player 103 shows as 3.
    EXPECT_EQ(strip.Teams.Leftvalue, QStringLiteral("(3) Cy Three"));
    EXPECT_EQ(strip.Teams.Rightvalue, QStringLiteral("(2) Flo Six"));
    EXPECT_EQ(strip.PlayerIds.Rightvalue(), 202);
    // Packs both ids into one number: 103 * 1000 + 202 = 103202. The row is that of leg 17.
    EXPECT_EQ(Number(QStringLiteral("SELECT Player1*1000+Player2 FROM TeamMatchLog WHERE MatchId=? AND Matchno=17"),
                     {match}),
              103202);
}
