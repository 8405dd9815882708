#pragma once

#include "domain/players/BlindDraws.h"
#include "domain/util/QovResult.h"

#include <vector>

namespace qov {

class DbConnection;

// Saves the groups of ADraw as new pairs or triples of team ATeamId and
// player type APlayertype (mixed triples: type 2), each with the display
// name of the kind numbered from one above the highest stored id upwards;
// pairs are paid, triples not. Every group passes the checks of an entry
// saved by hand; all land in one transaction, and the first group refused
// leaves nothing saved. Gives the number of entries created.
Result<int> SaveBlindDraw(const TBlindDraw& ADraw, TBlindDrawKind AKind, int ATeamId, int APlayertype,
                          DbConnection& AConnection);

// Takes out of AListed the players who already stand in a stored pair
// (triple) of the player type the draw saves (APlayertype; mixed triples:
// 2), so that no one is drawn into a second one. Gives how many were taken
// out.
Result<int> LeaveOutEnteredPlayers(std::vector<TBlindPlayer>& AListed, TBlindDrawKind AKind, int APlayertype,
                                   DbConnection& AConnection);

}  // namespace qov
