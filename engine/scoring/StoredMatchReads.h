#pragma once

#include "domain/scoring/MatchSides.h"
#include "domain/util/QovLegsets.h"
#include "domain/util/QovResult.h"

#include <optional>

namespace qov {

class DbConnection;
class TQovSetupGame;
class TQovTopPanelData;

// Who played a stored match or one of its legs, read from its match log row
// and its saved legs, and the totals of the other matches of its chain.

// The display names of the two sides of a match, by its match and game type
// (the ids too for triples); empty names without stored legs. These reads
// fail when the legs or a side cannot be read.
Result<TPlayers> GetMatchSides(int AMatchId, DbConnection& AConnection);
// Who threw leg ALegnum of a match: the players, the pairs, the triples, or
// in a team match the two players of the leg by the playing order (the
// deciding leg of a four-player match by the players chosen for it).
Result<TPlayers> GetLegSides(int AMatchId, int ALegnum, DbConnection& AConnection);
// The players who threw leg ALegnum of a match of type AMatchType when it is
// a team match, whose saved legs name the teams; nothing for the other
// kinds, whose saved legs name who threw them.
Result<std::optional<TPlayers>> TeamLegPlayers(int AMatchType, int AMatchId, int ALegnum, DbConnection& AConnection);
// The ids of the two sides: the entry for team kinds, else the player (or
// pair).
Result<TPlayers> GetMatchSideIds(int AMatchId, DbConnection& AConnection);

// The set-up of a new match on the sides, format and date of the stored
// match AMatchId, for a match rebuilt from its score file: titled "*" before
// its sides, the side that threw first in the stored match starting. A
// failure when the match or its first leg cannot be read, or it has none.
Result<void> StoredMatchSetup(int AMatchId, TQovSetupGame& ASetup, DbConnection& AConnection);

// The legs (sets) the two sides won in the other matches of the match's
// chain; 0 and 0 for a match outside a chain.
Result<TQovlegsets> GetMatchChainTotals(int AMatchId, DbConnection& AConnection);
// The same for the chain ACueId on the strip: as extra legs when it shows
// total legs, else as extra sets; repaints the strip. A failure, the strip
// unchanged, when the chain cannot be read.
Result<void> ShowMatchChainSets(TQovTopPanelData& AStrip, int AMatchId, int ACueId, DbConnection& AConnection);

}  // namespace qov
