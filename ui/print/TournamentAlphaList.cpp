/*
 * Draws a tournament's alphabetical list of singles or pairs on a preview and gives the same list
 * as a sheet. A constant layout per kind holds the captions and column positions;
 * DrawTournamentAlphaList picks one and walks the rows, letting TTemplatePainter start a page with
 * its frame whenever a page's first row comes up, then paint the row. TournamentAlphaListSheet
 * uses the same layout and page plan, so its breaks fall where the printed pages begin. The
 * preview's paper and margins are not set here: they have to be ready before drawing, for A4
 * portrait.
 */
#include "ui/print/TournamentAlphaList.h"

#include "domain/paint/FontFit.h"
#include "domain/print/AlphaListPlan.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageText.h"
#include "ui/print/PreCanvas.h"

#include <algorithm>
#include <utility>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QString kTemplateFont = u"Arial"_s;

// Page geometry in millimetres from the paper's top-left corner.
constexpr double TemplateLeftMm = 10;
constexpr double TemplateWidthMm = 190;
constexpr double TemplateHeaderTopMm = 10;
constexpr double TemplateCaptionsTopMm = TemplateHeaderTopMm + 9;
constexpr double TemplateRowsTopMm = TemplateCaptionsTopMm + 12;
// The height of A4 less a 10 mm margin and two footer lines of 3.1 mm each, so 280.8 mm.
constexpr double TemplateFooterTopMm = 297 - 10 - 6.2;

// A column of a list row: its left edge and width in millimetres from the
// list's left edge.
struct TTemplateColumn {
    double Left;
    double Width;
};

// Lefts are counted from the list's left edge, and the painter adds TemplateLeftMm. The two
// layouts below are filled by position, so a field moved or added here has to be moved or added in
// both. The captions also serve as the sheet's headers and must keep the order of its cells.
struct TTemplateLayout {
    double RowMm;
    std::vector<std::pair<QString, double>> Captions;
    TTemplateColumn Letter;
    std::vector<double> Boxes;
    // The box of the paid mark, or -1.
    int PaidBox;
    TTemplateColumn Entry;
    TTemplateColumn Name;
    TTemplateColumn Team;
    TTemplateColumn Board;
    TTemplateColumn Time;
    TTemplateColumn Group;
    TTemplateColumn Session;
};

// The first box takes the paid mark; the second stays empty on the paper.
const TTemplateLayout kSinglesLayout{
    5.8,
    {{u"P"_s, 7.8},
     {u"R"_s, 13.3},
     {u"ENTRY"_s, 19.4},
     {u"NAME"_s, 30.8},
     {u"TEAM"_s, 93.6},
     {u"BOARD"_s, 136.6},
     {u"TIME"_s, 153.0},
     {u"GROUP"_s, 164.1},
     {u"SESSION"_s, 176.5}},
    {0.3, 6.5},
    {7.2, 12.8},
    0,
    {18.1, 11.8},
    {30.2, 62},
    {93.5, 43.5},
    {137.4, 14.6},
    {152.4, 14.8},
    {167.6, 13},
    {181.1, 8.9},
};

// Pairs have two empty boxes and no paid mark. The session column has width 0, which makes Text
// leave it out even when a row has a session.
const TTemplateLayout kPairsLayout{
    6,
    {{u"ENTRY"_s, 19.4},
     {u"PLAYERS"_s, 30.8},
     {u"TEAM"_s, 114.5},
     {u"BOARD"_s, 151.9},
     {u"TIME"_s, 168.3},
     {u"GROUP"_s, 178.3}},
    {0.3, 6.5},
    {6.9, 12.5},
    -1,
    {17.9, 11.8},
    {29.9, 84},
    {114.4, 37},
    {151.9, 16},
    {168.3, 10},
    {178.3, 11.7},
    {0, 0},
};

class TTemplatePainter {
public:
    // Keeps a reference to the layout, which must outlive the painter. The measures use the font
    // and resolution of the drawing, so a text cut to a width also fits when painted.
    TTemplatePainter(TNicePreview& APreview, const TTemplateLayout& ALayout)
        : FPreview(APreview), FCanvas(&APreview), FLayout(ALayout), FMeasures(kTemplateFont, APreview.Dpi())
    {
    }

    int Mm(double AMillimetre) const { return FPreview.MMtoPix(AMillimetre); }

    QRect Box(double ALeft, double ATop, double AWidth, double AHeight) const
    {
        QRect rect;
        // Each edge is converted from its own position, so rounding does not add up across the
        // page. setCoords takes the last pixel as part of the box, which makes it one pixel wider
        // and higher than the difference of its edges.
        rect.setCoords(Mm(ALeft), Mm(ATop), Mm(ALeft + AWidth), Mm(ATop + AHeight));
        return rect;
    }

    // One line of text in the column, cut with an ellipsis to its width.
    void Text(const TTemplateColumn& AColumn, double ATop, double AHeight, const QString& AText, double ASize,
              bool ABold, const QColor& AColour = Qt::black, TAlignment AAlign = TAlignment::taLeftJustify)
    {
        // A width of 0 marks a column the layout does not have.
        if (AColumn.Width <= 0 || AText.isEmpty())
            return;
        const QRect rect = Box(TemplateLeftMm + AColumn.Left, ATop, AColumn.Width, AHeight);
        FCanvas.SetFont(ASize, ABold, AColour, kTemplateFont);
        // Half a millimetre of the column is kept free on the right, so that neighbouring texts do
        // not touch.
        FCanvas.PaintText(rect, FMeasures.Elided(AText, ASize, ABold, rect.width() - Mm(0.5)), AAlign, ABold);
    }

    // AText in the column, made smaller from ASize to fit its width (cut
    // with an ellipsis only below MinRowPoints), so that it is read whole.
    void ShrunkText(const TTemplateColumn& AColumn, double ATop, double AHeight, const QString& AText, double ASize)
    {
        if (AText.isEmpty())
            return;
        const QRect rect = Box(TemplateLeftMm + AColumn.Left, ATop, AColumn.Width, AHeight);
        const TFittedText fitted = FMeasures.Fit(AText, ASize, MinRowPoints, false, rect.width() - Mm(0.5));
        FCanvas.SetFont(fitted.Points, false, Qt::black, kTemplateFont);
        FCanvas.PaintText(rect, fitted.Text, TAlignment::taLeftJustify, false);
    }

    double TextMm(const QString& AText, double ASize, bool ABold)
    {
        return FMeasures.Advance(AText, ASize, ABold) * 25.4 / FPreview.Dpi();
    }

    void PageFrame(const TTournamentAlphaTexts& ATexts, int APage, int APages)
    {
        // The page number is set on the canvas before its page is started.
        FCanvas.FPages = APage;
        FCanvas.NewPage();
        const int pen = std::max(1, Mm(0.3));
        FCanvas.PaintStraightLineH(Mm(TemplateLeftMm), Mm(TemplateHeaderTopMm), Mm(TemplateWidthMm), pen, Qt::black);
        FCanvas.PaintStraightLineH(Mm(TemplateLeftMm), Mm(TemplateHeaderTopMm + 7), Mm(TemplateWidthMm), pen,
                                   Qt::black);
        Text({0, TemplateWidthMm}, TemplateHeaderTopMm, 7, ATexts.Header.toUpper(), 14, true, Qt::black,
             TAlignment::taCenter);
        Text({0, TemplateWidthMm}, TemplateHeaderTopMm + 7.2, 3.8, ATexts.Description, 8, false, Qt::black,
             TAlignment::taCenter);
        Text({TemplateWidthMm - 50, 50}, TemplateCaptionsTopMm + 1, 3.5, ATexts.Printed, 8, false, Qt::black,
             TAlignment::taRightJustify);
        // The grey band is painted before the captions, which would otherwise be covered by it.
        FCanvas.PaintFramedRectangle(Box(TemplateLeftMm, TemplateCaptionsTopMm + 5, TemplateWidthMm, 4), 1,
                                     QColor(0xD8, 0xD8, 0xD8), QColor(0xD8, 0xD8, 0xD8));
        for (const auto& [caption, left] : FLayout.Captions)
            Text({left, TextMm(caption, 8, true) + 1.5}, TemplateCaptionsTopMm + 5, 4, caption, 8, true);
        Text({0, TemplateWidthMm}, TemplateFooterTopMm, 3.1, ATexts.Footer, 8, false, Qt::black, TAlignment::taCenter);
        Text({0.5, 120}, TemplateFooterTopMm + 3.1, 3.1, ATexts.Notice, 8, false);
        Text({TemplateWidthMm - 40, 40}, TemplateFooterTopMm + 3.1, 3.1, u"Page %1 of %2"_s.arg(APage).arg(APages), 8,
             false, Qt::black, TAlignment::taRightJustify);
    }

    // One entry; ALetter (when not empty) heads its letter group.
    void Row(const TAlphaListRow& ARow, double ATop, const QString& ALetter, TAlphaListKind AKind)
    {
        const double height = FLayout.RowMm;
        Text(FLayout.Letter, ATop, height, ALetter, 12, true);
        const int pen = std::max(1, Mm(0.3));
        for (int box = 0; box < int(FLayout.Boxes.size()); ++box) {
            const double left = TemplateLeftMm + FLayout.Boxes[std::size_t(box)];
            // Centres the 5 mm box in the row: 0.4 mm above and below in a singles row of 5.8 mm,
            // 0.5 mm in a pairs row of 6 mm.
            const double top = ATop + (height - 5) / 2;
            FCanvas.PaintRect(Box(left, top, 5, 5), pen, Qt::black);
            if (box == FLayout.PaidBox && !ARow.Paid.isEmpty())
                Text({FLayout.Boxes[std::size_t(box)], 5}, top, 5, ARow.Paid, 14, true, Qt::black,
                     TAlignment::taCenter);
        }
        Text(FLayout.Entry, ATop, height, ARow.Entry.trimmed(), 10, true, Qt::red);
        // The name: the last name (a pair: the first player) in bold.
        const QString first = AKind == TAlphaListKind::Singles ? ARow.Lastname : ARow.Firstname;
        // The separator belongs to the second part, so it is printed in normal weight and counts
        // in the width.
        const QString rest = AKind == TAlphaListKind::Singles ? u", "_s + ARow.Firstname : u" / "_s + ARow.Lastname;
        // Both parts shrink together to the column's width; the slack pixel
        // allows for the rounding of the two parts' edges.
        const int nameWidth = Mm(FLayout.Name.Width - 0.5) - 1;
        // Both parts are measured at one size, each in its own weight, so the name shrinks as a
        // whole. If it is still too wide at the smallest size, Text cuts what does not fit.
        const double size = ShrinkToWidth(10, MinRowPoints, nameWidth, [&](double ASize) {
            return FMeasures.Advance(first, ASize, true) + FMeasures.Advance(rest, ASize, false);
        });
        // Limited to the column, so the width left for the second part cannot fall below 0; at 0
        // Text leaves that part out.
        const double boldMm = std::min(TextMm(first, size, true), FLayout.Name.Width);
        // The added 0.6 mm outweighs the 0.5 mm that Text holds back, otherwise a bold part that
        // fits exactly would be cut with an ellipsis.
        Text({FLayout.Name.Left, boldMm + 0.6}, ATop, height, first, size, true);
        Text({FLayout.Name.Left + boldMm, FLayout.Name.Width - boldMm}, ATop, height, rest, size, false);
        ShrunkText(FLayout.Team, ATop, height, ARow.Team, 10);
        Text(FLayout.Board, ATop, height, ARow.Board, 10, false);
        Text(FLayout.Time, ATop, height, ARow.BTime, 10, false);
        // A group or session of 0 is left blank.
        if (ARow.Group > 0)
            Text(FLayout.Group, ATop, height, QString::number(ARow.Group), 10, false, Qt::black,
                 AKind == TAlphaListKind::Singles ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
        if (ARow.Session > 0)
            Text(FLayout.Session, ATop, height, QString::number(ARow.Session), 10, false, Qt::black,
                 TAlignment::taCenter);
    }

private:
    TNicePreview& FPreview;
    TQovPreCanvas FCanvas;
    const TTemplateLayout& FLayout;
    // The template's font measured once per text, size and weight for the
    // whole list.
    TPageTextMeasures FMeasures;
};

}  // namespace

void DrawTournamentAlphaList(TNicePreview& APreview, const TAlphaListTable& ATable, TAlphaListKind AKind,
                             const TTournamentAlphaTexts& ATexts)
{
    // An empty table leaves the preview as it was, without a page.
    if (ATable.empty())
        return;
    const TTemplateLayout& layout = AKind == TAlphaListKind::Singles ? kSinglesLayout : kPairsLayout;
    const TAlphaTemplatePlan plan = PlanAlphaTemplate(int(ATable.size()), layout.RowMm);
    std::vector<QString> letters;
    letters.reserve(ATable.size());
    // The letters of all rows are gathered first, because the plan decides from the whole list
    // which rows show theirs.
    for (const TAlphaListRow& row : ATable)
        letters.push_back(SortLetter(row.Letter));
    TTemplatePainter painter(APreview, layout);
    for (int index = 0; index < int(ATable.size()); ++index) {
        // The row's place on its page: with 40 rows a page, index 85 is slot 5 of the third page,
        // and in singles its top lies at 31 + 5 * 5.8 = 60 mm.
        const int slot = index % plan.RowsPerPage;
        // The first slot opens the page, so the frame is there before any row is painted, the very
        // first one included.
        if (slot == 0)
            painter.PageFrame(ATexts, plan.PageOfRow(index), plan.Pages);
        painter.Row(ATable[std::size_t(index)], TemplateRowsTopMm + slot * layout.RowMm,
                    plan.ShowsLetter(letters, index) ? letters[std::size_t(index)] : QString(), AKind);
    }
    // The loop starts pages but does not end them; the last one is closed here.
    APreview.EndPage();
}

TSheetTable TournamentAlphaListSheet(const TAlphaListTable& ATable, TAlphaListKind AKind, const QString& ATitle)
{
    const bool singles = AKind == TAlphaListKind::Singles;
    const TTemplateLayout& layout = singles ? kSinglesLayout : kPairsLayout;
    TSheetTable sheet;
    sheet.SheetName = ATitle;
    for (const auto& [caption, left] : layout.Captions)
        // The box to tick is the paper's own.
        if (caption != u"R"_s)
            sheet.Headers << caption;
    const auto number = [](int AValue) { return AValue > 0 ? QString::number(AValue) : QString(); };
    for (const TAlphaListRow& row : ATable) {
        QStringList cells;
        if (singles)
            cells << row.Paid;
        // The cells follow the captions in order: eight for singles with paid mark and session,
        // six for pairs. A caption added to a layout needs its cell here, or the columns shift.
        cells << row.Entry.trimmed()
              << (singles ? row.Lastname + u", "_s + row.Firstname : row.Firstname + u" / "_s + row.Lastname)
              << row.Team << row.Board << row.BTime << number(row.Group);
        if (singles)
            cells << number(row.Session);
        sheet.Rows.push_back(cells);
    }
    const TAlphaTemplatePlan plan = PlanAlphaTemplate(int(ATable.size()), layout.RowMm);
    // Starts at the second page's first row, so a list that fits on one page has no break.
    for (int row = plan.RowsPerPage; row < int(ATable.size()); row += plan.RowsPerPage)
        sheet.PageBreaks.push_back(row);
    // Comes last, as the widths are worked out from the finished headers and rows.
    sheet.ColumnPixels = TextColumnPixels(sheet);
    return sheet;
}

}  // namespace qov
