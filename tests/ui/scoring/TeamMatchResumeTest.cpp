// Team and county matches interrupted in the middle of a leg and resumed in a
// fresh score window, the county teams read again while their match runs,
// the sides of the simple window's team and pairs set-ups, and the totals of
// a match chain on the strip.

#include "platform/WindowMessages.h"
#include "storage/records/QovMatchCue.h"
#include "storage/records/QovMatchlog.h"
#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "ui/scoring/SimpleScoreWindow.h"

#include <QPushButton>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Drives the classic window Frm, and where needed the simple window, through matches held in the
// database. The resume tests share one course: start, win some legs, stop in mid-leg with
// PlayUntilCheckout, note the window's state, resume, and compare. The leg is then finished to see
// that points and checkouts reach the right players. Match names the running match for the
// queries, so it has to be set before they are used.
class TeamMatchResumeTest : public ClassicTeamsTest {
protected:
    void SetUp() override
    {
        ClassicTeamsTest::SetUp();
        AddTeams();
    }

    // The leg is played until the winner is to throw with 141 left.
    void PlayUntilCheckout(bool ALeftWins)
    {
        // The winner throws 180 twice and stands at 501 - 360 = 141, the loser throws 60 each
        // time. If the winner starts, this is seen on the fifth round, and if the loser starts, on
        // the sixth, so six rounds cover both.
        for (int visit = 0; visit < 6; ++visit) {
            const ScoreSheet& sheet = Frm->Side() ? Right() : Left();
            // Side() is true when the right side is to throw. It equals ALeftWins just when the
            // loser is at the board: right when the left is to win, left when the right is.
            if (Frm->Side() == ALeftWins)
                Type(u"60"_s);
            else if (sheet.PointsLeft() == 141)
                return;
            else
                Type(u"180"_s);
        }
        // Reached only when the loop runs out. The failure is recorded, but the calling test goes
        // on.
        ADD_FAILURE() << "the winner never stood at 141";
    }
    // Two Super League pairs teams: North of the pairs 11 and 12 of the home
    // players, South of 21 and 22 of the away players.
    void AddPairTeams()
    {
        Exec(u"INSERT INTO Pairs (Id,Player1,Player2) VALUES (11,101,102),(12,103,104),(21,201,202),"
             "(22,203,204)"_s);
        // For these teams the columns Player1 and Player2 hold the ids of pairs, not of players.
        Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2) VALUES (7,'North',2,11,12),"
             "(8,'South',2,21,22)"_s);
    }
    // The program starts again and the match is resumed in a fresh simple
    // window, which shows what the classic window showed.
    void ResumeInSimple()
    {
        // The state is noted while the classic window is open. Its deferred deletion is then
        // forced, so that the window is gone before the database is connected again.
        const QStringList before = WindowState();
        Frm->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Reconnect();
        Simple = qobject_cast<TfrmScore*>(ResumeInSimpleWindow(Match, nullptr));
        // A failure here leaves only this helper, which is why its callers assert Simple once more
        // before using it.
        ASSERT_TRUE(Simple);
        // The state is built from the simple window's caption, strip, side and two sheets in the
        // same form as the classic window's, so the two lists can be compared directly.
        EXPECT_EQ(WindowState(Simple->windowTitle(), Simple->panTop->Data(), Simple->Side(), Simple->sc1->Sheet(),
                              Simple->sc2->Sheet()),
                  before);
    }
    // A checkout typed into the simple window in three darts.
    void TypeSimple(const QString& AText)
    {
        // The number of darts is queued before Return is pressed, because the checkout asks for it
        // while the key is being handled.
        Script().Darts(3);
        QTest::keyClicks(Simple->txtInput, AText);
        QTest::keyClick(Simple->txtInput, Qt::Key_Return);
    }
    QString Teams() { return Strip().Teams.Leftvalue + u'|' + Strip().Teams.Rightvalue; }

    // A set-up of the simple window; the left side throws first.
    TfrmScore* OpenSimple(int AMatchType, int AGameType, int ALeft, int ARight)
    {
        // Game type 9 is set up with two sets, the other types with none.
        StartSimple(AMatchType, AGameType, 3, AGameType == 9 ? 2 : 0, ALeft, ARight);
        return Simple;
    }
};

// The number in brackets is the player's place in the team. Leg 3 is thrown by place 3 of the left
// team and place 4 of the right, and leg 4 turns this round to 4 and 3.
TEST_F(TeamMatchResumeTest, ATeamOfFourResumesWithThePlayersOfItsRunningLeg)
{
    Start(2, 2, 17, 0, 1, 2);
    WinLeg(true);
    WinLeg(false);
    PlayUntilCheckout(true);
    EXPECT_EQ(Teams(), u"(3) Cy Three|(4) Hal Eight"_s);
    const QStringList before = WindowState();
    Resume();
    EXPECT_EQ(WindowState(), before);

    // The leg ends with the same two players, and the next leg follows the
    // order.
    WinLeg(true);
    EXPECT_EQ(Result(), u"2-1"_s);
    EXPECT_EQ(CheckoutsBy(103), 1);
    // Of the 501 points, 360 were thrown before the interruption and 141 after it. A resume that
    // lost or repeated the earlier visits would give another total.
    EXPECT_EQ(Row(103), (Stats{501, 1, 1}));
    // The left side starts leg 3, so the right side has only two visits of 60 before the checkout.
    EXPECT_EQ(Row(204), (Stats{120, 1, 0}));
    EXPECT_EQ(Teams(), u"(4) Di Four|(3) Gil Seven"_s);
}

// County, Super League and Celtic Cup matches by their game type.
class CountyMatchResumeTest : public TeamMatchResumeTest, public testing::WithParamInterface<int> {};

TEST_P(CountyMatchResumeTest, ResumesInItsSecondGameAndPairsTheThird)
{
    // The last two numbers are the ids of the teams, Devon 5 and Kent 6, which the stored legs
    // must carry.
    Start(0, GetParam(), 1, 3, 5, 6);
    WinLeg(true);
    CloseGameScreen();
    // The right side starts the second game and wins it. Player 102 on the left therefore throws
    // 60 twice, which gives the 120 checked at the end.
    PlayUntilCheckout(false);
    EXPECT_EQ(Pairing(), u"Bo Two|Flo Six"_s);
    const QStringList before = WindowState();
    // The window has to find out again which game is running, for the pairing and for the number
    // before the team's name.
    Resume();
    EXPECT_EQ(WindowState(), before);
    EXPECT_EQ(Frm->windowTitle(), u"Devon v Kent"_s);
    EXPECT_EQ(Strip().Teams.Rightvalue, u"(2) Kent"_s);

    WinLeg(false);
    CloseGameScreen();
    EXPECT_EQ(Result(), u"1-1"_s);
    EXPECT_EQ(Row(202), (Stats{501, 1, 1}));
    EXPECT_EQ(Row(102), (Stats{120, 1, 0}));
    EXPECT_EQ(Pairing(), u"Cy Three|Gil Seven"_s);
    // Neither the legs stored before the resume nor those after it may carry another team's id.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FTeamId NOT IN (5,6)"_s, {Match}), 0);
}

// The game types 3, 5 and 6 run through the same steps and must give the same results.
INSTANTIATE_TEST_SUITE_P(GameTypes, CountyMatchResumeTest, testing::Values(3, 5, 6));

TEST_F(TeamMatchResumeTest, SwappedCountyTeamsKeepTheirSidesThroughTheGamesAndAResume)
{
    Start(0, 3, 1, 3, 5, 6);
    // The answer has to be queued before the click, since the question is asked while the click is
    // being handled.
    Script().Choose(0);  // "Yes"
    QTest::mouseClick(Frm->cmdSwitch, Qt::LeftButton);
    EXPECT_EQ(Pairing(), u"Ed Five|Al One"_s);
    EXPECT_EQ(Left().TeamId(), 6);
    WinLeg(true);
    CloseGameScreen();
    EXPECT_EQ(Pairing(), u"Flo Six|Bo Two"_s);
    EXPECT_EQ(Teams(), u"(2) Kent|(2) Devon"_s);
    // Side 0 is the left. The stored leg keeps the swapped team there, and the resumed window must
    // show the same sides.
    EXPECT_EQ(Number(u"SELECT FTeamId FROM Savedlegs WHERE FMatchId=? AND FScoreside=0"_s, {Match}), 6);

    PlayUntilCheckout(true);
    const QStringList before = WindowState();
    Resume();
    EXPECT_EQ(WindowState(), before);
}

TEST_F(TeamMatchResumeTest, SwappedTeamsOfFourCreditTheirOwnPlayers)
{
    Start(2, 2, 17, 0, 1, 2);
    Script().Choose(0);  // "Yes"
    QTest::mouseClick(Frm->cmdSwitch, Qt::LeftButton);
    EXPECT_EQ(Strip().Players.Leftvalue, u"Away"_s);
    // The swap moves the teams but not the places: place 1 still throws on the left and place 2 on
    // the right.
    EXPECT_EQ(Teams(), u"(1) Ed Five|(2) Bo Two"_s) << "the first leg's places, now of the other teams";

    WinLeg(true);
    EXPECT_EQ(CheckoutsBy(201), 1);
    EXPECT_EQ(Row(102), (Stats{120, 1, 0}));
    // Al One was at the board before the swap but never threw in this leg, so nothing may be
    // booked for him.
    EXPECT_EQ(Row(101), Stats{});
    EXPECT_EQ(Teams(), u"(2) Flo Six|(1) Al One"_s);
}

TEST_F(TeamMatchResumeTest, ASuperLeagueMatchResumesWithWhatItsChainBrought)
{
    const int earlier = CreateMatchlogEntry(u"Devon v Kent"_s, 0, 501, QDateTime::currentDateTime(), 0, 5, false, Db()).value();
    // The earlier match stands at 3-1 in sets. These are the numbers the strip must show as extra
    // sets after the resume.
    ASSERT_TRUE(TQovMatchlog::Updateresult(earlier, 3, 1, 0, 0, Db()));
    const int cue = TQovMatchCue::AddMatchToEmptyCue(earlier, Db()).valueOr(0);
    Start(0, 5, 1, 3, 5, 6);
    // The running match can join the chain only after Start has given it an id.
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue, Match, Db()));
    WinLeg(true);
    CloseGameScreen();
    PlayUntilCheckout(true);
    const QStringList before = WindowState();
    Resume();
    EXPECT_EQ(WindowState(), before);
    EXPECT_EQ(Pairing(), u"Bo Two|Flo Six"_s);
    EXPECT_EQ(Strip().Extrasets.Leftvalue(), 3);
    EXPECT_EQ(Strip().Extrasets.Rightvalue(), 1);

    WinLeg(true);
    CloseGameScreen();
    // A Super League result counts the sets of the chain's other matches.
    EXPECT_EQ(Result(), u"5-1"_s);
    EXPECT_EQ(CheckoutsBy(102), 1);
}

// In this game type the sheet's player id is the id of a pair. The second set belongs to pair 12
// on the left and pair 22 on the right.
TEST_F(TeamMatchResumeTest, ASuperLeaguePairsMatchResumesWithThePairOfItsRunningSet)
{
    AddPairTeams();
    Start(1, 9, 1, 2, 7, 8);
    WinLeg(true);
    CloseGameScreen();
    EXPECT_EQ(Strip().Players.Leftvalue, u"C.Three/D.Four"_s);
    PlayUntilCheckout(false);
    // The caption names the pairs at the board.
    const QStringList before = WindowState().mid(1);
    Resume();
    EXPECT_EQ(WindowState().mid(1), before);
    EXPECT_EQ(Frm->windowTitle(), u"Cy Three/Di Four v Gil Seven/Hal Eight"_s);
    EXPECT_EQ(Left().TeamId(), 7);
    EXPECT_EQ(Left().PlayerId(), 12);

    WinLeg(false);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FTeamId NOT IN (7,8)"_s, {Match}), 0);
    // The checkout is booked under the pair's id 22, not under one of its players.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND PlayerId=22"_s, {Match}), 1);
}

TEST_F(TeamMatchResumeTest, ATeamMatchResumesInTheSimpleWindowWithTheSameSides)
{
    Start(2, 2, 17, 0, 1, 2);
    WinLeg(false);
    // In leg 2 the right side starts, so the left reaches 141 on its third turn, with its second
    // player 102 to throw.
    PlayUntilCheckout(true);
    ResumeInSimple();
    ASSERT_TRUE(Simple);

    // The checkout of leg 2 is the left team's second player's, and the
    // strip names the players of leg 3.
    TypeSimple(u"141"_s);
    EXPECT_EQ(Simple->sc1->Sheet().LegsWon(), 1);
    EXPECT_EQ(CheckoutsBy(102), 1);
    // Read after the checkout, so the strip has already moved on to leg 3.
    const TQovTopPanelData& strip = Simple->panTop->Data();
    EXPECT_EQ(strip.Teams.Leftvalue + u'|' + strip.Teams.Rightvalue, u"(3) Cy Three|(4) Hal Eight"_s);
}

TEST_F(TeamMatchResumeTest, ACountyMatchResumedInTheSimpleWindowPairsItsNextGame)
{
    Start(0, 3, 1, 3, 5, 6);
    WinLeg(true);
    CloseGameScreen();
    PlayUntilCheckout(false);
    ResumeInSimple();
    ASSERT_TRUE(Simple);
    // The reference follows the sheet, so reading it after the checkout gives the player of the
    // next game.
    const ScoreSheet& left = Simple->sc1->Sheet();

    TypeSimple(u"141"_s);
    EXPECT_EQ(Result(), u"1-1"_s);
    EXPECT_EQ(Row(202), (Stats{501, 1, 1}));
    // Unlike in the classic window, the test closes no game screen here: the sheet already holds
    // the next player once the checkout is typed.
    EXPECT_EQ(left.PlayerId(), 103) << "the third game's players throw next";
    EXPECT_EQ(Simple->panTop->Data().Players.Rightvalue, u"Gil Seven"_s);
}

TEST_F(TeamMatchResumeTest, CountyTeamsReadAgainShowTheirNewPlayerOfTheRunningGame)
{
    Start(0, 3, 1, 3, 5, 6);
    WinLeg(true);
    CloseGameScreen();
    EXPECT_EQ(Pairing(), u"Bo Two|Flo Six"_s);

    // The home team's second player is replaced in the register.
    Exec(u"UPDATE CountyTeam SET Player2=104 WHERE Id=5"_s);
    // The change was written straight to the database, so the window learns of it only through
    // this message. The checks follow at once, without waiting for posted events.
    SendMessage(Frm, msg::scorewindow::TeamDataChanged);
    EXPECT_EQ(Pairing(), u"Di Four|Flo Six"_s);
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(2) Devon"_s);
    EXPECT_EQ(Left().PlayerId(), 104);

    WinLeg(true);
    CloseGameScreen();
    EXPECT_EQ(CheckoutsBy(104), 1);
    // The replaced player had not thrown in this game, so the whole leg belongs to 104 and nothing
    // to 102.
    EXPECT_EQ(Row(102), Stats{});
}

TEST_F(TeamMatchResumeTest, SuperLeaguePairsTeamsReadAgainShowThePairOfTheRunningSet)
{
    AddPairTeams();
    Start(1, 9, 1, 2, 7, 8);
    EXPECT_EQ(Teams(), u"(1) North|(1) South"_s);
    EXPECT_EQ(Left().PlayerId(), 11);

    // The team keeps its two pairs and only their order changes. The first set is running, so pair
    // 12 must now be at the board.
    Exec(u"UPDATE CountyTeam SET Player1=12,Player2=11 WHERE Id=7"_s);
    SendMessage(Frm, msg::scorewindow::TeamDataChanged);
    EXPECT_EQ(Strip().Players.Leftvalue, u"C.Three/D.Four"_s);
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(1) North"_s);
    EXPECT_EQ(Left().PlayerId(), 12);
    EXPECT_EQ(Left().TeamId(), 7);
    // The players behind the pair have to change with it: pair 12 consists of 103 and 104.
    EXPECT_EQ(Left().PairPlayer1(), 103);
}

// A whole Super League pairs match of two sets in either window: the second
// pair throws the second set and is credited with it, the match ends after
// it, and the strip keeps the pairs of the last set.
TEST_F(TeamMatchResumeTest, SuperLeaguePairsPlayEachPairInItsSetAndEndAfterTheLast)
{
    AddPairTeams();
    for (const bool simple : {false, true}) {
        SCOPED_TRACE(simple ? "simple window" : "classic window");
        if (simple)
            StartSimple(1, 9, 1, 2, 7, 8);
        else
            Start(1, 9, 1, 2, 7, 8);
        // Both windows share this base class, so the same steps and checks serve either of them.
        TScoreWindowBase& window = simple ? static_cast<TScoreWindowBase&>(*Simple) : *Frm;
        const TQovTopPanelData& strip = simple ? Simple->panTop->Data() : Strip();
        // The queries below go by Match, so it must name this round's match and not the one from
        // the round before.
        Match = window.LeftSheet().Sheet().MatchID();

        WinLegIn(window, true);
        EXPECT_EQ(strip.Teams.Leftvalue + u'|' + strip.Teams.Rightvalue, u"(2) North|(2) South"_s);
        EXPECT_EQ(strip.Players.Leftvalue + u'|' + strip.Players.Rightvalue, u"C.Three/D.Four|G.Seven/H.Eight"_s);
        EXPECT_TRUE(window.Side()) << "the right side starts the second set";
        WinLegIn(window, false);

        EXPECT_EQ(Result(), u"1-1"_s);
        // The two players of a pair throw in turn. Of the visits 180, 180 and 141, player 101
        // throws the first and the third: 180 + 141 = 321.
        EXPECT_EQ(Row(101), (Stats{321, 1, 1}));
        // The losing pair has two visits of 60, one for each player.
        EXPECT_EQ(Row(103), (Stats{60, 1, 0}));
        // The right side starts the second set, so its pair shares the visits in the same way and
        // 203 also gets 321.
        EXPECT_EQ(Row(203), (Stats{321, 1, 1}));
        EXPECT_EQ(CheckoutsBy(22), 1) << "the second pair of the right side checked out";
        EXPECT_EQ(strip.Teams.Leftvalue + u'|' + strip.Teams.Rightvalue, u"(2) North|(2) South"_s);
        EXPECT_EQ(strip.Players.Leftvalue + u'|' + strip.Players.Rightvalue, u"C.Three/D.Four|G.Seven/H.Eight"_s);
        EXPECT_EQ(window.LeftSheet().Sheet().PlayerId(), 12);
    }
}

TEST_F(TeamMatchResumeTest, TheChainOfAMatchBringsTheSetsOfItsOtherMatchesToTheStrip)
{
    const int first = CreateMatchlogEntry(u"A"_s, 0, 501, QDateTime::currentDateTime(), 0, 5, false, Db()).value();
    const int second = CreateMatchlogEntry(u"B"_s, 0, 501, QDateTime::currentDateTime(), 0, 5, false, Db()).value();
    // The results 2-1 and 0-3 are chosen so that both sides need adding up: 2 + 0 = 2 and 1 + 3 =
    // 4.
    ASSERT_TRUE(TQovMatchlog::Updateresult(first, 2, 1, 0, 0, Db()));
    ASSERT_TRUE(TQovMatchlog::Updateresult(second, 0, 3, 0, 0, Db()));
    const int cue = TQovMatchCue::AddMatchToEmptyCue(first, Db()).valueOr(0);
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue, second, Db()));
    Start(0, 5, 1, 3, 5, 6);

    // The message carries the chain's id. The running match was not added to that chain, so just
    // the two stored results count.
    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scChainSets, cue);
    EXPECT_EQ(Strip().Extrasets.Leftvalue(), 2);
    EXPECT_EQ(Strip().Extrasets.Rightvalue(), 4);
    EXPECT_EQ(Strip().Extralegs.Leftvalue(), 0);
}

TEST_F(TeamMatchResumeTest, TheSimpleWindowPutsTeamsAndPairsOnItsSheetsAndStrip)
{
    AddPairTeams();
    struct Case {
        int MatchType, GameType, Left, Right;
        QString Caption, Players, Teams, Sheets;
        int LeftPlayerId, LeftTeamId;
    };
    // Texts with a bar hold the left value before it and the right value after it. A plain pair
    // uses its own id 11 as the team id too, while a league pair keeps 11 as player and takes its
    // team's id 7. A team of four has its team id in both places.
    const Case cases[] = {
        {2, 2, 1, 2, u"Home v Away"_s, u"Home|Away"_s, u"(1) Al One|(2) Flo Six"_s, u"Home|Away"_s, 1, 1},
        {1, 0, 11, 21, u"Al One/Bo Two v Ed Five/Flo Six"_s, u"Al One/Bo Two|Ed Five/Flo Six"_s, u"|"_s,
         u"Al One/Bo Two|Ed Five/Flo Six"_s, 11, 11},
        {1, 9, 7, 8, u"Al One/Bo Two v Ed Five/Flo Six"_s, u"Al One/Bo Two|Ed Five/Flo Six"_s,
         u"(1) North|(1) South"_s, u"Al One/Bo Two|Ed Five/Flo Six"_s, 11, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Caption.toStdString());
        TfrmScore* window = OpenSimple(c.MatchType, c.GameType, c.Left, c.Right);
        ASSERT_NE(window, nullptr);
        const TQovTopPanelData& strip = window->panTop->Data();
        const ScoreSheet& left = window->sc1->Sheet();
        EXPECT_EQ(window->windowTitle(), c.Caption);
        EXPECT_EQ(strip.Players.Leftvalue + u'|' + strip.Players.Rightvalue, c.Players);
        EXPECT_EQ(strip.Teams.Leftvalue + u'|' + strip.Teams.Rightvalue, c.Teams);
        EXPECT_EQ(left.PlayerName() + u'|' + window->sc2->Sheet().PlayerName(), c.Sheets);
        EXPECT_EQ(left.PlayerId(), c.LeftPlayerId);
        EXPECT_EQ(left.TeamId(), c.LeftTeamId);
        // Deleting the window also clears Simple, so the next case starts from a fresh one. The
        // references to its strip and sheet are not used after this.
        delete Simple.data();
    }
}

}  // namespace
