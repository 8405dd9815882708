#pragma once

#include "domain/print/MatchSheetPlan.h"
#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovResult.h"

#include <vector>

namespace qov {

class DbConnection;
class TQovPreCanvas;

// The match printouts drawn on preview pages through the preview drawing
// object: the compact match sheet and the large-print leg report of a
// stored match. ALegs holds two leg records per leg, left side first
// (ReadMatchLegRecords). Each opens its pages on the canvas's preview and
// closes the last one; database errors are given back after the page is
// closed.

// The sheet's format from the settings: the darts of the match's longest
// leg (or the fixed number), the game type and the leg limit.
Result<TMatchSheetFormat> MatchSheetFormatFor(int AMatchId, TGameType AGameType, DbConnection& AConnection);

// The compact match sheet: one row a leg with every visit and the points
// left, set and match rows, then the side totals and the player tables.
// Sets the preview's orientation from the longest leg.
Result<void> PrintMatch(TQovPreCanvas& ACanvas, int AMatchId, const std::vector<TStreamRec>& ALegs,
                        DbConnection& AConnection);

// The large-print leg report: a page for every leg (more for a long one)
// with both sides' visits, the darts of the winner and the leg's figures at
// the foot, and a TOTAL STATS page after a team match.
Result<void> PrintAMatch(TQovPreCanvas& ACanvas, const std::vector<TStreamRec>& ALegs, TMatchType AMatchType,
                         int AMatchId, DbConnection& AConnection);

}  // namespace qov
