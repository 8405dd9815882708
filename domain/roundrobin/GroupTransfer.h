#pragma once

#include "domain/roundrobin/GroupTable.h"

#include <vector>

namespace qov {

// Who goes where when the best entries of every round-robin group move on
// to a knockout draw: the seed each group place gets (winners take seeds
// 1 .. G, runners-up G+1 .. 2G, thirds and fourths after them, spread by
// fixed tables so that entries of one group meet as late as possible), the
// rows of the transfer list and the seed list written into the draw.

// The seed of place APlace (1 = winner) of group AGroup (from 1) of AGroups
// groups when APerGroup entries of each group move on. One group: the place
// itself. 2, 4, 8, 16 or 32 groups: the tables (places 1 to 4); another
// place or group count, or a group outside the count, gives 1.
int SeedForGroupPlace(int APlace, int AGroup, int AGroups, int APerGroup);

// The match type of the knockout draws a round robin's entries can move to
// (0 singles, 1 pairs, 3 mixed pairs, 4 "4 Players Team", 5 triples, 6
// teams) by its entry type (0 singles, 1 pairs, 2 mixed pairs, 3 team of 4
// or 5, 4 triples, 7 teams); -1 for an unknown entry type.
int TransferDrawMatchType(int AEntryType);

// The kind of a stored match (TMatchType: 0 singles, 1 doubles, 2 team, 3
// mixed doubles, 4 triples) that a round robin of entry type AEntryType
// plays; -1 for an unknown entry type.
int EntryTypeMatchType(int AEntryType);

// One row of the transfer list: the entry (0 for a place its group could
// not fill), its place in its group, its group (from 1) and its seed.
struct TTransferRow {
    int Entry = 0;
    int Place = 0;
    int Group = 0;
    int Seed = 0;
};

// The transfer list of APerGroup entries from each ranked group (a ranking
// lists its best entry last): group by group, place by place, row
// APerGroup * (group - 1) + place. An entry already listed is left out (its
// row stays empty) and counted in ADuplicates when given.
std::vector<TTransferRow> BuildTransferRows(const std::vector<TRankList>& AGroups, int APerGroup,
                                            int* ADuplicates = nullptr);

// One seed of the knockout draw.
struct TTransferSeed {
    int Seed = 0;
    int Entry = 0;
};
// The seeds written into the draw: every row that holds an entry, in row
// order, a single row as well as many.
std::vector<TTransferSeed> TransferSeedList(const std::vector<TTransferRow>& ARows);

// The largest number of entries per group the transfer offers: with one
// group the larger of the group's places and 32, else the smaller of the
// places and 4.
int MaxTransferPerGroup(int AGroups, int APlaces);

}  // namespace qov
