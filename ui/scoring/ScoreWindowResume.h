#pragma once

class QMdiArea;
class QWidget;

namespace qov {

// Reopens an interrupted match from its crash backup. Without a match id
// (0 or less) the operator picks one in "Resume match", which also says
// whether the classic or the simple score window takes it; a given id goes
// to the classic window. The window becomes a child of AArea (a window of
// its own without one) and is shown, and the windows that show the match's
// fixture or box are told that it plays again. False when nothing was
// opened.
bool ResumeMatch(int AMatchId, QMdiArea* AArea);

// The match AMatchId restored into a fresh classic score window; nullptr
// (and the operator told) when the match has no backup.
QWidget* ResumeInClassicWindow(int AMatchId, QMdiArea* AArea);
// The same in a fresh simple score window.
QWidget* ResumeInSimpleWindow(int AMatchId, QMdiArea* AArea);

}  // namespace qov
