/*
 * Prints rows of text cells as a grid of fixed-width columns centred on the paper. The horizontal
 * layout is worked out first, since it stays the same for the whole document; only then is the
 * document begun and the rows painted from the top down. Row 0 is the title row, with its own
 * height, fill and font fitting, and the other rows share one height and size.
 */
#include "ui/reports/WdfTableReport.h"

#include "domain/print/PrintTexts.h"
#include "ui/reports/DartsReport.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace qov {

namespace {

constexpr std::array<double, 12> kColumnWidthsMm{37, 12, 12, 12, 12, 10, 10, 12, 12, 12, 10, 8};
constexpr double kRowMm = 4.3;
constexpr double kHeaderRowMm = 6;
constexpr double kGapMm = 2;
constexpr double kHeaderPoints = 7;
constexpr double kSmallestHeaderPoints = 4;
const QColor kTitleRowColour(0xC0, 0xC0, 0xC0);

TAlignment CellAlignment(int ACol, int ARow, int AColumns)
{
    // With 12 columns, columns 10 and 11 are right-aligned in the rows below the titles; in the
    // title row they are centred like the others.
    if (ARow > 0 && ACol >= AColumns - 2)
        return TAlignment::taRightJustify;
    return ACol == 0 ? TAlignment::taLeftJustify : TAlignment::taCenter;
}

}  // namespace

Result<void> PrintWDFtable(TDartsReport& AReport, const std::vector<QStringList>& ARows)
{
    // No rows count as success, and no document is started.
    if (ARows.empty())
        return {};
    // The first row decides the number of columns, up to the widths known here. Further cells are
    // not printed, and missing ones come out empty.
    const int columns = std::min(static_cast<int>(ARows.front().size()), static_cast<int>(kColumnWidthsMm.size()));
    AReport.ReadPageResolution();
    AReport.ReadPaperSize();
    AReport.SetPrintertitle(CleanFileTitle(AReport.Title()));
    const int gap = AReport.MmToPixX(kGapMm);
    std::vector<int> widths;
    int total = 0;
    for (int col = 0; col < columns; ++col) {
        widths.push_back(AReport.MmToPixX(kColumnWidthsMm[static_cast<std::size_t>(col)]));
        total += widths.back();
    }
    // Centred on the paper (its width is kept in tenths of a millimetre).
    const int paper = AReport.MmToPixX(AReport.Width() / 10.0);
    // The print offset is doubled because the whole sum is halved, so it shifts the table by one
    // offset. Paper 2100, three columns of 600 in total, gap 20 and offset 40 give (2100 - 40 -
    // 600 - 80 + 1) / 2 = 690.
    const int left = (paper - gap * (columns - 1) - total - 2 * AReport.PrintOffset().x() + 1) / 2;
    if (!AReport.BeginDocument(28, 15))
        return Failure{};
    const int rowHeight = AReport.MmToPixY(kRowMm);
    int top = AReport.FAbsTopStart;
    int height = AReport.MmToPixY(kHeaderRowMm);
    for (int row = 0; row < static_cast<int>(ARows.size()); ++row) {
        const QStringList& cells = ARows[static_cast<std::size_t>(row)];
        int x = left;
        for (int col = 0; col < columns; ++col) {
            const QRect cell(x, top, widths[static_cast<std::size_t>(col)], height);
            if (row == 0) {
                AReport.SetFontSizeStyle(col == 0 ? 9 : kHeaderPoints, true);
                // A title keeps its two lines inside the header row: a line
                // wider than its column is set smaller instead of wrapping
                // into the first country's row.
                double size = col == 0 ? 9 : kHeaderPoints;
                for (const QString& line : cells.value(col).split(u'\n'))
                    size = std::min(size,
                                    AReport.FittingFontSize(line.trimmed(), cell.width(), true, kSmallestHeaderPoints));
                AReport.SetFontSizeStyle(size, true);
                // The fill runs on over the gap to the next column, so the title row shows as one
                // unbroken band.
                AReport.Canvas()->fillRect(cell.adjusted(0, 0, gap, 0), kTitleRowColour);
            } else {
                AReport.SetFontSizeStyle(10, false);
            }
            AReport.PaintTextEx(cell, cells.value(col), CellAlignment(col, row, columns), row == 0);
            x += widths[static_cast<std::size_t>(col)] + gap;
        }
        top += row == 0 ? height + 1 : rowHeight;
        height = rowHeight;
        // Looks ahead to the next row, and only when there is one, so a table that just fills the
        // page does not leave an empty page behind it.
        if (top + height >= AReport.FAbsBottomStop && row + 1 < static_cast<int>(ARows.size())) {
            AReport.PageBreak();
            top = AReport.FAbsTopStart;
        }
    }
    AReport.EndDocument();
    return {};
}

}  // namespace qov
