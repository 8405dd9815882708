#pragma once

#include "domain/util/EntryIds.h"

#include <QString>

namespace qov {

// How the boxes of a knockout draw of P places are numbered and joined: box
// indexes 0 to P - 2, round r (1-based) starting at P - P/2^(r-1) with
// P/2^r boxes; the winner of box m goes to box P/2 + m div 2, into its upper
// place for an even m. Every knockout routine, the stored draw rows
// (Draw.Matchnum) and the printed sheets share these numbers.


// A real entry: neither an empty place nor a bye.
inline bool IsRealEntry(int AId)
{
    return AId != EmptyPlace && AId != ByeId;
}

int RoundCount(int APlaces);
int FirstBoxOfRound(int APlaces, int ARound);
int BoxesInRound(int APlaces, int ARound);
// The 1-based round of a box index; RoundCount + 1 for an index beyond the
// draw.
int RoundOfBox(int APlaces, int AIndex);
// The distance of the box's round from the final (0 the final, 1 the
// semi-finals ...); -1 for an index outside the draw.
int DistanceFromFinal(int APlaces, int AIndex);

// The box the winner of AIndex goes to; -1 for the final and for indexes
// outside the draw.
int NextBoxIndex(int APlaces, int AIndex);
// Whether the winner of AIndex takes the upper place of the next box.
inline bool GoesToUpperPlace(int AIndex)
{
    return AIndex % 2 == 0;
}
// The first of the two boxes that feed box AIndex (the second is one more);
// -1 for a first-round box.
int FirstFeedingBox(int APlaces, int AIndex);

// Round names by distance from the final (0 to 10); empty beyond.
// "Final", "Semi-finals", "Quarter-finals", "Last 16" ... "Last 2048".
QString RoundName(int ADistance);
// "Final", "SF", "QF", "L16" ... "L2048".
QString RoundShortName(int ADistance);
// "F", "SF", "QF", "L16" ... "L2048".
QString RoundLetters(int ADistance);

}  // namespace qov
