#pragma once

#include <vector>

namespace qov {

// Recomputing the SingleStats rows of one match from its stored legs, on the
// shared connection: after a correction in a score window and in the full
// statistics rebuild. Each returns false for an id of 0 or less, for a pair
// or triple that is not registered, or when the database fails; nothing is
// written then.

// The player's row of a singles match.
bool RebuildMatchPlayerStats(int AMatchId, int APlayerId);
// The rows of both players of the pair, from the pair's legs.
bool RebuildMatchPairsStats(int AMatchId, int APairId);
// The rows of the three players of the triple, from the triple's legs.
bool RebuildMatchTriplesStats(int AMatchId, int ATriplesId);

// The player ids of a registered pair or triple, in the order of their
// places; empty for one that is not registered.
std::vector<int> PairPlayers(int APairId);
std::vector<int> TriplePlayers(int ATriplesId);

}  // namespace qov
