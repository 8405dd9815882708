#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;

// The two figures an entry's line of a round robin (RoundRobinlines) holds
// besides its place: its highest checkout (Outshot) and its maximums (Maxs),
// and the round robin's link to a WDF points table.

// Fills the figures of every entry of a singles round robin from the
// statistics of the matches played in it: the maximums summed and the best
// checkout over the entry's matches; one transaction. The number of lines
// written; 0 for a round robin of pairs or teams, whose lines hold no
// player ids.
Result<int> UpdateRRData(DbConnection& AConnection, int ARRId);

enum class TLineFigure { Maxs, Outshot };
// Writes one figure into the entry's line; nothing when it has none.
Result<void> SetRoundRobinLineValue(DbConnection& AConnection, int ARRId, int AEntry, int AValue, TLineFigure AFigure);

// The WDF points table of the round robin; 0 when none (or no round robin).
Result<int> GetRRWdfTableId(DbConnection& AConnection, int ARRId);
Result<bool> RRHasWdfTable(DbConnection& AConnection, int ARRId);

}  // namespace qov
