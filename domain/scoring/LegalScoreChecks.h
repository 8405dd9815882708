#pragma once

namespace qov {

// The score checks of the windows outside the score sheet (preferences,
// preset scores). They share the sheet's rules; only the messages differ.

// True for a finish of at most three darts. A number that is no finish but
// worth a message (1, 159, 162, 163, 165, 166, 168, 169, 171 to 180) shows
// "%d is not a legal outshot !" in a plain box when AShowMessage is set;
// other numbers give false silently.
bool IsLegalOutshot(int AScore, bool AShowMessage);

// True for a score of three darts, and for 0 only with AAllowZero. Any other
// number shows "%d is not a legal score !" in the information box.
bool IsLegalScore(int AScore, bool AAllowZero);

}  // namespace qov
