#pragma once

#include <functional>

class QWidget;

namespace qov {

class TNumEdit;
class TQovRoundTheBoardPanel;
class TQovTopPanelData;

// The controls of the round-the-board practice window as a game state and a
// visit change them.

// Enables the panels, the hit input and the arrows and enter button that go
// with them for a game state (0 to 5).
void EnableRtbControls(QWidget* ALeftPanel, QWidget* ARightPanel, QWidget* AHitInput, int AState, QWidget* ARightArrow,
                       QWidget* ALeftArrow, QWidget* AEnterButton);

// A new leg on side 0 (left), 1 (right) or 2 (both): the panel starts again
// and the strip's average and legs of that side go back to "0" and 0.
void ResetRtbSides(TQovTopPanelData& AStrip, TQovRoundTheBoardPanel& ALeftPanel, TQovRoundTheBoardPanel& ARightPanel,
                   int AWhich);

// The hits typed into the input (0 to 3) as a visit of three darts on the
// side that throws; ACall (when given) announces the side, the hits and the
// left panel's leg. Any other value beeps. The input is reset either way.
void EnterRtbHits(TNumEdit& AHitInput, TQovRoundTheBoardPanel& ALeftPanel, TQovRoundTheBoardPanel& ARightPanel,
                  bool ALeftThrows, const std::function<void(bool ALeftThrew, int AHits, int ALegNumber)>& ACall);

// The edit back to 0 (unless AValue is -1), its text selected for the next
// entry.
void ResetNumberEdit(TNumEdit& AEdit, int AValue);

}  // namespace qov
