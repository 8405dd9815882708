/*
 * Checks the rules behind the player lists of knockout and round robin tournaments. A match type
 * or entry type is first turned into a list mode, and that mode then decides the icon, the wording
 * of the count, whether a bye line leads the list and whether the player filters apply. The last
 * tests cover random filling, where RandomFillOrder draws an order of entry ids and RunRandomFill
 * offers ids one by one to a callback. The tests share no state, and each random one builds its
 * own engine from a fixed number.
 */
#include "domain/knockout/TourplayerRules.h"
#include "domain/util/EntryIds.h"
#include "domain/util/RandomEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qov;

TEST(TourplayerRules, MatchTypesGiveTheListModes)
{
    // Types 0 to 4 equal their modes, but 5 and 6 jump to 15 and 16, so a match type can't simply
    // be used as a mode.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 15}, {6, 16}};
    for (const auto& [matchtype, mode] : cases)
        EXPECT_EQ(TourplayersModeOfMatchtype(matchtype), mode) << matchtype;
}

TEST(TourplayerRules, CountLabelLeavesTheByeLineOutAndIsWordedByMode)
{
    struct Case {
        int Mode, Lines;
        bool Bye;
        const char* Text;
    };
    // With Bye set one line is taken off and the result is held at zero: 4 lines read as 3
    // players, and 0 lines as 0 rather than -1.
    const Case cases[] = {
        {tpmSingles, 4, true, "3 player(s)"},  {tpmSingles, 1, true, "0 player(s)"},
        {tpmSingles, 0, true, "0 player(s)"},  {tpmSingles, 4, false, "4 player(s)"},
        {tpmPairs, 3, true, "2 pair(s)"},      {tpmMixedPairs, 2, true, "1 pair(s)"},
        {tpmTeamsOfFour, 6, true, "5 team(s)"}, {tpmTriples, 3, true, "2 triples"},
        {tpmTeams, 9, true, "8 teams"},
        {tpmPentathlon, 3, false, "3 player(s)"}, {tpmRRSingles, 2, false, "2 player(s)"},
        {tpmRRPairs, 3, true, "2 pair(s)"},     {tpmRRMixedPairs, 1, true, "0 pair(s)"},
        {tpmRRTeamsOfFour, 4, true, "3 team(s)"}, {tpmRRTriples, 2, false, "2 triples"},
        {tpmRRTeams, 5, false, "5 teams"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TourplayersCountText(c.Mode, c.Lines, c.Bye), QString::fromLatin1(c.Text)) << c.Mode << " " << c.Lines;
}

TEST(TourplayerRules, IconsFollowModeAndPlayerType)
{
    EXPECT_EQ(TourplayersIcon(tpmSingles, 1, true), 0);
    EXPECT_EQ(TourplayersIcon(tpmSingles, 2, false), 0);
    EXPECT_EQ(TourplayersIcon(tpmSingles, 3, false), 1);
    EXPECT_EQ(TourplayersIcon(tpmPairs, 0, false), 2);
    EXPECT_EQ(TourplayersIcon(tpmPairs, 1, false), 3);
    EXPECT_EQ(TourplayersIcon(tpmMixedYouth, 4, false), 4);
    EXPECT_EQ(TourplayersIcon(tpmTeamsOfFour, 0, false), 5);
    EXPECT_EQ(TourplayersIcon(tpmTeams, 0, false), 5);
    EXPECT_EQ(TourplayersIcon(tpmTriples, 0, false), 6);
}

TEST(TourplayerRules, RoundRobinAndPentathlonModes)
{
    // Entry types 5 and -1 have no mode of their own here and fall back to tpmRRSingles, while
    // teams sit at 7.
    const std::pair<int, int> entryTypes[] = {{0, tpmRRSingles}, {1, tpmRRPairs}, {2, tpmRRMixedPairs},
                                              {3, tpmRRTeamsOfFour}, {4, tpmRRTriples}, {7, tpmRRTeams},
                                              {5, tpmRRSingles}, {-1, tpmRRSingles}};
    for (const auto& [entryType, mode] : entryTypes) {
        EXPECT_EQ(TourplayersModeOfEntrytype(entryType), mode) << entryType;
        EXPECT_TRUE(IsRoundRobinMode(mode)) << mode;
    }
    for (const int mode : {tpmSingles, tpmPairs, tpmTeamsOfFour, tpmPentathlon, tpmTriples, tpmTeams})
        EXPECT_FALSE(IsRoundRobinMode(mode)) << mode;

    // Which lists start with "bye", which take the player filters.
    const std::tuple<int, bool, bool> kinds[] = {
        {tpmSingles, true, true},        {tpmPairs, true, false},         {tpmPentathlon, false, true},
        {tpmRRSingles, false, true},     {tpmRRPairs, true, false},       {tpmRRMixedPairs, true, false},
        {tpmRRTeamsOfFour, true, false}, {tpmRRTriples, false, false},    {tpmTriples, true, false},
        {tpmTeams, true, false},         {tpmRRTeams, false, false}};
    // The bye line doesn't follow from IsRoundRobinMode: tpmRRPairs has one, tpmRRTriples has
    // none.
    for (const auto& [mode, bye, filters] : kinds) {
        EXPECT_EQ(TourplayersHasBye(mode), bye) << mode;
        EXPECT_EQ(IsPlayerFilterMode(mode), filters) << mode;
    }
    EXPECT_EQ(TourplayersIcon(tpmRRSingles, 1, false), 1);
    // Type 1 gives icon 3 in tpmPairs but 4 here, so the two pairs modes can't share one mapping.
    EXPECT_EQ(TourplayersIcon(tpmRRPairs, 1, false), 4);
    EXPECT_EQ(TourplayersIcon(tpmRRTeamsOfFour, 0, false), 5);
    EXPECT_EQ(TourplayersIcon(tpmRRTriples, 0, false), 6);
    EXPECT_EQ(TourplayersIcon(tpmRRTeams, 0, false), 5);
}

TEST(TourplayerRules, RandomOrderIsAPermutationOfTheLinesBelowTheBye)
{
    TRandomEngine engine(7);
    const std::vector<int> lines = {ByeId, 11, 12, 13, 14, 15, 16};
    std::vector<int> order = RandomFillOrder(lines, true, engine);
    ASSERT_EQ(order.size(), 6u);
    // Sorting drops the drawn order, so the comparison shows just that each id came up once. It
    // relies on the ids after the bye being listed in ascending order.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, std::vector<int>(lines.begin() + 1, lines.end()));

    // Without a "bye" line every line is drawn.
    EXPECT_EQ(RandomFillOrder({11, 12}, false, engine).size(), 2u);
    // A list of fewer than two lines draws nothing.
    EXPECT_TRUE(RandomFillOrder({ByeId}, true, engine).empty());
    EXPECT_TRUE(RandomFillOrder({11}, false, engine).empty());
    // The bye flag is set although there is no first line to leave out.
    EXPECT_TRUE(RandomFillOrder({}, true, engine).empty());
}

TEST(TourplayerRules, RandomOrdersDifferBetweenDraws)
{
    TRandomEngine engine(3);
    std::vector<int> lines(33);
    for (int i = 0; i < 33; ++i)
        lines[std::size_t(i)] = i == 0 ? ByeId : i;
    // Both draws use the same engine, which moves on between them. With 32 ids to order, two equal
    // results by chance are practically ruled out.
    const std::vector<int> first = RandomFillOrder(lines, true, engine);
    EXPECT_NE(RandomFillOrder(lines, true, engine), first);
}

TEST(TourplayerRules, FillSkipsByesAndStopsAtTheFirstRefusal)
{
    std::vector<int> tried, placed;
    // 5 is tried and placed, the bye is passed over without being tried, 6 is placed, and the
    // refusal of 7 ends the run before 8 is offered. The result counts placed ids, hence 2 and not
    // 3.
    const int count = RunRandomFill(
        {5, ByeId, 6, 7, 8},
        [&tried](int AId) {
            tried.push_back(AId);
            return AId != 7;
        },
        [&placed](int AId) { placed.push_back(AId); });
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tried, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(placed, (std::vector<int>{5, 6}));
}
