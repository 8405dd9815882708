#pragma once

#include "domain/scoring/MatchFormats.h"
#include "domain/util/SheetCells.h"

#include <QString>

#include <vector>

namespace qov {

// A stored match as one sheet of a workbook, laid out as on a paper score
// sheet. B1 holds the title and B2 the result "l - r" as text, both 20 pt
// bold in rows 48 points high; row 3 stays empty. From row 4, leg by leg
// (ALegs two records a leg, left side first): the left side's block, the
// right side's block and an empty row. A side's block is a row "DARTS" with
// its darts used (a number); a row "SHOT" with its last visit when that
// left 0 points; a row with the side's name in column A, "SCORE" and the
// visit scores from column C on; a row "REST" with the points left after
// each visit. The SCORE and REST rows are outlined with a thin line, scores
// of 100 or more (also the shot) are bold red, the labels 7 pt bold. Scores
// and points left that read as whole numbers are numbers, anything else
// stays text. Column A is as wide as the longest name, column B 5 and the
// visit columns 3 characters.
TStyledSheet MatchWorkbookSheet(const QString& ATitle, int AResultLeft, int AResultRight,
                                const std::vector<TStreamRec>& ALegs);

}  // namespace qov
