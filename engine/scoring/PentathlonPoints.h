#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;
class ScoreSheet;
class TQovTopPanelData;
struct TUndo;

// The pentathlon points of a singles legs match, kept on the scoreboard strip
// while it shows them: points for every visit of 95 and more, and a bonus for
// the darts of a leg won from 501. The strip holds each side's points in the
// match and in the running leg; the sheet keeps its side's match points.

// The points of the visits on the sheet in its leg.
int PentathlonPointsOnSheet(const ScoreSheet& ASheet);
// A visit entered: the first visit of a leg starts the side's leg count
// again, then its points are added.
void PentathlonVisit(int AScore, ScoreSheet& ASheet, TQovTopPanelData& AStrip);
// Adds the points of a visit (a negative score below -94 takes the points of
// its magnitude off) and, when the sheet's leg from 501 is won, the bonus for
// ADarts with the winning bonus.
void AddPentathlonPoints(int AScore, int ADarts, ScoreSheet& ASheet, TQovTopPanelData& AStrip);
// After a restore: each side's points of the stored legs of the match and of
// the visits on its sheet. A failure, the strip unchanged, when the stored
// legs cannot be read.
Result<void> RecountPentathlonPoints(ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                             DbConnection& AConnection);
// The strip shows the pentathlon points or not, recounted when switched on;
// the choice is stored with the match log row of the left sheet's match.
Result<void> SwitchPentathlonPoints(bool AOn, ScoreSheet& ALeft, ScoreSheet& ARight, TQovTopPanelData& AStrip,
                                    DbConnection& AConnection);
// After an undo: the side's match points as the sheet had them.
void RestorePentathlonAfterUndo(const ScoreSheet& ASheet, TQovTopPanelData& AStrip, const TUndo& AAfter);
// Pentathlon points can be shown for singles legs matches of men, women, boys
// and girls (indexes of the match set-up's lists).
bool PentathlonPointsAllowed(int APlayerTypeIndex, int AGameTypeIndex, int AMatchTypeIndex);

}  // namespace qov
