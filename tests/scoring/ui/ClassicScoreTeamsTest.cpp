// Team, county and triples matches started in the classic window as the
// match set-up starts them, and typed visit by visit into its input box.

#include "core/records/QovSetupGame.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/ui/ClassicScoreStart.h"
#include "scoring/ui/ClassicScoreWindow.h"
#include "scoring/ui/FinalTeamLegDialog.h"
#include "scoring/ui/ScoreGrid.h"
#include "scoring/ui/TopPanel.h"
#include "shell/controls/HLabel.h"
#include "stats/ui/CountyStatsScreen.h"
#include "stats/ui/MatchStatsScreen.h"
#include "tests/core/MatchDatabaseFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Plays matches through the real window against a test database. Start opens the window for a
// match set-up, Type and WinLeg feed its input box, and the tests compare the names on the top
// strip and the rows stored for Match. Start has to come first: Left, Right, Strip and Type go
// through Frm, which is null before it.
class ClassicTeamsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        // Home: 101 to 104, away: 201 to 204 (first names A.. for home).
        Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES "
             "(101,'Al One','Al','One'),(102,'Bo Two','Bo','Two'),(103,'Cy Three','Cy','Three'),"
             "(104,'Di Four','Di','Four'),(201,'Ed Five','Ed','Five'),(202,'Flo Six','Flo','Six'),"
             "(203,'Gil Seven','Gil','Seven'),(204,'Hal Eight','Hal','Eight')"_s);
    }

    void TearDown() override
    {
        // The statistics screens are top-level windows, so they are sought out and deleted by
        // type; then the main window goes, before the base class tears down.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmStats*>(window) || qobject_cast<TfrmCstats*>(window))
                delete window;
        delete Frm.data();
        MatchDatabaseTest::TearDown();
    }

    // Starts the match of the set-up; the left side throws first.
    void Start(int AMatchType, int AGameType, int ABestOfLegs, int ABestOfSets, int ALeft, int ARight)
    {
        // ALeft and ARight are ids in the table that the match type calls for: teams, county teams
        // or triples in the tests below. ABestOfSets 0 makes it a match over legs.
        TQovSetupGame setup;
        setup.GameFormat = 501;
        setup.MatchType = AMatchType;
        setup.GameType = AGameType;
        setup.BestOfLegs = ABestOfLegs;
        setup.BestOfSets = ABestOfSets;
        setup.IsSetMatch = ABestOfSets > 0;
        setup.PlayerLeft = ALeft;
        setup.PlayerRight = ARight;
        // Queued before the window opens, because opening it asks who throws first.
        Script().Choose(0);  // "Left side"
        Frm = OpenClassicScoreWindow(setup, nullptr, Db());
        ASSERT_NE(Frm, nullptr);
        Frm->resize(1280, 800);
        Match = Left().MatchID();
    }

    ScoreSheet& Left() { return Frm->strScore1->Sheet(); }
    ScoreSheet& Right() { return Frm->strScore2->Sheet(); }
    const TQovTopPanelData& Strip() { return Frm->panTop->Data(); }
    QString Pairing() { return Strip().Players.Leftvalue + u'|' + Strip().Players.Rightvalue; }

    void Type(const QString& AText)
    {
        QTest::keyClicks(Frm->txtInput, AText);
        QTest::keyClick(Frm->txtInput, Qt::Key_Return);
    }

    // One leg: the winner throws 180, 180 and checks out 141 in three darts,
    // the loser 60 a visit, whoever starts.
    void WinLeg(bool ALeftWins, const std::function<void()>& AAtCheckout = {})
    {
        // The leg number moving on ends the loop, also when the leg ends the match.
        const int legs = Left().LegNum();
        while (Left().LegNum() == legs) {
            const ScoreSheet& sheet = Frm->Side() ? Right() : Left();
            // Side() is true when the right side is to throw, so it equals ALeftWins when the
            // loser is to throw. A loser who starts the leg gets three visits (180 points), one
            // who does not gets two (120).
            if (Frm->Side() == ALeftWins) {
                Type(u"60"_s);
            } else if (sheet.PointsLeft() == 141) {
                // The darts answer and whatever AAtCheckout scripts must be waiting before 141 is
                // typed, as the questions come up during that entry.
                Script().Darts(3);
                if (AAtCheckout)
                    AAtCheckout();
                Type(u"141"_s);
            } else {
                Type(u"180"_s);
            }
        }
    }

    struct Stats {
        qint64 Points = 0, LegsPlayed = 0, Legswon = 0;
        bool operator==(const Stats&) const = default;
    };
    Stats Row(int APlayer)
    {
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT * FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Match, APlayer}));
        // A player without a row reads as zeros, the same as one who has scored nothing.
        if (query->RecordCount() == 0)
            return {};
        return {query->AsInt64(u"Points"_s), query->AsInt64(u"LegsPlayed"_s), query->AsInt64(u"Legswon"_s)};
    }
    QString Result()
    {
        return u"%1-%2"_s.arg(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {Match}))
            .arg(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {Match}));
    }
    qint64 CheckoutsBy(int APlayer)
    {
        return Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND PlayerId=?"_s, {Match, APlayer});
    }
    template <typename T>
    static T* TopLevel()
    {
        // Hidden windows are passed over, and null means that none is showing; callers may delete
        // the result directly, as delete accepts null.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<T*>(window); found && found->isVisible())
                return found;
        return nullptr;
    }

    QPointer<TfrmMain> Frm;
    int Match = 0;
};

TEST_F(ClassicTeamsTest, ATeamOfFourPlaysItsOrderAndItsDecidingLegBetweenTheChosenPlayers)
{
    Exec(u"INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4,Display) VALUES "
         "(1,101,102,103,104,'Home'),(2,201,202,203,204,'Away')"_s);
    // Best of 17 legs, so 9 wins it and 8-8 calls for a decider. The first leg pairs the first
    // home player with the second away player; the number in brackets is the place in the team.
    Start(2, 2, 17, 0, 1, 2);
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(1) Al One"_s);
    EXPECT_EQ(Strip().Teams.Rightvalue, u"(2) Flo Six"_s);

    // The places of the home and the away player in legs 2 to 4 of the order.
    const QString nextPlayers[] = {u"(2) Bo Two|(1) Ed Five"_s, u"(3) Cy Three|(4) Hal Eight"_s,
                                   u"(4) Di Four|(3) Gil Seven"_s};
    // The deciding leg's players, chosen after the notice of leg 16.
    const auto choose = [this] {
        Script().Dialog([](QDialog& ADialog) {
            // The indexes below count from 0: the third home player (103) and the second away
            // player (202).
            auto& dialog = static_cast<TfrmFinalTeamLeg&>(ADialog);
            QTest::mouseClick(dialog.chkL[2], Qt::LeftButton);
            QTest::mouseClick(dialog.chkR[1], Qt::LeftButton);
            QTest::mouseClick(dialog.cmdOk, Qt::LeftButton);
            return dialog.result();
        });
    };
    // The starter of each leg wins it, so the legs stand level at 8 all.
    for (int leg = 1; leg <= 16; ++leg) {
        SCOPED_TRACE(leg);
        // Odd legs go to the left side and even ones to the right. Just leg 16 gets the script for
        // the dialog, since its checkout is what opens it.
        WinLeg(leg % 2 != 0, leg == 16 ? std::function<void()>(choose) : std::function<void()>());
        if (leg <= 3) {
            EXPECT_EQ(QString(Strip().Teams.Leftvalue + u'|' + Strip().Teams.Rightvalue), nextPlayers[leg - 1]);
        }
    }
    EXPECT_EQ(Result(), u"8-8"_s);
    EXPECT_TRUE(Script().MessageTexts().contains(u"The score is now 8 legs all. There will be a deciding leg !"_s));
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(3) Cy Three"_s);
    EXPECT_EQ(Strip().Teams.Rightvalue, u"(2) Flo Six"_s);
    // Both ids in one number: 103 * 1000 + 202 = 103202.
    EXPECT_EQ(Number(u"SELECT Player1*1000+Player2 FROM TeamMatchLog WHERE MatchId=? AND Matchno=17"_s, {Match}),
              103202);

    WinLeg(true);
    EXPECT_EQ(Result(), u"9-8"_s);
    EXPECT_EQ(CheckoutsBy(103), 3) << "two legs of the order and the deciding leg";
    // Each player plays four legs of the order; the chosen two one more.
    for (const int player : {101, 102, 104, 201, 203, 204})
        EXPECT_EQ(Row(player).LegsPlayed, 4) << player;
    // Three legs won at 501 and two lost at 120, as the other side started those: 1743 points from
    // five legs.
    EXPECT_EQ(Row(103), (Stats{3 * 501 + 2 * 120, 5, 3}));
    EXPECT_EQ(Row(202).LegsPlayed, 5);
    EXPECT_NE(Frm->StatsScreen(), nullptr) << "the match is over";
}

TEST_F(ClassicTeamsTest, ACountyMatchPairsTheTeamsGameByGameWithTheScreenOfEachGame)
{
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Player3) VALUES "
         "(5,'Devon',3,101,102,103),(6,'Kent',3,201,202,203)"_s);
    // Best of one leg and three sets, so a game is a single leg and counts as one in Result.
    Start(0, 3, 1, 3, 5, 6);
    EXPECT_EQ(Frm->windowTitle(), u"Devon v Kent"_s);
    EXPECT_EQ(Pairing(), u"Al One|Ed Five"_s);
    EXPECT_EQ(Strip().Teams.Leftvalue, u"(1) Devon"_s);

    // Game 1 to the home player: the screen of the game names the next pair.
    WinLeg(true);
    TfrmCstats* screen = TopLevel<TfrmCstats>();
    ASSERT_NE(screen, nullptr);
    // The captions name the pair that has just played, in capitals.
    EXPECT_EQ(screen->txtPlayer1->Caption(), u"AL ONE"_s);
    EXPECT_EQ(screen->txtPlayer2->Caption(), u"ED FIVE"_s);
    // Deleted so that TopLevel finds the screen of the next game, not this one.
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
    // One minus takes back the checkout and with it the change of pair, the stored checkout and
    // the won game.
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(Strip().Players.Leftvalue, u"Bo Two"_s);
    EXPECT_EQ(Left().PlayerId(), 102);
    EXPECT_EQ(CheckoutsBy(102), 0);
    EXPECT_EQ(Row(102).Legswon, 0);
    EXPECT_EQ(Result(), u"1-0"_s);
    // The earlier visits of the leg still stand, and the points expected below need a whole leg
    // from 501 for both sides.
    while (Left().PointsLeft() != 501 || Right().PointsLeft() != 501)
        QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    WinLeg(false);
    delete TopLevel<TfrmCstats>();
    EXPECT_EQ(Row(202), (Stats{501, 1, 1}));
    // 120 is two visits of 60, so the right side started this game.
    EXPECT_EQ(Row(102), (Stats{120, 1, 0}));
    EXPECT_EQ(Pairing(), u"Cy Three|Gil Seven"_s);

    // The last game ends the match with its message instead of the screen.
    Script().ClearShown();
    // The messages shown so far have been cleared, so the one looked for below comes from this
    // leg.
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
    // Left throws 180, 180 and 141, one visit for each member in order; right throws 60 twice, so
    // its third member has none.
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
