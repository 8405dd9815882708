#include "ui/reports/DrawSheetReport.h"

#include "domain/knockout/BoxNumbering.h"
#include "domain/print/DrawPages.h"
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
constexpr double DrawBoardMm = 3;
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
    return ASeed > 0 && !AHideSeeds ? QStringLiteral("(%1) %2").arg(ASeed).arg(AName) : AName;
}

// A match box with its board and time in ABoardHeight above it.
void PaintDrawBox(TReportSurface& ASurface, const TReportFrame& AFrame, const DrawSheet& ASheet, const TDrawLabel& ABox,
              const QRect& ARect, double AFontSize, int ABoardHeight)
{
    const int pen = std::max(1, AFrame.Mm(DrawPenMm));
    const int half = ARect.height() / 2;
    const int resultWidth = AFrame.Mm(DrawResultMm);
    const QRect result(ARect.right() - resultWidth, ARect.top(), resultWidth, ARect.height());
    if (QPainter* canvas = ASurface.Canvas())
        canvas->fillRect(result, DrawResultColour);
    ASurface.PaintRect(ARect, pen, DrawFrameColour);
    ASurface.PaintStraightLineH(ARect.left(), ARect.top() + half, ARect.width(), pen, DrawFrameColour);
    ASurface.PaintStraightLineV(result.left(), ARect.top(), ARect.height(), pen, DrawFrameColour);
    const int inset = AFrame.Mm(1);
    const bool played = ABox.Legs1() > 0 || ABox.Legs2() > 0;
    const struct {
        QString name;
        int seed;
        int legs;
    } sides[] = {{ABox.Player1(), ABox.Seed1(), ABox.Legs1()}, {ABox.Player2(), ABox.Seed2(), ABox.Legs2()}};
    for (int side = 0; side < 2; ++side) {
        const int top = ARect.top() + side * half;
        const QRect nameRect(ARect.left() + inset, top, result.left() - ARect.left() - 2 * inset, half);
        ASurface.SetFontSizeStyle(AFontSize, false);
        ASurface.PaintTextFitted(nameRect, DrawEntryText(sides[side].name, sides[side].seed, ASheet.Hideseeds()),
                                 TAlignment::taLeftJustify, false, DrawMinFontSize);
        if (played) {
            ASurface.SetFontSizeStyle(AFontSize, true);
            ASurface.PaintText(QRect(result.left(), top, result.width(), half), QString::number(sides[side].legs),
                               TAlignment::taCenter, true);
        }
    }
    const bool board = ABoardHeight > 0 && ABox.Board() != u"0" && !ABox.Board().isEmpty();
    if (board) {
        const double boardMm = double(ABoardHeight) / std::max(1, AFrame.Mm(1));
        ASurface.SetFontSizeStyle(std::clamp(boardMm * 2, 4.0, std::max(4.0, AFontSize - 2)), false, true);
        const QString time = ABox.Time() == u"00:00" ? QString() : QStringLiteral(" - ") + ABox.Time();
        ASurface.PaintText(QRect(ARect.left(), ARect.top() - ABoardHeight, ARect.width(), ABoardHeight),
                           QStringLiteral("Board ") + ABox.Board() + time, TAlignment::taRightJustify, false);
    }
}

// The caption over the winner box of a page whose rightmost match is box
// ABox: the champion after the final, the finalists after the semi-finals
// that end the group-finals pages of the largest draws, else the winner of
// the page's group (of its half "A" or "B" when a group fills two pages).
QString DrawWinnerCaption(const DrawSheet& ASheet, const TQovDrawpages& APages, int APage, int ABox,
                          bool AGroupsLayout)
{
    const int places = ASheet.Places();
    if (ABox == places - 2)
        return QStringLiteral("CHAMPION");
    if (ABox == places - 4 || ABox == places - 3)
        return QStringLiteral("FINALIST %1").arg(ABox - (places - 5));
    const int groupPages = places / 2 / std::max(1, APages.Factor());
    if (AGroupsLayout && groupPages > ASheet.Groups())
        return QStringLiteral("GROUP %1-%2 WINNER")
            .arg((APage + 1) / 2)
            .arg(APage % 2 == 1 ? QStringLiteral("A") : QStringLiteral("B"));
    return QStringLiteral("GROUP %1 WINNER").arg(APage);
}

// The winner box in the bottom right corner of a page, below the rightmost
// column: the winner of that column's match (nobody yet on equal legs) in a
// frame, the caption above the name.
void PaintWinnerBox(TReportSurface& ASurface, const TReportFrame& AFrame, const DrawSheet& ASheet,
                    const TDrawLabel& ABox, const QString& ACaption, int ALeft, int AWidth, int ABoxHeight,
                    double AFontSize)
{
    const int bottom = AFrame.Area.bottom();
    const int inset = 4;
    const QRect name(ALeft + inset, bottom - ABoxHeight, AWidth - 2 * inset, ABoxHeight);
    const int frameHeight = ABoxHeight + AFrame.Mm(2);
    QString winner;
    if (ABox.Legs1() > ABox.Legs2())
        winner = DrawEntryText(ABox.Player1(), ABox.Seed1(), ASheet.Hideseeds());
    else if (ABox.Legs2() > ABox.Legs1())
        winner = DrawEntryText(ABox.Player2(), ABox.Seed2(), ASheet.Hideseeds());
    if (!winner.isEmpty()) {
        ASurface.SetFontSizeStyle(AFontSize, true);
        ASurface.PaintText(name, winner, TAlignment::taCenter, true);
    }
    ASurface.PaintRect(QRect(ALeft, bottom - frameHeight, AWidth, frameHeight), std::max(1, AFrame.Mm(DrawPenMm)),
                       DrawFrameColour);
    ASurface.SetFontSizeStyle(AFontSize, false);
    ASurface.PaintText(name.translated(0, -ABoxHeight), ACaption, TAlignment::taCenter, false);
}

// One page: its columns side by side, each match's box centred on the span
// of the matches that feed it, and the lines to the next round's box.
void PaintDrawPage(TReportSurface& ASurface, const TReportFrame& AFrame, const DrawSheet& ASheet, const TQovDrawpages& APages,
               int APage, bool AGroupsLayout)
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
    // Each slot of the first column holds its box and, above it, the
    // board and time.
    const int boardHeight = ASheet.Hideboardtime() ? 0 : std::min(AFrame.Mm(DrawBoardMm), firstSpan / 4);
    const int boxHeight =
        std::min(firstSpan - boardHeight - AFrame.Mm(DrawPenMm * 4), 2 * AFrame.Mm(DrawMaxLineMm));
    const double lineMm = double(boxHeight) / 2 / std::max(1, AFrame.Mm(1));
    const double fontSize = DrawEntryFontSize(ASurface, lineMm);
    const int pen = std::max(1, AFrame.Mm(DrawPenMm));
    // The captions of the page in one size, the largest at which each fits
    // its column.
    std::vector<QString> captions;
    double captionSize = std::min(9.0, fontSize + 1);
    for (std::size_t index = 0; index < columns.size(); ++index) {
        QString caption = DrawColumnCaption(ASheet, columns[index].Round);
        const TDrawLabel* firstBox = ASheet.GetDrawlabel(columns[index].FirstMatch - 1);
        if (index == 0 && AGroupsLayout && firstBox && firstBox->Group() > 0)
            caption = QStringLiteral("Group %1 - ").arg(firstBox->Group()) + caption;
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
            // The box sits below the middle of its span by half the board
            // line, which stands above it.
            const int centre = top + span * match + span / 2 + boardHeight / 2;
            const QRect rect(left, centre - boxHeight / 2, columnWidth - 2 * gap, boxHeight);
            PaintDrawBox(ASurface, AFrame, ASheet, *box, rect, fontSize, boardHeight);
            if (!joined)
                continue;
            // Out to the middle of the gap, along to the next box's height
            // and into it.
            const int nextCentre = top + 2 * span * (match / 2) + span + boardHeight / 2;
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
        PaintWinnerBox(ASurface, AFrame, ASheet, *lastBox,
                       DrawWinnerCaption(ASheet, APages, APage, last.FirstMatch - 1, AGroupsLayout), left,
                       columnWidth - 2 * gap, boxHeight, fontSize);
    }
}

void PaintDrawPages(TReportSurface& ASurface, const TReportFrame& AFrame, const DrawSheet& ASheet,
                    const TQovDrawpages& APages, int AFrom, int ATo, bool AGroupsLayout)
{
    const int first = std::max(1, AFrom);
    const int last = ATo <= 0 ? APages.Pages() : std::min(ATo, APages.Pages());
    for (int page = first; page <= last; ++page) {
        if (page > first)
            AFrame.PageBreak();
        PaintDrawPage(ASurface, AFrame, ASheet, APages, page, AGroupsLayout);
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
    PaintDrawPages(AReport, PrinterFrame(AReport), ASheet, pages, AFrom, ATo, AGroupsLayout);
    AReport.EndDocument();
}

void PrintPreviewDrawsheetEx16(TQovCanvas& ACanvas, const DrawSheet& ASheet, bool ASplit, int AGroups)
{
    if (!ACanvas.Preview() || ASheet.BoxCount() == 0 || !ACanvas.BeginDocument(28))
        return;
    TQovDrawpages pages(ASheet.DrawType(), ASplit ? AGroups : 1);
    pages.FillData();
    PaintDrawPages(ACanvas, PreviewFrame(ACanvas), ASheet, pages, 0, 0, ASplit);
    ACanvas.EndDocument();
}

}  // namespace qov
