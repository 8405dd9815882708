#include "ui/reports/DrawSheetReport.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/print/DrawPages.h"
#include "domain/print/DrawSheetTexts.h"
#include "engine/knockout/DrawSheet.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/QovCanvas.h"
#include "ui/reports/ReportFrame.h"

#include <algorithm>
#include <vector>

namespace qov {

namespace {

// Millimetres of the parts of a page.
constexpr double DrawCaptionMm = 5;
constexpr double DrawMaxLineMm = 5.5;
constexpr double DrawHeadingMm = 6;
constexpr double DrawResultMm = 7;
constexpr double DrawPenMm = 0.25;
// The smallest font a name or a caption shrinks to so as to fit its column.
constexpr double DrawMinFontSize = 4;

const QColor DrawFrameColour(0x40, 0x40, 0x40);
const QColor DrawResultColour(0xE8, 0xE8, 0xE8);

// The round's caption above a column: its best-of label when the sheet has
// one, else its name.
QString DrawColumnCaption(const DrawSheet& ASheet, int ARound)
{
    const int distance = RoundCount(ASheet.Places()) - ARound;
    const QString label = ASheet.GetBestOfLable(distance).Caption;
    return label.isEmpty() ? RoundName(distance) : label;
}

// The font size of the entry lines: the chosen one, or what fits a line.
double DrawEntryFontSize(const TReportSurface& ASurface, double ALineMm)
{
    if (ASurface.OwnFontsize())
        return ASurface.FontSizeDraw();
    return std::clamp(ALineMm / 0.5, 5.0, 10.0);
}

QString DrawEntryText(const QString& AName, int ASeed, bool AHideSeeds)
{
    return ASeed > 0 && !AHideSeeds ? QStringLiteral("(%1)%2").arg(ASeed).arg(AName) : AName;
}

// The number column at the left of a box: its match number, start time and
// board, small, each centred on its line.
void PaintDrawNumberColumn(TReportSurface& ASurface, const TDrawLabel& ABox, const QRect& ARect)
{
    const TDrawBoxNumberCells cells = DrawBoxNumberCells(ARect);
    const std::array<QString, 4> texts = DrawBoxNumberTexts(ABox);
    ASurface.SetFontSizeStyle(5, false);
    for (std::size_t line = 0; line < texts.size(); ++line) {
        if (!texts[line].isEmpty())
            ASurface.PaintText(cells.Lines[line], texts[line], TAlignment::taCenter, false);
    }
}

// The size of an average: smaller than the names.
double DrawAverageFontSize(double AFontSize)
{
    return std::max(DrawMinFontSize, AFontSize - 2);
}

// An entry's average, smaller, at the right of its name's cell.
void PaintDrawAverage(TReportSurface& ASurface, const TReportFrame& AFrame, const QRect& ANameRect, double AAverage,
                      double AFontSize)
{
    const QString average = DrawAverageText(AAverage);
    if (average.isEmpty())
        return;
    ASurface.SetFontSizeStyle(DrawAverageFontSize(AFontSize), false);
    ASurface.PaintText(ANameRect.adjusted(0, 0, -AFrame.Mm(1.5), 0), average, TAlignment::taRightJustify, false);
}

// A match box: the number column, the two entries and their legs.
void PaintDrawBox(TReportSurface& ASurface, const TReportFrame& AFrame, const DrawSheet& ASheet, const TDrawLabel& ABox,
              const QRect& ARect, double AFontSize)
{
    const int pen = std::max(1, AFrame.Mm(DrawPenMm));
    const int half = ARect.height() / 2;
    const int resultWidth = AFrame.Mm(DrawResultMm);
    const QRect result(ARect.right() - resultWidth, ARect.top(), resultWidth, ARect.height());
    if (QPainter* canvas = ASurface.Canvas())
        canvas->fillRect(result, DrawResultColour);
    ASurface.PaintRect(ARect, pen, DrawFrameColour);
    const QRect numbers = DrawBoxNumberCells(ARect).Column;
    ASurface.PaintStraightLineV(numbers.right(), ARect.top(), ARect.height(), pen, DrawFrameColour);
    ASurface.PaintStraightLineH(numbers.right(), ARect.top() + half, ARect.right() - numbers.right(), pen,
                                DrawFrameColour);
    ASurface.PaintStraightLineV(result.left(), ARect.top(), ARect.height(), pen, DrawFrameColour);
    PaintDrawNumberColumn(ASurface, ABox, ARect);
    const int inset = AFrame.Mm(1);
    const bool played = ABox.Legs1() > 0 || ABox.Legs2() > 0;
    const struct {
        QString name;
        int seed;
        int legs;
        double average;
    } sides[] = {{ABox.Player1(), ABox.Seed1(), ABox.Legs1(), ABox.Ave1()},
                 {ABox.Player2(), ABox.Seed2(), ABox.Legs2(), ABox.Ave2()}};
    for (int side = 0; side < 2; ++side) {
        const int top = ARect.top() + side * half;
        const QRect nameRect(numbers.right() + inset, top, result.left() - numbers.right() - 2 * inset, half);
        ASurface.SetFontSizeStyle(AFontSize, false);
        // A name shrinks to fit beside its average.
        const QString average = DrawAverageText(sides[side].average);
        int averageRoom = 0;
        if (!average.isEmpty()) {
            ASurface.SetFontSizeStyle(DrawAverageFontSize(AFontSize), false);
            averageRoom = ASurface.TextWidth(average, false) + AFrame.Mm(2.5);
            ASurface.SetFontSizeStyle(AFontSize, false);
        }
        ASurface.PaintTextFitted(nameRect.adjusted(0, 0, -averageRoom, 0),
                                 DrawEntryText(sides[side].name, sides[side].seed, ASheet.Hideseeds()),
                                 TAlignment::taLeftJustify, false, DrawMinFontSize);
        PaintDrawAverage(ASurface, AFrame, nameRect, sides[side].average, AFontSize);
        if (played) {
            ASurface.SetFontSizeStyle(AFontSize, true);
            ASurface.PaintText(QRect(result.left(), top, result.width(), half), QString::number(sides[side].legs),
                               TAlignment::taCenter, true);
        }
    }
}

// The caption over the winner box of page APage.
QString DrawWinnerCaption(const DrawSheet& ASheet, const TQovDrawpages& APages, int APage, bool AGroupsLayout)
{
    return qov::DrawWinnerCaption(DrawPrintPlan(ASheet.DrawType(), APages.Factor()), APage, ASheet.Groups(),
                                  AGroupsLayout);
}

// The winner box in the bottom right corner of a page, below the rightmost
// column: the winner of that column's match (nobody yet on equal legs) in a
// frame, the caption above the name; with ASeed the winner's seed before
// the name, as in the boxes.
void PaintWinnerBox(TReportSurface& ASurface, const TReportFrame& AFrame, const DrawSheet& ASheet,
                    const TDrawLabel& ABox, const QString& ACaption, int ALeft, int AWidth, int ABoxHeight,
                    double AFontSize, bool ASeed)
{
    const int bottom = AFrame.Area.bottom();
    const int inset = 4;
    const QRect name(ALeft + inset, bottom - ABoxHeight, AWidth - 2 * inset, ABoxHeight);
    const int frameHeight = ABoxHeight + AFrame.Mm(2);
    QString winner;
    if (ABox.Legs1() > ABox.Legs2())
        winner = DrawEntryText(ABox.Player1(), ASeed ? ABox.Seed1() : 0, ASheet.Hideseeds());
    else if (ABox.Legs2() > ABox.Legs1())
        winner = DrawEntryText(ABox.Player2(), ASeed ? ABox.Seed2() : 0, ASheet.Hideseeds());
    if (!winner.isEmpty()) {
        ASurface.SetFontSizeStyle(AFontSize, true);
        ASurface.PaintTextFitted(name, winner, TAlignment::taCenter, true, DrawMinFontSize);
    }
    ASurface.PaintRect(QRect(ALeft, bottom - frameHeight, AWidth, frameHeight), std::max(1, AFrame.Mm(DrawPenMm)),
                       DrawFrameColour);
    ASurface.SetFontSizeStyle(AFontSize, false);
    ASurface.PaintText(name.translated(0, -ABoxHeight), ACaption, TAlignment::taCenter, false);
}

// One page: its columns side by side, each match's box centred on the span
// of the matches that feed it, and the lines to the next round's box.
void PaintDrawPage(TReportSurface& ASurface, const TReportFrame& AFrame, const DrawSheet& ASheet,
                   const TQovDrawpages& APages, int APage, bool AGroupsLayout, bool AWinnerSeed)
{
    const std::vector<TPrintedDrawColumn> columns = PrintedDrawColumns(APage, APages.Factor(), ASheet.DrawType());
    if (columns.empty())
        return;
    const QRect area = AFrame.Area;
    const int columnWidth = area.width() / std::max<int>(static_cast<int>(columns.size()), 3);
    const int gap = columnWidth / 8;
    const int captionHeight = AFrame.Mm(DrawCaptionMm);
    const int top = area.top() + captionHeight;
    const int height = area.bottom() - top;
    const int firstSpan = height / std::max(1, columns.front().Matches);
    const int boxHeight = std::min(firstSpan - AFrame.Mm(DrawPenMm * 4), 2 * AFrame.Mm(DrawMaxLineMm));
    const double lineMm = double(boxHeight) / 2 / std::max(1, AFrame.Mm(1));
    const double fontSize = DrawEntryFontSize(ASurface, lineMm);
    const int pen = std::max(1, AFrame.Mm(DrawPenMm));
    // The captions of the page in one size, the largest at which each fits
    // its column.
    std::vector<QString> captions;
    double captionSize = std::min(9.0, fontSize + 1);
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const QString caption = DrawColumnCaption(ASheet, columns[index].Round);
        ASurface.SetFontSizeStyle(captionSize, true);
        captionSize = ASurface.FittingFontSize(caption, columnWidth - gap, true, DrawMinFontSize);
        captions.push_back(caption);
    }
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const TPrintedDrawColumn& column = columns[index];
        const int left = area.left() + static_cast<int>(index) * columnWidth;
        ASurface.SetFontSizeStyle(captionSize, true);
        ASurface.PaintText(QRect(left, area.top(), columnWidth - gap, captionHeight), captions[index],
                           TAlignment::taLeftJustify, true);
        const int span = height / std::max(1, column.Matches);
        const bool joined = index + 1 < columns.size();
        for (int match = 0; match < column.Matches; ++match) {
            const TDrawLabel* box = ASheet.GetDrawlabel(column.FirstMatch - 1 + match);
            if (!box)
                continue;
            const int centre = top + span * match + span / 2;
            const QRect rect(left, centre - boxHeight / 2, columnWidth - 2 * gap, boxHeight);
            PaintDrawBox(ASurface, AFrame, ASheet, *box, rect, fontSize);
            if (!joined)
                continue;
            // Out to the middle of the gap, along to the next box's height
            // and into it.
            const int nextCentre = top + 2 * span * (match / 2) + span;
            const int middle = rect.right() + gap;
            ASurface.PaintStraightLineH(rect.right(), centre, gap, pen, DrawFrameColour);
            ASurface.PaintStraightLineV(middle, std::min(centre, nextCentre), std::abs(nextCentre - centre), pen,
                                        DrawFrameColour);
            ASurface.PaintStraightLineH(middle, nextCentre, gap, pen, DrawFrameColour);
        }
    }
    // The rightmost column holds the one match whose winner the page ends with.
    const TPrintedDrawColumn& last = columns.back();
    const TDrawLabel* lastBox = last.Column == 1 ? ASheet.GetDrawlabel(last.FirstMatch - 1) : nullptr;
    if (lastBox) {
        const int left = area.left() + static_cast<int>(columns.size() - 1) * columnWidth;
        PaintWinnerBox(ASurface, AFrame, ASheet, *lastBox, DrawWinnerCaption(ASheet, APages, APage, AGroupsLayout),
                       left, columnWidth - 2 * gap, boxHeight, fontSize, AWinnerSeed);
    }
}

// The page's heading, at the right below the row of the rounds' captions,
// where the last rounds leave the page free.
void PaintDrawHeading(TReportSurface& ASurface, const TReportFrame& AFrame, const QString& AHeading)
{
    if (AHeading.isEmpty())
        return;
    const int top = AFrame.Area.top() + AFrame.Mm(DrawCaptionMm);
    ASurface.SetFontSizeStyle(10, true);
    ASurface.PaintText(QRect(AFrame.Area.left(), top, AFrame.Area.width(), AFrame.Mm(DrawHeadingMm)), AHeading,
                       TAlignment::taRightJustify, true);
}

// What the two surfaces print differently: the preview names four sessions
// in the headings, the printer the champion's seed in the winner box.
enum class TDrawSurface { Printer, Preview };

// The pages AFrom to ATo of the plan, each footer with the page's number in
// the plan. AGroups are the draw's groups.
void PaintDrawPages(TReportSurface& ASurface, const TReportFrame& AFrame, const DrawSheet& ASheet,
                    const TQovDrawpages& APages, int AFrom, int ATo, bool AGroupsLayout, int AGroups,
                    TDrawSurface AKind)
{
    const bool preview = AKind == TDrawSurface::Preview;
    const TDrawPrintPlan plan = DrawPrintPlan(ASheet.DrawType(), APages.Factor());
    const int first = std::max(1, AFrom);
    const int last = ATo <= 0 ? APages.Pages() : std::min(ATo, APages.Pages());
    for (int page = first; page <= last; ++page) {
        if (page > first)
            AFrame.PageBreak();
        ASurface.FPages = page;
        PaintDrawPage(ASurface, AFrame, ASheet, APages, page, AGroupsLayout, !preview);
        PaintDrawHeading(ASurface, AFrame,
                         DrawPageHeading(plan, page, AGroups, ASheet.Sessions(), AGroupsLayout, preview));
    }
}

}  // namespace

void PrintDrawsheetEx16(TDartsReport& AReport, const DrawSheet& ASheet, int AGroups, int AFactor, bool AGroupsLayout,
                        int AFrom, int ATo)
{
    if (ASheet.BoxCount() == 0)
        return;
    TQovDrawpages pages(ASheet.DrawType(), AGroups);
    pages.FillData();
    pages.SetFactor(AFactor);
    if (!AReport.BeginDocument(28, 15))
        return;
    PaintDrawPages(AReport, PrinterFrame(AReport), ASheet, pages, AFrom, ATo, AGroupsLayout, AGroups,
                   TDrawSurface::Printer);
    AReport.EndDocument();
}

void PrintPreviewDrawsheetEx16(TQovCanvas& ACanvas, const DrawSheet& ASheet, bool ASplit, int AGroups)
{
    if (!ACanvas.Preview() || ASheet.BoxCount() == 0 || !ACanvas.BeginDocument(28))
        return;
    TQovDrawpages pages(ASheet.DrawType(), ASplit ? AGroups : 1);
    pages.FillData();
    PaintDrawPages(ACanvas, PreviewFrame(ACanvas), ASheet, pages, 0, 0, ASplit, AGroups, TDrawSurface::Preview);
    ACanvas.EndDocument();
}

}  // namespace qov
