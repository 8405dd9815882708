/*
 * Draws a table as a paged list on either of two surfaces, the report's device or the preview
 * canvas. The two public overloads only start the document, supply the frame that goes with their
 * surface and end the document; one shared painter does the layout in between. It measures the
 * column edges once, from the headers and all rows, before painting anything, so the columns line
 * up from page to page. A running top position then moves down row by row and goes back to the top
 * of the area at a page break.
 */
#include "ui/reports/SheetTableReport.h"

#include "engine/files/GridWorkbook.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/QovCanvas.h"
#include "ui/reports/ReportFrame.h"

#include <numeric>

namespace qov {

namespace {

constexpr double TableRowMm = 5;
constexpr double TableTextSize = 8;
constexpr double TablePenMm = 0.2;
// The smallest font a cell shrinks to when the page is too narrow for it.
constexpr double TableMinTextSize = 5;

void PaintSheetTableRow(TReportSurface& ASurface, const std::vector<int>& ALefts, int ATop, int AHeight,
                   const QStringList& ACells, bool AHeader, int AInset)
{
    // The edges number one more than the columns, so the last edge only closes the last cell. A
    // row with fewer cells than columns is painted with empty texts, because value() returns an
    // empty string beyond the end.
    for (std::size_t col = 0; col + 1 < ALefts.size(); ++col) {
        ASurface.SetFontSizeStyle(TableTextSize, AHeader);
        const QRect cell(ALefts[col] + AInset, ATop, ALefts[col + 1] - ALefts[col] - 2 * AInset, AHeight);
        ASurface.PaintTextFitted(cell, ACells.value(static_cast<int>(col)), TAlignment::taLeftJustify, AHeader,
                                 TableMinTextSize);
    }
}

// The left edges of the columns and the right edge of the last: each column
// as wide as its widest text, and the room left over shared in proportion to
// the table's column pixels; on a page too narrow for the texts, the page
// shared in proportion to them.
std::vector<int> SheetTableLefts(TReportSurface& ASurface, const TReportFrame& AFrame, const TSheetTable& ATable,
                                 int AInset)
{
    const std::size_t columns = std::size_t(ATable.Headers.size());
    // Both insets and one spare pixel are counted even for an empty column, so the sum of the
    // needs is above zero and can be divided by.
    std::vector<qint64> needs(columns, 2 * AInset + 1);
    std::vector<qint64> pixels(columns, 1);
    for (std::size_t col = 0; col < columns; ++col) {
        if (col < ATable.ColumnPixels.size())
            pixels[col] = std::max(1, ATable.ColumnPixels[col]);
        ASurface.SetFontSizeStyle(TableTextSize, true);
        needs[col] += ASurface.TextWidth(ATable.Headers.value(int(col)), true);
    }
    ASurface.SetFontSizeStyle(TableTextSize, false);
    for (const QStringList& cells : ATable.Rows)
        for (std::size_t col = 0; col < columns; ++col) {
            const qint64 need = 2 * AInset + 1 + ASurface.TextWidth(cells.value(int(col)), false);
            needs[col] = std::max(needs[col], need);
        }
    const qint64 width = AFrame.Area.width();
    const qint64 needed = std::accumulate(needs.begin(), needs.end(), qint64(0));
    const qint64 spare = std::max(qint64(0), width - needed);
    const qint64 totalPixels = std::accumulate(pixels.begin(), pixels.end(), qint64(0));
    std::vector<int> lefts{AFrame.Area.left()};
    qint64 sumNeeds = 0;
    qint64 sumPixels = 0;
    for (std::size_t col = 0; col < columns; ++col) {
        sumNeeds += needs[col];
        sumPixels += pixels[col];
        // Edges come from running sums, not from rounded widths, so rounding never adds up and the
        // last edge meets the right side. Needs 30 and 50 with pixels 1 and 3 on width 100 leave
        // 20 spare: edges 35 and 100. On width 60 they become 22 and 60.
        const qint64 right = needed <= width ? sumNeeds + spare * sumPixels / totalPixels : width * sumNeeds / needed;
        lefts.push_back(AFrame.Area.left() + int(right));
    }
    return lefts;
}

void PaintSheetTable(TReportSurface& ASurface, const TReportFrame& AFrame, const TSheetTable& ATable)
{
    const int columns = static_cast<int>(ATable.Headers.size());
    if (columns == 0)
        return;
    const int row = AFrame.Mm(TableRowMm);
    const int inset = AFrame.Mm(1);
    const std::vector<int> lefts = SheetTableLefts(ASurface, AFrame, ATable, inset);
    const int pen = std::max(1, AFrame.Mm(TablePenMm));
    int top = AFrame.Area.top();
    // Captures top by reference: painting the header also moves top to where the first row of the
    // page begins.
    const auto header = [&] {
        PaintSheetTableRow(ASurface, lefts, top, row, ATable.Headers, true, inset);
        top += row;
        ASurface.PaintStraightLineH(AFrame.Area.left(), top, AFrame.Area.width(), pen, Qt::black);
    };
    header();
    for (const QStringList& cells : ATable.Rows) {
        // Tested before painting, so a row is not split over two pages; the repeated header has
        // moved top before the row is drawn.
        if (top + row > AFrame.Area.bottom()) {
            AFrame.PageBreak();
            top = AFrame.Area.top();
            header();
        }
        PaintSheetTableRow(ASurface, lefts, top, row, cells, false, inset);
        top += row;
    }
}

}  // namespace

void PrintSheetTable(TDartsReport& AReport, const TSheetTable& ATable)
{
    if (!AReport.BeginDocument(28, 15))
        return;
    PaintSheetTable(AReport, PrinterFrame(AReport), ATable);
    AReport.EndDocument();
}

void PrintSheetTable(TQovCanvas& ACanvas, const TSheetTable& ATable)
{
    // Without a preview the document is not even begun, so there is nothing to end.
    if (!ACanvas.Preview() || !ACanvas.BeginDocument(28))
        return;
    PaintSheetTable(ACanvas, PreviewFrame(ACanvas), ATable);
    ACanvas.EndDocument();
}

}  // namespace qov
