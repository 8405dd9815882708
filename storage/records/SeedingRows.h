#pragma once

#include "domain/util/QovResult.h"

#include <QtGlobal>

#include <vector>

namespace qov {

class DbConnection;

// The rows of the Seeding table: the seeds of a competition, one row a seed
// (TournamentId names the tournament or the round robin, Seedtype which of
// them; a row without a seed type counts as type 0).

struct TSeedingRow {
    qint64 Id = 0;
    int Seed = 0;
    int PlayerId = 0;
};

// The seeds of one type in a competition, by seed.
Result<std::vector<TSeedingRow>> ReadSeedingRows(DbConnection& AConnection, int ACompetitionId, int ASeedtype);

// Deletes a player's seed of one type in a competition; the rows deleted.
Result<int> DeleteSeedingRow(DbConnection& AConnection, int ACompetitionId, int APlayerId, int ASeedtype);

}  // namespace qov
