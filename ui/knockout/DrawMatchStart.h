#pragma once

class QMdiArea;
class QWidget;

namespace qov {

class DbConnection;
class DrawSheet;
class TfrmMain;

// Starting the match of a draw box in the classic score window.

// Opens a classic score window for the two entries of a draw match of the
// draw's kind (0 singles, 1 to 3 pairs, 4 team of four, 5 triples), stores
// its match log row and, when a sheet is given, gives the box of AMatchnum
// and its Draw rows the new match id. The window is marked as a draw match
// (its "Tag" 1). AStarter 1 or 2 makes the left or the right entry throw
// first; 0 asks. Gives the window, nullptr when nothing opened.
TfrmMain* StartDrawMatch(int ATournamentId, int AMatchnum, int ALeftId, int ARightId, int ABestOfLegs,
                         int ABestOfSets, int APlayertype, int AKind, int AStartfrom, bool APlayAllLegs,
                         const QString& ATitle, DrawSheet* ASheet, QMdiArea* AArea, DbConnection& AConnection,
                         int AStarter = 0);

// The box menu's "Start match" for box AIndex of the main sheet: refuses a
// box that cannot be played, asks before a restart (refused while that
// match's window is open), starts the match and gives the box of the same
// pair on the finals sheet the match id too. True when a match started.
bool StartMatchFromBox(DrawSheet& AMain, DrawSheet* AFinals, int AIndex, QMdiArea* AArea,
                       DbConnection& AConnection);

// The end of a draw match in its score window: the winner is carried into
// the next round's rows (a failure is told), every tournament window (named
// "frmDraw") hears of the result and every group order of play (named
// "frmRRsched") reads its results again.
void FinishDrawMatch(QWidget* AMainWindow, int AMatchId, int ALeft, int ARight, DbConnection& AConnection);

// After a leg of a match still running in a score window (its result stored
// with the leg): every tournament window shows the running result in the
// match's box and every group order of play reads its results again.
void TellLegResult(QWidget* AMainWindow, int AMatchId, int ALeft, int ARight);

// A match started for a round-robin fixture, or closed in its score window
// before its end: every tournament window and every group order of play
// reads its fixture again.
void TellMatchChanged(QWidget* AMainWindow, int AMatchId);

// Whether a score window that is open and not closing plays the match
// AMatchId: a classic or a simple one, started from a draw or resumed.
bool IsMatchOnScoreWindow(int AMatchId);

// Whether the score window plays a match started from a draw.
bool IsDrawMatchWindow(const QWidget& AWindow);

}  // namespace qov
