#include "domain/print/TablePrintPlan.h"

#include "domain/paint/FontFit.h"

#include <QLocale>

#include <algorithm>
#include <numeric>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The page between its margins, in millimetres on A4.
struct TablePage {
    double Left = 10;
    double Right = 200;
    // The bottom of the header band and the top of the footer band.
    double HeaderBottom = 18;
    double FooterTop = 284;
    double FooterBottom = 289;
};

// The height of a title line and of its characters.
constexpr double kTitleLine = 5;
constexpr double kTitleText = 3.5;

TablePage PageOf(const TTablePrint& ATable)
{
    TablePage page;
    const double width = ATable.Landscape ? 297 : 210;
    const double height = ATable.Landscape ? 210 : 297;
    page.Right = width - 10;
    page.HeaderBottom += ATable.TitleLines.size() * kTitleLine;
    page.FooterBottom = height - 8;
    page.FooterTop = page.FooterBottom - 5;
    return page;
}

constexpr double kHeadingText = 2.5;
// The smallest height a heading shrinks to before it is cut.
constexpr double kMinHeadingText = 1.5;
constexpr double kTotalsText = 2.8;
constexpr double kPen = 0.3;

// The line under which no row starts on a page that more rows follow: three
// lines above the footer when a totals line takes the two lines above it,
// else one line above it.
double StopLine(const TTablePrint& ATable, const TablePage& APage)
{
    return APage.FooterTop - (ATable.TotalsText.isEmpty() ? 1 : 3) * TablePrintLine;
}

// The widths of the columns, narrowed in proportion to fit the page.
std::vector<double> ColumnWidths(const TTablePrint& ATable, const TablePage& APage)
{
    std::vector<double> widths;
    for (const TPrintColumn& column : ATable.Columns)
        widths.push_back(std::max(0.0, column.Width));
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double room = APage.Right - APage.Left;
    if (total > room && total > 0)
        for (double& width : widths)
            width *= room / total;
    return widths;
}

class TablePagePlan {
public:
    TablePagePlan(const TTablePrint& ATable, const TTextWidth& AWidth)
        : FTable(ATable), FWidth(AWidth), FPage(PageOf(ATable)), FWidths(ColumnWidths(ATable, FPage))
    {
        FLefts.push_back(FPage.Left);
        if (ATable.Center) {
            const double used = std::accumulate(FWidths.begin(), FWidths.end(), 0.0);
            FLefts.back() += std::max(0.0, (FPage.Right - FPage.Left - used) / 2);
        }
        for (const double width : FWidths)
            FLefts.push_back(FLefts.back() + width);
    }

    std::vector<std::vector<TTeamSheetStep>> Pages()
    {
        StartPage();
        if (!FTable.Rows.empty()) {
            Headings();
            const double stop = StopLine(FTable, FPage);
            int line = 2;
            for (std::size_t row = 0; row < FTable.Rows.size(); ++row) {
                const bool last = row + 1 == FTable.Rows.size();
                if (!last && stop <= LineTop(line) + TablePrintLine && line > 2) {
                    EndPage();
                    StartPage();
                    Headings();
                    line = 2;
                }
                Row(row, line++);
            }
        }
        EndPage();
        return std::move(FPages);
    }

private:
    double LineTop(int ALine) const { return FPage.HeaderBottom + ALine * TablePrintLine; }

    TTeamSheetStep& Add(TSheetStepKind AKind, const QRectF& ABox)
    {
        TTeamSheetStep step;
        step.Kind = AKind;
        step.Box = ABox;
        step.Pen = kPen;
        FSteps.push_back(step);
        return FSteps.back();
    }

    TTeamSheetStep& Text(const QRectF& ABox, const QString& AText, double AHeight, TSheetAlign AAlign,
                         bool ABold = false)
    {
        TTeamSheetStep& step = Add(TSheetStepKind::Text, ABox);
        step.Text = AText;
        step.TextHeight = AHeight;
        step.Align = AAlign;
        step.Bold = ABold;
        return step;
    }

    // The text, cut at its end to the width of the box.
    QString Fitted(const QString& AText, double AHeight, bool ABold, double ARoom) const
    {
        return FittedText(FWidth, AText, AHeight, ABold, ARoom);
    }

    // The cell of AColumns columns from AColumn on.
    QRectF Cell(std::size_t AColumn, int ALine, std::size_t AColumns = 1) const
    {
        return QRectF(QPointF(FLefts[AColumn], LineTop(ALine)),
                      QPointF(FLefts[AColumn + AColumns], LineTop(ALine) + TablePrintLine));
    }

    // The columns the cell of a row from AColumn on takes: those of its
    // merged block, as far as the table goes.
    std::size_t CellColumns(std::size_t ARow, std::size_t AColumn) const
    {
        std::size_t columns = 1;
        for (const TCellSpan& span : FTable.Spans)
            if (span.Row == int(ARow) && span.Col == int(AColumn))
                columns = std::size_t(std::max(1, span.Cols));
        return std::min(columns, FWidths.size() - AColumn);
    }

    void Headings()
    {
        for (std::size_t col = 0; col < FWidths.size(); ++col) {
            const QRectF cell = Cell(col, 1);
            Add(TSheetStepKind::FilledFrame, cell).Fill = QColor(192, 192, 192);
            const QRectF text = cell.adjusted(1, 0, -1, 0);
            // A heading wider than its narrow column ("W" over one digit) is
            // printed smaller rather than cut away.
            const QString& heading = FTable.Columns[col].Heading;
            const double height = FWidth
                                      ? ShrinkToWidth(kHeadingText, kMinHeadingText, text.width(),
                                                      [&](double AHeight) { return FWidth(heading, AHeight, false); })
                                      : kHeadingText;
            Text(text, Fitted(heading, height, false, text.width()), height, TSheetAlign::Left);
        }
    }

    void Row(std::size_t ARow, int ALine)
    {
        const QStringList& cells = FTable.Rows[ARow];
        for (std::size_t col = 0, columns = 1; col < FWidths.size(); col += columns) {
            columns = CellColumns(ARow, col);
            const QRectF cell = Cell(col, ALine, columns);
            Add(TSheetStepKind::Frame, cell);
            QString value = cells.value(int(col));
            value.replace(u"\r\n"_s, u" "_s).replace(u'\n', u' ');
            if (value.isEmpty())
                continue;
            const QRectF text = cell.adjusted(0.7, 0, -0.7, 0);
            Text(text, Fitted(value, kHeadingText, false, text.width()), kHeadingText, FTable.Columns[col].Align);
        }
    }

    void StartPage()
    {
        ++FPageNumber;
        FSteps = PlanPageHeader(FTable.Title, FWidth, FPage.Right);
        const double top = FPage.HeaderBottom - FTable.TitleLines.size() * kTitleLine;
        for (qsizetype line = 0; line < FTable.TitleLines.size(); ++line) {
            const QRectF box(QPointF(FPage.Left, top + line * kTitleLine),
                             QPointF(FPage.Right, top + (line + 1) * kTitleLine));
            Text(box, Fitted(FTable.TitleLines[line], kTitleText, true, box.width()), kTitleText, TSheetAlign::Centre,
                 true);
        }
    }

    void EndPage()
    {
        if (!FTable.TotalsText.isEmpty()) {
            const QRectF strip(QPointF(FPage.Left, FPage.FooterTop - 2 * TablePrintLine),
                               QPointF(FPage.Right, FPage.FooterTop));
            TTeamSheetStep& totals = Text(strip, FTable.TotalsText, kTotalsText, TSheetAlign::Centre, true);
            totals.Kind = TSheetStepKind::Block;
            totals.Wrap = true;
        }
        const QRectF band(QPointF(FPage.Left, FPage.FooterTop), QPointF(FPage.Right, FPage.FooterBottom));
        Text(band, FTable.Version, 2.5, TSheetAlign::Centre, true).AtTop = true;
        const QRectF inner = band.adjusted(1, 0, -1, 0);
        Text(inner, FTable.Copyright, 2, TSheetAlign::Left).AtTop = true;
        TTeamSheetStep& page = Text(
            inner, u"Page %1 - %2"_s.arg(FPageNumber).arg(QLocale::c().toString(FTable.Date, u"dddd dd.MM.yyyy"_s)), 2,
            TSheetAlign::Right);
        page.AtTop = true;
        page.Italic = true;
        FPages.push_back(std::move(FSteps));
        FSteps.clear();
    }

    const TTablePrint& FTable;
    const TTextWidth& FWidth;
    TablePage FPage;
    std::vector<double> FWidths;
    std::vector<double> FLefts;
    std::vector<TTeamSheetStep> FSteps;
    std::vector<std::vector<TTeamSheetStep>> FPages;
    int FPageNumber = 0;
};

}  // namespace

std::vector<std::vector<TTeamSheetStep>> PlanTablePages(const TTablePrint& ATable, const TTextWidth& AWidth)
{
    return TablePagePlan(ATable, AWidth).Pages();
}

int TableRowsPerPage(const TTablePrint& ATable)
{
    const TablePage page = PageOf(ATable);
    const double stop = StopLine(ATable, page);
    // Data rows stand on lines 2, 3, ... while their bottom is above the stop line.
    int rows = 0;
    while (page.HeaderBottom + (rows + 3) * TablePrintLine < stop)
        ++rows;
    return std::max(1, rows);
}

double ColumnMillimetres(int APixels)
{
    return std::max(0, APixels) * 0.24;
}

double ReportUnitsToMm(double AUnits)
{
    return AUnits * 25.4 / 96;
}

}  // namespace qov
