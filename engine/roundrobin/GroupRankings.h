#pragma once

#include "domain/roundrobin/GroupTable.h"
#include "domain/util/QovResult.h"
#include "storage/roundrobin/RoundRobinData.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

class DbConnection;

// The final ranking of the groups of a round robin, read from its stored
// lines and results without a window.

// One entry of a ranked group.
struct TRankedGroupRow {
    int EntryId = 0;
    QString Name;
    TGroupTable::TTotals Totals;  // Pos: the ranking position, 1 = first
};

struct TRankedGroup {
    int Group = 0;
    std::vector<TRankedGroupRow> Rows;  // best first
};

// A group table set up by the round robin's record: entries per group,
// points per leg, points for a win and, when the best of is even (a match
// can be drawn), for a draw.
TGroupTable GroupTableOf(const TRoundRobinData& ARecord);

// Ranks the entries of a group table: its standings computed afresh from its
// legs, one row per place that holds an entry, Pos from the ranking of the
// group tables, best first.
TRankedGroup RankGroupTable(TGroupTable ATable, int AGroup);

// The ten cells of each row of a ranked table as the ranking windows show
// them (position, name, FOR, AG, LD as "+n" when positive, WON, DRW, LOST,
// PTS, POS), best first; rows without an entry are added empty up to
// APlaces rows.
std::vector<QStringList> RankingTableRows(const TRankedGroup& AGroup, int APlaces);

// The cross table of group AGroup: every line with a name goes in at its
// place, its legs against each other place come from its results, and won,
// drawn and lost matches are counted from those legs (the results' own
// columns for them are not kept by every writer); totals and positions set.
Result<TGroupTable> LoadGroupTable(DbConnection& AConnection, const TRoundRobinData& ARecord, int AGroup);

// Ranks group AGroup as loaded by LoadGroupTable.
Result<TRankedGroup> LoadRankedGroup(DbConnection& AConnection, const TRoundRobinData& ARecord, int AGroup);

// Every group of the round robin, group 1 first.
Result<std::vector<TRankedGroup>> LoadRankedGroups(DbConnection& AConnection, const TRoundRobinData& ARecord);

// Writes a ranked group into the round robin's WDF points table by its WDF
// type (see SaveRankingPointsToWdf); false when no line was written.
Result<bool> SaveGroupPointsToWdf(DbConnection& AConnection, const TRoundRobinData& ARecord,
                                  const TRankedGroup& AGroup, int APlayersThrough);

}  // namespace qov
