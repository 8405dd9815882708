/*
 * Turns the data of a darts match into pages of frames, lines, dots and texts with fixed
 * positions, without drawing anything itself. One planner object walks down the page: it opens a
 * page, lays out set blocks or leg grids for both sides at the current height, moves on, and ends
 * with the statistics tables. For each block the side must be painted before its legs, because
 * painting the side stores the column edges that the leg cells use. Each text carries a tag for
 * its box, game, side, row and column, by which the finished plan is searched.
 */
#include "domain/print/BdoSheetPlan.h"

#include "domain/print/MatchSheetPlan.h"
#include "domain/print/PageGeometry.h"
#include "domain/stats/QovAveSplit.h"
#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

// Character heights of the sheet's font sizes 2 to 6 in tenths of a
// millimetre: the size in points on a 600 dots-per-inch printer, so size 3
// is 2.5 mm tall on every printer.
double SizeHeight(int ASize)
{
    return ASize * 25.0 / 3.0;
}

const QColor kRed(255, 0, 0);

constexpr int kLeft = Qt::AlignLeft;
constexpr int kRight = Qt::AlignRight;
constexpr int kCentre = Qt::AlignHCenter;
constexpr int kTop = Qt::AlignTop;
constexpr int kMiddle = Qt::AlignVCenter;
constexpr int kBottom = Qt::AlignBottom;

// The columns of one row of a block: 0 LEG, 1 to 15 the visits, 16 O/S,
// 17 DU, 18 GS, 19 SL, 20 TNS, as left and right edges.
struct RowColumns {
    std::array<int, 21> Left{};
    std::array<int, 21> Right{};
};

// These numbers index RowColumns and also the label list in PaintScoreGrids(), so a column can
// only be moved by changing both together.
constexpr int colOutShot = 16;
constexpr int colDartsUsed = 17;
constexpr int colGameShot = 18;
constexpr int colScoreLeft = 19;
constexpr int colTons = 20;

// The order and the number of twelve must match the cells built for each row in PaintStatsTable(),
// which pairs heading and cell by index.
const QStringList kTableHeadings = {QStringLiteral("PLAYER"), QStringLiteral("W/L"),  QStringLiteral("LWON"),
                                    QStringLiteral("LOST"),   QStringLiteral("AVE"),  QStringLiteral("TAVE"),
                                    QStringLiteral("PTS"),    QStringLiteral("DRTS"), QStringLiteral("TON"),
                                    QStringLiteral("TON+"),   QStringLiteral("180"),  QStringLiteral("TONS")};

QString TwoDecimals(double AValue)
{
    return QString::number(AValue, 'f', 2);
}

// Builds one plan and is then used up. Positions come from the page edges set in the constructor,
// and sizes pass through S() or H(), which apply the paper's scale factor; the few bare numbers,
// such as the footer reserve, stay the same on all papers. FCurrent is the top of the block being
// painted, and the painting methods read it rather than being given it.
class Planner {
public:
    Planner(const TBdoSheetData& AData, const TPrintPaper& APaper, TBdoMedium AMedium)
        : D(AData), FPdf(AMedium == TBdoMedium::Pdf)
    {
        // The factor has to be set before the edges below: S() multiplies by it, and would
        // otherwise still use the initial value of 1.
        FFactor =
            FPdf ? PdfPaperScaleFactor(APaper.Height, APaper.Width) : PaperScaleFactor(APaper.Height, APaper.Width);
        if (FPdf) {
            FLeft = S(50);
            FTop = S(50);
            FRight = APaper.Width - S(30);
            FBottom = APaper.Height - S(30);
            FPageTop = S(150);
        } else {
            // On the printer the margin of 70 counts from the paper's edge, so the offset is taken
            // off each edge. Landscape A4 of 2970 by 2100 with no offset gives 70 to 2900 across,
            // 2830 wide, and a bottom of 2030.
            FLeft = 70 - APaper.OffsetLeft;
            FTop = 70 - APaper.OffsetTop;
            FRight = APaper.Width - APaper.OffsetLeft - 70;
            FBottom = APaper.Height - APaper.OffsetTop - 70;
            FPageTop = 170 - APaper.OffsetTop;
        }
        // Blocks are kept above this height. The strip of 150 below it holds the page footer, the
        // outstanding players and the running score boxes, whose band starts 146 above FBottom.
        FMaxBottom = FBottom - 150;
        FPlan.Factor = FFactor;
    }

    TBdoSheetPlan Plan()
    {
        // Page() returns the last page of the plan, so one must exist before anything is painted.
        NewPage();
        switch (D.SheetType) {
        case TBDOSheetType::styCountySuperLeague:
            for (int s = 0; s < int(D.Games.size()); ++s)
                PaintSetBlock(s, s + 1 == int(D.Games.size()));
            break;
        case TBDOSheetType::stySingles:
            if (D.Singles == TBdoSinglesFormat::Legs)
                PaintLegsSheet();
            else if (D.Singles == TBdoSinglesFormat::Sets)
                for (int s = 0; s < int(D.Games.size()); ++s)
                    PaintSetBlock(s, s + 1 == int(D.Games.size()));
            break;
        case TBDOSheetType::styPairs:
        case TBDOSheetType::styTeam:
            break;
        }
        // A team sheet gets its tables on a page of their own. A singles match in sets gets them
        // below the last block, at FCurrent; one in legs has already placed them at the end of
        // PaintLegsSheet(), so it is left out here.
        if (D.SheetType != TBDOSheetType::stySingles)
            PaintTeamSummaryPage();
        else if (D.Singles == TBdoSinglesFormat::Sets)
            PaintSinglesSummary(FCurrent);
        // The plan is moved out rather than copied, which leaves this object without its pages;
        // Plan() can be called only once.
        return std::move(FPlan);
    }

private:
    bool TeamSheet() const { return D.SheetType != TBDOSheetType::stySingles; }
    bool Pairs() const { return TeamSheet() && D.Members == TBdoMembers::Pairs; }

    int S(double AValue) const { return Rounded(AValue * FFactor); }
    int H(int ASize) const { return Rounded(SizeHeight(ASize) * FFactor); }
    int Width() const { return FRight - FLeft; }
    int HalfWidth() const { return Width() / 2; }
    int CenterH() const { return (FLeft + FRight) / 2; }
    int FramePen() const { return FPdf ? 2 : 3; }
    // The least number of rows a score grid is divided into. A match with fewer legs shows the
    // remaining rows with a leg number and no scores. The methods that fill the grid must apply
    // the same minimum, or their cells would miss the rules.
    int MinRows() const { return FPdf ? 5 : 3; }
    int RowHeight() const { return S(36); }
    // Landscape A4 at factor 1 and without offset has (1880 - 170) / 36 = 47 rows. The minimum of
    // 1 keeps PaintLegsSheet() from dividing by zero on a very low page.
    int RowsPerPage() const { return std::max(1, (FMaxBottom - FPageTop) / RowHeight()); }

    // The reference points into the page vector and may dangle after the next NewPage(), so fetch
    // it anew for each item.
    TPrintPage& Page() { return FPlan.Pages.back(); }

    void Frame(const QRect& ARect, int APen)
    {
        TPrintItem item;
        item.Kind = TPrintItemKind::Frame;
        item.Rect = ARect;
        item.Pen = APen;
        Page().Items.push_back(item);
    }

    void Line(int AX1, int AY1, int AX2, int AY2, int APen)
    {
        TPrintItem item;
        item.Kind = TPrintItemKind::Line;
        // The end points are stored as the two corners of the rectangle. QRect counts both corners
        // in, so its width is AX2 - AX1 + 1; whoever draws the line should read the corners and
        // not the width.
        item.Rect = QRect(QPoint(AX1, AY1), QPoint(AX2, AY2));
        item.Pen = APen;
        Page().Items.push_back(item);
    }

    // A red dot of the diameter (rounded up to even) in the rectangle: 0
    // vertically centred AOffset in from the left, 1 from the right, 2
    // centred, 3 to 6 in the top-left, top-right, bottom-left and
    // bottom-right corner AOffset in from both edges.
    void Dot(const QRect& ARect, int AOffset, int ADiameter, int APosition)
    {
        // With an even diameter the dot has a whole radius: 15 becomes 16.
        const int d = ADiameter % 2 == 0 ? ADiameter : ADiameter + 1;
        const int midX = ARect.left() + (ARect.width() - d) / 2;
        const int midY = ARect.top() + (ARect.height() - d) / 2;
        const int leftX = ARect.left() + AOffset;
        // The right edge is taken as left plus width, because QRect::right() lies one unit before
        // it. In a box from 100 that is 60 wide, a dot of 16 with offset 3 starts at 100 + 60 - 3
        // - 16 = 141 and ends 3 short of the edge.
        const int rightX = ARect.left() + ARect.width() - AOffset - d;
        const int topY = ARect.top() + AOffset;
        const int bottomY = ARect.top() + ARect.height() - AOffset - d;
        QPoint at;
        switch (APosition) {
        case 0:
            at = {leftX, midY};
            break;
        case 1:
            at = {rightX, midY};
            break;
        case 3:
            at = {leftX, topY};
            break;
        case 4:
            at = {rightX, topY};
            break;
        case 5:
            at = {leftX, bottomY};
            break;
        case 6:
            at = {rightX, bottomY};
            break;
        default:
            at = {midX, midY};
            break;
        }
        TPrintItem item;
        item.Kind = TPrintItemKind::Dot;
        item.Rect = QRect(at, QSize(d, d));
        item.Colour = kRed;
        Page().Items.push_back(item);
    }

    // The search tag of a text. A field left at -1 does not apply to that text, as with the page
    // title, which has neither game nor side. On a sheet in legs, Game holds the page index
    // counted from 0 instead of a set.
    struct Where {
        TBdoBox Box;
        int Game = -1;
        int Side = -1;
        int Row = -1;
        int Column = -1;
    };

    void Text(const QRect& ARect, const QString& AText, int ASize, bool ABold, int AAlign, const Where& AWhere,
              bool AWrap = false, const QColor& AColour = Qt::black, bool AItalic = false)
    {
        // An empty text leaves no item behind, so looking up its box finds nothing;
        // TBdoSheetPlan::Text() answers that with an empty string.
        if (AText.isEmpty())
            return;
        TPrintItem item;
        item.Kind = TPrintItemKind::Text;
        item.Rect = ARect;
        item.Text = AText;
        item.Height = H(ASize);
        item.Bold = ABold;
        item.Italic = AItalic;
        item.Align = AAlign;
        item.Wrap = AWrap;
        item.Colour = AColour;
        item.Box = int(AWhere.Box);
        item.Game = AWhere.Game;
        item.Side = AWhere.Side;
        item.Row = AWhere.Row;
        item.Column = AWhere.Column;
        Page().Items.push_back(item);
    }

    // A visit score: red from 100, bold from 170; plain scores black.
    void ScoreCell(const QRect& ARect, int AValue, int AAlign, bool APlain, const Where& AWhere)
    {
        // APlain is for numbers that are not scores, such as leg numbers, darts used and points
        // left: 120 points left stay black, while a visit of 120 turns red.
        const bool red = !APlain && AValue > 99;
        const bool bold = !APlain && AValue >= 170;
        Text(ARect, QString::number(AValue), 3, bold, AAlign | kMiddle, AWhere, false, red ? kRed : Qt::black);
    }

    // The label in the band above a column.
    void ColumnLabel(const QRect& ARect, const QString& AText, int AGame, int ASide, int AColumn)
    {
        // The label lies above the rectangle it is given, outside the block. The gap of S(30) that
        // PaintSetBlock() leaves after each block is what makes room for the labels of the next
        // one.
        const int band = S(FPdf ? 30 : 26);
        Text(QRect(ARect.left(), ARect.top() - band, ARect.width(), band), AText, 3, false, kCentre | kMiddle,
             {TBdoBox::ColumnLabel, AGame, ASide, -1, AColumn});
    }

    // Page frame.

    void NewPage()
    {
        FPlan.Pages.emplace_back();
        // The number is raised before the header and footer are painted, since both print it; the
        // first page is therefore page 1.
        ++FPageNum;
        FCurrent = FPageTop;
        PaintHeader();
        PaintFooter();
    }

    void PaintHeader()
    {
        const QRect band(FLeft, FTop, Width(), S(65));
        Text(band, D.Title, 6, true, kCentre | kTop, {TBdoBox::Title}, true);
        const int pen = FPdf ? 2 : 3;
        Line(band.left(), band.top(), band.left() + band.width(), band.top(), pen);
        Line(band.left(), band.top() + band.height(), band.left() + band.width(), band.top() + band.height(), pen);
        Text(band.adjusted(0, 0, -20, 0), Format(QStringLiteral("%s - page %d"), {D.PrintedAt, FPageNum}), 3, false,
             kRight | kMiddle, {TBdoBox::HeaderStamp}, false, Qt::black, true);
    }

    void PaintFooter()
    {
        const int height = S(36);
        const QRect band(FLeft, FBottom - height, Width(), height);
        Text(band, D.Footer, 3, true, kCentre | kTop, {TBdoBox::Footer}, true);
        Text(band, D.Copyright, 3, false, kLeft | kTop, {TBdoBox::Copyright}, true);
        // The printed sheet shows the match date at the foot, while the PDF repeats the time stamp
        // of its header there.
        const QString stamp = FPdf ? Format(QStringLiteral("%s - page %d"), {D.PrintedAt, FPageNum})
                                   : Format(QStringLiteral("Matchdate: %s - page %d"), {D.MatchDate, FPageNum});
        Text(FPdf ? band : band.adjusted(0, 0, -20, 0), stamp, 3, false, kRight | kTop, {TBdoBox::FooterStamp}, true,
             Qt::black, true);
    }

    // The half of the page of a side, from the current position, AHeight
    // high.
    QRect SideRect(int ASide, int AHeight) const
    {
        // The top is read from FCurrent at the time of the call, so a block must be painted
        // completely before FCurrent is moved past it. On landscape A4 with no offset the halves
        // start at 70 and 1485 and are 1415 wide each, so they meet in the middle.
        return QRect(ASide == 0 ? FLeft : CenterH(), FCurrent, HalfWidth(), AHeight);
    }

    // The score grid of a block side from AGridLeft to the side's right
    // edge: the column edges of a leg row, with the labels and rules.
    RowColumns PaintScoreGrids(int AGame, int ASide, int ARows, int AFirstLeg, const QRect& ASide_, int AGridLeft)
    {
        // The grid fills the block's full height whatever the number of rows. Best of 3 on the
        // printer has a block of 5 * 36 = 180 at factor 1 and 3 rows of 60; a set of 15 rows has a
        // block of 13 * 36 = 468 and rows of 31.
        const int rows = std::max(ARows, MinRows());
        const int top = ASide_.top();
        const int height = ASide_.height();
        const int rowHeight = height / rows;
        const int right = ASide_.left() + ASide_.width();
        RowColumns columns;
        if (FPdf) {
            const int width = right - AGridLeft;
            // The leg number and the 15 visits take 16 of 21 equal parts, and the five totals
            // share the rest. Dividing by 5.3 instead of 5 makes four of them a little narrower
            // and leaves more for the tons, which hold a text. For a width of 630, visits are 30
            // wide, four totals are 28 each and the last gets 150 - 112 = 38.
            const int visit = width / 21;
            for (int c = 0; c < 16; ++c) {
                columns.Left[c] = AGridLeft + c * visit;
                columns.Right[c] = columns.Left[c] + visit;
            }
            const int totals = int(std::trunc((width - 16 * visit) / 5.3));
            for (int c = 16; c < 21; ++c) {
                columns.Left[c] = columns.Right[c - 1];
                columns.Right[c] = c == 20 ? right : columns.Left[c] + totals;
            }
        } else {
            // The printer has two grids: visits and O/S on the left, and a frame of S(220) for the
            // other totals. On landscape A4 at factor 1 the side is 1415 wide and the grid starts
            // at 340, so a visit is (1195 - 340) / 17 = 50 wide.
            const int gridRight = right - S(220);
            const int visit = (gridRight - AGridLeft) / 17;
            for (int c = 0; c < 16; ++c) {
                columns.Left[c] = AGridLeft + c * visit;
                columns.Right[c] = columns.Left[c] + visit;
            }
            // O/S is set from the right edge of the grid, not from the end of visit 15, so the
            // remainder of the division falls between the two. In the A4 example visit 15 ends at
            // 1140 and O/S runs from 1145 to 1195.
            columns.Left[colOutShot] = gridRight - visit;
            columns.Right[colOutShot] = gridRight;
            // The second grid's own columns for its labels and rules.
            const int quarter = (right - gridRight) / 4;
            for (int c = colDartsUsed; c < 21; ++c) {
                columns.Left[c] = gridRight + (c - colDartsUsed) * quarter;
                columns.Right[c] = columns.Left[c] + quarter;
            }
        }
        const int gridPen = FPdf ? 1 : 2;
        // Leg numbers and the rules between rows.
        for (int i = 0; i < rows; ++i) {
            const QRect cell(columns.Left[0], top + i * rowHeight, columns.Right[0] - columns.Left[0], rowHeight);
            ScoreCell(cell, AFirstLeg + i, kCentre, true, {TBdoBox::LegNumber, AGame, ASide, i, 0});
            // No rule follows the last row, because the frame of the side closes the grid there.
            if (i + 1 < rows) {
                const int y = top + (i + 1) * rowHeight;
                if (FPdf)
                    Line(AGridLeft, y, right, y, gridPen);
                else {
                    Line(AGridLeft, y, right - S(220), y, gridPen);
                    Line(right - S(220), y, right, y, gridPen);
                }
            }
        }
        QStringList labels{QStringLiteral("LEG")};
        // Each visit is headed by the darts thrown when it ends, three per visit: 3, 6 and so on
        // up to 45.
        for (int j = 1; j < 16; ++j)
            labels << QString::number(3 * j);
        labels << QStringLiteral("O/S") << QStringLiteral("DU") << QStringLiteral("GS") << QStringLiteral("SL")
               << QStringLiteral("TNS");
        for (int c = 0; c < 21; ++c) {
            ColumnLabel(QRect(columns.Left[c], top, columns.Right[c] - columns.Left[c], height), labels[c], AGame,
                        ASide, c);
            if (c == 20)
                continue;
            // The printer's two grids meet at the totals frame.
            if (!FPdf && c == colOutShot)
                continue;
            const int x = columns.Right[c];
            // The thicker line after visit 15 on the PDF sets the visits apart from the totals,
            // which have no frame of their own there.
            Line(x, top, x, top + height, FPdf && c == 15 ? 2 : gridPen);
        }
        if (!FPdf) {
            // The leg row's totals cells are as wide as a visit column and 5
            // more; on A4 that is the second grid's own width.
            const int visit = columns.Right[1] - columns.Left[1];
            // This has to stay behind the labels and rules, which need the edges of the second
            // grid; the edges changed here serve only the leg cells. In the A4 example each cell
            // is 50 + 5 = 55 wide, a quarter of 220, so the cells match the rules; on other papers
            // the two can differ.
            for (int c = colDartsUsed; c < 21; ++c) {
                columns.Left[c] = columns.Right[c - 1];
                columns.Right[c] = columns.Left[c] + visit + S(5);
            }
        }
        return columns;
    }

    // The average in the AVE box: the whole part above the red point, the
    // decimals below it.
    void PaintAverage(const QRect& ABox, double AAverage, int AGame, int ASide)
    {
        // From 100 on, the whole part has three digits and needs the smaller size to fit the
        // narrow box. The decimals take the same size so that both halves look alike.
        const TQovAveSplit split{float(AAverage)};
        const int size = split.Intvalue() < 100 ? 5 : 3;
        const int h = ABox.height();
        QRect upper;
        QRect lower;
        if (FPdf) {
            upper = QRect(ABox.left(), ABox.top(), ABox.width(), h / 2 - 8);
            lower = QRect(ABox.left(), ABox.top() + h / 2 + 8, ABox.width(), h - h / 2 - 8);
        } else {
            // The halves leave a gap in the middle for the dot that the caller paints. With h =
            // 180, b is 90 + 11 = 101: the upper part covers 0 to 79 and the lower part starts at
            // 101. The texts are aligned towards the gap, so the digits stay close to the point.
            const int b = h / 2 + h / 16;
            upper = QRect(ABox.left(), ABox.top(), ABox.width(), h - b);
            lower = QRect(ABox.left(), ABox.top() + b, ABox.width(), h - b);
        }
        Text(upper, split.StrInval(), size, true, kCentre | (FPdf ? kMiddle : kBottom),
             {TBdoBox::AveWhole, AGame, ASide, 0});
        Text(lower, split.StrFracVal(), size, true, kCentre | (FPdf ? kMiddle : kTop),
             {TBdoBox::AveDecimals, AGame, ASide, 0});
    }

    // The two averages of a pair in the AVE box, each with its own point.
    void PaintPairAverages(const QRect& ABox, const std::vector<double>& AAverages, int AGame, int ASide)
    {
        const int h = ABox.height();
        const int b = h / 2 + h / 16;
        const QRect parts[2] = {QRect(ABox.left(), ABox.top(), ABox.width(), h - b),
                                QRect(ABox.left(), ABox.top() + b, ABox.width(), h - b)};
        const double first = AAverages.empty() ? 0 : AAverages[0] * D.Avefactor;
        // The first partner's average sets the size for both, so the two numbers are printed
        // alike. A missing average counts as 0.
        const int size = TQovAveSplit(float(first)).Intvalue() < 100 ? 4 : 3;
        for (int p = 0; p < 2; ++p) {
            const double average = p < int(AAverages.size()) ? AAverages[size_t(p)] * D.Avefactor : 0;
            const TQovAveSplit split{float(average)};
            Text(parts[p], split.StrInval(), size, true, kCentre | kTop, {TBdoBox::AveWhole, AGame, ASide, p});
            Text(parts[p], split.StrFracVal(), size, true, kCentre | kBottom, {TBdoBox::AveDecimals, AGame, ASide, p});
            Dot(parts[p], 0, S(8), 2);
        }
    }

    // Set blocks.

    void PaintSetBlock(int AGame, bool ALast)
    {
        const TBdoGame& game = D.Games[size_t(AGame)];
        int rows = D.Bestoflegs;
        // Only the last set of a singles match may run past the normal number of legs. With best
        // of 5 and ExtraRows of 8 the grid gets 8 rows and the block becomes 8 * 36 = 288 high at
        // factor 1.
        if (!TeamSheet() && ALast)
            rows = std::max(rows, game.ExtraRows);
        const int h = BdoBlockRows(rows, D.Bestoflegs) * RowHeight();
        // The check comes before painting because a block is not split over two pages. On a team
        // sheet the page being left first gets the running score after AGame sets, the number
        // completed so far.
        if (FCurrent + h >= FMaxBottom) {
            if (TeamSheet())
                PaintRunningScore(AGame);
            NewPage();
        }
        // Both sides come before the legs: PaintSetSide() fills FColumns, and PaintSetLegs()
        // places its cells by those edges. Called the other way round, it would use the columns of
        // the previous block, or zeros in the first one.
        for (int side = 0; side < 2; ++side)
            PaintSetSide(AGame, side, rows, h);
        PaintSetLegs(AGame, rows, h);
        FCurrent += h + S(30);
        // If no room is left at all, the page is changed here, now with this set counted in the
        // running score. The next block then starts at the top of a page and does not write the
        // score a second time.
        if (!ALast && FCurrent >= FMaxBottom) {
            if (TeamSheet())
                PaintRunningScore(AGame + 1);
            NewPage();
        }
        if (ALast && TeamSheet()) {
            PaintRunningScore(AGame + 1);
            PaintOutstandingPlayers();
        }
    }

    void PaintSetSide(int AGame, int ASide, int ARows, int AHeight)
    {
        const TBdoEntrant& entrant = D.Games[size_t(AGame)].Side[size_t(ASide)];
        const QRect r = SideRect(ASide, AHeight);
        const int L = r.left();
        const int pen = FramePen();
        Frame(r, pen);
        const QRect setBox(L, r.top(), S(60), AHeight);
        Frame(setBox, pen);
        Text(setBox, QString::number(AGame + 1), 5, true, kCentre | kMiddle, {TBdoBox::SetNumber, AGame, ASide});
        ColumnLabel(setBox, QStringLiteral("SET"), AGame, ASide, -1);
        // The width is the difference of two scaled positions, not a scaled width, so neighbouring
        // boxes share an edge after rounding. At factor 0.706, S(60) is 42 and S(120) is 85, which
        // makes this box 43 wide; S(60) would leave a gap of one unit before the player box.
        const QRect aveBox(L + S(60), r.top(), S(120) - S(60), AHeight);
        ColumnLabel(aveBox, QStringLiteral("AVE"), AGame, ASide, -1);
        Frame(aveBox, pen);
        const QRect playerBox(L + S(120), r.top(), S(340) - S(120), AHeight);
        Frame(playerBox, pen);
        ColumnLabel(playerBox, QStringLiteral("PLAYER"), AGame, ASide, -1);
        if (!FPdf)
            Frame(QRect(r.left() + r.width() - S(220), r.top(), S(220), AHeight), pen);
        FColumns[size_t(ASide)] = PaintScoreGrids(AGame, ASide, ARows, 1, r, L + S(220) + S(120));
        if (Pairs()) {
            PaintPairAverages(aveBox, entrant.Averages, AGame, ASide);
        } else {
            Dot(aveBox, 0, FPdf ? S(20) : S(24), 2);
            const double average = entrant.Averages.empty() ? 0 : entrant.Averages.front() * D.Avefactor;
            PaintAverage(aveBox, average, AGame, ASide);
        }
        const QRect names(L + S(124), r.top(), S(344) - S(124), AHeight);
        if (Pairs()) {
            // The names are split in the same proportion as PaintPairAverages() splits the
            // averages, so each partner stands beside his own. If only one name is given, the
            // lower part stays blank.
            const int b = AHeight / 2 + AHeight / 16;
            const QRect parts[2] = {QRect(names.left(), names.top(), names.width(), AHeight - b),
                                    QRect(names.left(), names.top() + b, names.width(), AHeight - b)};
            for (int p = 0; p < 2 && p < entrant.Names.size(); ++p)
                Text(parts[p], BdoNameLines(entrant.Names[p]), 3, false, kLeft | kTop,
                     {TBdoBox::PlayerName, AGame, ASide, p}, true);
        } else {
            QString text = entrant.Names.isEmpty() ? QString() : BdoNameLines(entrant.Names.front());
            // The team's short name is added only below an existing name, so an empty place does
            // not show a team alone.
            if (FPdf && !text.isEmpty())
                text += u'\n' + entrant.TeamShort.toUpper();
            Text(names, text, 3, false, kLeft | kMiddle, {TBdoBox::PlayerName, AGame, ASide, 0}, true);
        }
    }

    void PaintLegCells(const TBdoLegSide& ALeg, const RowColumns& AColumns, int ATop, int AHeight, int AGame, int ASide,
                       int ARow, int AVisitAlign)
    {
        const auto cell = [&](int AColumn) {
            return QRect(AColumns.Left[size_t(AColumn)], ATop,
                         AColumns.Right[size_t(AColumn)] - AColumns.Left[size_t(AColumn)], AHeight);
        };
        // The grid has 15 visit columns; scores beyond the fifteenth are not drawn, since column
        // 16 already belongs to O/S.
        const int visits = std::min<int>(int(ALeg.Scores.size()), 15);
        for (int v = 0; v < visits; ++v)
            ScoreCell(cell(v + 1), ALeg.Scores[size_t(v)], AVisitAlign, false,
                      {TBdoBox::Score, AGame, ASide, ARow, v + 1});
        // The winner of a leg fills O/S and GS, the loser only SL; the columns of the other case
        // stay blank. The checkout is coloured like a visit, so one of 120 is red and one of 170
        // is bold as well, whereas the dart counts and the points left stay plain.
        if (ALeg.Won)
            ScoreCell(cell(colOutShot), ALeg.DartsForCheckout, kCentre, true,
                      {TBdoBox::OutShot, AGame, ASide, ARow, colOutShot});
        ScoreCell(cell(colDartsUsed), ALeg.DartsUsed, kCentre, true,
                  {TBdoBox::DartsUsed, AGame, ASide, ARow, colDartsUsed});
        if (ALeg.Won)
            ScoreCell(cell(colGameShot), ALeg.Checkout, kCentre, false,
                      {TBdoBox::GameShot, AGame, ASide, ARow, colGameShot});
        else
            ScoreCell(cell(colScoreLeft), ALeg.PointsLeft, kCentre, true,
                      {TBdoBox::ScoreLeft, AGame, ASide, ARow, colScoreLeft});
        Text(cell(colTons), ALeg.TotalsText, 3, false, kCentre | kMiddle, {TBdoBox::Tons, AGame, ASide, ARow, colTons});
    }

    void PaintSetLegs(int AGame, int ARows, int AHeight)
    {
        const TBdoGame& game = D.Games[size_t(AGame)];
        // Without legs there is no starter to mark, so the dot is left out too.
        if (game.Legs.empty())
            return;
        // The side that throws first in this set: in odd sets the side that
        // started the match, in even sets the other.
        const bool leftFirst = (AGame % 2 == 0) == game.LeftStarted;
        const int starter = leftFirst ? 0 : 1;
        const QRect r = SideRect(starter, AHeight);
        if (FPdf)
            Dot(QRect(r.left() + S(60), r.top(), S(340) - S(60), AHeight), 2, S(12), 4);
        else
            Dot(QRect(r.left() + S(120), r.top(), S(220), AHeight), 3, S(16), 4);
        // The dot for the starter is kept in this case, but the leg rows and the ton sums are
        // skipped.
        if (!game.SetPlay)
            return;
        // The grid's rows hold the legs; legs beyond them are not drawn over
        // the next block.
        const int gridRows = std::max(ARows, MinRows());
        const int rowHeight = AHeight / gridRows;
        const int legs = std::min(int(game.Legs.size()), gridRows);
        std::array<int, 2> tonSums{0, 0};
        // FCurrent is still the top of this block here; PaintSetBlock() moves it on only after
        // this method returns.
        int y = FCurrent;
        for (int leg = 0; leg < legs; ++leg) {
            for (int side = 0; side < 2; ++side) {
                const TBdoLegSide& legSide = game.Legs[size_t(leg)].Side[size_t(side)];
                tonSums[size_t(side)] += legSide.TonsSum;
                PaintLegCells(legSide, FColumns[size_t(side)], y, rowHeight, AGame, side, leg, FPdf ? kRight : kCentre);
            }
            y += rowHeight;
        }
        for (int side = 0; side < 2; ++side)
            PaintTonSum(AGame, side, tonSums[size_t(side)], AHeight);
    }

    void PaintTonSum(int AGame, int ASide, int ATotal, int AHeight)
    {
        const QRect r = SideRect(ASide, AHeight);
        // The sum is kept in hundredths as a whole number: 540 is printed as 5.40.
        const QString text = TwoDecimals(ATotal / 100.0);
        if (Pairs())
            Text(QRect(r.left(), r.top(), S(60) - 2, AHeight), text, 2, true, kRight | kTop,
                 {TBdoBox::TonSum, AGame, ASide});
        else {
            const int from = r.left() + S(340) - S(FPdf ? 210 : 218);
            Text(QRect(from, r.top(), r.left() + S(340) - from, AHeight), text, 2, true, kLeft | kTop,
                 {TBdoBox::TonSum, AGame, ASide});
        }
    }

    // The band of a side ABottomDistance above the frame's bottom.
    QRect BottomBarRect(int ASide, int AHeight, int ABottomDistance) const
    {
        return QRect(ASide == 0 ? FLeft : CenterH(), FBottom - ABottomDistance - AHeight, HalfWidth(), AHeight);
    }

    void PaintRunningScore(int AGames)
    {
        for (int side = 0; side < 2; ++side) {
            const std::vector<TBdoMember>& members = D.Teams[size_t(side)].Members;
            const QRect band = BottomBarRect(side, 26, 120);
            const QString label = QStringLiteral("RUNNING SCORE");
            Text(band, label, 3, true, kLeft | kMiddle, {TBdoBox::RunningLabel, -1, side});
            // The label's width in bold at size 3: about 0.8 of its height
            // a letter, and a twentieth more for the gap.
            const int labelWidth = Rounded(label.size() * H(3) * 0.8 * 1.05);
            int won = 0;
            // The loop makes one box more than there are sets: the last one, headed W, shows the
            // sets won. The member at index i stands for set i + 1, and a set without a member
            // gets no mark and does not count.
            for (int i = 0; i <= AGames; ++i) {
                const QRect box(band.left() + labelWidth + i * S(32), band.top(), S(32), band.height());
                Frame(box, FramePen());
                Text(box.translated(0, -S(24)), i < AGames ? QString::number(i + 1) : QStringLiteral("W"), 2, false,
                     kCentre | kMiddle, {TBdoBox::RunningNumber, i, side});
                if (i < AGames) {
                    const bool win = i < int(members.size()) && members[size_t(i)].Win;
                    won += win ? 1 : 0;
                    if (win)
                        Text(box, QStringLiteral("X"), 3, true, kCentre | kMiddle, {TBdoBox::RunningMark, i, side});
                } else
                    Text(box, QString::number(won), 3, true, kCentre | kMiddle, {TBdoBox::RunningWon, -1, side});
            }
        }
    }

    void PaintOutstandingPlayers()
    {
        for (int side = 0; side < 2; ++side) {
            const QRect band = BottomBarRect(side, 28, 70);
            Frame(band, FramePen());
            Text(band, QStringLiteral("OP:"), 3, true, kLeft | kMiddle, {TBdoBox::OpLabel, -1, side});
            Text(band.adjusted(60, 0, 0, 0), OutstandingText(D.Teams[size_t(side)]), 3, true, kLeft | kMiddle,
                 {TBdoBox::OpText, -1, side});
        }
    }

    // Every winner with the highest average among the winners, in team
    // order.
    QString OutstandingText(const TBdoTeam& ATeam) const
    {
        double best = 0;
        QStringList names;
        for (const TBdoMember& member : ATeam.Members) {
            // A better average clears the list and an equal one joins it: winners with 24, 27 and
            // 27 leave the last two. Losers are skipped before they can raise the mark. The plain
            // averages are compared, and Avefactor is applied only to the printed number. Without
            // a winner the result is empty and no text is placed.
            if (!member.Win || member.Ave < best)
                continue;
            if (member.Ave > best)
                names.clear();
            names << Format(QStringLiteral("%s %2.2f"), {member.Name, member.Ave * D.Avefactor});
            best = member.Ave;
        }
        return names.join(QStringLiteral(", "));
    }

    // The summary tables.

    // A statistics table from ATop in a side's half: the heading row, then
    // ARows from AFrom; the last row of ARows may be the totals.
    void PaintStatsTable(int ASide, int ATop, const std::vector<const TPrintStatsRow*>& ARows,
                         const std::vector<QString>& AResults, int AFirstColumn, int AFirstRow, bool ATotalsLast)
    {
        const int rowHeight = RowHeight();
        // The heading counts as one more row. AResults is read with the same index as ARows, so it
        // must have at least as many entries.
        const int count = int(ARows.size()) + 1;
        const QRect table(ASide == 0 ? FLeft : CenterH(), ATop, HalfWidth(), count * rowHeight);
        const int first = S(AFirstColumn);
        // The other eleven columns share the width left by the name column. With 1415 and a first
        // column of 380 they are 1035 / 11 = 94 wide, and the remainder of 1 stays at the right
        // inside the frame.
        const int other = (table.width() - first) / 11;
        const auto left = [&](int AColumn) {
            return AColumn == 0 ? table.left() : table.left() + first + (AColumn - 1) * other;
        };
        const auto right = [&](int AColumn) { return AColumn == 0 ? table.left() + first : left(AColumn) + other; };
        const int framePen = FramePen();
        const int rulePen = FPdf ? 1 : 2;
        Frame(table, framePen);
        Line(table.left(), ATop + rowHeight, table.left() + table.width(), ATop + rowHeight, FPdf ? 1 : 3);
        for (int c = 0; c < 12; ++c) {
            const QRect cell(left(c), ATop, right(c) - left(c), rowHeight);
            if (c == 0)
                Text(cell.adjusted(3, 0, 0, 0), kTableHeadings[c], 3, true, kLeft | kMiddle,
                     {TBdoBox::TableHeading, -1, ASide, -1, c});
            else
                Text(cell, kTableHeadings[c], 3, true, kCentre | kBottom, {TBdoBox::TableHeading, -1, ASide, -1, c});
            if (c < 11)
                Line(right(c), ATop, right(c), ATop + table.height(), 1);
        }
        for (int r = 0; r < int(ARows.size()); ++r) {
            const TPrintStatsRow& row = *ARows[size_t(r)];
            const int top = ATop + (r + 1) * rowHeight;
            // A team has no ton average of its own: its totals row shows none,
            // as the running-score sheet does.
            const bool totals = ATotalsLast && r + 1 == int(ARows.size());
            const QStringList cells = {row.Name,
                                       AResults[size_t(r)],
                                       QString::number(row.Won),
                                       QString::number(row.Legsplayed - row.Won),
                                       TwoDecimals(D.Avefactor * row.Ave),
                                       totals ? QStringLiteral("-") : TwoDecimals(row.TonAve),
                                       QString::number(row.Points),
                                       QString::number(row.Darts),
                                       QString::number(row.Tons),
                                       QString::number(row.TonPlus),
                                       QString::number(row.Max),
                                       row.Totalstext};
            for (int c = 0; c < 12; ++c) {
                const QRect cell(left(c), top, right(c) - left(c), rowHeight);
                // AFirstRow makes the row tag count through the whole list, so a table continued
                // on another page does not start again at row 0.
                Text(c == 0 ? cell.adjusted(3, 0, 0, 0) : cell, cells[c], 3, false,
                     (c == 0 ? kLeft : kCentre) | kMiddle, {TBdoBox::TableCell, -1, ASide, AFirstRow + r, c});
            }
            // The rule is drawn below row r, so r + 2 equal to the size means that the next row is
            // the totals; on the printer that line is thicker.
            if (r + 1 < int(ARows.size()))
                Line(table.left(), top + rowHeight, table.left() + table.width(), top + rowHeight,
                     ATotalsLast && r + 2 == int(ARows.size()) ? (FPdf ? 1 : 3) : rulePen);
        }
    }

    void PaintTeamSummaryPage()
    {
        NewPage();
        const int rowHeight = RowHeight();
        std::array<std::vector<const TPrintStatsRow*>, 2> rows;
        std::array<std::vector<QString>, 2> results;
        // The tables take pointers to rows. The totals are copied here because their name is
        // replaced, and the copies must live until the last table is painted; a fixed array does
        // not move them as a growing vector could.
        std::array<TPrintStatsRow, 2> totals;
        for (int side = 0; side < 2; ++side) {
            const TBdoTeam& team = D.Teams[size_t(side)];
            for (const TPrintStatsRow& row : team.Rows) {
                rows[size_t(side)].push_back(&row);
                results[size_t(side)].push_back(row.Win ? QStringLiteral("W") : QStringLiteral("L"));
            }
            totals[size_t(side)] = team.Totals;
            totals[size_t(side)].Name = QStringLiteral("TOTALS");
            rows[size_t(side)].push_back(&totals[size_t(side)]);
            const int own = side == 0 ? D.Setsleft : D.Setsright;
            const int other = side == 0 ? D.Setsright : D.Setsleft;
            results[size_t(side)].push_back(TQovUtil::WinDrawLose(own, other));
        }
        // A table longer than the page (a team of 13 pairs lists 26 players)
        // goes on over the next pages, each part under its heading row.
        std::array<size_t, 2> from{0, 0};
        // The first page leaves room above the tables for the team names, which stand in a band of
        // S(50) directly over them.
        int top = FPageTop + 170;
        for (bool first = true; from[0] < rows[0].size() || from[1] < rows[1].size(); first = false) {
            if (!first) {
                NewPage();
                top = FPageTop;
            }
            // One row is taken off for the heading. On landscape A4 at factor 1 the first page has
            // (1880 - 340) / 36 - 1 = 41 rows and the next pages 46. The minimum of 1 makes each
            // round place at least one row, so the loop ends.
            const size_t room = size_t(std::max(1, (FMaxBottom - top) / rowHeight - 1));
            for (int side = 0; side < 2; ++side) {
                const std::vector<const TPrintStatsRow*>& all = rows[size_t(side)];
                const size_t start = from[size_t(side)];
                // The sides can differ in length; one that is finished stays blank while the other
                // goes on.
                if (start >= all.size())
                    continue;
                const size_t count = std::min(all.size() - start, room);
                if (start == 0) {
                    const QRect name(side == 0 ? FLeft : CenterH(), top - S(50), HalfWidth(), S(50));
                    Text(name, D.Teams[size_t(side)].Display.toUpper(), 5, true, kLeft | kBottom,
                         {TBdoBox::TeamName, -1, side});
                }
                const auto at = [start](auto& AList, size_t AOffset) {
                    return AList.begin() + qsizetype(start + AOffset);
                };
                // Only the part that reaches the end of the list contains the totals, and only
                // there is the last row treated as such.
                PaintStatsTable(side, top, std::vector<const TPrintStatsRow*>(at(all, 0), at(all, count)),
                                std::vector<QString>(at(results[size_t(side)], 0), at(results[size_t(side)], count)),
                                380, int(start), start + count == all.size());
                from[size_t(side)] = start + count;
            }
        }
    }

    // Legs pages.

    void PaintLegsSheet()
    {
        const int n = int(D.Legs.size());
        const int per = RowsPerPage();
        // With 47 rows a page, 50 legs give (50 + 46) / 47 = 2 pages, the first with 47 legs and
        // the second with 3. A match without legs still gets one page.
        const int pages = n <= per ? 1 : (n + per - 1) / per;
        int first = 0;
        int left = n;
        int y = FPageTop;
        for (int p = 0; p < pages; ++p) {
            const int count = std::min(left, per);
            const int rows = FPdf ? std::max(count, 5) : count;
            const int h = std::min(rows, per) * RowHeight();
            for (int side = 0; side < 2; ++side)
                PaintLegsSide(p, side, count, first, h);
            PaintLegsRows(p, first, count, h);
            y = FPageTop + h;
            left -= count;
            first += count;
            // The first page was opened by Plan(), so a new one is needed only between two parts;
            // after the last part the summary can still use the same page.
            if (p + 1 < pages)
                NewPage();
        }
        // FCurrent stays at the top of the page on a sheet in legs, so the bottom of the last grid
        // is handed over as y.
        PaintSinglesSummary(y);
    }

    void PaintLegsSide(int APage, int ASide, int ACount, int AFirst, int AHeight)
    {
        const TBdoSinglesPlayer& player = D.Players[size_t(ASide)];
        const QRect r = SideRect(ASide, AHeight);
        const int L = r.left();
        const int pen = FramePen();
        Frame(r, pen);
        const QRect aveBox(L, r.top(), S(60), AHeight);
        ColumnLabel(aveBox, QStringLiteral("AVE"), APage, ASide, -1);
        Frame(aveBox, pen);
        Dot(aveBox, 0, S(24), 2);
        const QRect playerBox(L + S(60), r.top(), S(340) - S(60), AHeight);
        Frame(playerBox, pen);
        ColumnLabel(playerBox, QStringLiteral("PLAYER"), APage, ASide, -1);
        if (!FPdf)
            Frame(QRect(r.left() + r.width() - S(220), r.top(), S(220), AHeight), pen);
        // The first leg is passed on so that the numbers continue across pages: the second page of
        // the example starts with leg 48. The edges stored here are read by PaintLegsRows() for
        // the same page.
        FColumns[size_t(ASide)] = PaintScoreGrids(APage, ASide, ACount, AFirst + 1, r, L + S(340));
        PaintAverage(aveBox, D.Avefactor * player.Stats.Ave, APage, ASide);
        const QString breaks = FPdf ? QStringLiteral("\n") : QStringLiteral("\n\n");
        Text(QRect(L + S(64), r.top(), S(344) - S(64), AHeight),
             BdoNameLines(player.Stats.Name) + breaks + player.TeamShort.toUpper(), 4, false, kLeft | kMiddle,
             {TBdoBox::PlayerName, APage, ASide, 0}, true);
    }

    void PaintLegsRows(int APage, int AFirst, int ACount, int AHeight)
    {
        if (ACount <= 0 || D.Legs.empty())
            return;
        // One side is marked for the whole match, on each page that has legs; unlike in sets, the
        // mark does not change sides.
        const int starter = D.LeftStarted ? 0 : 1;
        const QRect r = SideRect(starter, AHeight);
        if (FPdf)
            Dot(QRect(r.left() + S(60) + S(5), r.top(), S(340) - S(60), AHeight), 2, S(20), 3);
        else
            Dot(QRect(r.left() + S(60), r.top(), S(340) - S(60), AHeight), 3, S(20), 3);
        // The rows must be divided as in PaintScoreGrids(). The row tag of a score is the leg's
        // index in the whole match, while the leg numbers are tagged by their row on the page.
        const int rows = std::max(ACount, MinRows());
        const int rowHeight = AHeight / rows;
        int y = FCurrent;
        for (int leg = AFirst; leg < AFirst + ACount && leg < int(D.Legs.size()); ++leg) {
            for (int side = 0; side < 2; ++side)
                PaintLegCells(D.Legs[size_t(leg)].Side[size_t(side)], FColumns[size_t(side)], y, rowHeight, APage, side,
                              leg, kCentre);
            y += rowHeight;
        }
    }

    void PaintSinglesSummary(int AY)
    {
        int y = AY;
        // The tables move to a new page unless S(108) + 20 is free above FMaxBottom, 128 at factor
        // 1. The heading and the single row of each player need 72 of that.
        if (FMaxBottom - (S(108) + 20) < y) {
            NewPage();
            y = FPdf ? 150 : 170;
        }
        for (int side = 0; side < 2; ++side) {
            const TPrintStatsRow& row = D.Players[size_t(side)].Stats;
            const int own = side == 0 ? D.Setsleft : D.Setsright;
            const int other = side == 0 ? D.Setsright : D.Setsleft;
            PaintStatsTable(side, y, {&row}, {TQovUtil::WinDrawLose(own, other)}, 340, 0, false);
        }
    }

    // Only a reference is kept, so the data must outlive the planner; PlanBdoSheet() ensures this
    // by finishing the plan within one expression.
    const TBdoSheetData& D;
    bool FPdf = false;
    double FFactor = 1;
    int FLeft = 0;
    int FTop = 0;
    int FRight = 0;
    int FBottom = 0;
    int FPageTop = 0;
    int FMaxBottom = 0;
    int FCurrent = 0;
    int FPageNum = 0;
    // The column edges of the block painted last, one entry per side; each new block or legs page
    // overwrites them.
    std::array<RowColumns, 2> FColumns;
    TBdoSheetPlan FPlan;
};

}  // namespace

std::vector<const TPrintItem*> TBdoSheetPlan::Texts(TBdoBox ABox, int AGame, int ASide, int ARow, int AColumn) const
{
    return SheetTexts(Pages, int(ABox), AGame, ASide, ARow, AColumn);
}

QString TBdoSheetPlan::Text(TBdoBox ABox, int AGame, int ASide, int ARow, int AColumn) const
{
    const std::vector<const TPrintItem*> found = Texts(ABox, AGame, ASide, ARow, AColumn);
    // If several items match, the text of the first is returned. Leaving row and column open is
    // therefore useful only for a box that occurs once.
    return found.empty() ? QString() : found.front()->Text;
}

int TBdoSheetPlan::PageOf(TBdoBox ABox, int AGame, int ASide, int ARow, int AColumn) const
{
    return SheetPageOf(Pages, int(ABox), AGame, ASide, ARow, AColumn);
}

TBdoSheetPlan PlanBdoSheet(const TBdoSheetData& AData, const TPrintPaper& APaper, TBdoMedium AMedium)
{
    return Planner(AData, APaper, AMedium).Plan();
}

double PdfPaperScaleFactor(int APageHeight, int APageWidth)
{
    // The orientation has to be known first, because a width alone is ambiguous. In tenths of a
    // millimetre, 2100 is A5 landscape, which gets 0.706, but also A4 portrait, which gets 1.0;
    // 2970 is A4 landscape with 1.0, but also A3 portrait with 1.415.
    const bool landscape = APageWidth >= APageHeight;
    const auto within = [APageWidth](int AFrom, int ATo) { return APageWidth >= AFrom && APageWidth <= ATo; };
    if (landscape ? within(2050, 2200) : within(1400, 1520))
        return 0.7060505;
    if (landscape ? within(4100, 4300) : within(2900, 3000))
        return 1.4154359;
    return 1.0;
}

int BdoBlockRows(int ALegs, int ABestOf)
{
    // Only the height of the block is limited, not the number of legs in it. No legs with best of
    // 3 gives 3 and is raised to 5; 7 stays 7; 15 is cut to 13, and the grid then fits its rows
    // more tightly.
    const int legs = ALegs <= 0 ? ABestOf : ALegs;
    return std::clamp(legs, 5, 13);
}

QString BdoNameLines(const QString& AName)
{
    // Line breaks are reduced to a single newline, the same form the planner uses when it adds the
    // team's short name below.
    return WordsToLines(AName).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toUpper();
}

}  // namespace qov
