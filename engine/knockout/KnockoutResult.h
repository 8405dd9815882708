#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;
class DrawSheet;
class TDrawLabel;

// A result for one box of a knockout draw: the legs (sets in a set match) of
// its upper and its lower place. The box is the one of Index or, with Index
// below 0, the box that plays the stored match MatchId. A MatchId above 0 is
// stored in the box's rows as well. Played marks the result of a match
// played out on a score window, which may have played all legs of its format.
struct TKnockoutResult {
    int Index = -1;
    int MatchId = 0;
    int Legs1 = 0;
    int Legs2 = 0;
    bool Played = false;
};

// What a result changed, for the windows to repaint and save.
struct TResultChange {
    int Index = -1;         // the box of the result
    int Next = -1;          // the box of the next round; -1 after the final
    int Advanced = 0;       // the entry the result moved into Next (0: none)
    int TakenBack = 0;      // the entry taken out of the later rounds again (0: none)
    bool Walkover = false;  // the box now shows a walk-over
    int WdfTable = 0;       // the WDF table whose points changed (0: none)
};

// The box of the sheet that plays the stored match; nullptr for none (or a
// match id of 0).
TDrawLabel* BoxOfMatch(const DrawSheet& AMain, int AMatchId);

// Whether the result may be applied as it stands: refused for a box that is
// not found or lacks an entry, a result that breaks the winning number, and
// a change that would take back a winner who has played on. The box's
// index.
Result<int> CheckKnockoutResult(const DrawSheet& AMain, const TKnockoutResult& AResult);

// The result of a match still played on a score window, after one of its
// legs: while neither side has the legs (sets) that win it, the box of the
// match shows the counts (the score window has stored them with the leg).
// False, nothing shown, for a decided result or a match that no box plays.
bool ShowRunningResult(DrawSheet& AMain, int AMatchId, int ALegs1, int ALegs2);

// Applies a result to the main sheet of a draw and to its rows as one
// transaction: the legs of both places (and the stored match), the winner
// moved into the next round or a winner taken back whose result changed, a
// bye box's entry moved on, the walk-over mark and the WDF points of the
// box. Refused as CheckKnockoutResult refuses before anything is written
// (also without a loaded draw, with an empty text). On a write failure nothing is
// stored, but the sheet may show part of the result: the caller shows the
// stored rows again. The connection is the sheet's.
Result<TResultChange> ApplyKnockoutResult(DbConnection& AConnection, DrawSheet& AMain, const TKnockoutResult& AResult);

// A result for a draw that no window shows: the draw is read from its rows
// into a sheet of its own and the result applied as ApplyKnockoutResult
// does; after the commit the draw's XML file is written again (when the
// autosave is on), whose failure leaves the stored result as it is.
struct TStoredDrawResult {
    TResultChange Change;
    QString AutosaveError;
};
Result<TStoredDrawResult> ApplyStoredDrawResult(DbConnection& AConnection, int ATournamentId,
                                                const TKnockoutResult& AResult);

}  // namespace qov
