#include "domain/roundrobin/GroupTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qov;

namespace {

// A ranking of the entries given best first (a ranking lists the best last).
TRankList Ranked(std::initializer_list<int> ABestFirst)
{
    TRankList list;
    for (int entry : ABestFirst)
        list.insert(list.begin(), TRankEntry{QString(), entry});
    return list;
}

TEST(TransferSeedTest, SeedsOfTheWorkedCases)
{
    struct Case {
        int Place, Group, Groups, PerGroup, Seed;
    };
    const Case cases[] = {
        // 4 groups of 2: winners 1, 4, 3, 2; runners-up 7, 6, 5, 8.
        {1, 1, 4, 2, 1}, {1, 2, 4, 2, 4}, {1, 3, 4, 2, 3}, {1, 4, 4, 2, 2},
        {2, 1, 4, 2, 7}, {2, 2, 4, 2, 6}, {2, 3, 4, 2, 5}, {2, 4, 4, 2, 8},
        // 8 groups: the runner-up's seed depends on how many move on.
        {2, 1, 8, 2, 15}, {2, 2, 8, 2, 10}, {2, 1, 8, 3, 14}, {2, 2, 8, 3, 11},
        {3, 8, 8, 3, 19}, {4, 8, 8, 4, 32},
        {2, 1, 16, 2, 31}, {2, 1, 16, 3, 30}, {4, 16, 16, 4, 64},
        {2, 32, 32, 2, 64}, {2, 32, 32, 3, 61}, {1, 2, 32, 1, 32},
        {1, 1, 2, 1, 1}, {2, 2, 2, 4, 4}, {4, 1, 2, 4, 7},
        // One group: the place; another group count or place: 1.
        {6, 1, 1, 6, 6}, {1, 2, 3, 2, 1}, {2, 3, 3, 2, 1}, {5, 1, 4, 5, 1}, {1, 5, 4, 2, 1}, {1, 0, 8, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeedForGroupPlace(c.Place, c.Group, c.Groups, c.PerGroup), c.Seed)
            << "place " << c.Place << " group " << c.Group << " of " << c.Groups << " x " << c.PerGroup;
}

// Winners take seeds 1..G, runners-up G+1..2G, ...: every place column of
// every table is a permutation of its range, for every number moving on.
TEST(TransferSeedTest, EveryPlaceTakesItsOwnSeedRange)
{
    for (int groups : {2, 4, 8, 16, 32}) {
        for (int perGroup = 1; perGroup <= 4; ++perGroup) {
            for (int place = 1; place <= perGroup; ++place) {
                std::vector<int> seeds;
                for (int group = 1; group <= groups; ++group)
                    seeds.push_back(SeedForGroupPlace(place, group, groups, perGroup));
                std::sort(seeds.begin(), seeds.end());
                for (int i = 0; i < groups; ++i)
                    ASSERT_EQ(seeds[std::size_t(i)], (place - 1) * groups + i + 1)
                        << groups << " groups x " << perGroup << ", place " << place;
            }
        }
    }
}

TEST(TransferRowsTest, RowsGoGroupByGroupBestFirst)
{
    int duplicates = -1;
    const std::vector<TTransferRow> rows =
        BuildTransferRows({Ranked({11, 12, 13, 14}), Ranked({21, 22, 23}), Ranked({31, 32, 33, 34}),
                           Ranked({41, 42, 43, 44})},
                          2, &duplicates);
    EXPECT_EQ(duplicates, 0);
    ASSERT_EQ(rows.size(), 8u);
    const int entries[] = {11, 12, 21, 22, 31, 32, 41, 42};
    const int seeds[] = {1, 7, 4, 6, 3, 5, 2, 8};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].Entry, entries[i]);
        EXPECT_EQ(rows[i].Seed, seeds[i]);
        EXPECT_EQ(rows[i].Group, int(i) / 2 + 1);
        EXPECT_EQ(rows[i].Place, int(i) % 2 + 1);
    }
}

TEST(TransferRowsTest, AShortGroupLeavesItsRowsEmptyAndNothingIsListedTwice)
{
    int duplicates = 0;
    const std::vector<TTransferRow> rows = BuildTransferRows({Ranked({1, 2, 3}), Ranked({4}), Ranked({2, 5})}, 2,
                                                             &duplicates);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3].Entry, 0);
    EXPECT_EQ(rows[3].Place, 0);
    // Entry 2 stands in group 1 already: group 3's winner row stays empty.
    EXPECT_EQ(rows[4].Entry, 0);
    EXPECT_EQ(rows[5].Entry, 5);
    EXPECT_EQ(duplicates, 1);
    const std::vector<TTransferSeed> seeds = TransferSeedList(rows);
    ASSERT_EQ(seeds.size(), 4u);
    // 3 groups: every seed is 1.
    EXPECT_TRUE(std::all_of(seeds.begin(), seeds.end(), [](const TTransferSeed& s) { return s.Seed == 1; }));
}

TEST(TransferRowsTest, ASingleEntryIsTransferredLikeMany)
{
    const std::vector<TTransferSeed> seeds = TransferSeedList(BuildTransferRows({Ranked({7, 8, 9})}, 1));
    ASSERT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds[0].Entry, 7);
    EXPECT_EQ(seeds[0].Seed, 1);
}

TEST(TransferRowsTest, LimitsAndMatchTypes)
{
    EXPECT_EQ(MaxTransferPerGroup(1, 6), 32);
    EXPECT_EQ(MaxTransferPerGroup(1, 40), 40);
    EXPECT_EQ(MaxTransferPerGroup(4, 6), 4);
    EXPECT_EQ(MaxTransferPerGroup(4, 3), 3);
    // Triples go to triples draws and teams to teams draws.
    const std::pair<int, int> types[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 5}, {7, 6}, {5, -1}};
    for (const auto& [entryType, matchType] : types)
        EXPECT_EQ(TransferDrawMatchType(entryType), matchType) << entryType;
    // The stored match kinds the entries play.
    const std::pair<int, int> played[] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}, {4, 4}, {7, 2}, {6, -1}};
    for (const auto& [entryType, matchType] : played)
        EXPECT_EQ(EntryTypeMatchType(entryType), matchType) << entryType;
}

}  // namespace
