#pragma once

namespace qov {

// Which playing order a team match follows: the four-player order (table
// TeamPlayorder) or the Six Nations order by player type (NationPlayorder).
enum class TOrdertype { otFourPlayers = 0, otSixNations = 1 };

}  // namespace qov
