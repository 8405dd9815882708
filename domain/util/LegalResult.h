#pragma once

#include <QString>

namespace qov {

// The format a match result is checked against: its best of (legs, or sets
// in a set match), whether it may end level (a round robin of an even best
// of), and whether the result was played out on a score window, which may
// have played every leg of its format after the winner was decided.
struct TResultFormat {
    int BestOf = 0;
    bool DrawAllowed = false;
    bool Played = false;
};

// Legs (or sets) that win a match of best of ABestOf: ABestOf div 2 + 1; 1
// for a match without a format.
int WinsNeeded(int ABestOf);

// Whether a result may be stored for a match of the format. A result typed
// in needs one side exactly on the winning number and the other below it,
// or, where the format allows a draw, all legs of the format played (the
// two sides level or not). A played result may also show every leg of its
// format played after the winner was decided. 0-0 typed in takes a result
// back; nothing is negative and no match holds more legs than its format.
bool IsLegalMatchResult(int ALegs1, int ALegs2, const TResultFormat& AFormat);

// Why IsLegalMatchResult refuses the result; empty for a legal one.
QString IllegalResultText(int ALegs1, int ALegs2, const TResultFormat& AFormat);

}  // namespace qov
