#pragma once

#include "engine/files/GridWorkbook.h"
#include "storage/games/Scoring24.h"

#include <QString>

#include <vector>

class QMdiArea;

namespace qov {

class DbConnection;
class TfrmPreview;
class TQovCanvas;

// The session report of scoring around the clock: the session's title in the
// header box, the version footer in the footer box, a column header with the
// date of printing and a "Score" caption over each of the four columns, and
// the visits numbered from 1, each with its points and when it was entered,
// filling the columns from the top and running on to further pages. An empty
// title keeps the surface's own. Gives the number of visits a page holds
// (0 when nothing was drawn).
int DrawScoreReport(TQovCanvas& ACanvas, const QString& ATitle, const std::vector<TScoring24Visit>& AVisits);

// The visits as a sheet named ATitle: the line number, the points and when
// the visit was entered, one row a visit in the order of the report, with a
// page break where each printed page of AVisitsPerPage visits begins.
TSheetTable ScoreReportSheet(const QString& ATitle, const std::vector<TScoring24Visit>& AVisits, int AVisitsPerPage);

// Reads the session and its visits and shows the report in a preview window,
// a child of AArea (on its own without one), which saves it also as a
// workbook. A failure to read is shown to
// the operator and opens no window (nullptr then).
TfrmPreview* ShowScoreReport(int AMatchId, DbConnection& AConnection, QMdiArea* AArea);

}  // namespace qov
