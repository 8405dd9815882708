#include "domain/roundrobin/GroupTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A result between the entries of two places: the first place's legs, then
// the second's.
struct TRRPlayed {
    int Place1;
    int Place2;
    int Legs1;
    int Legs2;
};

constexpr int RRIdOf(int APlace) { return 100 + APlace; }

// A group of APlaces entries A, B, C ... (ids 101, 102 ...) with the
// results entered in the given order.
TGroupTable RRGroup(int APlaces, const std::vector<TRRPlayed>& AResults, int ABestOf = 5)
{
    TGroupTable table;
    table.SetPlayers(APlaces);
    table.SetBestOf(ABestOf);
    for (int place = 1; place <= APlaces; ++place)
        table.AddPlayer(QString(QChar(u'A' + place - 1)), RRIdOf(place), 0);
    for (const TRRPlayed& played : AResults)
        EXPECT_TRUE(table.SetResult(RRIdOf(played.Place1), RRIdOf(played.Place2), played.Legs1, played.Legs2));
    return table;
}

// The ranking as the names of the entries, best first.
std::string RRRanking(const TGroupTable& ATable)
{
    std::string names;
    const TRankList ranking = ATable.GetSortTable();
    for (auto entry = ranking.rbegin(); entry != ranking.rend(); ++entry)
        names += ATable.Player(ATable.GetPlayerIndex(entry->Object)).toStdString();
    return names;
}

std::string RRPositions(TGroupTable& ATable)
{
    ATable.SortTheTable();
    std::string names(std::size_t(ATable.PlayersInGroup()), '?');
    for (int place = 1; place <= ATable.Places(); ++place)
        if (ATable.GetPlayerId(place) > 0)
            names[std::size_t(ATable.Totals(place).Pos - 1)] = char('A' + place - 1);
    return names;
}

TEST(GroupTableTest, WinsLossesAndUnplayedMatchesOfABestOfFive)
{
    const TGroupTable table = RRGroup(3, {{1, 2, 3, 1}, {1, 3, 2, 3}});
    const auto& a = table.Totals(1);
    EXPECT_EQ(a.For, 5);
    EXPECT_EQ(a.Ag, 4);
    EXPECT_EQ(a.Diff, 1);
    EXPECT_EQ(a.Won, 1);
    EXPECT_EQ(a.Lost, 1);
    EXPECT_EQ(a.Drw, 0);
    EXPECT_EQ(a.Pts, 1);
    // B and C have not met: neither a win nor a loss for that pairing.
    EXPECT_EQ(table.Totals(2).Won + table.Totals(2).Lost, 1);
    EXPECT_EQ(table.Totals(3).Won + table.Totals(3).Lost, 1);
    EXPECT_EQ(table.MatchesPlayed(1), 2);
    EXPECT_EQ(table.MatchesPlayed(2), 1);
}

TEST(GroupTableTest, PointsByMode)
{
    struct Case {
        const char* Name;
        int BestOf;
        bool Draw;
        bool PerLeg;
        int WonPoints;
        int DrawPoints;
        int PointsOfA;  // A: beats B 3-1 (best of 5) or draws 2-2 (best of 4)
    };
    const Case cases[] = {
        {"won points", 5, false, false, 2, 0, 2},
        {"draw with draws on", 4, true, false, 2, 1, 1},
        {"draw with draws off", 4, false, false, 2, 1, 0},
        {"per leg, no won points", 5, false, true, 0, 0, 3},
        {"per leg with won points", 5, false, true, 2, 0, 5},
    };
    for (const Case& c : cases) {
        TGroupTable table;
        table.SetPlayers(3);
        table.SetBestOf(c.BestOf);
        table.SetDraw(c.Draw);
        table.SetPointperleg(c.PerLeg);
        table.SetWonPoints(c.WonPoints);
        table.SetDrawPoints(c.DrawPoints);
        table.AddPlayer(u"A"_s, 1, 0);
        table.AddPlayer(u"B"_s, 2, 0);
        if (c.BestOf == 4)
            table.SetResult(1, 2, 2, 2);
        else
            table.SetResult(1, 2, 3, 1);
        EXPECT_EQ(table.Totals(1).Pts, c.PointsOfA) << c.Name;
        if (c.BestOf == 4) {
            EXPECT_EQ(table.Totals(2).Drw, c.Draw ? 1 : 0) << c.Name;
        }
    }
}

// A draw needs a played match that ended level: neither the own diagonal
// nor an unplayed pairing counts, even where half the best-of is 0.
TEST(GroupTableTest, OnlyALevelPlayedMatchIsADraw)
{
    for (const int bestOf : {0, 1, 4}) {
        TGroupTable table = RRGroup(4, {}, bestOf);
        table.SetDraw(true);
        table.SetDrawPoints(1);
        table.UpdateDisplay();
        for (int place = 1; place <= 4; ++place)
            EXPECT_EQ(table.Totals(place).Drw, 0) << bestOf;
    }
    TGroupTable table = RRGroup(3, {{1, 2, 2, 3}}, 4);
    table.SetDraw(true);
    table.UpdateDisplay();
    EXPECT_EQ(table.Totals(1).Drw, 0);
    EXPECT_EQ(table.Totals(1).Lost, 1);
}

TEST(GroupTableTest, ShiftedDifferenceAndKeys)
{
    EXPECT_EQ(ShiftedDiff(-1), 499);
    EXPECT_EQ(ShiftedDiff(0), 1000);
    EXPECT_EQ(ShiftedDiff(12), 1012);
    EXPECT_EQ(RankKey(3, 12, 1000, 0), u"0003@0012@1000@0000"_s);
}

// Each step of the rule, with the results entered in every order.
TEST(GroupTableTest, RankingByEachStepOfTheRule)
{
    struct Case {
        const char* Step;
        int Places;
        bool PerLeg;
        std::vector<TRRPlayed> Results;
        std::string Expected;
    };
    const std::vector<Case> cases = {
        {"points", 3, false, {{1, 2, 3, 0}, {1, 3, 3, 0}, {3, 2, 3, 2}}, "ACB"},
        // B beat A, but A's leg difference is better on the same points.
        {"leg difference", 4, false, {{1, 2, 2, 3}, {1, 3, 3, 0}, {1, 4, 3, 0}, {2, 3, 0, 3}, {2, 4, 3, 2}, {3, 4, 3, 0}},
         "ACBD"},
        // A and B score 8 points each (wins + legs); A has two won matches,
        // B one, so A ranks higher despite B's better difference and win.
        {"result points", 4, true, {{1, 3, 3, 2}, {1, 4, 3, 2}, {2, 1, 3, 0}, {2, 3, 2, 3}, {2, 4, 2, 3}, {3, 4, 3, 0}},
         "CABD"},
        // A and B level on points and difference: A won their match.
        {"head-to-head of two", 4, false, {{1, 2, 3, 2}, {1, 3, 0, 3}, {1, 4, 3, 0}, {2, 3, 3, 2}, {2, 4, 3, 2}, {3, 4, 3, 0}},
         "CABD"},
        {"head-to-head of two, the winner placed second", 4, false,
         {{2, 1, 3, 2}, {2, 3, 0, 3}, {2, 4, 3, 0}, {1, 3, 3, 2}, {1, 4, 3, 2}, {3, 4, 3, 0}}, "CBAD"},
        // A, B and C all on three wins and +3; A beat B and C, B beat C.
        {"head-to-head among three", 6, false,
         {{1, 2, 3, 0}, {1, 3, 3, 0}, {2, 3, 3, 0}, {1, 4, 0, 3}, {1, 5, 0, 3}, {1, 6, 3, 0}, {2, 4, 3, 0}, {2, 5, 0, 3},
          {2, 6, 3, 0}, {3, 4, 3, 0}, {3, 5, 3, 0}, {3, 6, 3, 0}, {4, 5, 0, 3}, {4, 6, 0, 3}, {5, 6, 3, 0}},
         "EABCFD"},
    };
    for (const Case& c : cases) {
        // The same results entered as listed, backwards and from the middle.
        std::vector<std::vector<TRRPlayed>> orders{c.Results, {c.Results.rbegin(), c.Results.rend()}, c.Results};
        std::rotate(orders[2].begin(), orders[2].begin() + std::ptrdiff_t(c.Results.size() / 2), orders[2].end());
        for (const std::vector<TRRPlayed>& results : orders) {
            TGroupTable table;
            table.SetPlayers(c.Places);
            table.SetPointperleg(c.PerLeg);
            for (int place = 1; place <= c.Places; ++place)
                table.AddPlayer(QString(QChar(u'A' + place - 1)), RRIdOf(place), 0);
            for (const TRRPlayed& played : results)
                table.SetResult(RRIdOf(played.Place1), RRIdOf(played.Place2), played.Legs1, played.Legs2);
            EXPECT_EQ(RRRanking(table), c.Expected) << c.Step;
            EXPECT_EQ(RRPositions(table), c.Expected) << c.Step;
        }
    }
}

// Level on points and difference, with a drawn (best of 4) or an unplayed
// direct match: the flag goes to the second of the two rows.
TEST(GroupTableTest, ADrawnOrUnplayedDirectMatchFlagsTheSecondRow)
{
    TGroupTable drawn = RRGroup(3, {{1, 2, 2, 2}}, 4);
    drawn.SetDraw(true);
    drawn.SetDrawPoints(1);
    drawn.UpdateDisplay();
    EXPECT_EQ(RRRanking(drawn), "BAC");
    const TGroupTable unplayed = RRGroup(4, {{1, 3, 3, 0}, {2, 4, 3, 0}});
    EXPECT_EQ(RRRanking(unplayed), "BADC");
}

TEST(GroupTableTest, WithoutALegWonEveryPlaceIsItsOwnPosition)
{
    TGroupTable table;
    table.SetPlayers(5);
    table.AddPlayer(u"A"_s, 1, 2);
    table.AddPlayer(u"B"_s, 2, 4);
    EXPECT_TRUE(table.IsNoPoints());
    table.SortTheTable();
    for (int place = 1; place <= 5; ++place)
        EXPECT_EQ(table.Totals(place).Pos, place);
}

TEST(GroupTableTest, AddPlayerRefusals)
{
    TGroupTable table = RRGroup(3, {});
    TAddRefusal why = TAddRefusal::None;
    EXPECT_EQ(table.AddPlayer(u"D"_s, 999, 0, &why), 0);
    EXPECT_EQ(why, TAddRefusal::GroupFull);
    table.RemovePlayer(2);
    EXPECT_EQ(table.AddPlayer(u"A again"_s, RRIdOf(1), 0, &why), 0);
    EXPECT_EQ(why, TAddRefusal::PlayerExists);
    EXPECT_EQ(table.AddPlayer(u"D"_s, 999, 0, &why), 2);
    for (const int outside : {-1, 4, 41}) {
        EXPECT_EQ(table.AddPlayer(u"E"_s, 555, outside, &why), 0) << outside;
        EXPECT_EQ(why, TAddRefusal::BadPlace);
    }
}

// A match not ended between two places is seen from either place, leaves
// every standing as it was, and goes when the fixture gets a result.
TEST(GroupTableTest, AMatchNotEndedCountsForNobodyUntilItsResult)
{
    TGroupTable table = RRGroup(4, {{1, 3, 3, 1}}, 3);
    table.SortTheTable();
    std::vector<TGroupTable::TTotals> before;
    for (int place = 1; place <= 4; ++place)
        before.push_back(table.Totals(place));
    const std::string ranking = RRRanking(table);
    EXPECT_FALSE(table.SetMatchSoFar(2, 2, TMatchSoFar{7, 1, 0, true}));
    EXPECT_FALSE(table.SetMatchSoFar(2, 5, TMatchSoFar{7, 1, 0, true}));
    ASSERT_TRUE(table.SetMatchSoFar(2, 4, TMatchSoFar{7, 1, 1, false}));
    ASSERT_TRUE(table.SetMatchSoFar(4, 2, TMatchSoFar{7, 1, 0, true})) << "the same fixture, from the other side";
    EXPECT_EQ(table.MatchSoFar(2, 4), (TMatchSoFar{7, 0, 1, true}));
    EXPECT_EQ(table.MatchSoFar(4, 2), (TMatchSoFar{7, 1, 0, true}));
    EXPECT_FALSE(table.MatchSoFar(1, 2));
    table.UpdateDisplay();
    table.SortTheTable();
    for (int place = 1; place <= 4; ++place)
        EXPECT_EQ(table.Totals(place), before[std::size_t(place - 1)]) << place;
    EXPECT_EQ(RRRanking(table), ranking);
    EXPECT_EQ(table.MatchesPlayed(2), 0);
    table.MarkMatchesPlaying([](int) { return false; });
    EXPECT_FALSE(table.MatchSoFar(2, 4)->Playing);

    EXPECT_TRUE(table.SetResult(RRIdOf(4), RRIdOf(2), 2, 1));
    EXPECT_FALSE(table.MatchSoFar(2, 4));
    EXPECT_EQ(table.Totals(4).Won, 1);
    table.SetMatchSoFar(1, 2, TMatchSoFar{8, 1, 0, true});
    table.RemovePlayer(2);
    EXPECT_FALSE(table.MatchSoFar(1, 2));
    EXPECT_EQ(CountSoFarText(2), u"(2)"_s);
    EXPECT_EQ(MatchSoFarLine(TMatchSoFar{8, 2, 1, true}), u"(2)-(1) In play"_s);
    EXPECT_EQ(MatchSoFarLine(TMatchSoFar{8, 0, 1, false}), u"(0)-(1) Not finished"_s);
}

// A match in sets counts its sets so far, not the legs of the set in play,
// which its views give where there is room; a match in legs counts its
// legs. Seen from the other side, every count turns round.
TEST(GroupTableTest, AMatchInSetsCountsItsSetsSoFar)
{
    struct Case {
        TMatchSoFar match;
        QString count;
        QString line;
        QString hint;
    };
    const QString resume = u"Not finished: resume the match (File > Resume match) to finish it"_s;
    const Case cases[] = {
        {{8, 2, 1, true}, u"(2)-(1)"_s, u"(2)-(1) In play"_s, u"In play: legs won so far"_s},
        {{8, 2, 1, false}, u"(2)-(1)"_s, u"(2)-(1) Not finished"_s, resume},
        {{8, 2, 1, true, true, 1, 0},
         u"(1)-(0)"_s,
         u"(1)-(0) sets, legs (2)-(1) In play"_s,
         u"In play: sets won so far, legs (2)-(1) in the set in play"_s},
        {{8, 0, 0, false, true, 0, 2},
         u"(0)-(2)"_s,
         u"(0)-(2) sets, legs (0)-(0) Not finished"_s,
         resume + u"; sets won so far, legs (0)-(0) in the set in play"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(MatchSoFarCount(c.match), c.count);
        EXPECT_EQ(MatchSoFarLine(c.match), c.line);
        EXPECT_EQ(MatchSoFarHint(c.match), c.hint);
        const TMatchSoFar other = c.match.Mirrored();
        EXPECT_EQ(std::pair(other.Count1(), other.Count2()), std::pair(c.match.Count2(), c.match.Count1()));
        EXPECT_EQ(other.Mirrored(), c.match);
    }
    // A cross table holds the match of a fixture from either place.
    TGroupTable table = RRGroup(3, {}, 3);
    ASSERT_TRUE(table.SetMatchSoFar(1, 3, TMatchSoFar{9, 2, 1, true, true, 1, 0}));
    EXPECT_EQ(table.MatchSoFar(3, 1)->Count1(), 0);
    EXPECT_EQ(table.MatchSoFar(3, 1)->Legs1, 1);
}

TEST(GroupTableTest, ResultsOutsideTheGroupChangeNothing)
{
    TGroupTable table = RRGroup(3, {{1, 2, 3, 1}});
    EXPECT_FALSE(table.SetResult(RRIdOf(1), RRIdOf(1), 3, 0));
    EXPECT_FALSE(table.SetResult(RRIdOf(1), 777, 3, 0));
    EXPECT_FALSE(table.SetOwnLegs(0, 1, 3));
    EXPECT_FALSE(table.SetOwnLegs(1, 41, 3));
    EXPECT_FALSE(table.SetOwnLegs(2, 2, 3));
    EXPECT_FALSE(table.SetLegs(1, 4, 3, 0));
    EXPECT_EQ(table.Totals(1).For, 3);
    EXPECT_EQ(table.Legs(41, 1), 0);
    // The layout holds 3 to 40 places.
    table.SetPlayers(55);
    EXPECT_EQ(table.Places(), 40);
    table.SetPlayers(1);
    EXPECT_EQ(table.Places(), 3);
    EXPECT_EQ(table.PlayersInGroup(), 0);
}

}  // namespace
