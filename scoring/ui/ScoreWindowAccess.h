#pragma once

namespace qov {

class TScoreGrid;

// What the main window uses of a score window (the classic one, Tag 1, and
// the simple one, Tag 2): the two score sheets and the side that entered the
// last score. Both score windows derive from it next to their widget class.
class TScoreWindowAccess {
public:
    virtual ~TScoreWindowAccess() = default;

    // The left and the right sheet; never null while the window lives.
    virtual TScoreGrid& LeftSheet() = 0;
    virtual TScoreGrid& RightSheet() = 0;
    // bLastSide: false when the left side entered the last score.
    virtual bool LastSide() const = 0;
};

}  // namespace qov
