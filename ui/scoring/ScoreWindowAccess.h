#pragma once

#include <array>

namespace qov {

class TQovDataPanel;
class TQovTopPanel;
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

    // The scoreboard strip and the two statistics panels, where the window
    // has them.
    virtual TQovTopPanel* TopPanel() { return nullptr; }
    virtual std::array<TQovDataPanel*, 2> DataPanels() { return {}; }

    // A changed setting that concerns the window's own state (sound, speech,
    // the bull-throw notice, darts at doubles, the panel alignment, the
    // computer opponent's dunk, the tie-break button), by the number under
    // which the preferences announce it; the window reads the stored value.
    virtual void ApplyPreference(int ACode) { static_cast<void>(ACode); }
};

}  // namespace qov
