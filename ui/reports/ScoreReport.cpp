/*
 * Paints the visits of one scoring session in numbered columns and hands the same visits to the
 * preview window as a sheet. ShowScoreReport reads the session and its visits first, so a failed
 * read returns before a window is opened. DrawScoreReport then paints through the two helpers and
 * returns how many visits fit on a page. ScoreReportSheet turns that number into page breaks, so
 * the drawing has to come before the sheet is built.
 */
#include "ui/reports/ScoreReport.h"

#include "domain/games/Scores24.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "platform/Clock.h"
#include "platform/DelphiFormat.h"
#include "storage/db/RecordConnection.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/reports/QovCanvas.h"

#include <QMdiArea>

#include <algorithm>

namespace qov {

namespace {

constexpr double kScoreColumnMm = 48;
constexpr double kScoreRowMm = 4.5;
constexpr double kScoreHeaderMm = 10;

// The column header: the date of printing at the right, then a caption over
// the points of every column.
void PaintScoreColumnHeader(TQovCanvas& ACanvas, int ALeft, int ARight, int AColumnWidth)
{
    const TNicePreview& preview = *ACanvas.Preview();
    const int top = ACanvas.FAbsTopStart;
    const int line = preview.MMtoPix(kScoreRowMm);
    ACanvas.SetFontSizeStyle(8, false);
    ACanvas.PaintText(QRect(QPoint(ALeft, top), QPoint(ARight, top + line)), DateToStr(CurrentDate()),
                      TAlignment::taRightJustify, false);
    for (int column = 0; column < Scores24ReportColumns; ++column) {
        const int left = ALeft + column * AColumnWidth;
        ACanvas.SetFontSizeStyle(8, true);
        ACanvas.PaintText(QRect(QPoint(left, top + line), QPoint(left + preview.MMtoPix(19), top + 2 * line)),
                          QStringLiteral("Score"), TAlignment::taRightJustify, false);
    }
    // Two lines of 4.5 mm and a gap of 0.5 mm put this rule 9.5 mm below the top, just inside the
    // 10 mm of kScoreHeaderMm after which the visits start.
    ACanvas.PaintStraightLineH(ALeft, top + 2 * line + preview.MMtoPix(0.5), ARight - ALeft, 1, Qt::black);
}

// The number ends at 8 mm, the points at 19 mm and the date starts at 21 mm from the column's left
// edge. The "Score" caption also ends at 19 mm, so changing one means changing the other.
void PaintScoreLine(TQovCanvas& ACanvas, int ANumber, const TScoring24Visit& AVisit, int ALeft, int ATop,
                    int AColumnWidth)
{
    const TNicePreview& preview = *ACanvas.Preview();
    const int bottom = ATop + preview.MMtoPix(kScoreRowMm);
    ACanvas.SetFontSizeStyle(7, false);
    ACanvas.PaintText(QRect(QPoint(ALeft, ATop), QPoint(ALeft + preview.MMtoPix(8), bottom)), QString::number(ANumber),
                      TAlignment::taRightJustify, false);
    ACanvas.SetFontSizeStyle(8, true);
    ACanvas.PaintText(QRect(QPoint(ALeft + preview.MMtoPix(9), ATop), QPoint(ALeft + preview.MMtoPix(19), bottom)),
                      QString::number(AVisit.Points), TAlignment::taRightJustify, false);
    ACanvas.SetFontSizeStyle(7, false);
    ACanvas.PaintText(QRect(QPoint(ALeft + preview.MMtoPix(21), ATop), QPoint(ALeft + AColumnWidth, bottom)),
                      DateTimeToStr(AVisit.TheDate), TAlignment::taLeftJustify, false);
}

}  // namespace

int DrawScoreReport(TQovCanvas& ACanvas, const QString& ATitle, const std::vector<TScoring24Visit>& AVisits)
{
    if (!ATitle.isEmpty()) {
        ACanvas.SetTitle(ATitle);
        ACanvas.SetPrintertitle(ATitle);
    }
    ACanvas.SetFooter(GetVersionFooter());
    if (!ACanvas.BeginDocument(28))
        return 0;
    const TNicePreview& preview = *ACanvas.Preview();
    const int left = preview.MarginLeft;
    const int right = preview.PageWidth() - preview.MarginRight;
    // A column is 48 mm wide unless the paper is too narrow: with 180 mm between the margins, four
    // columns get 45 mm each.
    const int columnWidth = std::min(preview.MMtoPix(kScoreColumnMm), (right - left) / Scores24ReportColumns);
    const int dataTop = ACanvas.FAbsTopStart + preview.MMtoPix(kScoreHeaderMm);
    const int rowHeight = preview.MMtoPix(kScoreRowMm);
    // A part row is dropped: 2400 pixels at 45 a row give 53 rows. The lower bound of 1 keeps the
    // row count usable for Scores24ReportCell even when the page has no room.
    const int rows = std::max(1, (ACanvas.FAbsBottomStop - dataTop) / rowHeight);
    PaintScoreColumnHeader(ACanvas, left, right, columnWidth);
    int page = 0;
    for (int index = 0; index < int(AVisits.size()); ++index) {
        const TScores24ReportCell cell = Scores24ReportCell(index, rows);
        // The page number from the cell decides the break, so an empty list leaves one page with
        // just the column header.
        if (cell.Page != page) {
            ACanvas.PageBreak();
            PaintScoreColumnHeader(ACanvas, left, right, columnWidth);
            page = cell.Page;
        }
        PaintScoreLine(ACanvas, index + 1, AVisits[std::size_t(index)], left + cell.Column * columnWidth,
                       dataTop + cell.Row * rowHeight, columnWidth);
    }
    ACanvas.EndDocument();
    return rows * Scores24ReportColumns;
}

TSheetTable ScoreReportSheet(const QString& ATitle, const std::vector<TScoring24Visit>& AVisits, int AVisitsPerPage)
{
    TSheetTable sheet;
    sheet.SheetName = ATitle;
    sheet.Headers = {QStringLiteral("Line"), QStringLiteral("Score"), QStringLiteral("TheDate")};
    for (int index = 0; index < int(AVisits.size()); ++index) {
        const TScoring24Visit& visit = AVisits[std::size_t(index)];
        sheet.Rows.push_back({QString::number(index + 1), QString::number(visit.Points), DateTimeToStr(visit.TheDate)});
    }
    // Breaks are zero-based row indexes: 500 visits at 212 a page give 212 and 424, and exactly
    // 212 visits give none. The test for a positive page size also keeps a step of 0 from looping
    // forever.
    for (int row = AVisitsPerPage; AVisitsPerPage > 0 && row < int(AVisits.size()); row += AVisitsPerPage)
        sheet.PageBreaks.push_back(row);
    sheet.ColumnPixels = TextColumnPixels(sheet);
    return sheet;
}

TfrmPreview* ShowScoreReport(int AMatchId, DbConnection& AConnection, QMdiArea* AArea)
{
    const Result<std::optional<TScoring24Session>> session = LoadScoring24Session(AMatchId, AConnection);
    if (!session) {
        ShowRecordError(session.error(), AArea);
        return nullptr;
    }
    const Result<std::vector<TScoring24Visit>> visits = ListScoring24Visits(AMatchId, AConnection);
    if (!visits) {
        ShowRecordError(visits.error(), AArea);
        return nullptr;
    }
    // A successful read may still hold no session; the title is then empty and the surface keeps
    // its own.
    const QString title = session.value() ? session.value()->Title : QString();
    TfrmPreview* window = OpenPreviewWindow(AArea);
    int visitsPerPage = 0;
    // The painter refers to locals of this function, so it must run before DrawReport returns. If
    // it is not run, visitsPerPage stays 0 and the sheet gets no page breaks.
    window->DrawReport(TPreviewSetup{}, &AConnection,
                       [&](TQovCanvas& ACanvas) { visitsPerPage = DrawScoreReport(ACanvas, title, visits.value()); });
    window->SetSheet(ScoreReportSheet(title, visits.value(), visitsPerPage));
    return window;
}

}  // namespace qov
