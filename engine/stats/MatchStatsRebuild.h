#pragma once

#include "domain/util/QovResult.h"

#include <vector>

namespace qov {

class DbConnection;

// Recomputing the SingleStats rows of one match from its stored legs, on the
// connection given: after a correction in a score window and in the full
// statistics rebuild. Each fails for an id of 0 or less or a pair or triple
// that is not registered (with an empty text), or with the engine's text
// when the database fails; nothing is written then.

// The player's row of a singles match.
Result<void> RebuildMatchPlayerStats(int AMatchId, int APlayerId, DbConnection& AConnection);
// The rows of both players of the pair, from the pair's legs.
Result<void> RebuildMatchPairsStats(int AMatchId, int APairId, DbConnection& AConnection);
// The rows of the three players of the triple, from the triple's legs.
Result<void> RebuildMatchTriplesStats(int AMatchId, int ATriplesId, DbConnection& AConnection);

// The player ids of a registered pair, triple or team entry of a team match
// (five places, 0 where a place is empty), in the order of their places;
// empty for one that is not registered, a failure when it cannot be read.
Result<std::vector<int>> PairPlayers(int APairId, DbConnection& AConnection);
Result<std::vector<int>> TriplePlayers(int ATriplesId, DbConnection& AConnection);
Result<std::vector<int>> TeamPlayers(int ATeamId, DbConnection& AConnection);

}  // namespace qov
