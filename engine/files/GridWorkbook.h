#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/SheetCells.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// A grid as one sheet of a workbook: its header row, the widths of its
// columns on screen and its data rows, all as the grid shows them.
struct TSheetTable {
    QString SheetName;
    QStringList Headers;
    std::vector<int> ColumnPixels;
    std::vector<QStringList> Rows;
    // The merged cells of the data rows (Row indexes Rows).
    std::vector<TCellSpan> Spans;
    // The data rows (indexes of Rows) that begin a printed page.
    std::vector<int> PageBreaks;
    // Which texts of the data rows are written as dates.
    TSheetDates Dates = TSheetDates::AlsoShortYearsAndTimes;
};

// The widths of the table's columns, each wide enough for its longest text
// (header or data) at 7 pixels a character and 10 pixels to spare.
std::vector<int> TextColumnPixels(const TSheetTable& ATable);

// Writes the table as a one-sheet workbook: the header row in bold, the
// columns as wide as on screen, every data cell as the number, date or text
// its text reads as in ALocale (SheetCellOf, with the table's Dates), and a
// printed page beginning at each of the table's page breaks. A text is
// written as a cell can hold it (XlsxBook): the result tells how many were
// cut.
Result<TWorkbookWritten> WriteSheetWorkbook(const TSheetTable& ATable, const QString& AFileName,
                                            const QLocale& ALocale = QLocale());

// Writes the laid-out sheet as a one-sheet workbook, every cell in its style.
Result<TWorkbookWritten> WriteStyledWorkbook(const TStyledSheet& ASheet, const QString& AFileName);

// The table without the columns whose data rows are all empty (buttons and
// marks that a grid draws, not writes).
TSheetTable DataColumnsOnly(const TSheetTable& ATable);

// Several tables one below the other as one sheet: the first row empty, then
// the data rows of each table (not their headers) followed by one empty row.
TSheetTable StackSheetTables(const std::vector<TSheetTable>& ATables, const QString& ASheetName);

// "<folder>/<base>N.xlsx" with the first N from 1 for which no file exists,
// so that an export never overwrites an earlier one.
QString NumberedWorkbookName(const QString& AFolder, const QString& ABase);

}  // namespace qov
