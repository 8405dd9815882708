#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/SheetCells.h"

#include <QString>

#include <functional>
#include <vector>

namespace qov {

class TQovGrid;
struct TSheetTable;

// Asks for a file with the save dialog of the statistics lists (CSV, HTML,
// text or Word document) and writes the grid to it by the file's type; a
// file that cannot be written is reported.
void SaveGridAs(const TQovGrid& AGrid);
// The same for a sheet made without a grid: its headers, then its rows.
void SaveSheetAs(const TSheetTable& ATable);

// Writes the grid into a new workbook "<base>N.xlsx" in the export folder (N
// the first free number from 1), then asks "Open file in Excel?" and opens
// it with the desktop's program for workbooks on "Open". A workbook that
// cannot be written is reported with the reason and nothing is asked; one
// with a text cut to fit a cell says so first (ShowWorkbookWritten).
// Gives the file written, empty when none was. ADates: which texts of the
// grid are written as dates.
QString ExportGridToExcel(const TQovGrid& AGrid, const QString& ASheetName, const QString& ABaseName,
                          TSheetDates ADates = TSheetDates::AlsoShortYearsAndTimes);
// The same for a table made without a grid.
QString ExportSheetToExcel(const TSheetTable& ATable, const QString& ABaseName);
// The same for several grids' tables stacked in one sheet (StackSheetTables).
QString ExportGridsToExcel(const std::vector<TSheetTable>& ATables, const QString& ASheetName, const QString& ABaseName,
                           TSheetDates ADates = TSheetDates::AlsoShortYearsAndTimes);
// The same for a workbook that AWrite writes to the file name it is given.
QString ExportWorkbookToExcel(const std::function<Result<TWorkbookWritten>(const QString&)>& AWrite,
                              const QString& ABaseName);

// Tells the operator what became of a workbook written: the reason it was
// not, or, once however many there were, that a text longer than a cell
// holds was cut. Whether it was written.
bool ShowWorkbookWritten(const Result<TWorkbookWritten>& AWritten);

// The message of a workbook with a text cut to fit its cell.
inline constexpr char16_t WorkbookCellCutText[] =
    u"A text was longer than the 32767 characters a workbook cell holds: it was cut to fit.";

}  // namespace qov
