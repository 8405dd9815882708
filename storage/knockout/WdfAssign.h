#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;

// The link of a round robin or a knockout tournament to the WDF points table
// its results are written into.

// Round robin ARRId writes into table ATableId as WDF type AType: the
// table's RRId goes back to 0 and the round robin's row takes the type and
// the table; one transaction. A round robin that is gone is a failure.
Result<void> AssignRoundRobinToWdfTable(DbConnection& AConnection, int ARRId, int AType, int ATableId);

// Tournament ATournamentId writes its knockout results into table ATableId.
// A tournament that is gone is a failure.
Result<void> AssignTournamentToWdfTable(DbConnection& AConnection, int ATournamentId, int ATableId);

}  // namespace qov
