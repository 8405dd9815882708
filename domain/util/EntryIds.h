#pragma once

namespace qov {

// Entry ids of a place of a draw or round robin: 0 an empty place, 999999 a
// bye. The team lists offer the bye as an item of its own.
inline constexpr int EmptyPlace = 0;
inline constexpr int ByeId = 999999;

}  // namespace qov
