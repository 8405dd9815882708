#include "storage/stats/AveragesByMatchRows.h"

#include "tests/storage/db/RegisterFixture.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

// Singles of men (player type 0), worked out by hand:
//   match 1 (1 March, legs)  Ann 3 of 5 legs, 600 in 60 darts, 2 tons, checkout 121
//                             Bob 2 of 5 legs, 400 in 50 darts
//   match 2 (8 March, legs)  Ann 3 of 6 legs (a draw), 300 in 30, checkout 100
//                             Bob 3 of 6 legs (a draw), 1 maximum, checkout 170
//   match 3 (8 March, sets)  Bob reached 2 of best of 3 sets: a win for Bob
//   match 4 (8 March)        a ladies' match of Ann's that does not count
//   Dan's team has no row: he is left out.
// Bob checked out 110 in a team match; the pair whose id is Ann's checked
// out 141, which is no checkout of Ann's.
// Ann: P 2, W 1, D 1, L 0; Bob: P 3, W 1, D 1, L 1; totals: 2 tons, 1
// maximum, 1620 points in 200 darts, highest checkout 170.
class AveragesByMatchRowsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int reds = AddTeam(u"Reds"_s, u"RED"_s);
        FAnn = AddPlayer(u"Ann"_s, u"Berg"_s, 0, reds);
        FBob = AddPlayer(u"Bob"_s, u"Lund"_s, 0, reds);
        FDan = AddPlayer(u"Dan"_s, u"Nash"_s, 0, 99);
        Exec(u"INSERT INTO Matchlog (Id,TheDate,Matchtype,Gametype,Playertype,Title) VALUES "
             u"(1,?,0,0,0,'One'),(2,?,0,0,0,'Two'),(3,?,0,1,0,'Three'),(4,?,0,0,1,'Four')"_s,
             {QDateTime(QDate(2026, 3, 1), QTime(20, 0)), QDateTime(QDate(2026, 3, 8), QTime(19, 0)),
              QDateTime(QDate(2026, 3, 8), QTime(20, 0)), QDateTime(QDate(2026, 3, 8), QTime(21, 0))});
        Stats(1, FAnn, 600, 60, 5, 3, 2, 0);
        Stats(1, FBob, 400, 50, 5, 2, 0, 0);
        Stats(2, FAnn, 300, 30, 6, 3, 0, 0);
        Stats(2, FBob, 300, 40, 6, 3, 0, 1);
        Stats(3, FBob, 20, 20, 9, 5, 0, 0);
        Stats(4, FAnn, 999, 9, 1, 1, 0, 0);
        Stats(1, FDan, 100, 10, 1, 1, 0, 0);
        Exec(u"INSERT INTO Savedlegs (FMatchId,FPlayerId,FMatchType,FGameType,FSetsWon,FBestOfSets,FLegnum) VALUES "
             u"(3,?,0,1,1,3,1),(3,?,0,1,2,3,2)"_s,
             {FBob, FBob});
        Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,MatchType) VALUES "
             u"(1,?,15,121,0),(2,?,12,100,0),(2,?,18,170,0),(2,?,9,60,0),(2,?,14,110,2),(2,?,11,141,1)"_s,
             {FAnn, FAnn, FBob, FBob, FBob, FAnn});
    }

    void Stats(int AMatch, int APlayer, int APoints, int ADarts, int ALegs, int AWon, int ATons, int AMax)
    {
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,LegsWon,Tons,TonPlus,Maxs) "
             u"VALUES (?,?,?,?,?,?,?,0,?)"_s,
             {AMatch, APlayer, APoints, ADarts, ALegs, AWon, ATons, AMax});
    }

    int FAnn = 0, FBob = 0, FDan = 0;
};

TEST_F(AveragesByMatchRowsTest, SinglesPlayersCountTheirMatchesOfThePlayerTypeAndTheirCheckouts)
{
    const Result<std::vector<TSinglesPlayer>> read = ReadSinglesPlayers(0, {}, Db());
    ASSERT_TRUE(read) << read.error().toStdString();
    const std::vector<TSinglesPlayer>& players = read.value();
    ASSERT_EQ(players.size(), 2u);
    const TSinglesPlayer& ann = players[0];
    EXPECT_EQ(ann.Name, u"Ann Berg"_s);
    EXPECT_EQ(ann.Team, u"Reds"_s);
    EXPECT_EQ((std::vector<int>{ann.Played(), ann.Won(), ann.Drawn(), ann.Lost()}), (std::vector<int>{2, 1, 1, 0}));
    EXPECT_EQ(ann.CheckoutsText(), u"121-100"_s);
    const TSinglesPlayer& bob = players[1];
    EXPECT_EQ((std::vector<int>{bob.Played(), bob.Won(), bob.Drawn(), bob.Lost()}), (std::vector<int>{3, 1, 1, 1}));
    EXPECT_EQ(bob.CheckoutsText(), u"170-110"_s);

    const TAveTable table = SinglesByPlayerTable(players, 1);
    EXPECT_EQ(table.MatchColumns, 3);
    EXPECT_EQ(table.Totals.Tons, 2);
    EXPECT_EQ(table.Totals.Maxs, 1);
    EXPECT_EQ(table.Totals.Points, 1620);
    EXPECT_EQ(table.Totals.Darts, 200);
    EXPECT_EQ(table.Totals.HiOut, 170);

    // A day counts its matches and checkouts only.
    const Result<std::vector<TSinglesPlayer>> day = ReadSinglesPlayers(0, QDate(2026, 3, 1), Db());
    ASSERT_TRUE(day);
    ASSERT_EQ(day.value().size(), 2u);
    EXPECT_EQ(day.value()[0].Played(), 1);
    EXPECT_EQ(day.value()[0].CheckoutsText(), u"121"_s);
    EXPECT_TRUE(day.value()[1].Checkouts.empty());
}

TEST_F(AveragesByMatchRowsTest, SingleAveragesListEveryRowWithDartsBestFirstByThePlayersType)
{
    const Result<std::vector<TSingleAverageRow>> rows = ReadSingleAverages(0, {}, Db());
    ASSERT_TRUE(rows) << rows.error().toStdString();
    std::vector<int> matches;
    for (const TSingleAverageRow& row : rows.value())
        matches.push_back(row.MatchId);
    // 999/9, 600/60 = 10, 300/30 = 10, 400/50, 300/40, 20/20; Dan has no team row but is listed.
    ASSERT_EQ(rows.value().size(), 7u);
    EXPECT_EQ(matches.front(), 4);
    EXPECT_EQ(matches.back(), 3);
    EXPECT_EQ(ReadSingleAverages(1, {}, Db()).value().size(), 0u);
    EXPECT_EQ(ReadSingleAverages(-1, QDate(2026, 3, 1), Db()).value().size(), 3u);
}

// Six Nations of men: Reds played 3 matches, Blues 3. Ann (Reds) played 2
// of them (66.67 %), Cleo (Reds) 1 (33.33 %), Bob (Blues) all 3.
TEST_F(AveragesByMatchRowsTest, SixNationsRowsCountTheMatchesOfEachTeam)
{
    const int reds = AddTeam(u"Wales"_s, u"WAL"_s);
    const int blues = AddTeam(u"Italy"_s, u"ITA"_s);
    const int ann = AddPlayer(u"Ann"_s, u"Six"_s, 0, reds);
    const int cleo = AddPlayer(u"Cleo"_s, u"Six"_s, 0, reds);
    const int bob = AddPlayer(u"Bob"_s, u"Six"_s, 0, blues);
    const int redEntry = Insert(u"INSERT INTO FourPersTeam (TeamId,Playertype) VALUES (?,0)"_s, {reds});
    const int blueEntry = Insert(u"INSERT INTO FourPersTeam (TeamId,Playertype) VALUES (?,0)"_s, {blues});
    for (int match = 11; match <= 13; ++match) {
        Exec(u"INSERT INTO Matchlog (Id,Matchtype,Gametype,Playertype) VALUES (?,2,4,0)"_s, {match});
        for (const int entry : {redEntry, blueEntry})
            Exec(
                u"INSERT INTO Savedlegs (FMatchId,FTeamId,FGametype,FMatchtype,FLegnum) VALUES (?,?,4,2,1),(?,?,4,2,2)"_s,
                {match, entry, match, entry});
        Stats(match, bob, 400, 20, 5, 3, 1, 0);
    }
    Stats(11, ann, 390, 20, 5, 2, 0, 1);
    Stats(12, ann, 390, 20, 5, 2, 0, 0);
    Stats(13, cleo, 500, 20, 5, 4, 0, 0);
    Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot) VALUES (11,?,16,40),(12,?,14,32)"_s, {ann, ann});

    const Result<std::vector<TSixNationsRow>> read = ReadSixNationsRows(0, Db());
    ASSERT_TRUE(read) << read.error().toStdString();
    std::vector<TSixNationsRow> rows = read.value();
    ASSERT_EQ(rows.size(), 3u);
    const TSixNationsRow& first = rows[0];
    EXPECT_EQ(first.PlayerId, ann);
    EXPECT_EQ(first.Name, u"Ann Six"_s);
    EXPECT_EQ(first.Team, u"Wales"_s);
    EXPECT_EQ(
        (std::vector<int>{first.Matches, first.Teammatches, first.Won, first.Played, first.Maximums, first.Bestleg}),
        (std::vector<int>{2, 3, 4, 10, 1, 14}));
    std::vector<int> listed;
    for (const TSixNationsRow& row : RankSixNations(rows, true))
        listed.push_back(row.PlayerId);
    EXPECT_EQ(listed, (std::vector<int>{bob, ann}));
    EXPECT_EQ(ReadSixNationsRows(1, Db()).value().size(), 0u);
}

// A county match (game type 3) of Ann for the Devon entry and Bob for the
// Kent entry: the entry filter keeps its own players; rows come best average
// first, a row without darts by its match id.
TEST_F(AveragesByMatchRowsTest, CountyRowsFollowTheTeamEntryAndTheirAverages)
{
    const int devon = AddCountyTeam(u"Devon MA"_s, {FAnn});
    const int kent = AddCountyTeam(u"Kent MA"_s, {FBob});
    Exec(u"INSERT INTO Matchlog (Id,Matchtype,Gametype,Playertype,Title) VALUES (20,0,3,0,'Devon v Kent')"_s);
    Stats(20, FAnn, 600, 30, 5, 3, 1, 0);
    Stats(20, FBob, 400, 30, 5, 2, 0, 0);
    Exec(u"INSERT INTO Savedlegs (FMatchId,FPlayerId,FTeamId,FLegnum) VALUES (20,?,?,1),(20,?,?,1)"_s,
         {FAnn, devon, FBob, kent});
    const Result<std::vector<TMatchAverageRow>> all = ReadCountyMatchAverages(0, 0, {}, Db());
    ASSERT_TRUE(all) << all.error().toStdString();
    ASSERT_EQ(all.value().size(), 2u);
    EXPECT_EQ(all.value()[0].Name, u"Ann Berg"_s);
    EXPECT_EQ(all.value()[0].Team, u"RED"_s);
    EXPECT_EQ(all.value()[0].Title, u"Devon v Kent"_s);
    const Result<std::vector<TMatchAverageRow>> kentOnly = ReadCountyMatchAverages(0, kent, {}, Db());
    ASSERT_TRUE(kentOnly);
    ASSERT_EQ(kentOnly.value().size(), 1u);
    EXPECT_EQ(kentOnly.value()[0].Name, u"Bob Lund"_s);
    EXPECT_EQ(ReadCountyTeamList(0, Db()).value(),
              (TQovItemList{{u"<All teams>"_s, 0}, {u"Devon MA"_s, devon}, {u"Kent MA"_s, kent}}));
}
