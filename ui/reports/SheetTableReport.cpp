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

void PaintSheetTableRow(TReportSurface& ASurface, const std::vector<int>& ALefts, int ATop, int AHeight,
                   const QStringList& ACells, bool AHeader, int AInset)
{
    ASurface.SetFontSizeStyle(TableTextSize, AHeader);
    for (std::size_t col = 0; col + 1 < ALefts.size(); ++col) {
        const QRect cell(ALefts[col] + AInset, ATop, ALefts[col + 1] - ALefts[col] - 2 * AInset, AHeight);
        ASurface.PaintText(cell, ACells.value(static_cast<int>(col)), TAlignment::taLeftJustify, AHeader);
    }
}

void PaintSheetTable(TReportSurface& ASurface, const TReportFrame& AFrame, const TSheetTable& ATable)
{
    const int columns = static_cast<int>(ATable.Headers.size());
    if (columns == 0)
        return;
    std::vector<int> widths(static_cast<std::size_t>(columns), 1);
    for (int col = 0; col < columns && col < static_cast<int>(ATable.ColumnPixels.size()); ++col)
        widths[static_cast<std::size_t>(col)] = std::max(1, ATable.ColumnPixels[static_cast<std::size_t>(col)]);
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    std::vector<int> lefts{AFrame.Area.left()};
    int sum = 0;
    for (const int width : widths) {
        sum += width;
        lefts.push_back(AFrame.Area.left() + static_cast<int>(qint64(AFrame.Area.width()) * sum / total));
    }
    const int row = AFrame.Mm(TableRowMm);
    const int inset = AFrame.Mm(1);
    const int pen = std::max(1, AFrame.Mm(TablePenMm));
    int top = AFrame.Area.top();
    const auto header = [&] {
        PaintSheetTableRow(ASurface, lefts, top, row, ATable.Headers, true, inset);
        top += row;
        ASurface.PaintStraightLineH(AFrame.Area.left(), top, AFrame.Area.width(), pen, Qt::black);
    };
    header();
    for (const QStringList& cells : ATable.Rows) {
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
    if (!ACanvas.Preview() || !ACanvas.BeginDocument(28))
        return;
    PaintSheetTable(ACanvas, PreviewFrame(ACanvas), ATable);
    ACanvas.EndDocument();
}

}  // namespace qov
