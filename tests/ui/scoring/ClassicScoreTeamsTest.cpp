// Team, county and triples matches started in the classic window as the
// match set-up starts them, and typed visit by visit into its input box.

#include "tests/ui/scoring/ClassicTeamsFixture.h"
#include "ui/scoring/DataPanel.h"
#include "ui/widgets/HLabel.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEST_F(ClassicTeamsTest, ATeamOfFourPlaysItsOrderAndItsDecidingLegBetweenTheChosenPlayers)
{
    Exec(u"INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
         "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"_s);
    Start(2, 2, 17, 0, 1, 2);
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(1) Al One"_s);
    EXPECT_EQ(Strip().Teams.Rightvalue, u"(2) Flo Six"_s);

    // The places of the home and the away player in legs 2 to 4 of the order.
    const QString nextPlayers[] = {u"(2) Bo Two|(1) Ed Five"_s, u"(3) Cy Three|(4) Hal Eight"_s,
                                   u"(4) Di Four|(3) Gil Seven"_s};
    // The deciding leg's players, chosen after the notice of leg 16.
    const std::function<void()> choose = ChooseDecidingPlayers(2, 1);
    // The starter of each leg wins it, so the legs stand level at 8 all.
    for (int leg = 1; leg <= 16; ++leg) {
        SCOPED_TRACE(leg);
        WinLeg(leg % 2 != 0, leg == 16 ? choose : std::function<void()>());
        if (leg <= 3) {
            EXPECT_EQ(QString(Strip().Teams.Leftvalue + u'|' + Strip().Teams.Rightvalue), nextPlayers[leg - 1]);
        }
    }
    EXPECT_EQ(Result(), u"8-8"_s);
    EXPECT_TRUE(Script().MessageTexts().contains(u"The score is now 8 legs all. There will be a deciding leg !"_s));
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(3) Cy Three"_s);
    EXPECT_EQ(Strip().Teams.Rightvalue, u"(2) Flo Six"_s);
    EXPECT_EQ(Number(u"SELECT Player1*1000+Player2 FROM TeamMatchLog WHERE MatchId=? AND Matchno=17"_s, {Match}),
              103202);

    WinLeg(true);
    EXPECT_EQ(Result(), u"9-8"_s);
    EXPECT_EQ(CheckoutsBy(103), 3) << "two legs of the order and the deciding leg";
    // Each player plays four legs of the order; the chosen two one more.
    for (const int player : {101, 102, 104, 201, 203, 204})
        EXPECT_EQ(Row(player).LegsPlayed, 4) << player;
    EXPECT_EQ(Row(103), (Stats{3 * 501 + 2 * 120, 5, 3}));
    EXPECT_EQ(Row(202).LegsPlayed, 5);
    EXPECT_NE(Frm->StatsScreen(), nullptr) << "the match is over";
}

TEST_F(ClassicTeamsTest, ATeamMatchKeepsItsTypedTitleAsTheCaptionLegAfterLeg)
{
    Exec(u"INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
         "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"_s);
    Title = u"Home v Away, league night"_s;
    Start(2, 2, 17, 0, 1, 2);
    EXPECT_EQ(Frm->windowTitle(), Title);
    WinLeg(true);
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(2) Bo Two"_s) << "the next pairing shows";
    EXPECT_EQ(Frm->windowTitle(), Title);
}

// The columns of a county match count for the whole team, BREAKS as the
// others: the break Bo Two made in game 2 still counts for Devon in game 3.
TEST_F(ClassicTeamsTest, ACountyMatchsBreaksCountForTheWholeTeamAsTheOtherFigures)
{
    Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (9031,'Devon','DEV'),(9032,'Kent','KEN')"_s);
    Exec(u"INSERT INTO CountyTeam (Id,TeamId,DisplayName,Players,Player1,Player2,Player3) VALUES "
         "(5,9031,'Devon',3,101,102,103),(6,9032,'Kent',3,201,202,203)"_s);
    Start(0, 3, 1, 3, 5, 6);
    WinLeg(true);
    delete TopLevel<TfrmCstats>();
    ASSERT_EQ(Frm->Side(), 1) << "Kent throws first in game 2";
    WinLeg(true);
    delete TopLevel<TfrmCstats>();
    ASSERT_EQ(Pairing(), u"Cy Three|Gil Seven"_s);
    const TQovDataPanelData& left = Frm->panDataLeft->Data();
    EXPECT_EQ(left.Value(TQovBoxpos::bpLwat), 1) << "game 2 won against the throw";
    Type(u"60"_s);
    EXPECT_EQ(left.Value(TQovBoxpos::bpMaximums), 4) << "the team's 180s of games 1 and 2";
    EXPECT_EQ(left.Value(TQovBoxpos::bpLwat), 1) << "the team's breaks, not Cy Three's";
    EXPECT_EQ(Frm->panDataRight->Data().Value(TQovBoxpos::bpLwat), 0);
}

TEST_F(ClassicTeamsTest, ACountyMatchPairsTheTeamsGameByGameWithTheScreenOfEachGame)
{
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES "
         "(5,'Devon',3,101,102,103),(6,'Kent',3,201,202,203)"_s);
    Start(0, 3, 1, 3, 5, 6);
    EXPECT_EQ(Frm->windowTitle(), u"Devon v Kent"_s);
    EXPECT_EQ(Pairing(), u"Al One|Ed Five"_s);
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(1) Devon"_s);

    // Game 1 to the home player: the screen of the game names the next pair.
    WinLeg(true);
    TfrmCstats* screen = TopLevel<TfrmCstats>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->txtPlayer1->Caption(), u"AL ONE"_s);
    EXPECT_EQ(screen->txtPlayer2->Caption(), u"ED FIVE"_s);
    delete screen;
    EXPECT_EQ(Pairing(), u"Bo Two|Flo Six"_s);
    EXPECT_EQ(Strip().Teams.Rightvalue, u"(2) Kent"_s);
    EXPECT_EQ(Left().PlayerId(), 102);
    EXPECT_EQ(Right().PlayerId(), 202);
    EXPECT_EQ(Row(101), (Stats{501, 1, 1}));
    EXPECT_EQ(Row(201), (Stats{120, 1, 0}));

    // Game 2 is undone at its checkout and won the other way: the pairing
    // stays, and nothing of the undone checkout is left.
    WinLeg(true);
    delete TopLevel<TfrmCstats>();
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(Strip().Players.Leftvalue, u"Bo Two"_s);
    EXPECT_EQ(Left().PlayerId(), 102);
    EXPECT_EQ(CheckoutsBy(102), 0);
    EXPECT_EQ(Row(102).Legswon, 0);
    EXPECT_EQ(Result(), u"1-0"_s);
    while (Left().PointsLeft() != 501 || Right().PointsLeft() != 501)
        QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    WinLeg(false);
    delete TopLevel<TfrmCstats>();
    EXPECT_EQ(Row(202), (Stats{501, 1, 1}));
    EXPECT_EQ(Row(102), (Stats{120, 1, 0}));
    EXPECT_EQ(Pairing(), u"Cy Three|Gil Seven"_s);

    // The last game ends the match with its message instead of the screen.
    Script().ClearShown();
    WinLeg(true);
    EXPECT_EQ(Result(), u"2-1"_s);
    EXPECT_EQ(CheckoutsBy(103), 1);
    EXPECT_TRUE(Script().MessageTexts().contains(u"GAME SHOT AND THE MATCH..."_s));
    EXPECT_EQ(Frm->StatsScreen(), nullptr);
}

TEST_F(ClassicTeamsTest, ATriplesLegCreditsEachVisitToTheMemberWhoThrewIt)
{
    Exec(u"INSERT INTO Triples (Id,Player1,Player2,Player3,DisplayName) VALUES "
         "(7,101,102,103,'Ones'),(8,201,202,203,'Fives')"_s);
    Start(4, 10, 1, 0, 7, 8);
    EXPECT_EQ(Strip().Teams.Leftvalue, u"Ones"_s);
    EXPECT_EQ(Left().PlayerId(), 7);
    WinLeg(true);
    EXPECT_EQ(Result(), u"1-0"_s);
    EXPECT_EQ(Row(101).Points, 180);
    EXPECT_EQ(Row(102).Points, 180);
    EXPECT_EQ(Row(103).Points, 141);
    EXPECT_EQ(Row(201).Points, 60);
    EXPECT_EQ(Row(202).Points, 60);
    EXPECT_EQ(Row(203).Points, 0);
    EXPECT_EQ(CheckoutsBy(7), 1) << "the checkout belongs to the triple";
}

}  // namespace
