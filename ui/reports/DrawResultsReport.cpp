/*
 * Lists the results of a tournament's draw, on a printer or in the preview. ReadStandings fetches
 * the entries, each PrintResultFromDraw describes its surface in a TResultListPage, and the shared
 * PaintResultList places the lines through it. Row heights, the x conversion and the page break
 * differ between the surfaces, so they travel in that structure.
 */
#include "ui/reports/DrawResultsReport.h"

#include "domain/reports/DrawResultsLayout.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/print/NicePreview.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/QovCanvas.h"

#include <functional>

namespace qov {

namespace {

constexpr double FirstRowMm = 5;
constexpr double PrinterRowMm = 3.3;
constexpr double PreviewRowMm = 3.6;
constexpr double LabelSize = 11;
constexpr double EntrySize = 8;

// The standings of a tournament and its match type.
struct TDrawStandings {
    int Matchtype = 0;
    std::vector<TDrawResult> Entries;
};

Result<TDrawStandings> ReadStandings(int ATournamentId, DbConnection& AConnection)
{
    TQovTournaments tournament;
    if (ATournamentId > 0) {
        if (const Result<void> read = tournament.FillTournament(AConnection, ATournamentId); !read)
            return Failure{read.error()};
    }
    // Without a positive id the result is an empty list, not a failure; the printer version then
    // prints nothing.
    if (tournament.Id <= 0)
        return TDrawStandings{};
    Result<std::vector<TDrawResult>> entries = GetResultsFromDraw(AConnection, tournament.Id, tournament.Matchtype);
    if (!entries)
        return Failure{entries.error()};
    return TDrawStandings{tournament.Matchtype, entries.take()};
}

// Where a surface puts the list: the rows of a page in surface pixels (row 0
// the taller first row), the paper's millimetres as x, and its page break.
struct TResultListPage {
    int Top = 0;
    int FirstRow = 0;
    int Step = 1;
    int BottomStop = 0;
    std::function<int(double)> X;
    std::function<void()> PageBreak;

    // Row 0 has its own height and the later rows follow in equal steps. With Top 100, FirstRow 50
    // and Step 30, row 0 runs from 100 to 150 and row 1 from 150 to 180.
    int RowTop(int ARow) const { return ARow == 0 ? Top : RowBottom(ARow - 1); }
    int RowBottom(int ARow) const { return Top + FirstRow + ARow * Step; }
    // The rows an entry may take before the next row would reach the bottom.
    int RowsPerPage() const
    {
        int rows = 0;
        // With the same numbers and BottomStop 300 this gives 4: row 4 ends at 270 and one more
        // step would reach 300. Step must be above 0, or the loop could not end.
        while (RowBottom(rows) + Step < BottomStop)
            ++rows;
        return rows;
    }
};

void PaintResultList(TReportSurface& ASurface, const TResultListPage& APage, const TDrawStandings& AStandings,
                     bool APrinter)
{
    const TResultListColumns columns = ResultListColumns(AStandings.Matchtype, APrinter);
    // Without a team column the name takes over its room as well.
    const double nameTo = columns.Team ? columns.TeamFrom : columns.TeamTo;
    const auto paint = [&](double AFrom, double ATo, int ARow, const QString& AText, double ASize, bool ABold) {
        // The font is set for every cell, because labels and entries differ in size and a page
        // break sets the fonts of the frame.
        ASurface.SetFontSizeStyle(ASize, ABold);
        const QRect cell(QPoint(APage.X(AFrom), APage.RowTop(ARow)), QPoint(APage.X(ATo), APage.RowBottom(ARow)));
        ASurface.PaintText(cell, AText, TAlignment::taLeftJustify, ABold);
    };
    int page = 1;
    for (const TResultListLine& line :
         ResultListLayout(static_cast<int>(AStandings.Entries.size()), APage.RowsPerPage())) {
        // Pages count from 1, and the break comes before the first line of the new page is
        // painted.
        if (line.Page > page) {
            APage.PageBreak();
            page = line.Page;
        }
        if (!line.Label.isEmpty())
            paint(columns.LabelFrom, columns.NameFrom, line.Row, line.Label, LabelSize, true);
        // A negative entry marks a line that carries no result, so it must not be used as an
        // index.
        if (line.Entry < 0)
            continue;
        const TDrawResult& entry = AStandings.Entries[static_cast<std::size_t>(line.Entry)];
        paint(columns.NameFrom, nameTo, line.Row, entry.Name, EntrySize, false);
        if (columns.Team)
            paint(columns.TeamFrom, columns.TeamTo, line.Row, entry.Team, EntrySize, false);
        if (columns.Player)
            paint(columns.PlayerFrom, columns.PlayerTo, line.Row, entry.Player, EntrySize, false);
    }
}

}  // namespace

Result<void> PrintResultFromDraw(TDartsReport& AReport, int ATournamentId, DbConnection& AConnection)
{
    const Result<TDrawStandings> standings = ReadStandings(ATournamentId, AConnection);
    if (!standings)
        return Failure{standings.error()};
    // Both checks come before the job is begun, so a failed read or an empty list uses no paper.
    if (standings.value().Entries.empty())
        return {};
    // The area is set here because Top and BottomStop are copied from it below. BeginDocument sets
    // it again, so both calls need the same two numbers.
    AReport.SetPrintArea(28, 15);
    TResultListPage page;
    page.Top = AReport.FAbsTopStart;
    page.FirstRow = AReport.MmToPixY(FirstRowMm);
    page.Step = AReport.MmToPixY(PrinterRowMm);
    page.BottomStop = AReport.FAbsBottomStop;
    // The print offset is taken off so that the columns are measured from the paper's edge.
    page.X = [&AReport](double AMm) { return AReport.MmToPixX(AMm) - AReport.PrintOffset().x(); };
    page.PageBreak = [&AReport] { AReport.PageBreak(); };
    // The failure carries no text; BeginJob shows its own message when the painter does not start.
    if (!AReport.BeginDocument(28, 15))
        return Failure{};
    PaintResultList(AReport, page, standings.value(), true);
    AReport.EndDocument();
    return {};
}

Result<void> PrintResultFromDraw(TQovCanvas& ACanvas, int ATournamentId, DbConnection& AConnection)
{
    // Without a preview, or when the document does not begin, nothing is drawn and this counts as
    // success.
    if (!ACanvas.Preview() || !ACanvas.BeginDocument(20))
        return {};
    const Result<TDrawStandings> standings = ReadStandings(ATournamentId, AConnection);
    if (standings) {
        const TNicePreview& preview = *ACanvas.Preview();
        TResultListPage page;
        page.Top = ACanvas.FAbsTopStart;
        page.FirstRow = preview.MMtoPix(FirstRowMm);
        page.Step = preview.MMtoPix(PreviewRowMm);
        page.BottomStop = ACanvas.FAbsBottomStop;
        page.X = [&preview](double AMm) { return preview.MMtoPix(AMm); };
        page.PageBreak = [&ACanvas] { ACanvas.PageBreak(); };
        PaintResultList(ACanvas, page, standings.value(), false);
    }
    // The document is already open when the standings are read, so it is ended after a failed read
    // too, before the error is returned.
    ACanvas.EndDocument();
    if (!standings)
        return Failure{standings.error()};
    return {};
}

}  // namespace qov
