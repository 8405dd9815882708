#pragma once

#include "domain/print/SheetItems.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

class QMdiArea;
class QPagedPaintDevice;

namespace qov {

class DbConnection;
class TfrmPreview;

// The county printouts on a printer, a preview window or a PDF file, painted
// from their plans (CountySheetPlan.h) by SheetPainter.h.

// The running-score sheet of a stored county or Super League pairs match,
// titled ATitle, in a preview window of AArea (A4 landscape).
TfrmPreview* ShowCountySheetPreview(int AMatchId, const QString& ATitle, DbConnection& AConnection, QMdiArea* AArea);
// The same sheet as the PDF file AFile on A4 landscape.
Result<void> WriteCountySheetPdf(int AMatchId, const QString& ATitle, const QString& AFile, DbConnection& AConnection);
// Asks for the file (the cleaned title proposed) and writes the sheet;
// nothing when the operator cancels. Failures are shown.
void SaveCountySheetToPDF(int AMatchId, const QString& ATitle, DbConnection& AConnection);

// The blank score form and the order of play as a list of the county
// entries ALeft and ARight, titled ATitle, printed on ADevice in landscape.
Result<void> PrintBlankCountyForm(QPagedPaintDevice& ADevice, int ALeft, int ARight, const QString& ATitle,
                                  DbConnection& AConnection);
Result<void> PrintCountyList(QPagedPaintDevice& ADevice, int ALeft, int ARight, const QString& ATitle,
                             DbConnection& AConnection);

// The result sheet of the A and B matches: two pages, the men's and women's
// A match, then the men's and women's B match.
Result<void> PrintTheCountyData(QPagedPaintDevice& ADevice, int AMatchId1, int AMatchId2, int AMatchId3, int AMatchId4,
                                DbConnection& AConnection);

// The Six Nations sheets of the order of play: after the printer dialog,
// the sheet of the two entries and then the sheet with the teams exchanged,
// titled "NATIONS CUP", each its own print job named after ATitle without
// blanks and the sheet's number. Failures are shown.
void PrintNationsCupOrder(const QString& ATitle, int APlayertype, int ALeftTeam, int ARightTeam,
                          DbConnection& AConnection);
// One print job of sheets: the name the printer's queue shows and its pages.
struct TSheetPrintJob {
    QString Name;
    std::vector<TPrintPage> Pages;
};
// The two jobs of PrintNationsCupOrder on APaper.
Result<std::vector<TSheetPrintJob>> NationsCupJobs(const QString& ATitle, int APlayertype, int ALeftTeam,
                                                   int ARightTeam, const TPrintPaper& APaper,
                                                   DbConnection& AConnection);
// The same two jobs on ADevice, one after the other.
Result<void> PrintNationsCupSheets(QPagedPaintDevice& ADevice, const QString& ATitle, int APlayertype, int ALeftTeam,
                                   int ARightTeam, DbConnection& AConnection);

}  // namespace qov
