/*
 * Prints a table through the preview window and converts between grid sheets and printed tables.
 * SheetTablePrint or GridReportPrint makes a TTablePrint from a grid's sheet; ShowTablePrintout
 * completes its footer, draws it with DrawTablePages and gives the window the sheet from
 * TablePrintSheet for saving. Drawing and sheet both start from the same TTablePrint.
 */
#include "ui/print/TablePrintout.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/QovVersion.h"
#include "engine/files/GridWorkbook.h"
#include "platform/Clock.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/SheetStepPainter.h"

#include <QMdiSubWindow>
#include <QPainter>

#include <cmath>

namespace qov {

namespace {

constexpr int kTableDpi = 150;

// The gap the grid lists leave between their columns, in report units.
constexpr double kListGap = 4;

}  // namespace

int DrawTablePages(TNicePreview& APreview, const TTablePrint& ATable)
{
    TPreviewSetup setup;
    setup.Dpi = kTableDpi;
    setup.MarginLeftRight = 0;
    setup.MarginTopBottom = 0;
    setup.Orientation = ATable.Landscape ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    SetupPreview(APreview, setup);
    APreview.Clear();
    // The preview's title names the print job and the PDF file it proposes.
    APreview.SetTitle(CleanFileTitle(ATable.Title));
    const int dpi = APreview.Dpi();
    int pages = 0;
    // The plan measures texts at the preview's own resolution, the one the steps are then painted
    // at, so its column fits and line breaks hold on the page.
    for (const std::vector<TTeamSheetStep>& steps : PlanTablePages(ATable, SheetTextWidth(dpi))) {
        QPainter* painter = APreview.BeginPage();
        // Without a painter the drawing stops, and the result counts just the pages drawn so far.
        if (!painter)
            break;
        ++pages;
        painter->save();
        TSheetStepPainter(*painter, dpi).Draw(steps);
        painter->restore();
        APreview.EndPage();
    }
    return pages;
}

TfrmPreview* ShowTablePrintout(QWidget& AWindow, TTablePrint ATable)
{
    // Filled in before drawing, as the footer is part of the planned pages; ATable is the
    // function's own copy, so the caller's table keeps its values.
    ATable.Version = BuildPrintFooter();
    ATable.Copyright = GetCopyright();
    ATable.Date = CurrentDate();
    // A window inside the main window's area has a QMdiSubWindow as its parent; for others the
    // cast gives null and the preview is owned by AWindow.
    auto* frame = qobject_cast<QMdiSubWindow*>(AWindow.parentWidget());
    TfrmPreview* preview = frame ? OpenPreviewWindow(frame->mdiArea()) : OpenOwnedPreviewWindow(AWindow);
    DrawTablePages(preview->Preview(), ATable);
    preview->SetSheet(TablePrintSheet(ATable));
    preview->Preview().ViewWholePage();
    preview->Preview().GotoFirstPage();
    return preview;
}

TSheetTable TablePrintSheet(const TTablePrint& ATable)
{
    TSheetTable sheet;
    sheet.SheetName = ATable.Title;
    for (const TPrintColumn& column : ATable.Columns) {
        sheet.Headers << column.Heading;
        // Divides by the width of one pixel to get back from millimetres to the sheet's pixels,
        // rounded to the nearest.
        sheet.ColumnPixels.push_back(int(std::lround(column.Width / ColumnMillimetres(1))));
    }
    sheet.Rows = ATable.Rows;
    sheet.Spans = ATable.Spans;
    const int rowsPerPage = TableRowsPerPage(ATable);
    // Breaks are indexes of the first row of a page, from the second page on: with 30 rows a page,
    // 70 rows give 30 and 60, and 60 rows give just 30. The step has to be positive for the loop
    // to end.
    for (int row = rowsPerPage; row < int(ATable.Rows.size()); row += rowsPerPage)
        sheet.PageBreaks.push_back(row);
    return sheet;
}

TTablePrint SheetTablePrint(const TSheetTable& ATable, const QString& ATitle, const std::vector<TSheetAlign>& AAligns)
{
    TTablePrint table;
    table.Title = ATitle;
    // The headers decide the number of columns; one without a width in pixels counts as 0 pixels
    // wide, and one without an alignment keeps the default of TPrintColumn.
    for (int col = 0; col < ATable.Headers.size(); ++col) {
        TPrintColumn column;
        column.Heading = ATable.Headers[col];
        column.Width = ColumnMillimetres(
            std::size_t(col) < ATable.ColumnPixels.size() ? ATable.ColumnPixels[std::size_t(col)] : 0);
        if (std::size_t(col) < AAligns.size())
            column.Align = AAligns[std::size_t(col)];
        table.Columns.push_back(column);
    }
    table.Rows = ATable.Rows;
    table.Spans = ATable.Spans;
    return table;
}

TTablePrint GridReportPrint(TGridReportType AType, const TSheetTable& ATable, const QString& ATitle)
{
    TTablePrint table;
    table.Title = ATitle;
    table.Landscape = GridReportLandscape(AType);
    const std::vector<TGridReportColumn> columns = GridReportColumns(AType);
    for (const TGridReportColumn& column : columns)
        table.Columns.push_back(
            {ATable.Headers.value(column.GridColumn), ReportUnitsToMm(column.Units + kListGap), column.Align});
    for (const QStringList& cells : ATable.Rows) {
        QStringList row;
        for (const TGridReportColumn& column : columns)
            row << cells.value(column.GridColumn);
        table.Rows.push_back(row);
    }
    return table;
}

}  // namespace qov
