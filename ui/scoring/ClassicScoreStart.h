#pragma once

class QMdiArea;

namespace qov {

class DbConnection;
class TQovSetupGame;
class TfrmMain;

// Starts the match of a set-up in a new classic score window: stores its
// match log row, sets up both sheets (the left one less the handicap), puts
// the sides on the sheets and the strip, asks who starts (unless the set-up's
// Starter names the side) and, for a chained
// start, puts the match into a match chain (the set-up's CueId); a start
// against a stored match sets the computer replaying its legs on the right
// sheet (a message tells the operator when there are none). The window
// becomes a child of AArea (a window of its own without one) and is shown.
// Nothing opens when the match log row cannot be stored: the operator is
// told and the result is nullptr.
TfrmMain* OpenClassicScoreWindow(TQovSetupGame& ASetup, QMdiArea* AArea, DbConnection& AConnection);

}  // namespace qov
