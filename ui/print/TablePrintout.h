#pragma once

#include "domain/print/TablePrintPlan.h"
#include "domain/reports/GridReports.h"

#include <vector>

class QWidget;

namespace qov {

class TNicePreview;
class TfrmPreview;
struct TSheetTable;

// The one printout of the tables of the list windows: the table drawn page
// by page on a preview, from which the operator prints it or saves it as a
// PDF file.

// Draws the table's pages on the preview, emptied first: A4 at 150 dpi
// without margins, in the table's orientation. Gives the number of pages.
int DrawTablePages(TNicePreview& APreview, const TTablePrint& ATable);

// The table in a preview window beside AWindow (a child of the main
// window's area when AWindow is one, else a window of AWindow's own that
// works while AWindow is modal), with the program's version line,
// copyright and today's date in its footer; the window saves it also as a
// workbook.
TfrmPreview* ShowTablePrintout(QWidget& AWindow, TTablePrint ATable);

// The printed table as a sheet: its headings and rows as cells, the columns
// as wide as printed, a page break where each printed page begins.
TSheetTable TablePrintSheet(const TTablePrint& ATable);

// A grid's sheet table as a printed table: every column as wide as on screen
// (aligned by AAligns, left where none is given).
TTablePrint SheetTablePrint(const TSheetTable& ATable, const QString& ATitle,
                            const std::vector<TSheetAlign>& AAligns = {});

// A grid's sheet table as the printed list of its kind: the columns the list
// names, at its widths and alignments, headed by the grid's own headers.
TTablePrint GridReportPrint(TGridReportType AType, const TSheetTable& ATable, const QString& ATitle);

}  // namespace qov
