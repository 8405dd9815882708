/*
 * Moves the round-the-board window between game states, clears its sides for a new leg and hands a
 * typed hit count to the panel that throws. The rules lie elsewhere: RtbEnabledInState decides
 * what a state allows and the panels judge the visits. These functions keep no state of their own.
 */
#include "ui/scoring/RoundTheBoardControls.h"

#include "domain/board/TopPanelData.h"
#include "engine/scoring/RoundTheBoardSides.h"
#include "ui/scoring/RoundTheBoardPanel.h"
#include "ui/widgets/NumEdit.h"

#include <QApplication>

namespace qov {

namespace {

void Enable(QWidget* AControl, bool AOn)
{
    if (AControl)
        AControl->setEnabled(AOn);
}

}  // namespace

// The right arrow comes before the left one, although the panels come left first. All are plain
// QWidget pointers, so the compiler accepts a swap.
void EnableRtbControls(QWidget* ALeftPanel, QWidget* ARightPanel, QWidget* AHitInput, int AState, QWidget* ARightArrow,
                       QWidget* ALeftArrow, QWidget* AEnterButton)
{
    const TRtbEnabled on = RtbEnabledInState(AState);
    Enable(ALeftPanel, on.LeftPanel);
    Enable(ARightPanel, on.RightPanel);
    Enable(AHitInput, on.HitInput);
    Enable(ALeftArrow, on.LeftPanel);
    Enable(ARightArrow, on.RightPanel);
    Enable(AEnterButton, on.HitInput);
}

void ResetRtbSides(TQovTopPanelData& AStrip, TQovRoundTheBoardPanel& ALeftPanel, TQovRoundTheBoardPanel& ARightPanel,
                   int AWhich)
{
    if (AWhich == 0 || AWhich == 2) {
        ALeftPanel.Reset(false);
        AStrip.Averages.Leftvalue = QStringLiteral("0");
        AStrip.Legs.SetLeftvalue(0);
    }
    if (AWhich == 1 || AWhich == 2) {
        ARightPanel.Reset(false);
        AStrip.Averages.Rightvalue = QStringLiteral("0");
        AStrip.Legs.SetRightvalue(0);
    }
    AStrip.Repaint();
}

void EnterRtbHits(TNumEdit& AHitInput, TQovRoundTheBoardPanel& ALeftPanel, TQovRoundTheBoardPanel& ARightPanel,
                  bool ALeftThrows, const std::function<void(bool ALeftThrew, int AHits, int ALegNumber)>& ACall)
{
    // Read before the reset, which puts the edit back to 0.
    const int hits = AHitInput.iValue();
    ResetNumberEdit(AHitInput, 0);
    if (hits < 0 || hits > 3) {
        QApplication::beep();
        return;
    }
    (ALeftThrows ? ALeftPanel : ARightPanel).AddScore(hits, 3);
    // The leg is read after AddScore, so it is the left panel's number once the visit has been
    // handled.
    if (ACall)
        ACall(ALeftThrows, hits, ALeftPanel.Leg().Leg);
}

void ResetNumberEdit(TNumEdit& AEdit, int AValue)
{
    if (AValue != -1)
        AEdit.SetiValue(0);
    AEdit.setCursorPosition(1);
    AEdit.selectAll();
}

}  // namespace qov
