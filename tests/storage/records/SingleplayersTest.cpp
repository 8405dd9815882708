/*
 * Checks how a stored singles match, its players and their statistics are loaded. The fixture
 * fills the tables for legs, statistics and checkouts independently of each other, with figures
 * that tell which table a loaded value came from. TQovSingleplayers loads both sides of one match,
 * while FillAllStats and ListPlayerMatchStats sum or list one player's matches by type and day.
 * TQovSavedlegsData is stepped through leg by leg.
 */
#include "storage/db/QovRegistry.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/stats/QovPlayerStats.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

constexpr int kAnna = 1;
constexpr int kBert = 2;

// One side of one stored leg.
struct SinglesLegSide {
    int Leg = 0;
    int Side = 0;
    int Player = 0;
    // Pairs of a visit's score and the points left after it, each ended by a semicolon. In
    // "180;321;140;181;100;81;81;0;" the leg runs from 501 to 321, 181, 81 and 0.
    QString Gridtext;
    int PointsLeft = 0;
    int Darts = 0;
    int SetsWon = 0;
};

class StoredMatchTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        // The ids are those of kAnna and kBert. A test that needs a player who is not registered
        // can use any other id.
        Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES(1,'Anna Berg','Anna','Berg'),"
                            "(2,'Bert Lund','Bert','Lund')"));
    }

    // The legs of a sets match, best of 5 sets of 3 legs.
    void AddLegs(int AMatch, const std::vector<SinglesLegSide>& ALegs)
    {
        for (const SinglesLegSide& leg : ALegs)
            Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,Gridtext,FPointsleft,"
                                "FDartsUsed,FSetsWon,FGametype,FMatchType,FBestOfLegs,FBestOfSets,FIsSetActive) "
                                "VALUES(?,?,?,?,?,?,?,?,1,0,3,5,-1)"),
                 {AMatch, leg.Leg, leg.Side, leg.Player, leg.Gridtext, leg.PointsLeft, leg.Darts, leg.SetsWon});
    }

    // Stores the sums as given. Nothing ties them to the rows of AddLegs, so a test has to supply
    // both if it needs both.
    void AddStats(int AMatch, int APlayer, int APoints, int ADarts, int ALegs, int AWon, int ATons, int ATonplus,
                  int AMaxs)
    {
        Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,"
                            "Maxs) VALUES(?,?,?,?,?,?,?,?,?)"),
             {AMatch, APlayer, APoints, ADarts, ALegs, AWon, ATons, ATonplus, AMaxs});
    }

    void AddCheckout(int AMatch, int APlayer, int ADarts, int AOutshot)
    {
        Exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot) VALUES(?,?,?,?)"),
             {AMatch, APlayer, ADarts, AOutshot});
    }

    // Anna beats Bert 3 legs to 1 in match 12; Anna's visits of 100 or more
    // are 180, 140 and 100, Bert's only a 171.
    void AddPlayedMatch()
    {
        // Eight visits, six of 60 and then 81 and 60, make 24 darts and a checkout of 60. No visit
        // reaches 100, so the leg adds nothing to the high scores of whoever wins it.
        const QString longLeg = QStringLiteral("60;441;60;381;60;321;60;261;60;201;60;141;81;60;60;0;");
        AddLegs(12, {
                        {1, 0, kAnna, QStringLiteral("180;321;140;181;100;81;81;0;"), 0, 11, 0},
                        {1, 1, kBert, QStringLiteral("171;330;"), 330, 3, 0},
                        {2, 0, kAnna, QStringLiteral("60;441;"), 441, 3, 1},
                        {2, 1, kBert, longLeg, 0, 24, 0},
                        {3, 0, kAnna, QStringLiteral("99;402;99;303;99;204;99;105;65;40;40;0;"), 0, 18, 1},
                        {3, 1, kBert, QStringLiteral("45;456;"), 456, 3, 1},
                        {4, 0, kAnna, longLeg, 0, 24, 2},
                        {4, 1, kBert, QStringLiteral("26;475;"), 475, 3, 1},
                    });
        // These sums differ on purpose from the score sheets above: Anna's visits there add up to
        // 1563 points, not 1500. Reading 1500 back shows that the points come from SingleStats.
        AddStats(12, kAnna, 1500, 60, 4, 3, 1, 1, 1);
        AddStats(12, kBert, 1100, 57, 4, 1, 0, 1, 0);
        AddCheckout(12, kAnna, 11, 81);
        AddCheckout(12, kAnna, 18, 40);
        AddCheckout(12, kAnna, 24, 60);
        AddCheckout(12, kBert, 24, 60);
        // A checkout of another match, better than those of match 12 in both darts and points. If
        // it were counted, Anna's best leg would be 9 and her highest checkout 170.
        AddCheckout(13, kAnna, 9, 170);
    }
};

TEST_F(StoredMatchTest, BothPlayersAreReadWithTheirStatisticsOfTheMatch)
{
    // Written before Open, as the statistics are filled there. With the setting on, Bert's visit
    // of 171 is counted below and Anna's 180 is not.
    qov::RegWriteBool(QStringLiteral("Settings"), QStringLiteral("Max177"), true);
    AddPlayedMatch();

    TQovSingleplayers players;
    ASSERT_TRUE(players.Open(12, Db()).valueOr(false));
    EXPECT_EQ(players.Gametype, 1);
    EXPECT_EQ(players.Matchtype, 0);
    EXPECT_EQ(players.BestofLegs, 3);
    EXPECT_EQ(players.BestofSets, 5);
    EXPECT_EQ(players.Legsplayed, 4);
    // The last leg was stored with 2 sets won by Anna and 1 by Bert, together 3.
    EXPECT_EQ(players.Setsplayed, 3);

    const TQovPlayer& anna = players.PlayerLeft();
    EXPECT_EQ(anna.PlayerId(), kAnna);
    EXPECT_EQ(anna.PName(), QStringLiteral("Anna Berg"));
    const TQovPlayerStats& annaStats = anna.PlayerStats();
    EXPECT_EQ(annaStats.Darts(), 60);
    EXPECT_EQ(annaStats.Points(), 1500);
    EXPECT_EQ(annaStats.Legsplayed(), 4);
    EXPECT_EQ(annaStats.Won(), 3);
    EXPECT_TRUE(annaStats.Win());
    EXPECT_EQ(annaStats.Tons(), 1);
    EXPECT_EQ(annaStats.TonPlus(), 1);
    EXPECT_EQ(annaStats.Max(), 1);
    // Points per dart: 1500 / 60.
    EXPECT_FLOAT_EQ(annaStats.Ave(), 25.0f);
    // One ton, one ton-plus and one maximum over 4 legs give 3 / 4.
    EXPECT_FLOAT_EQ(annaStats.TonAvePrLeg(), 0.75f);
    // The visits of 100 or more from the score sheets, added up in hundreds: (180 + 140 + 100) /
    // 100 = 4.2. Bert's single 171 gives 1.71.
    EXPECT_FLOAT_EQ(annaStats.TonAve(), 4.2f);
    EXPECT_EQ(annaStats.Max177(), 0);
    // The fewest darts among her checkouts of 11, 18 and 24, as the highest checkout is the
    // largest of 81, 40 and 60.
    EXPECT_EQ(annaStats.BestLeg(), 11);
    EXPECT_EQ(annaStats.HiOut(), 81);

    const TQovPlayer& bert = players.PlayerRight();
    EXPECT_EQ(bert.PName(), QStringLiteral("Bert Lund"));
    const TQovPlayerStats& bertStats = bert.PlayerStats();
    EXPECT_FALSE(bertStats.Win());
    EXPECT_FLOAT_EQ(bertStats.TonAvePrLeg(), 0.25f);
    EXPECT_FLOAT_EQ(bertStats.TonAve(), 1.71f);
    EXPECT_EQ(bertStats.Max177(), 1);
    EXPECT_EQ(bertStats.BestLeg(), 24);
    EXPECT_EQ(bertStats.HiOut(), 60);
}

TEST_F(StoredMatchTest, AMatchWithoutLegsLeavesBothPlayersEmpty)
{
    AddPlayedMatch();
    TQovSingleplayers players;
    // Loads a real match first, so that the object holds players and counts which the second Open
    // has to clear.
    ASSERT_TRUE(players.Open(12, Db()).valueOr(false));
    // A match without legs gives the value false and not an error; an error would bring out the
    // fallback true and fail here.
    EXPECT_FALSE(players.Open(99, Db()).valueOr(true));
    EXPECT_EQ(players.PlayerLeft().PlayerId(), 0);
    EXPECT_EQ(players.PlayerRight().PlayerId(), 0);
    EXPECT_EQ(players.PlayerLeft().PlayerStats().Darts(), 0);
    EXPECT_EQ(players.Legsplayed, 0);
    EXPECT_EQ(players.Setsplayed, 0);
}

TEST_F(StoredMatchTest, ALastLegStoredForOneSideGivesOnlyThatSidesPlayer)
{
    struct Case {
        int StoredSide;
        int Left;
        int Right;
    };
    for (const Case& c : {Case{0, kAnna, 0}, Case{1, 0, kBert}}) {
        SCOPED_TRACE(c.StoredSide);
        const int match = 20 + c.StoredSide;
        // Both sides have a row in leg 1 and only one has a row in leg 2. The other player stays
        // empty all the same, so the players are taken from the last leg alone.
        AddLegs(match, {
                           {1, 0, kAnna, QStringLiteral("60;441;"), 441, 3, 0},
                           {1, 1, kBert, QStringLiteral("60;441;"), 441, 3, 0},
                           {2, c.StoredSide, c.StoredSide == 0 ? kAnna : kBert, QStringLiteral("60;441;"), 441, 3, 1},
                       });
        TQovSingleplayers players;
        ASSERT_TRUE(players.Open(match, Db()).valueOr(false));
        EXPECT_EQ(players.Legsplayed, 2);
        EXPECT_EQ(players.Setsplayed, 1);
        EXPECT_EQ(players.PlayerLeft().PlayerId(), c.Left);
        EXPECT_EQ(players.PlayerRight().PlayerId(), c.Right);
    }
}

TEST_F(StoredMatchTest, AnUnregisteredPlayerIsReadSilentlyWithHisStatistics)
{
    AddLegs(30, {
                    {1, 0, kAnna, QStringLiteral("180;321;140;181;100;81;81;0;"), 0, 11, 0},
                    {1, 1, 77, QStringLiteral("60;441;"), 441, 3, 0},
                });
    // Player 77 is not in Players, so his id and name stay empty, yet the statistics stored under
    // 77 are still loaded. He won no leg and has no checkout, which leaves best leg and highest
    // checkout at 0.
    AddStats(30, 77, 60, 3, 1, 0, 0, 0, 0);

    TQovSingleplayers players;
    ASSERT_TRUE(players.Open(30, Db()).valueOr(false));
    EXPECT_EQ(players.PlayerRight().PlayerId(), 0);
    EXPECT_TRUE(players.PlayerRight().PName().isEmpty());
    const TQovPlayerStats& stats = players.PlayerRight().PlayerStats();
    EXPECT_EQ(stats.Legsplayed(), 1);
    EXPECT_EQ(stats.Points(), 60);
    EXPECT_EQ(stats.BestLeg(), 0);
    EXPECT_EQ(stats.HiOut(), 0);
    // No message may be shown to the user for the missing player.
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

// Adds three matches of Anna over two days, two singles (type 0) and one pairs match (type 1).
// Bert's large figures in the first match would spoil the sums at once if the player were not
// filtered.
class PlayerTotalsTest : public StoredMatchTest {
protected:
    void SetUp() override
    {
        // Has to run first: it sets up the database that the matches below are written to.
        StoredMatchTest::SetUp();
        const auto newMatch = [this](int AMatchType, const QDateTime& ADate) {
            return CreateMatchlogEntry(QStringLiteral("m"), AMatchType, 501, ADate, 0, 0, false, Db()).value();
        };
        const int singles17 = newMatch(0, QDateTime(Day17, QTime(10, 0)));
        const int pairs17 = newMatch(1, QDateTime(Day17, QTime(20, 0)));
        const int singles18 = newMatch(0, QDateTime(Day18, QTime(9, 0)));
        AddStats(singles17, kAnna, 300, 30, 1, 1, 1, 0, 1);
        AddStats(pairs17, kAnna, 200, 40, 1, 0, 0, 1, 0);
        AddStats(singles18, kAnna, 100, 20, 1, 0, 2, 0, 0);
        AddStats(singles17, kBert, 1000, 10, 1, 0, 5, 5, 5);
    }

    // Initialised with the object, so both days are already set when SetUp uses them.
    const QDate Day17{2024, 5, 17};
    const QDate Day18{2024, 5, 18};
};

TEST_F(PlayerTotalsTest, SumsFollowTheMatchTypeAndTheDay)
{
    struct Case {
        int Matchtype;
        QDate Day;
        int Points, Darts, Tons, Tonplus, Maxs;
    };
    // Type -1 stands for all match types and a null date for all days: 300 + 200 + 100 = 600
    // points and 30 + 40 + 20 = 90 darts. Type 1 on the 18th matches nothing, which succeeds with
    // zeros.
    const Case cases[] = {
        {-1, QDate(), 600, 90, 3, 1, 1}, {0, QDate(), 400, 50, 3, 0, 1},  {0, Day17, 300, 30, 1, 0, 1},
        {-1, Day17, 500, 70, 1, 1, 1},   {1, Day18, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Matchtype);
        SCOPED_TRACE(c.Day.toString().toStdString());
        TQovPlayerStats stats;
        ASSERT_TRUE(stats.FillAllStats(kAnna, c.Matchtype, Db(), c.Day));
        EXPECT_EQ(stats.Points(), c.Points);
        EXPECT_EQ(stats.Darts(), c.Darts);
        EXPECT_EQ(stats.Tons(), c.Tons);
        EXPECT_EQ(stats.TonPlus(), c.Tonplus);
        EXPECT_EQ(stats.Max(), c.Maxs);
        // Without darts the average is expected to be 0, and the test must not divide by zero
        // itself.
        EXPECT_FLOAT_EQ(stats.Ave(), c.Darts > 0 ? float(c.Points) / float(c.Darts) : 0.0f);
    }
}

TEST_F(PlayerTotalsTest, TheListHasOneEntryPerMatchInMatchOrder)
{
    // The points are enough to tell the three matches apart and to check their order. Unlike here,
    // the sums above do follow the day without a match type: -1 with the 17th gave 300 + 200 =
    // 500.
    struct Case {
        int Matchtype;
        QDate Day;
        std::vector<int> Points;
    };
    // Without a match type the day is not used.
    const Case cases[] = {
        {-1, QDate(), {300, 200, 100}},
        {-1, Day18, {300, 200, 100}},
        {0, QDate(), {300, 100}},
        {0, Day17, {300}},
        {4, QDate(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Matchtype);
        SCOPED_TRACE(c.Day.toString().toStdString());
        const auto list = ListPlayerMatchStats(kAnna, c.Matchtype, c.Day, Db());
        ASSERT_TRUE(list);
        std::vector<int> points;
        for (const auto& stats : list.value())
            points.push_back(stats->Points());
        EXPECT_EQ(points, c.Points);
    }
    const auto all = ListPlayerMatchStats(kAnna, -1, QDate(), Db()).take();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0]->Win());
    // The pairs match: 200 points with 40 darts.
    EXPECT_FLOAT_EQ(all[1]->Ave(), 5.0f);
}

TEST_F(StoredMatchTest, ALegWithoutScoreSheetTextHasNoCheckout)
{
    // Anna wins both legs, but the second has no score sheet text, only 0 points left and 12
    // darts.
    AddLegs(40, {
                    {1, 0, kAnna, QStringLiteral("180;321;140;181;100;81;81;0;"), 0, 11, 0},
                    {1, 1, kBert, QStringLiteral("60;441;"), 441, 3, 0},
                    {2, 0, kAnna, QString(), 0, 12, 0},
                    {2, 1, kBert, QStringLiteral("60;441;"), 441, 3, 0},
                });
    TQovSavedlegsData legs;
    ASSERT_TRUE(legs.Open(40, 0, TOpentype::otAll, Db()));
    // FillData loads the first leg after Open. Next then moves on and loads the following one,
    // with no further call to FillData.
    EXPECT_TRUE(legs.FillData());
    EXPECT_EQ(legs.Leftside().Checkout, 81);
    EXPECT_TRUE(legs.Next());
    EXPECT_EQ(legs.Legnum(), 2);
    EXPECT_TRUE(legs.Leftside().WonThisLeg());
    // The win still counts, as the points left are 0. The checkout must be 0 and not the 81 of the
    // leg before, since the same object is used for both legs.
    EXPECT_EQ(legs.Leftside().Checkout, 0);
    EXPECT_TRUE(legs.Leftside().Scores.isEmpty());
}

}  // namespace
