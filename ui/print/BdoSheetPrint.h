#pragma once

#include "domain/print/BdoSheetPlan.h"
#include "domain/util/QovResult.h"

#include <QString>

class QPagedPaintDevice;

namespace qov {

class DbConnection;

// The BDO score sheets of a stored match on a printer or in a PDF file: the
// sheet's plan painted page by page (SheetPainter.h).

// The frame texts of a printed sheet: the version footer, the copyright
// line and the time of printing.
void SetBdoFrameTexts(TBdoSheetData& AData);

// The team sheet of a county or Super League match (APairs: a Super League
// pairs match) printed on ADevice in landscape.
Result<void> PrintBDOSheet(QPagedPaintDevice& ADevice, int AMatchId, bool APairs, DbConnection& AConnection);

// The singles sheet printed on ADevice in landscape.
Result<void> PrintBDOSheetSingles(QPagedPaintDevice& ADevice, int AMatchId, DbConnection& AConnection);

// The singles sheet as the PDF file AFilename on A4 landscape.
Result<void> PrintBDOSheetSinglesToPDF(int AMatchId, const QString& AFilename, DbConnection& AConnection);

// The team sheet as the PDF file AFilename on A4 landscape, in the
// printer's layout.
Result<void> PrintBDOSheetToPDF(int AMatchId, bool APairs, const QString& AFilename, DbConnection& AConnection);

// What the match log and the leg viewer call: after the printer dialog, the
// team sheet (layout of the match's game type: Super League pairs or not) or
// the singles sheet; the save dialog and the singles sheet as PDF. Failures
// are shown.
void PrintBDOTeamSheetOfMatch(int AMatchId, DbConnection& AConnection);
void PrintBDOSinglesSheet(int AMatchId, DbConnection& AConnection);
void SaveBDOSinglesSheetToPDF(int AMatchId, DbConnection& AConnection);

}  // namespace qov
