#pragma once

namespace qov {

class ScoreSheet;

// Who throws first: in every leg and set after the first (from who started
// the match), when the starter is swapped before a dart is thrown, and when
// the notice before the last leg of a level legs match is due.

// Whether the left side throws first in leg ALegnumber (of set ASetNumber, 0
// without sets) of a match that the left side started or not.
bool LeftStartsLeg(int ALegnumber, int ASetNumber, bool ALeftStartedMatch);

// For a stored match shown leg by leg: the opposite of who starts the leg
// after the left sheet's leg (legs play), or after the legs and sets both
// sheets won (sets play), by who started the match.
bool LeftSideThrowsFirst(const ScoreSheet& ALeft, const ScoreSheet& ARight);

// For a stored leg shown on two sheets: whether the left side threw first in
// it, as it was played. The visits tell: the side with one visit more threw
// first, and on equal visits the side that lost the leg, since the winner
// threw last. Where they cannot tell (nobody won the leg, or the visits were
// not taken in turn), the match's order of starters (LeftSideThrowsFirst).
bool LeftThrewFirstInStoredLeg(const ScoreSheet& ALeft, const ScoreSheet& ARight);

// Whether the left side threw (or throws) first in the running leg: the
// strip's thrower marker.
bool LeftStartsRunningLeg(const ScoreSheet& ALeft, const ScoreSheet& ARight);

// Starts the next leg: clears both sheets' leg (and set) end flags and gives
// the side that throws first, 0 left, 1 right.
int NextLegStarter(ScoreSheet& ALeft, ScoreSheet& ARight);

// The side whose turn it is in the running leg, 0 left, 1 right: the side
// with fewer visits in the leg, on equal visits the leg's starter.
int TurnFromSheets(const ScoreSheet& ALeft, const ScoreSheet& ARight);

// Exchanges the starter of the match while neither side has thrown; false
// (nothing changed) once a dart was thrown or without an opponent sheet.
bool SwapStarterIfNothingThrown(ScoreSheet& ALeft);

// Whether the notice before the last leg of a level legs match is due: when
// AEnabled (the Throwforbull setting) and the sheet of the leg's winner shows
// both sides level with exactly one leg of the best-of left.
bool FinalLegBullNoticeDue(bool AEnabled, const ScoreSheet& ASheet);

// Whether a team-of-four match stands level before its deciding leg and
// nobody has been chosen to throw it yet (a match resumed there after the
// choice was skipped).
bool DecidingTeamLegUnchosen(const ScoreSheet& ALeft, const ScoreSheet& ARight);

}  // namespace qov
