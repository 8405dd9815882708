/*
 * Exercises the order of play, a list of round-robin matches built from standings, and the ranking
 * computed back from its results. A typical test creates standings with ids 1, 2, 3 and so on,
 * builds the rows for one or two cycles, enters results and then reads rows, totals or the sorted
 * names. Rows count from 1, and entering a result or a running score returns the row it landed on,
 * or 0 when none fits. Statistics and sorting take the order of play as an argument, so results
 * have to be entered there first.
 */
#include "domain/roundrobin/OrderOfPlay.h"
#include "domain/util/EntryIds.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Standings of AEntries entries A, B, C ... with ids 1, 2, 3 ...
TStandings RRStandings(int AEntries)
{
    TStandings standings;
    for (int i = 1; i <= AEntries; ++i)
        standings.Players().push_back({QString(QChar(u'A' + i - 1)), TMatches{i, {}, 0, 0, 0, 0}});
    return standings;
}

// Joins the names in stored order, so after SortTable the string reads as the ranking, best first.
std::string RROrder(const TStandings& AStandings)
{
    std::string names;
    for (const TStandingsEntry& entry : AStandings.Players())
        names += entry.Name.toStdString();
    return names;
}

TEST(OrderOfPlayTest, TwoEntriesPlayOncePerCycleWithTheSidesSwapped)
{
    const TStandings standings = RRStandings(2);
    TOrderOfPlay order;
    order.Build(standings, 1);
    ASSERT_EQ(order.Count(), 1);
    // Building again replaces the earlier rows: the count becomes 2, not 3.
    order.Build(standings, 2);
    ASSERT_EQ(order.Count(), 2);
    EXPECT_EQ(order.Row(1).Left.PlayerId, order.Row(2).Right.PlayerId);
    EXPECT_EQ(order.Row(1).Right.PlayerId, order.Row(2).Left.PlayerId);
    EXPECT_EQ(order.Row(2).Left.Round, 2);
    EXPECT_EQ(order.Row(2).Right.Results.Round, 2);
    EXPECT_EQ(order.Row(2).Left.Results.Matchnum, 2);
    // Results.PlayerId on a side holds the opponent's id, not the side's own.
    EXPECT_EQ(order.Row(1).Left.Results.PlayerId, order.Row(1).Right.PlayerId);
}

TEST(OrderOfPlayTest, EveryPairMeetsOnceACycle)
{
    for (const int entries : {3, 5, 6, 16}) {
        const TStandings standings = RRStandings(entries);
        TOrderOfPlay order;
        order.Build(standings, 2);
        // For 16 entries this is 120 rows a cycle and 240 for two. The odd sizes must match it
        // exactly too, so no bye rows are added for them.
        const int perCycle = entries * (entries - 1) / 2;
        ASSERT_EQ(order.Count(), 2 * perCycle) << entries;
        std::set<std::pair<int, int>> first;
        for (int row = 1; row <= perCycle; ++row) {
            const TOrderRow& r = order.Row(row);
            EXPECT_EQ(r.Left.Round, 1);
            // minmax puts the lower id first, so A v B and B v A become the same key and a
            // repeated pairing fails the insert.
            EXPECT_TRUE(first.insert(std::minmax(r.Left.PlayerId, r.Right.PlayerId)).second) << entries;
        }
        EXPECT_EQ(order.Roundnum(perCycle + 1), 2);
    }
}

TEST(OrderOfPlayTest, ResultsFromEitherSideMirrorAndFindTheirRow)
{
    const TStandings standings = RRStandings(3);
    TOrderOfPlay order;
    order.Build(standings, 1);
    const TOrderRow& first = order.Row(1);
    const int left = first.Left.PlayerId;
    const int right = first.Right.PlayerId;
    // Given as right, left: the legs are the right side's.
    EXPECT_EQ(order.AddResult(right, left, 1, 3, 1), 1);
    EXPECT_EQ(order.Row(1).Right.Results.LegsFor, 3);
    EXPECT_EQ(order.Row(1).Left.Results.LegsFor, 1);
    EXPECT_EQ(order.Row(1).Left.Results.Legsagainst, 3);
    // Only cycle 1 was built, so a result for cycle 2 finds no row and returns 0, as does the
    // unknown id 99 below.
    EXPECT_EQ(order.AddResult(left, right, 2, 3, 0), 0);
    EXPECT_EQ(order.AddResult(left, 99, 1, 3, 0), 0);

    // Head-to-head from the right side's own legs.
    const TMatchstats direct = order.GetDiff(right, left);
    // Despite the field names these are direct matches won and lost: the 3-1 win gives 1 and 0,
    // not 3 and 1.
    EXPECT_EQ(direct.Legsfor, 1);
    EXPECT_EQ(direct.Legsagainst, 0);
    // The last two arguments are the points for a win and for a draw, so one win gives 2. Diff is
    // counted in legs: 3 - 1 = 2.
    const TMatchstats stats = order.GetMatchstats(right, 2, 1);
    EXPECT_EQ(stats.Played, 1);
    EXPECT_EQ(stats.Won, 1);
    EXPECT_EQ(stats.Points, 2);
    EXPECT_EQ(stats.Diff, 2);
}

TEST(OrderOfPlayTest, ByesAndUnplayedRowsDoNotCount)
{
    TOrderOfPlay order;
    TMatches a{1, {}, 1, 0, 0, 0};
    TMatches bye{ByeId, {}, 1, 0, 0, 0};
    order.AddMatch(a, bye, nullptr);
    order.SetResult(1, 3, 0);
    TMatches b{2, {}, 1, 0, 0, 0};
    order.AddMatch(a, b, nullptr);
    EXPECT_EQ(order.Row(1).RightName, u"Right"_s);
    const TMatchstats stats = order.GetMatchstats(1, 2, 1);
    EXPECT_EQ(stats.Played, 0);
    order.SetResult(2, 2, 2);
    EXPECT_EQ(order.GetMatchstats(1, 2, 1).Draw, 1);
    EXPECT_EQ(order.GetMatchstats(1, 2, 1).Points, 1);
}

// A match not ended sits on its row, seen from either side, counts for
// nobody, and goes when a result lands or another match takes the row.
TEST(OrderOfPlayTest, AMatchNotEndedIsShownOnItsRowAndCountedByNoStanding)
{
    TStandings standings = RRStandings(3);
    TOrderOfPlay order;
    order.Build(standings, 1);
    const int left = order.Row(2).Left.PlayerId;
    const int right = order.Row(2).Right.PlayerId;
    order.SetMatchId(40, 2);
    const std::vector<int> ranking = [&] {
        std::vector<int> ids;
        for (const TRankEntry& entry : standings.GetSortTable(order))
            ids.push_back(entry.Object);
        return ids;
    }();
    EXPECT_EQ(order.SetMatchSoFar(41, right, TMatchSoFar{41, 1, 0, true}), 0) << "no row holds match 41";
    // Given from the right side: the left side's legs come second.
    EXPECT_EQ(order.SetMatchSoFar(40, right, TMatchSoFar{40, 1, 0, true}), 2);
    ASSERT_TRUE(order.Row(2).SoFar);
    EXPECT_EQ(*order.Row(2).SoFar, (TMatchSoFar{40, 0, 1, true}));
    // Brackets mark an unfinished score. The left side's legs come first, even in the filter for
    // the right entry below.
    EXPECT_EQ(OrderRowResultText(order.Row(2)), u"(0)\r\n(1)"_s);
    EXPECT_EQ(order.Filter(right).front().Results, u"(0)\r\n(1)"_s);
    for (const int entry : {left, right}) {
        const TMatchstats stats = order.GetMatchstats(entry, 2, 1);
        EXPECT_EQ(
            std::tuple(stats.Played, stats.Won, stats.Draw, stats.Lost, stats.Legsfor, stats.Legsagainst, stats.Points),
            std::tuple(0, 0, 0, 0, 0, 0, 0));
    }
    std::vector<int> after;
    for (const TRankEntry& entry : standings.GetSortTable(order))
        after.push_back(entry.Object);
    EXPECT_EQ(after, ranking);
    // The callback tells whether a match is still being played. Answering false for 40 clears
    // Playing but keeps the score on the row.
    order.MarkMatchesPlaying([](int AMatchId) { return AMatchId != 40; });
    EXPECT_FALSE(order.Row(2).SoFar->Playing);

    // Another match started for the row drops the one left unfinished; a
    // result drops the row's own.
    order.SetMatchId(40, 2);
    EXPECT_TRUE(order.Row(2).SoFar);
    order.SetMatchId(42, 2);
    EXPECT_FALSE(order.Row(2).SoFar);
    order.SetMatchSoFar(42, left, TMatchSoFar{42, 1, 1, true});
    EXPECT_EQ(order.AddResult(left, right, 1, 2, 1), 2);
    EXPECT_FALSE(order.Row(2).SoFar);
    EXPECT_EQ(OrderRowResultText(order.Row(2)), u"2\r\n1"_s);
    EXPECT_EQ(order.GetMatchstats(left, 2, 1).Won, 1);
}

TEST(OrderOfPlayTest, FixtureNumbers)
{
    // Three entries: one match a fixture.
    EXPECT_EQ(TOrderOfPlay::Fixturenum(1, 3), 1);
    EXPECT_EQ(TOrderOfPlay::Fixturenum(2, 3), 2);
    EXPECT_EQ(TOrderOfPlay::Fixturenum(3, 3), 3);
    // Six entries: three matches a fixture.
    EXPECT_EQ(TOrderOfPlay::Fixturenum(3, 6), 1);
    EXPECT_EQ(TOrderOfPlay::Fixturenum(4, 6), 2);
    EXPECT_EQ(TOrderOfPlay::Fixturenum(7, 6), 3);
    // With no entries there is no number of matches per fixture to divide by, and the answer is 1.
    EXPECT_EQ(TOrderOfPlay::Fixturenum(5, 0), 1);
}

TEST(OrderOfPlayTest, RowsMoveOnlyWithinTheirCycle)
{
    const TStandings standings = RRStandings(3);
    TOrderOfPlay order;
    order.Build(standings, 2);
    const int moved = order.Row(3).Left.PlayerId;
    EXPECT_TRUE(order.MoveRow(3, 1));
    EXPECT_EQ(order.Row(1).Left.PlayerId, moved);
    // Three entries and two cycles make rows 1-3 and 4-6, so row 1 may not go to 4. A move to the
    // same place or from row 0 is refused too.
    EXPECT_FALSE(order.MoveRow(1, 4));
    EXPECT_FALSE(order.MoveRow(1, 1));
    EXPECT_FALSE(order.MoveRow(0, 2));
    // The first row of the cycle without a result.
    order.SetResult(1, 3, 0);
    EXPECT_EQ(order.FirstAvailable(3), 2);
    EXPECT_EQ(order.FirstAvailable(2), 2);
    // Entry 1 is in two of the three pairs of each cycle, so 4 of the 6 rows go and 2 remain.
    order.DeletePlayer(1);
    EXPECT_EQ(order.PlayerInOOP(1), 0);
    EXPECT_EQ(order.Count(), 2);
}

TEST(OrderOfPlayTest, FilterAndSearch)
{
    TStandings standings;
    for (const auto& [name, id] : {std::pair(u"John Smith"_s, 1), {u"Peter Jones"_s, 2}, {u"Anna Smithers"_s, 3}})
        standings.Players().push_back({name, TMatches{id, {}, 0, 0, 0, 0}});
    TOrderOfPlay order;
    order.Build(standings, 1);
    // Case is ignored and part of a name is enough, so the text finds both John Smith and Anna
    // Smithers, and at least one of them stands in each of the three rows.
    EXPECT_EQ(order.Search(u"smith"_s).size(), 3u);
    // The v asks for a row that holds both names, and outer spaces are ignored. The ids are
    // compared as sets below, so it does not matter who stands on which side.
    const std::vector<int> both = order.Search(u"  jones v john "_s);
    ASSERT_EQ(both.size(), 1u);
    const TOrderRow& row = order.Row(both.front());
    EXPECT_EQ(std::set<int>({row.Left.PlayerId, row.Right.PlayerId}), std::set<int>({1, 2}));
    EXPECT_TRUE(order.Search(u"nobody"_s).empty());
    order.SetResult(both.front(), 3, 1);
    const std::vector<TPlayerFilter> filter = order.Filter(2);
    ASSERT_EQ(filter.size(), 2u);
    const auto played = std::find_if(filter.begin(), filter.end(), [&](const TPlayerFilter& F) { return F.Row == both.front(); });
    ASSERT_NE(played, filter.end());
    EXPECT_EQ(played->Results, u"3\r\n1"_s);
}

// The standings' own rule: points, then leg difference before won
// matches, then the count of direct matches won.
TEST(StandingsTest, LevelOnPointsAndDifferenceTheDirectWinnerRanksHigher)
{
    TStandings standings = RRStandings(4);
    TOrderOfPlay order;
    order.Build(standings, 1);
    // A and B: two wins each, +1; B won their match.
    for (const auto& [a, b, legsA, legsB] : {std::tuple(2, 1, 3, 2), {1, 3, 3, 2}, {1, 4, 3, 2}, {2, 3, 3, 2},
                                             {2, 4, 2, 3}, {3, 4, 3, 0}})
        ASSERT_GT(order.AddResult(a, b, 1, legsA, legsB), 0);
    // C also has a difference of +1 but only one win, 2 points against 4, so it comes third; D has
    // -3.
    standings.SortTable(order);
    EXPECT_EQ(RROrder(standings), "BACD");
}

TEST(StandingsTest, DifferenceComesBeforeWonMatches)
{
    TStandings standings = RRStandings(4);
    standings.SetWonPoints(2);
    standings.SetDrawPoints(1);
    TOrderOfPlay order;
    order.Build(standings, 1);
    // A: a win and a loss (2 points, -2); B: two draws (2 points, 0).
    for (const auto& [a, b, legsA, legsB] : {std::tuple(1, 3, 3, 2), {1, 4, 0, 3}, {2, 3, 1, 1}, {2, 4, 1, 1}})
        ASSERT_GT(order.AddResult(a, b, 1, legsA, legsB), 0);
    EXPECT_EQ(standings.Stats(order, 1).Points, standings.Stats(order, 2).Points);
    standings.SortTable(order);
    // D has 3 points and C has 1. Between A and B, level on 2, the difference of 0 beats -2
    // although A has a win and B has none.
    EXPECT_EQ(RROrder(standings), "DBAC");
    EXPECT_EQ(standings.PointsOf(standings.Stats(order, 2)), 2);
    standings.SetMaxplayers(80);
    // The number of players is capped: asking for 80 gives 72.
    EXPECT_EQ(standings.Maxplayers(), 72);
}

}  // namespace
