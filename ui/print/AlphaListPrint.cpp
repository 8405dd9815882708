/*
 * Prints alphabetical lists of players, pairs, triples and draw entrants onto preview pages. A
 * print function reads its rows, turns them into texts with a sort letter, has PlanAlphaList place
 * letters and rows on pages, and passes the plan to DrawAlphaItems, which turns the pages and
 * calls back for one row at a time. The four register lists share DrawRegisterAlpha; the draw list
 * has its own row layout. A plan item's index points back into the rows, so their order must not
 * change between planning and drawing. No preview or no rows means success with nothing drawn.
 */
#include "ui/print/AlphaListPrint.h"

#include "domain/print/AlphaListPlan.h"
#include "domain/print/MatchSheetPlan.h"
#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"
#include "storage/knockout/AlphaList.h"
#include "storage/records/PlayersAlphaList.h"
#include "storage/roundrobin/RoundRobinAlphaList.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageText.h"
#include "ui/print/PreCanvas.h"

#include <algorithm>
#include <functional>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QString kArial = u"Arial"_s;

// Sets the edges as given, so right() and bottom() return ARight and ABottom themselves; building
// the QRect from a width and height would make them one less.
QRect ListEdges(int ALeft, int ATop, int ARight, int ABottom)
{
    QRect rect;
    rect.setCoords(ALeft, ATop, ARight, ABottom);
    return rect;
}

// Draws the items of a list page by page; ARow draws one row.
void DrawAlphaItems(TQovPreCanvas& ACanvas, const std::vector<TAlphaItem>& AItems,
                    const std::function<void(const TAlphaItem&)>& ARow)
{
    ACanvas.FPages = 1;
    ACanvas.NewPage();
    ACanvas.PaintPageHeaderWatermark();
    int page = 1;
    for (const TAlphaItem& item : AItems) {
        // One page at most is turned per item, so the plan's page numbers have to start at 1, not
        // fall, and rise by no more than one between neighbours.
        if (item.Page > page) {
            ACanvas.PaintPageFooter(false);
            ++page;
            ++ACanvas.FPages;
            ACanvas.NewPage();
            ACanvas.PaintPageHeaderWatermark();
        }
        if (item.Kind == TAlphaItemKind::Letter) {
            ACanvas.SetFont(15, true, Qt::black, kArial);
            ACanvas.PaintText(item.Rect, item.Letter, TAlignment::taLeftJustify, false);
            continue;
        }
        // A letter heading leaves 15 point bold behind, so the row font is set again before each
        // row.
        ACanvas.SetFont(9, false, Qt::black, kArial);
        ARow(item);
    }
    // The last page gets its footer and is ended here, after the loop, and ACanvas is left without
    // a canvas. An empty list would still give a page with header and footer, which is why the
    // print functions return before this when they have no rows.
    ACanvas.PaintPageFooter(false);
    if (ACanvas.Preview())
        ACanvas.Preview()->EndPage();
    ACanvas.SetCanvas(nullptr);
}

// The 3 mm square at AX, 0.5 mm under the row's top.
QRect Square(const TQovPreCanvas& ACanvas, int AX, int ATop)
{
    // The preview is used unchecked; the print functions return early when there is none.
    const TNicePreview& preview = *ACanvas.Preview();
    const int top = ATop + preview.MMtoPix(0.5);
    return ListEdges(AX, top, AX + preview.MMtoPix(3), top + preview.MMtoPix(3));
}

void DefaultPrinterTitle(TQovPreCanvas& ACanvas)
{
    if (ACanvas.Printertitle.isEmpty())
        ACanvas.Printertitle = u"Tolvane"_s;
}

}  // namespace

namespace {

// AText in the row's rectangle, left-justified, made smaller to fit AWidth
// pixels (cut with an ellipsis only below MinRowPoints), so that a long name
// is read whole and never runs into the next column; measured with the
// list's measures of its font.
void PaintRowText(TQovPreCanvas& ACanvas, TPageTextMeasures& AMeasures, const QRect& ARect, const QString& AText,
                  int AWidth)
{
    const TFittedText fitted = AMeasures.Fit(AText, 9, MinRowPoints, false, AWidth);
    ACanvas.SetFont(fitted.Points, false, Qt::black, kArial);
    ACanvas.PaintText(ARect, fitted.Text, TAlignment::taLeftJustify, false);
    // Puts back the row font that DrawAlphaItems set, so that a shrunk name does not pass its size
    // on to whatever the row draws next.
    ACanvas.SetFont(9, false, Qt::black, kArial);
}

// One line of a register list: its initial letter, the paid mark, the name
// text and the team.
struct TRegisterLine {
    QString Letter;
    bool Paid = false;
    QString Name;
    QString Team;
};

// A register list (players, round robin, pairs, triples): a square (with
// "X" for those who have paid under APaid), the name text from 3.8 mm and
// the team from ATeamMm; each text ends before the next one (or before the
// next column, or the paper's right margin).
void DrawRegisterAlpha(TQovPreCanvas& ACanvas, const std::vector<TRegisterLine>& ALines,
                       const TAlphaListGeometry& AGeometry, bool APaid, double ATeamMm)
{
    TNicePreview* preview = ACanvas.Preview();
    DefaultPrinterTitle(ACanvas);
    preview->SetTitle(ACanvas.Printertitle);
    std::vector<QString> letters;
    // Letters go in the order of ALines, so AItem.Index of a planned row is an index into ALines.
    for (const TRegisterLine& line : ALines)
        letters.push_back(line.Letter);
    const auto mm = [preview](double AMillimetre) { return preview->MMtoPix(AMillimetre); };
    const std::vector<TAlphaItem> items = PlanAlphaList(letters, AGeometry);
    const int paperRight = ACanvas.Width() - mm(10);
    TPageTextMeasures measures(kArial, preview->Dpi());
    DrawAlphaItems(ACanvas, items, [&](const TAlphaItem& AItem) {
        const TRegisterLine& line = ALines[size_t(AItem.Index)];
        const QRect square = Square(ACanvas, AItem.Rect.left(), AItem.Rect.top());
        // A pen of 0.3 mm can round to 0 pixels at a low resolution; one pixel is the least.
        ACanvas.PaintRect(square, std::max(1, mm(0.3)), Qt::black);
        if (APaid && line.Paid)
            ACanvas.PaintText(square, u"X"_s, TAlignment::taCenter, false);
        const int x = AItem.Rect.left() + mm(3.8);
        const int team = AItem.Rect.left() + mm(ATeamMm);
        // A row in the first of two columns ends 2 mm before the second one; the others end 10 mm
        // before the page's right edge.
        const int right = AGeometry.SecondColumn && AItem.Column == 1 ? AGeometry.SecondLeft - mm(2) : paperRight;
        // One millimetre is kept free before the team: with ATeamMm 53.8 a name gets 53.8 - 3.8 -
        // 1 = 49 mm, with 133.8 it gets 129 mm.
        PaintRowText(ACanvas, measures, ListEdges(x, AItem.Rect.top(), team, AItem.Rect.bottom()), line.Name,
                     team - x - mm(1));
        PaintRowText(ACanvas, measures, ListEdges(team, AItem.Rect.top(), right, AItem.Rect.bottom()), line.Team,
                     right - team);
    });
}

// The players list's lines, each name followed by ASuffixes[i].
std::vector<TRegisterLine> PlayersLines(const std::vector<TPlayersAlphaRow>& ARows, const QStringList& ASuffixes)
{
    std::vector<TRegisterLine> lines;
    lines.reserve(ARows.size());
    for (const TPlayersAlphaRow& row : ARows) {
        // Entry 12 without Suf gives "0012-Smith, John"; with Suf "Jr" the line is "Smith (Jr),
        // John" and carries no entry number.
        const QString name = row.Suf.isEmpty()
                                 ? QString(Format(u"%.4d"_s, {row.Entry}) + u'-' + row.Lastname + u", "_s + row.Firstname)
                                 : QString(row.Lastname + u" ("_s + row.Suf + u"), "_s + row.Firstname);
        // lines.size() is still the index of this row while the argument is built.
        // QStringList::value gives an empty text past the end, so an empty ASuffixes adds nothing.
        lines.push_back({SortLetter(row.Lastname), row.Paid, name + ASuffixes.value(int(lines.size())), row.Team});
    }
    return lines;
}

void DrawPlayersAlpha(TQovPreCanvas& ACanvas, const std::vector<TPlayersAlphaRow>& ARows, const QStringList& ASuffixes,
                      bool AEntry, bool APaid)
{
    // Rows sorted by entry number do not run by last name, so AEntry switches the letters off
    // through !AEntry.
    DrawRegisterAlpha(ACanvas, PlayersLines(ARows, ASuffixes),
                      PlayersListGeometry(ACanvas.Width(), ACanvas.FAbsTopStart, ACanvas.FAbsBottomStop,
                                          ACanvas.Preview()->Dpi(), !AEntry),
                      APaid, 53.8);
}

// The pairs or triples of the player type in the list's order; nothing to
// draw when there are none.
Result<std::vector<TEntryAlphaRow>> EntryRows(int AMembers, int APlayertype, bool AEntry, DbConnection& AConnection)
{
    // AEntry is not passed to the read here; SortEntryAlphaRows orders the rows afterwards, unlike
    // the players lists, whose read takes AEntry itself.
    Result<std::vector<TEntryAlphaRow>> read = ReadEntryAlphaList(AMembers, APlayertype, AConnection);
    if (!read)
        return read;
    return SortEntryAlphaRows(std::move(read.value()), AEntry);
}

}  // namespace

Result<void> PrintPlayersAlphabeticallyToPDF(TQovPreCanvas& ACanvas, int APlayertype, bool AEntry, bool APaid,
                                             bool ANonPaidOnly, DbConnection& AConnection)
{
    if (!ACanvas.Preview())
        return {};
    const Result<std::vector<TPlayersAlphaRow>> read =
        ReadPlayersAlphaList(APlayertype, AEntry, ANonPaidOnly, AConnection);
    if (!read)
        return Failure{read.error()};
    if (read.value().empty())
        return {};
    DrawPlayersAlpha(ACanvas, read.value(), QStringList(), AEntry, APaid);
    return {};
}

Result<void> PrintRoundRobinAlphabetically(TQovPreCanvas& ACanvas, int ARRId, bool AEntry, bool APaid,
                                           bool ANonPaidOnly, bool ALetters, DbConnection& AConnection)
{
    if (!ACanvas.Preview())
        return {};
    const Result<std::vector<TRoundRobinAlphaRow>> read =
        ReadRoundRobinAlphaList(ARRId, AEntry, ANonPaidOnly, AConnection);
    if (!read)
        return Failure{read.error()};
    if (read.value().empty())
        return {};
    std::vector<TPlayersAlphaRow> rows;
    QStringList groups;
    // rows and groups grow together, so the group at an index belongs to the player at the same
    // index, as PlayersLines expects.
    for (const TRoundRobinAlphaRow& row : read.value()) {
        rows.push_back(row.Player);
        groups << (ALetters ? u" "_s + TQovUtil::Num2Char(row.Groupnum) : u" G"_s + QString::number(row.Groupnum));
    }
    DrawPlayersAlpha(ACanvas, rows, groups, AEntry, APaid);
    return {};
}

Result<void> PrintPairsAlphabetically(TQovPreCanvas& ACanvas, int APlayertype, bool AEntry, bool APaid,
                                      DbConnection& AConnection)
{
    if (!ACanvas.Preview())
        return {};
    const Result<std::vector<TEntryAlphaRow>> rows = EntryRows(2, APlayertype, AEntry, AConnection);
    if (!rows)
        return Failure{rows.error()};
    if (rows.value().empty())
        return {};
    std::vector<TRegisterLine> lines;
    // The pair is filed under the first member's last name. An empty first name leaves just the
    // dot, as in "0012-.Smith/A.Jones".
    for (const TEntryAlphaRow& row : rows.value())
        lines.push_back({SortLetter(row.Last[0]), row.Paid,
                         Format(u"%.4d"_s, {row.Entry}) + u'-' + row.First[0].left(1) + u'.' + row.Last[0] + u'/'
                             + row.First[1].left(1) + u'.' + row.Last[1],
                         row.Team});
    // The team starts at 58.8 mm, which leaves 58.8 - 3.8 - 1 = 54 mm for the names, 5 mm more
    // than the players list has.
    DrawRegisterAlpha(ACanvas, lines,
                      PlayersListGeometry(ACanvas.Width(), ACanvas.FAbsTopStart, ACanvas.FAbsBottomStop,
                                          ACanvas.Preview()->Dpi(), !AEntry),
                      APaid, 58.8);
    return {};
}

Result<void> PrintTriplesAlphabetically(TQovPreCanvas& ACanvas, int APlayertype, bool AEntry, bool APaid,
                                        DbConnection& AConnection)
{
    if (!ACanvas.Preview())
        return {};
    const Result<std::vector<TEntryAlphaRow>> rows = EntryRows(3, APlayertype, AEntry, AConnection);
    if (!rows)
        return Failure{rows.error()};
    if (rows.value().empty())
        return {};
    std::vector<TRegisterLine> lines;
    for (const TEntryAlphaRow& row : rows.value()) {
        QStringList members;
        // First is read at the indexes of Last, so it must hold at least as many members; the line
        // becomes for example "0012-Ann Lee/Bob Ray/Cy Fox".
        for (std::size_t member = 0; member < row.Last.size(); ++member)
            members << row.First[member] + u' ' + row.Last[member];
        lines.push_back(
            {SortLetter(row.Last[0]), row.Paid, Format(u"%.4d"_s, {row.Entry}) + u'-' + members.join(u'/'), row.Team});
    }
    DrawRegisterAlpha(ACanvas, lines,
                      TriplesListGeometry(ACanvas.Width(), ACanvas.FAbsTopStart, ACanvas.FAbsBottomStop,
                                          ACanvas.Preview()->Dpi(), !AEntry),
                      APaid, 133.8);
    return {};
}

Result<void> PrintDrawAlphabetically(TQovPreCanvas& ACanvas, const TDrawAlphaLists& ALists, int ATourId, int AGroups,
                                     int APlayers, int ASessions, int AMatchtype, int ANumdraw,
                                     DbConnection& AConnection)
{
    TNicePreview* preview = ACanvas.Preview();
    if (!preview || ALists.List.empty())
        return {};
    DefaultPrinterTitle(ACanvas);
    // Match type 0 is taken as singles; the other types print without the paid square, group,
    // board, time and session.
    const bool singles = AMatchtype == 0;
    std::vector<QString> letters;
    for (const TDrawAlphaEntry& entry : ALists.List)
        letters.push_back(SortLetter(entry.Lastname));
    const auto mm = [preview](double AMillimetre) { return preview->MMtoPix(AMillimetre); };
    const std::vector<TAlphaItem> items =
        PlanAlphaList(letters, DrawListGeometry(ACanvas.Width(), ACanvas.FAbsTopStart, ACanvas.FAbsBottomStop,
                                                preview->Dpi(), !singles));
    // The texts of each row first: the later boards of byes are read here.
    struct RowTexts {
        int Group = 0;
        QString Board;
        QString Time;
    };
    // One slot per list entry, at the same index. Reading the database before DrawAlphaItems means
    // that a failed read returns with no page begun.
    std::vector<RowTexts> texts(ALists.List.size());
    if (singles) {
        for (size_t index = 0; index < ALists.List.size(); ++index) {
            const TDrawFirstRoundRow* box = FirstRoundRowOf(ALists, ALists.List[index].Id);
            // Without a first-round row Group stays 0, and the printed row ends after the team.
            if (!box)
                continue;
            RowTexts& row = texts[index];
            row.Group = GroupOfMatch(box->Row.Matchnum, APlayers, AGroups, ANumdraw);
            const Result<std::optional<TQovBoardTime>> first = FirstMatchBoardTime(AConnection, ATourId, *box);
            if (!first)
                return Failure{first.error()};
            // An empty result without an error means that no board and time were found; both texts
            // then show ByeBoardTime.
            row.Board = first.value() ? u"Board %1"_s.arg(first.value()->Board()) : ByeBoardTime;
            row.Time = first.value() ? u"Time: %1"_s.arg(first.value()->Time()) : ByeBoardTime;
        }
    }
    TPageTextMeasures measures(kArial, preview->Dpi());
    DrawAlphaItems(ACanvas, items, [&](const TAlphaItem& AItem) {
        const TDrawAlphaEntry& entry = ALists.List[size_t(AItem.Index)];
        const RowTexts& row = texts[size_t(AItem.Index)];
        const int left = AItem.Rect.left();
        const int top = AItem.Rect.top();
        const int bottom = AItem.Rect.bottom();
        const int pen = std::max(1, mm(0.3));
        ACanvas.PaintRect(Square(ACanvas, left, top), pen, Qt::black);
        if (singles) {
            // The second square starts 3.5 mm after the first, which is 3 mm wide, and ends at 6.5
            // mm, clear of the texts at 7.3 mm.
            const QRect paid = Square(ACanvas, left + mm(3.5), top);
            ACanvas.PaintRect(paid, pen, Qt::black);
            if (entry.Paid) {
                ACanvas.SetFont(12, true, Qt::black, kArial);
                ACanvas.PaintText(paid, u"X"_s, TAlignment::taCenter, true);
                ACanvas.SetFont(9, false, Qt::black, kArial);
            }
        }
        int x = left + mm(7.3);
        // Paints one cell and moves x to the next. The text gets 1 mm less than the cell: the 45
        // mm name cell fits its text to 44 mm.
        const auto cell = [&](const QString& AText, double ANext) {
            PaintRowText(ACanvas, measures, ListEdges(x, top, x + mm(ANext), bottom), AText, mm(ANext - 1));
            x += mm(ANext);
        };
        cell(Format(u"%.4d"_s, {entry.Entry}) + u'-' + entry.Lastname + u',' + entry.Firstname, 45);
        cell(entry.Team, 35);
        // Group is 0 in draws other than singles and for entrants without a first-round row.
        if (row.Group < 1)
            return;
        cell(u"Group %1"_s.arg(row.Group), 25);
        if (ASessions < 1) {
            cell(row.Board, 25);
            cell(row.Time, 25);
            return;
        }
        // The time cell gives up 5 mm for the session: 7.3 + 45 + 35 + 25 + 25 + 20 + 23 ends at
        // 180.3 mm, against 162.3 mm without sessions.
        cell(row.Board, 25);
        cell(row.Time, 20);
        // A tournament with no groups is counted as one group; a result of 0 or less prints no
        // session.
        const int session = TQovUtil::SessionNumber(std::max(AGroups, 1), row.Group, ASessions);
        if (session > 0)
            cell(u"Session "_s + QString::number(session), 23);
    });
    return {};
}

}  // namespace qov
