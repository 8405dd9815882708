/*
 * Turns the rankings of round-robin groups into the seeds of a knockout draw. BuildTransferRows
 * reads each ranking from its best entry, asks SeedForGroupPlace for the seed of each place it
 * reaches and leaves out an entry already listed; TransferSeedList then keeps the rows that hold
 * an entry. With several groups the seeds come from one constant table per group count, indexed by
 * group and then by place. No state is kept between calls, and the two match type functions stand
 * apart from this path.
 */
#include "domain/roundrobin/GroupTransfer.h"

#include <algorithm>
#include <array>
#include <unordered_set>

namespace qov {

namespace {

// Places 1 to 4 of each group; the runner-up has two seeds, the first for
// a transfer of at most two entries per group, the second for more.
struct TTransferSeedRow {
    int Winner;
    int RunnerUpTwo;
    int RunnerUpMore;
    int Third;
    int Fourth;
};

constexpr std::array<TTransferSeedRow, 2> TransferSeeds2{{
    {1, 3, 3, 5, 7},
    {2, 4, 4, 6, 8},
}};

// The row index is the group less one: group 2 of 4 sends its winner to seed 4, its runner-up to
// 6, its third to 10 and its fourth to 16. The two runner-up columns agree here and for 2 groups;
// they differ in the larger tables.
constexpr std::array<TTransferSeedRow, 4> TransferSeeds4{{
    {1, 7, 7, 12, 14},
    {4, 6, 6, 10, 16},
    {3, 5, 5, 9, 15},
    {2, 8, 8, 11, 13},
}};

constexpr std::array<TTransferSeedRow, 8> TransferSeeds8{{
    {1, 15, 14, 21, 31},
    {8, 10, 11, 20, 26},
    {5, 11, 10, 24, 27},
    {4, 14, 15, 17, 30},
    {3, 13, 16, 18, 29},
    {6, 12, 9, 23, 28},
    {7, 9, 13, 22, 25},
    {2, 16, 12, 19, 32},
}};

constexpr std::array<TTransferSeedRow, 16> TransferSeeds16{{
    {1, 31, 30, 36, 63},
    {16, 18, 19, 45, 50},
    {9, 23, 22, 44, 55},
    {8, 26, 27, 37, 58},
    {5, 27, 26, 40, 59},
    {12, 22, 23, 41, 54},
    {13, 19, 18, 48, 51},
    {4, 30, 31, 33, 62},
    {3, 29, 32, 34, 61},
    {14, 20, 17, 47, 52},
    {11, 21, 24, 42, 53},
    {6, 28, 25, 39, 60},
    {7, 25, 28, 38, 57},
    {10, 24, 21, 43, 56},
    {15, 17, 20, 46, 49},
    {2, 32, 29, 35, 64},
}};

constexpr std::array<TTransferSeedRow, 32> TransferSeeds32{{
    {1, 63, 62, 68, 127},   {32, 34, 35, 93, 98},  {17, 47, 46, 84, 111}, {16, 50, 51, 77, 114},
    {9, 55, 54, 76, 119},   {24, 42, 43, 85, 106}, {25, 39, 38, 92, 103}, {8, 58, 59, 69, 122},
    {5, 59, 58, 72, 123},   {28, 38, 39, 89, 102}, {21, 43, 42, 88, 107}, {12, 54, 55, 73, 118},
    {13, 51, 50, 80, 115},  {20, 46, 47, 81, 110}, {29, 35, 34, 96, 99},  {4, 62, 63, 65, 126},
    {3, 61, 64, 66, 125},   {30, 36, 33, 95, 100}, {19, 45, 48, 82, 109}, {14, 52, 49, 79, 116},
    {11, 53, 56, 74, 117},  {22, 44, 41, 87, 108}, {27, 37, 40, 90, 101}, {6, 60, 57, 71, 124},
    {7, 57, 60, 70, 121},   {26, 40, 37, 91, 104}, {23, 41, 44, 86, 105}, {10, 56, 53, 75, 120},
    {15, 49, 52, 78, 113},  {18, 48, 45, 83, 112}, {31, 33, 36, 94, 97},  {2, 64, 61, 67, 128},
}};

template <std::size_t N>
int SeedFromTable(const std::array<TTransferSeedRow, N>& ATable, int APlace, int AGroup, int ATransferred)
{
    // The array's operator[] does not check its index, so a group outside the table must be turned
    // away first.
    if (AGroup < 1 || AGroup > int(N))
        return 1;
    const TTransferSeedRow& row = ATable[std::size_t(AGroup - 1)];
    switch (APlace) {
    case 1:
        return row.Winner;
    case 2:
        // N is the group count, so this tests for at most two entries per group. With 8 groups,
        // two each make 16 and the runner-up of group 1 gets seed 15; three each make 24 and it
        // gets 14.
        return ATransferred <= 2 * int(N) ? row.RunnerUpTwo : row.RunnerUpMore;
    case 3:
        return row.Third;
    case 4:
        return row.Fourth;
    default:
        return 1;
    }
}

}  // namespace

int SeedForGroupPlace(int APlace, int AGroup, int AGroups, int APerGroup)
{
    const int transferred = APerGroup * AGroups;
    switch (AGroups) {
    case 1:
        return APlace;
    case 2:
        return SeedFromTable(TransferSeeds2, APlace, AGroup, transferred);
    case 4:
        return SeedFromTable(TransferSeeds4, APlace, AGroup, transferred);
    case 8:
        return SeedFromTable(TransferSeeds8, APlace, AGroup, transferred);
    case 16:
        return SeedFromTable(TransferSeeds16, APlace, AGroup, transferred);
    case 32:
        return SeedFromTable(TransferSeeds32, APlace, AGroup, transferred);
    default:
        return 1;
    }
}

// Not interchangeable with EntryTypeMatchType: entry type 4 gives 5 here and 4 there, entry type 7
// gives 6 here and 2 there.
int TransferDrawMatchType(int AEntryType)
{
    switch (AEntryType) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 4;
    case 4:
        return 5;
    case 7:
        return 6;
    default:
        return -1;
    }
}

int EntryTypeMatchType(int AEntryType)
{
    switch (AEntryType) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
    case 7:
        return 2;
    case 4:
        return 4;
    default:
        return -1;
    }
}

std::vector<TTransferRow> BuildTransferRows(const std::vector<TRankList>& AGroups, int APerGroup, int* ADuplicates)
{
    const int groups = int(AGroups.size());
    // A negative count becomes 0 before the product below is cast to an unsigned size.
    const int perGroup = std::max(APerGroup, 0);
    // Sized up front, so a row's index depends on group and place alone; a ranking shorter than
    // perGroup leaves its remaining rows all zero.
    std::vector<TTransferRow> rows(std::size_t(perGroup * groups));
    std::unordered_set<int> listed;
    int duplicates = 0;
    for (int g = 0; g < groups; ++g) {
        const TRankList& ranking = AGroups[std::size_t(g)];
        int place = 1;
        for (auto it = ranking.rbegin(); it != ranking.rend() && place <= perGroup; ++it, ++place) {
            // With perGroup 2, place 1 of the second group (g = 1) lands at index 2.
            TTransferRow& row = rows[std::size_t(perGroup * g + place - 1)];
            row.Place = place;
            row.Group = g + 1;
            row.Seed = SeedForGroupPlace(place, g + 1, groups, perGroup);
            if (it->Object <= 0)
                continue;
            // The set spans all groups, so the first group to list an entry keeps it. The place is
            // used up all the same: the next entry of the ranking does not move up into it.
            if (!listed.insert(it->Object).second) {
                ++duplicates;
                continue;
            }
            row.Entry = it->Object;
        }
    }
    if (ADuplicates)
        *ADuplicates = duplicates;
    return rows;
}

std::vector<TTransferSeed> TransferSeedList(const std::vector<TTransferRow>& ARows)
{
    std::vector<TTransferSeed> seeds;
    for (const TTransferRow& row : ARows)
        if (row.Entry > 0)
            seeds.push_back({row.Seed, row.Entry});
    return seeds;
}

int MaxTransferPerGroup(int AGroups, int APlaces)
{
    // The seed tables cover four places, and a fifth would fall back to seed 1. A single group
    // uses no table, since its places are the seeds.
    return AGroups <= 1 ? std::max(APlaces, 32) : std::min(APlaces, 4);
}

}  // namespace qov
