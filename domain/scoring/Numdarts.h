#pragma once

namespace qov {

// The darts a checkout took, asked in the small darts pop-up that offers only
// the counts with which the score can be finished (round the board and the
// other practice windows).
class TQovNumdarts {
public:
    // The answer when the operator cancelled.
    static constexpr int Cancelled = 255;
    // 1, 2 or 3, or Cancelled.
    static int GetDartsUsed(int AScore);
};

}  // namespace qov
