/*
 * Keeps the tie-break button and the two score sheets in step. SetTieBreak drives the button from
 * a flag, while ShowTieButtonState takes the button's checked state as the source and copies it to
 * both sheets.
 */
#include "ui/scoring/TieBreakButton.h"

#include "domain/scoring/ScoreSheet.h"

#include <QAbstractButton>

namespace qov {

void SetTieBreak(bool AOn, QAbstractButton& AButton, ScoreSheet& ALeft, ScoreSheet& ARight)
{
    AButton.setCheckable(true);
    AButton.setChecked(AOn);
    AButton.setVisible(AOn);
    if (ALeft.GameType() == TGameType::gtLegMatch) {
        ALeft.SetTieBreak(AOn);
        ARight.SetTieBreak(AOn);
    }
}

void ShowTieButtonState(QAbstractButton& AButton, ScoreSheet& ALeft, ScoreSheet& ARight, bool AVisible)
{
    const bool down = AButton.isChecked();
    AButton.setText(down ? QStringLiteral("Tie-break: On") : QStringLiteral("Tie-break: Off"));
    ALeft.SetTieBreak(down);
    ARight.SetTieBreak(down);
    AButton.setVisible(AVisible);
}

void HideTieButtonIfUnlimited(QAbstractButton& AButton, ScoreSheet& ALeft, ScoreSheet& ARight)
{
    if (ALeft.BestOfLegs() + ALeft.BestOfSets() + ARight.BestOfLegs() + ARight.BestOfSets() > 0)
        return;
    // Released before the call below, which reads the button for the caption and for both sheets;
    // in the other order they would keep the old state.
    AButton.setChecked(false);
    ShowTieButtonState(AButton, ALeft, ARight, false);
}

}  // namespace qov
