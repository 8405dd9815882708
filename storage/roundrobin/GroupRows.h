#pragma once

#include "domain/roundrobin/GroupRoutines.h"
#include "domain/roundrobin/OrderOfPlay.h"
#include "domain/util/QovResult.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/RoundRobinPageRows.h"

#include <QStringList>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace qov {

class DbConnection;
class TGroupTable;
class TRoundRobinData;

// The rows of one round-robin group: its lines (RoundRobinlines), its
// fixtures and results (RoundRobinpoints), its saved fixture order (RRpos)
// and the markers of its fixtures (Toss).

// The legs an entry's line won against the place Matchnum.
struct TLineLegs {
    int Matchnum = 0;
    int Legfor = 0;
};

// The results of an entry's line by match number.
Result<std::vector<TLineLegs>> ReadLineLegs(DbConnection& AConnection, int ARRId, int AGroup, int APlayer, int ALine);

// The name an entry id is shown under, or why it cannot be read.
using TEntryNamer = std::function<Result<QString>(int AEntryId)>;

// The lines of the groups of a round robin and the results of each line,
// read with two statements: of one group, or of every group for AGroup 0.
struct TRoundRobinRows {
    // By group, its lines by line.
    std::map<int, std::vector<TGroupLine>> Lines;
    // By group, entry and line, the results by match number.
    std::map<std::tuple<int, int, int>, std::vector<TLineLegs>> Legs;
    // The matches started for fixtures that have not ended, by group.
    std::vector<TStoredMatchSoFar> SoFar;
};
Result<TRoundRobinRows> ReadRoundRobinRows(DbConnection& AConnection, int ARRId, int AGroup = 0);
// LoadRoundRobinGroup from rows read already.
Result<QStringList> FillRoundRobinGroup(const TRoundRobinRows& ARows, int AGroup, const TEntryNamer& ANames,
                                        TGroupTable& ATable);

// Fills a cross-table group from its lines and each line's legs (Matchnum
// is the opposing place) and its matches not ended, then ranks it. A line or match number that is no
// place of the table is not used: the row is skipped, and the result
// names every skipped row (empty when none was). A name that cannot be
// read fails the load.
Result<QStringList> LoadRoundRobinGroup(DbConnection& AConnection, int ARRId, int AGroup, const TEntryNamer& ANames,
                                        TGroupTable& ATable);

// The order of play of a cross-table group: its fixtures by the schedule,
// without the byes, named from the table, in the saved order, with the
// markers stored for them (or, when none is stored, markers assigned over
// the group in that order). Fewer than 3 entries give an empty list.
// ASkipped names the saved positions that could not be applied.
Result<TQovRoundList> BuildGroupOrderOfPlay(DbConnection& AConnection, const TGroupTable& ATable, int ARRId,
                                            int AGroup, QStringList* ASkipped = nullptr);

// Lays a cross table out for a group of the round robin: its places, its
// points and best of; drawn matches count when the best of is even.
void ConfigureGroupTable(TGroupTable& ATable, const TRoundRobinData& ARecord);

// The stored order of play of a group of the multi-group layout, by cycle
// and line.
Result<std::vector<TStoredOrderRow>> ReadOrderOfPlay(DbConnection& AConnection, int ARRId, int AGroup);
// The stored orders of play of every group of the multi-group layout, by
// group, each by cycle and line, read with one statement; a group without
// one has no entry.
Result<std::map<int, std::vector<TStoredOrderRow>>> ReadOrdersOfPlay(DbConnection& AConnection, int ARRId);

}  // namespace qov
