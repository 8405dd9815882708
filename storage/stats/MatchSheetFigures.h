#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;

// The fewest darts of the player's (or pair's) checkouts in the match; 0
// without a checkout.
Result<int> FewestDartsOut(int APlayerId, int AMatchId, DbConnection& AConnection);

}  // namespace qov
