#pragma once

namespace qov {

// Which playing order a team match follows: the four-player order (table
// TeamPlayorder) or the Six Nations order by player type (NationPlayorder).
enum class TOrdertype { otFourPlayers = 0, otSixNations = 1 };

// The home (left) and the away (right) side of a team match.
enum class TSide { siLeft = 0, siRight = 1 };

}  // namespace qov
