#pragma once

#include "domain/print/TeamSheetPlan.h"
#include "domain/util/SheetCells.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// A table printed page after page on A4: the page header with the title,
// one row of grey headings, the framed rows, a totals line on every page
// when there is one, and a footer with the version, the copyright and the
// page number. The plan says what is drawn where, in millimetres from the
// paper's top-left corner.

struct TPrintColumn {
    QString Heading;
    // The column's width in millimetres.
    double Width = 20;
    TSheetAlign Align = TSheetAlign::Left;
};

struct TTablePrint {
    QString Title;
    // Lines centred under the header band of every page, above the table.
    QStringList TitleLines;
    std::vector<TPrintColumn> Columns;
    std::vector<QStringList> Rows;
    // Cells of a row drawn as one, with the text of the first (Row indexes
    // Rows).
    std::vector<TCellSpan> Spans;
    // Drawn above the footer of every page when not empty.
    QString TotalsText;
    bool Landscape = false;
    // The table stands in the middle of the usable width.
    bool Center = false;
    QString Version;
    QString Copyright;
    QDate Date;
};

// The line height of the rows.
inline constexpr double TablePrintLine = 3.8;

// The pages of the table, each a list of steps; one page (header and footer
// only) without rows. Columns wider together than the page between its
// margins are narrowed in proportion; a text wider than its cell is cut.
std::vector<std::vector<TTeamSheetStep>> PlanTablePages(const TTablePrint& ATable, const TTextWidth& AWidth);

// How many rows stand on a page of the table.
int TableRowsPerPage(const TTablePrint& ATable);

// Millimetres of a grid column of APixels on screen.
double ColumnMillimetres(int APixels);

// A width in the report units of the grid lists (96 to the inch) in
// millimetres.
double ReportUnitsToMm(double AUnits);

}  // namespace qov
