#pragma once

namespace qov {

class TQovLabel;

// The "BREAKS" labels of a score window: the legs each player won against
// the throw in the match, as "%d" (a missing label is skipped).
void ShowLwatLabels(TQovLabel* ALeft, TQovLabel* ARight, int AMatchId, int ARightPlayerId, int ALeftPlayerId);

}  // namespace qov
