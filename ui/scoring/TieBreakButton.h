#pragma once

class QAbstractButton;

namespace qov {

class ScoreSheet;

// The tie-break button of the score windows: down while a tie-break is on,
// captioned "Tie-break: On" or "Tie-break: Off".

// Switches the tie-break on or off: the button is down and shown exactly
// when on; in a legs match both sheets play it.
void SetTieBreak(bool AOn, QAbstractButton& AButton, ScoreSheet& ALeft, ScoreSheet& ARight);
// The caption of the button's state, both sheets' tie-break as the button
// is, and the button shown when AVisible.
void ShowTieButtonState(QAbstractButton& AButton, ScoreSheet& ALeft, ScoreSheet& ARight, bool AVisible);
// An unlimited match (no best-of legs or sets on either sheet) has no
// tie-break: the button is released and hidden.
void HideTieButtonIfUnlimited(QAbstractButton& AButton, ScoreSheet& ALeft, ScoreSheet& ARight);

}  // namespace qov
