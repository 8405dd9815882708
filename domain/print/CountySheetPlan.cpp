/*
 * Lays out the printed pages of county matches as lists of items placed in tenths of a millimetre:
 * the running-score sheet with its statistics page, the blank form, the order of play, the results
 * sheet and the Nations Cup sheet. A planner works out its geometry, opens a page in a
 * PageBuilder, adds header, content and footer, and takes the pages out at the end. Items go to
 * the page opened last, so a footer has to be added before the next page opens. The running-score
 * sheet measures in preview pixels, the others in tenths; it shares PaintBlockFrame with the blank
 * form.
 */
#include "domain/print/CountySheetPlan.h"

#include "domain/print/MatchSheetPlan.h"
#include "domain/print/PageGeometry.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

const QColor kCountyRed(255, 0, 0);
const QColor kCountyGreen(0, 128, 0);

// A point size as a height in tenths of a millimetre.
int PointsHeight(double APoints)
{
    // A point is 1/72 inch and an inch is 254 tenths, so 8 points give 28.2, stored as 28.
    return int(std::lround(APoints * 254.0 / 72.0));
}

// The diameter of the filled circle that a letter "l" of Wingdings makes at
// APoints.
int CircleDiameter(double APoints)
{
    // 8 points give 28.2 times 0.6, about 16.9, stored as 17; 11 points give 23.
    return int(std::lround(APoints * 254.0 / 72.0 * 0.6));
}

// Builds pages of items. Positions are given in the sheet's own unit (the
// running-score sheet works in pixels of a 96 dots-per-inch preview, the
// printer layouts in tenths of a millimetre) and stored in tenths of a
// millimetre.
class PageBuilder {
public:
    explicit PageBuilder(double ATenthsPerUnit) : FUnit(ATenthsPerUnit) {}

    // Has to run before the first item is added, because the drawing methods append to
    // FPages.back(), which needs an existing page.
    void NewPage() { FPages.emplace_back(); }
    // Moves the pages out and leaves the builder without them, so a planner calls this as its last
    // step.
    std::vector<TPrintPage> TakePages() { return std::move(FPages); }
    // This is also the number of the page being filled, which headers and footers print.
    int PageCount() const { return int(FPages.size()); }

    QRect R(int ALeft, int ATop, int ARight, int ABottom) const
    {
        // Both edges are converted on their own and the size is their difference. Boxes that share
        // an edge in sheet units therefore share it in tenths too; converting the width by itself
        // could leave gaps or overlaps of a tenth.
        const int l = T(ALeft);
        const int t = T(ATop);
        return QRect(l, t, T(ARight) - l, T(ABottom) - t);
    }

    void Frame(int ALeft, int ATop, int ARight, int ABottom, int APen)
    {
        TPrintItem item;
        item.Kind = TPrintItemKind::Frame;
        item.Rect = R(ALeft, ATop, ARight, ABottom);
        // The pen width is stored as given, without the conversion that positions get, so callers
        // pass the same kind of width whatever their sheet unit is.
        item.Pen = APen;
        FPages.back().Items.push_back(item);
    }

    void Fill(int ALeft, int ATop, int ARight, int ABottom, const QColor& AColour)
    {
        TPrintItem item;
        item.Kind = TPrintItemKind::Fill;
        item.Rect = R(ALeft, ATop, ARight, ABottom);
        item.Colour = AColour;
        FPages.back().Items.push_back(item);
    }

    void Line(int AX1, int AY1, int AX2, int AY2, int APen, Qt::PenStyle AStyle = Qt::SolidLine)
    {
        TPrintItem item;
        item.Kind = TPrintItemKind::Line;
        // The two-point form of QRect keeps both end points as its corners, so a horizontal or
        // vertical line stays a valid rectangle and its ends can be read back exactly.
        item.Rect = QRect(QPoint(T(AX1), T(AY1)), QPoint(T(AX2), T(AY2)));
        item.Pen = APen;
        item.Style = AStyle;
        FPages.back().Items.push_back(item);
    }

    // A red circle of the diameter (tenths) centred on the point.
    void Circle(int AX, int AY, int ADiameter)
    {
        TPrintItem item;
        item.Kind = TPrintItemKind::Dot;
        // The centre is in sheet units but the diameter is already in tenths. Halving drops a
        // remainder: a diameter of 17 starts 8 tenths left of and above the centre.
        item.Rect = QRect(T(AX) - ADiameter / 2, T(AY) - ADiameter / 2, ADiameter, ADiameter);
        item.Colour = kCountyRed;
        FPages.back().Items.push_back(item);
    }

    // The tag that lets a text be found again by its box and its place in the sheet. An index left
    // at -1 says that the text belongs to no particular game, side, row or column.
    struct Where {
        TCountyBox Box;
        int Game = -1;
        int Side = -1;
        int Row = -1;
        int Column = -1;
    };

    void Text(int ALeft, int ATop, int ARight, int ABottom, const QString& AText, double APoints, bool ABold,
              int AAlign, const Where& AWhere, const QColor& AColour = Qt::black, bool AWrap = false,
              bool AItalic = false)
    {
        // An empty text leaves no item at all, so callers may pass missing names or averages
        // without a check, and a search for that box finds nothing.
        if (AText.isEmpty())
            return;
        TPrintItem item;
        item.Kind = TPrintItemKind::Text;
        item.Rect = R(ALeft, ATop, ARight, ABottom);
        item.Text = AText;
        // Font sizes come in points and are stored as a height on paper, independent of the sheet
        // unit.
        item.Height = PointsHeight(APoints);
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
        FPages.back().Items.push_back(item);
    }

    // With 254/96 tenths a pixel, 100 pixels give 264.58, stored as 265; with a factor of 1 the
    // value is unchanged.
    int T(int AValue) const { return int(std::lround(AValue * FUnit)); }

private:
    // Tenths of a millimetre in one sheet unit: about 2.65 for a preview pixel, 1 for the printer
    // layouts.
    double FUnit;
    // The last element is the page being filled; earlier pages are not touched again.
    std::vector<TPrintPage> FPages;
};

using Where = PageBuilder::Where;

constexpr int kLeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kCentreMiddle = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int kRightMiddle = Qt::AlignRight | Qt::AlignVCenter;

// One heading for each of the 24 block columns, by column index. The empty entries 3 to 5 lie
// under PLAYER, which spans columns 2 to 5. Visits 1 to 12 stand in columns 7 to 18, which is why
// the score cells are addressed as 7 + visit. Moving a heading means moving the column numbers in
// GameBlock as well.
const QStringList kBlockHeadings = {QStringLiteral("SET"),
                                    QStringLiteral("AVE"),
                                    QStringLiteral("PLAYER"),
                                    QString(),
                                    QString(),
                                    QString(),
                                    QStringLiteral("LEG"),
                                    QStringLiteral("1"),
                                    QStringLiteral("2"),
                                    QStringLiteral("3"),
                                    QStringLiteral("4"),
                                    QStringLiteral("5"),
                                    QStringLiteral("6"),
                                    QStringLiteral("7"),
                                    QStringLiteral("8"),
                                    QStringLiteral("9"),
                                    QStringLiteral("10"),
                                    QStringLiteral("11"),
                                    QStringLiteral("12"),
                                    QStringLiteral("O/S"),
                                    QStringLiteral("DU"),
                                    QStringLiteral("GS"),
                                    QStringLiteral("SL"),
                                    QStringLiteral("Tons")};

// The geometry of a game block, in the sheet's unit.
struct CountyBlock {
    int L = 0;
    int T = 0;
    int R = 0;
    int H = 0;
    // Column width and row height come from integer divisions, so 24 columns may end short of R
    // and the rows short of T + H. The outline uses R and H, and the Tons cells run to R to take
    // up the rest.
    int Cw = 0;
    int Rh = 0;
    int Thin = 1;
    int Thick = 2;
    // The left edge of a column; fractions reach into it. With Cw at 21, X(2.1) is L + 44 because
    // 44.1 is cut.
    int X(double AColumns) const { return L + int(std::trunc(AColumns * Cw)); }
};

// Outline, headings, game number, rules and leg numbers of a block with
// ARows leg rows; AScale multiplies the font sizes.
void PaintBlockFrame(PageBuilder& APage, const CountyBlock& AB, int AGame, int ASide, int ARows, bool ABoldLegNumbers,
                     double AScale, int ALetter)
{
    const int bottom = AB.T + AB.H;
    APage.Text(AB.L, AB.T, AB.X(1), bottom, QString::number(AGame + 1), 14 * AScale, true, kCentreMiddle,
               {TCountyBox::GameNumber, AGame, ASide});
    for (int c = 0; c < 24; ++c) {
        const QString& heading = kBlockHeadings[c];
        if (heading.isEmpty())
            continue;
        // PLAYER is centred over its four merged columns, any other heading over its own.
        const int right = c == 2 ? AB.X(6) : AB.X(c + 1);
        APage.Text(AB.X(c), AB.T - ALetter, right, AB.T, heading, (c == 23 ? 6 : 7) * AScale, false, kCentreMiddle,
                   {TCountyBox::Heading, AGame, ASide, -1, c});
    }
    APage.Frame(AB.L, AB.T, AB.R, bottom, AB.Thick);
    // Draws the rule to the right of column c. The rules after columns 2, 3 and 4 are left out so
    // that the player's name has one open field from X(2) to X(6).
    for (int c = 0; c < 23; ++c) {
        if (c >= 2 && c <= 4)
            continue;
        // The thick rules close the player field at X(6) and the O/S column at X(20).
        const int pen = c == 5 || c == 19 ? AB.Thick : AB.Thin;
        APage.Line(AB.X(c + 1), AB.T, AB.X(c + 1), bottom, pen);
    }
    for (int k = 1; k <= ARows; ++k)
        APage.Line(AB.X(6), AB.T + k * AB.Rh, AB.R, AB.T + k * AB.Rh, AB.Thin);
    for (int k = 0; k < ARows; ++k)
        APage.Text(AB.X(6), AB.T + k * AB.Rh, AB.X(7), AB.T + (k + 1) * AB.Rh, QString::number(k + 1), 8 * AScale,
                   ABoldLegNumbers, kCentreMiddle, {TCountyBox::LegNumber, AGame, ASide, k});
}

// The counts of one leg side's visits for its Tons cell.
struct LegTons {
    int Tons = 0;
    int TonPlus = 0;
    int Max = 0;
};

// AVisits must not exceed the length of AScores, since the entries are indexed without a check;
// GameBlock passes the smaller of the list sizes. Each visit falls into one count at most, and a
// text that is no number counts as 0 and so as nothing. With AMax177 a visit of 169 to 179 counts
// as a maximum, which is why that test stands before the one for 140 to 179: 177 adds to Max with
// the flag and to TonPlus without it.
LegTons CountLegTons(const QStringList& AScores, int AVisits, bool AMax177)
{
    LegTons counts;
    for (int v = 0; v < AVisits; ++v) {
        const int s = AScores[v].toInt();
        if (s >= 100 && s <= 139)
            ++counts.Tons;
        else if (s == 180 || (AMax177 && s >= 169 && s <= 179))
            ++counts.Max;
        else if (s >= 140 && s <= 179)
            ++counts.TonPlus;
    }
    return counts;
}

QString TonsCellText(const LegTons& ACounts)
{
    // Visits of 100, 140 and 180 give a total of 3 with one maximum, printed as 3+1. Without the
    // 180 the cell reads 2, and a leg with no such visit gives an empty text, so no item is stored
    // for its cell.
    const int total = ACounts.Tons + ACounts.TonPlus + ACounts.Max;
    if (total == 0)
        return {};
    return ACounts.Max == 0 ? QString::number(total) : QStringLiteral("%1+%2").arg(total).arg(ACounts.Max);
}

// The whole part and the decimals of an average as the stacked text prints
// them.
QStringList StackedAverage(double AAverage, int AFactor)
{
    // Gives two entries for an average, so that Averages can place them above and below the red
    // dot that stands for the decimal point.
    return AverageToStackedText(AAverage, AFactor).split(u'\r');
}

QString StatsText(double AValue)
{
    // A decimal comma from Format becomes a point, so the tables look the same under any regional
    // setting.
    return Format(QStringLiteral("%2f"), {AValue}).replace(u',', u'.');
}

}  // namespace

QString CountyTonsText(const TPrintStatsRow& ARow, bool AMax177)
{
    // Both numbers are printed even when they are 0, unlike the leg cells of TonsCellText. Near
    // joins the second number only: Tons 3, TonPlus 2, Max 1 and Near 1 give 6+2 with AMax177 and
    // 6+1 without it.
    return QStringLiteral("%1+%2").arg(ARow.Tons + ARow.TonPlus + ARow.Max).arg(ARow.Max + (AMax177 ? ARow.Near : 0));
}

namespace {

// The running-score sheet on a preview page of 96 pixels per inch.
class RunningSheet {
public:
    // D is held by reference, so AData has to outlive this object.
    explicit RunningSheet(const TCountySheetData& AData) : D(AData), P(254.0 / 96.0) {}

    TCountySheetPlan Plan()
    {
        // The page is A4 landscape in pixels: about 793 high and 1122 wide once the conversions
        // cut the fractions.
        const int pageHeight = Px(210);
        const int pageWidth = Px(297);
        FLeftMargin = Px(10);
        FRightMargin = Px(10);
        FTopMargin = Px(6);
        FBottomMargin = Px(6);
        FWidth = pageWidth;
        FHeight = pageHeight;
        const int y0 = Px(14) + Px(3);
        // The game pitch leaves room for six games on an A4 landscape page
        // below the header band and above the running score and footer.
        const int keep = MmToPixRaw(Px(14));
        // In numbers: (793 - 75 - 196) / 6 gives a pitch of 87 pixels, and the block height h is 3
        // less, 84. The seven leg rows are then 12 pixels each.
        const int pitch = (pageHeight - Px(20) - keep) / 6;
        const int h = pitch - Px(0.8);
        const int ymax = pageHeight - Px(20) - FBottomMargin;
        const int half = pageWidth / 2;
        CountyBlock left;
        left.L = FLeftMargin;
        left.R = half;
        left.H = h;
        left.Cw = (half - FLeftMargin) / 24;
        // Only the first member's half is measured: (561 - 37) / 24 gives a column of 21 pixels,
        // and the right block takes over the same widths.
        left.Rh = h / 7;
        left.Thin = 3;
        left.Thick = 5;
        CountyBlock right = left;
        right.L = half;
        // The right block is as wide as the left one, so it ends at the right margin instead of
        // the paper edge.
        right.R = half + (half - FLeftMargin);

        P.NewPage();
        Header();
        int y = y0;
        const int games = int(D.Games.size());
        for (int n = 0; n < games; ++n) {
            left.T = right.T = y;
            GameBlock(left, n, 0);
            GameBlock(right, n, 1);
            // Blocks advance by 84 + 11 = 95 pixels from 63. After five games y is 538 and 538 +
            // 87 still fits under ymax at 696; after six it is 633 and the sum of 720 opens a new
            // page. The test on n keeps the last game from opening a page without blocks.
            y += h + Px(3);
            if (y + pitch > ymax && n + 1 < games) {
                Footer(false);
                P.NewPage();
                Header();
                y = y0;
            }
        }
        Footer(false);
        // The statistics always get a page of their own, after the last game page, and only this
        // page has rules around its footer. With no games the first page holds just header and
        // footer.
        P.NewPage();
        Header();
        Summary(y0);
        Footer(true);
        TCountySheetPlan plan;
        plan.Pages = P.TakePages();
        return plan;
    }

private:
    // Millimetres in preview pixels, truncated as the preview does.
    static int Px(double AMm) { return MMtoPix(AMm, 96); }
    // A pixel count taken as millimetres once more.
    static int MmToPixRaw(int APixels) { return MMtoPix(APixels, 96); }

    // Right only after NewPage, since it counts the pages opened so far.
    int PageNumber() const { return P.PageCount(); }

    void Header()
    {
        const int top = FTopMargin;
        const int bottom = top + Px(5);
        const int left = FLeftMargin;
        const int right = FWidth - FRightMargin;
        P.Line(left, top, right, top, 7);
        P.Line(left, bottom, right, bottom, 7);
        P.Text(left, top, right, bottom, D.Title, 10, true, kCentreMiddle, {TCountyBox::Title});
        P.Text(left, top, right - 10, bottom, Format(QStringLiteral("%s - page %d"), {D.PrintedAt, PageNumber()}), 5,
               false, kRightMiddle, {TCountyBox::HeaderStamp}, Qt::black, false, true);
    }

    void Footer(bool ARules)
    {
        const int bottom = FHeight - FBottomMargin;
        const int top = bottom - Px(4);
        const int left = FLeftMargin;
        const int right = FWidth - FRightMargin;
        // The statistics page passes true; on game pages the footer texts stand without rules.
        if (ARules) {
            P.Line(left, top, right, top, 7);
            P.Line(left, bottom, right, bottom, 7);
        }
        P.Text(left, top, right, bottom, D.Footer, 8, true, kCentreMiddle, {TCountyBox::Footer});
        P.Text(left + 10, top, right, bottom, D.Copyright, 6, false, kLeftMiddle, {TCountyBox::Copyright});
        P.Text(left, top, right - 1, bottom,
               QStringLiteral("Matchdate: ") + D.MatchDate + QStringLiteral(" - Page %1").arg(PageNumber()), 6, false,
               kRightMiddle, {TCountyBox::FooterStamp});
    }

    void GameBlock(const CountyBlock& AB, int AGame, int ASide)
    {
        const TCountyGame& game = D.Games[size_t(AGame)];
        const TCountyTeamSheet& team = D.Teams[size_t(ASide)];
        // A game without a matching member still gets its block and legs; the default member
        // leaves the name and the averages empty.
        const TCountyMember member = AGame < int(team.Members.size()) ? team.Members[size_t(AGame)] : TCountyMember();
        // The height of the heading strip above the block in pixels: 7 points are 25 tenths, and
        // three quarters of that come to about 7 pixels.
        const int letter = int(std::lround(PointsHeight(7) * 0.75 / (254.0 / 96.0)));
        PaintBlockFrame(P, AB, AGame, ASide, 7, false, 1, letter);
        const int bottom = AB.T + AB.H;
        int tonSum = 0;
        // The block has seven leg rows, so further legs are not drawn and do not enter the sum of
        // tons either.
        for (int k = 0; k < int(game.Legs.size()) && k < 7; ++k) {
            const TCountyLegSide& leg = game.Legs[size_t(k)][size_t(ASide)];
            const int top = AB.T + k * AB.Rh;
            const int rowBottom = top + AB.Rh;
            // A visit is drawn only if it has both a score and a rest, and the grid has room for
            // twelve. The same limit keeps the indexing in CountLegTons inside the list.
            const int visits = std::min<int>(int(std::min(leg.Rest.size(), leg.Scores.size())), 12);
            for (int v = 0; v < visits; ++v) {
                const int s = leg.Scores[v].toInt();
                const bool bold = s >= 100 && s <= 180;
                // The higher range is tested first: 170 to 180 is green, another score above 99 is
                // red, the rest is black. So 177 is green and 140 red.
                const QColor colour = s >= 170 && s <= 180 ? kCountyGreen : s > 99 ? kCountyRed : QColor(Qt::black);
                P.Text(AB.X(7 + v), top, AB.X(8 + v), rowBottom, leg.Scores[v], 8, bold, kCentreMiddle,
                       {TCountyBox::Score, AGame, ASide, k, 7 + v}, colour);
            }
            for (const QString& score : leg.Scores)
                if (score.toInt() >= 100)
                    tonSum += score.toInt();
            // A last rest of "0" marks the side that finished the leg. It gets the game shot and
            // the out shot, any other side its remaining score in the SL column. A leg without
            // rests gets none of these.
            if (!leg.Rest.isEmpty() && leg.Rest.last() == QStringLiteral("0")) {
                P.Text(AB.X(21), top, AB.X(22), rowBottom, leg.Scores.isEmpty() ? QString() : leg.Scores.last(), 8,
                       false, kCentreMiddle, {TCountyBox::GameShot, AGame, ASide, k, 21});
                // The number of the finishing dart within its visit: 17 darts leave 2, the second
                // dart; 15 leave 0, which means the third.
                const int out = leg.Darts % 3 == 0 ? 3 : leg.Darts % 3;
                P.Text(AB.X(19), top, AB.X(20), rowBottom, QString::number(out), 8, false, kCentreMiddle,
                       {TCountyBox::OutShot, AGame, ASide, k, 19});
            } else if (!leg.Rest.isEmpty())
                P.Text(AB.X(22), top, AB.X(23), rowBottom, leg.Rest.last(), 8, false, kCentreMiddle,
                       {TCountyBox::ScoreLeft, AGame, ASide, k, 22});
            P.Text(AB.X(20), top, AB.X(21), rowBottom, QString::number(leg.Darts), 8, false, kCentreMiddle,
                   {TCountyBox::DartsUsed, AGame, ASide, k, 20});
            P.Text(AB.X(23), top, AB.R, rowBottom, TonsCellText(CountLegTons(leg.Scores, visits, D.Max177)), 8, false,
                   kCentreMiddle, {TCountyBox::Tons, AGame, ASide, k, 23});
        }
        // The sum of all visits of 100 and more is printed in hundreds, so 100, 140 and 180 show
        // as 4.20. It stands in the first row of the name field and is left out for pairs, whose
        // names need that room.
        if (tonSum > 0 && !D.Pairs)
            P.Text(AB.X(2.1), AB.T, AB.X(9), AB.T + AB.Rh, Format(QStringLiteral("%2.2f"), {tonSum / 100.0}), 8, true,
                   kLeftMiddle, {TCountyBox::TonSum, AGame, ASide}, kCountyRed);
        Averages(AB, member, AGame, ASide);
        QString name;
        // Each partner's name is split into lines, with an empty line between the two. A single
        // player has the short team name as the last line instead.
        if (D.Pairs) {
            QStringList lines;
            for (const QString& each : member.Names)
                lines << WordsToLines(each);
            name = lines.join(QStringLiteral("\n\n"));
        } else if (!member.Names.isEmpty())
            name = WordsToLines(member.Names.front()) + u'\n' + member.TeamShort;
        // Line ends are made uniform before drawing, so that CR LF from the name splitting does
        // not mix with the plain line feeds added here.
        name.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        // The text box reaches to just before column 11, past the player field, so a long name has
        // room before it wraps.
        P.Text(AB.X(2.1), AB.T, AB.L + 11 * AB.Cw - int(std::trunc(0.1 * AB.Cw)), bottom, name.toUpper(), 8, false,
               kLeftMiddle, {TCountyBox::PlayerName, AGame, ASide}, Qt::black, true);
        const int players = int(D.Teams[0].Members.size());
        const int n = AGame + 1;
        // Six games fill a page, so the running score goes below the sixth block of each page and
        // below the last one. The length of the match is taken from the left team's members for
        // both sides.
        if (n % 6 == 0 || n == players)
            RunningScore(AB, n, ASide, players);
    }

    void Averages(const CountyBlock& AB, const TCountyMember& AMember, int AGame, int ASide)
    {
        QStringList lines;
        // Adds two lines for each average: entries 0 and 1 belong to the first player, 2 and 3 to
        // the second player of a pair.
        for (const double average : AMember.Averages)
            lines << StackedAverage(average, D.Avefactor);
        // Without an average nothing is drawn here, neither the decimal dots nor the dot of the
        // starting side.
        if (lines.size() < 2)
            return;
        const int h = AB.H;
        const int mid = (AB.X(1) + AB.X(2)) / 2;
        // The dots serve as decimal points between whole part and decimals. A pair has one in each
        // half of the block, at a quarter and at three quarters of its height.
        if (D.Pairs) {
            P.Circle(mid, AB.T + h / 4, CircleDiameter(8));
            P.Circle(mid, AB.T + 3 * (h / 4), CircleDiameter(8));
        } else
            P.Circle(mid, AB.T + h / 2, CircleDiameter(8));
        // Who throws first: the right-hand team in odd games.
        if ((AGame % 2 == 0) == (ASide == 1)) {
            // The diameter is in tenths but the position in pixels, so half of it is converted
            // back: 23 tenths give 4 pixels. The dot then touches the right edge of its column
            // width from the inside.
            const int d = CircleDiameter(11);
            P.Circle(AB.X(4.6) + AB.Cw - int(std::lround(d / 2.0 / (254.0 / 96.0))),
                     AB.T + int(std::trunc(1.5 * AB.Rh)) / 2, d);
        }
        const int r15 = int(std::trunc(1.5 * AB.Rh));
        if (!D.Pairs) {
            // A whole part of three digits is set in 10 points instead of 12 to fit the narrow
            // column.
            const double size = lines[0].toInt() > 99 ? 10 : 12;
            P.Text(AB.X(1), AB.T + r15, AB.X(2), AB.T + 2 * r15, lines[0], size, true, kCentreMiddle,
                   {TCountyBox::AveWhole, AGame, ASide, 0});
            // With rows of 12 pixels, r15 is 18: the whole part fills 18 to 36 below the block's
            // top, the dot is centred at 42, and the decimals are centred at 57 and fill 48 to 66.
            const int centre = AB.T + (8 * AB.Rh + r15) / 2;
            P.Text(AB.X(1), centre - r15 / 2, AB.X(2), centre + r15 / 2, lines[1], 12, true, kCentreMiddle,
                   {TCountyBox::AveDecimals, AGame, ASide, 0});
            return;
        }
        const int q = h / 4;
        // The line height of a 10-point text in pixels: 35 tenths times 1.2 come to 16.
        const int u = int(std::lround(PointsHeight(10) * 1.2 / (254.0 / 96.0)));
        // For a block 84 high, q is 21. The first player's whole part starts at 2 and the decimals
        // at 21, around the dot at 21; the second player's whole part ends at 61 and the decimals
        // start at 64, around the dot at 63.
        const int firstTop = AB.T + r15 - u;
        P.Text(AB.X(1), firstTop, AB.X(2), firstTop + q, lines[0], 10, true, kCentreMiddle,
               {TCountyBox::AveWhole, AGame, ASide, 0});
        const int firstDec = firstTop + int(std::trunc(1.2 * u));
        // value() gives an empty text for a missing entry, so a pair with one stored average
        // prints only the first player's numbers.
        P.Text(AB.X(1), firstDec, AB.X(2), firstDec + u, lines.value(1), 10, true, kCentreMiddle,
               {TCountyBox::AveDecimals, AGame, ASide, 0});
        const int secondBottom = AB.T + 3 * q - int(std::trunc(0.15 * u));
        P.Text(AB.X(1), secondBottom - u, AB.X(2), secondBottom, lines.value(2), 10, true, kCentreMiddle,
               {TCountyBox::AveWhole, AGame, ASide, 1});
        const int secondDec = secondBottom - u + int(std::trunc(1.2 * u));
        P.Text(AB.X(1), secondDec, AB.X(2), secondDec + u, lines.value(3), 10, true, kCentreMiddle,
               {TCountyBox::AveDecimals, AGame, ASide, 1});
    }

    void RunningScore(const CountyBlock& AB, int AN, int ASide, int APlayers)
    {
        // The row stands below the seven leg rows of the block, with 30 pixels between for the
        // small numbers above its boxes.
        const int ty = AB.T + 7 * AB.Rh + 30;
        const int height = int(std::trunc(AB.Rh / 1.5));
        P.Text(AB.L, ty, AB.X(5.8), ty + height, QStringLiteral("RUNNING SCORE"), 7, true, kRightMiddle,
               {TCountyBox::RunningLabel, AN - 1, ASide});
        // Below an earlier block the row shows the first half of the games, below the last one the
        // second half. With 12 players game 6 lists 1 to 6 and game 12 lists 7 to 12; with up to
        // six players the only row lists all games.
        int first = 1;
        int last = APlayers / 2;
        bool all = false;
        if (AN >= APlayers) {
            first = APlayers <= 6 ? 1 : APlayers / 2 + 1;
            last = APlayers;
            all = true;
        }
        const int letter = int(std::lround(PointsHeight(7) * 0.75 / (254.0 / 96.0)));
        int won = 0;
        // SetsWon holds the left side's sets in x and the right side's in y. A tie counts for
        // neither side, and a game without an entry counts as not won.
        const auto wonGame = [this, ASide](int AGameIndex) {
            if (AGameIndex < 0 || AGameIndex >= int(D.SetsWon.size()))
                return false;
            const QPoint sets = D.SetsWon[size_t(AGameIndex)];
            return ASide == 0 ? sets.x() > sets.y() : sets.y() > sets.x();
        };
        // The last row gives the total of the match, not of the games it lists, so wins are
        // counted here over all games. The loop over the boxes below then must not add them again.
        if (all)
            for (int g = 0; g < int(D.SetsWon.size()); ++g)
                won += wonGame(g) ? 1 : 0;
        int box = 0;
        for (int g = first; g <= last; ++g, ++box) {
            const int left = AB.X(6 + box);
            P.Frame(left, ty, left + AB.Cw, ty + height + 2, AB.Thin);
            P.Text(left, ty - letter, left + AB.Cw, ty, QString::number(g), 7, true, kCentreMiddle,
                   {TCountyBox::RunningNumber, g - 1, ASide});
            const bool win = wonGame(g - 1);
            if (!all)
                won += win ? 1 : 0;
            if (win)
                P.Text(left, ty, left + AB.Cw, ty + height + 2, QStringLiteral("X"), 7, true, kCentreMiddle,
                       {TCountyBox::RunningMark, g - 1, ASide});
        }
        // After the loop box is the number of games drawn, so the Sets box follows directly: with
        // six games it stands in column 12.
        const int left = AB.X(6 + box);
        P.Frame(left, ty, left + AB.Cw, ty + height + 2, AB.Thin);
        P.Text(left, ty - letter, left + AB.Cw, ty, QStringLiteral("Sets"), 7, true, kCentreMiddle,
               {TCountyBox::RunningNumber, -1, ASide});
        P.Text(left, ty, left + AB.Cw, ty + height + 2, QString::number(won), 7, true, kCentreMiddle,
               {TCountyBox::RunningWon, AN - 1, ASide});
        // The frame for the outstanding players appears only in the second half of the match. With
        // 12 players game 6 has none and game 12 has one; it is drawn even when there is no text
        // for it.
        if (AN > APlayers / 2) {
            P.Frame(AB.L, ty + AB.Rh, AB.R - AB.Cw, ty + 2 * AB.Rh, AB.Thin);
            const QString op = D.Teams[size_t(ASide)].OpText;
            if (!op.isEmpty())
                P.Text(AB.L, ty + AB.Rh, AB.R - AB.Cw, ty + 2 * AB.Rh, QStringLiteral(" OP: ") + op, 7, true,
                       kLeftMiddle, {TCountyBox::OpText, AN - 1, ASide});
        }
    }

    void Summary(int AY)
    {
        // Without venue and attendance the tables start at a fixed distance below the header;
        // otherwise y is set again below the attendance band, even if that band stays empty.
        int y = AY + Px(12);
        const bool attendance = D.Day1 + D.Day2 > 0;
        if (!D.Venue.isEmpty() || attendance) {
            const int top = Px(10) + Px(4);
            // Room for two lines of 12 points, the heading VENUE and the name below it.
            const int height = int(std::lround(2 * PointsHeight(12) * 1.2 / (254.0 / 96.0)));
            if (!D.Venue.isEmpty())
                P.Text(FLeftMargin, top, FWidth - FRightMargin, top + height, QStringLiteral("VENUE:\n") + D.Venue, 12,
                       true, Qt::AlignHCenter | Qt::AlignTop, {TCountyBox::Venue}, Qt::black, true);
            const int band = top + height + Px(2);
            if (attendance)
                P.Text(FLeftMargin, band, FWidth - FRightMargin, band + Px(5),
                       Format(QStringLiteral("Attendance - Saturday: %d  Sunday: %d  Total: %d"),
                              {D.Day1, D.Day2, D.Day1 + D.Day2}),
                       10, false, kCentreMiddle, {TCountyBox::Attendance});
            y = band + Px(5) + Px(5);
        }
        // Leaves room above the tables for the team names, which StatsTable draws upwards from its
        // top edge.
        y += 2 * Px(5.2);
        int x = Px(12);
        for (int side = 0; side < 2; ++side)
            x = StatsTable(x, y, side);
    }

    // One team's table from AX; gives its right edge.
    int StatsTable(int AX, int AY, int ASide)
    {
        const TCountyTeamSheet& team = D.Teams[size_t(ASide)];
        // Swaps the results for the right side, so that W, L and D in the totals row are seen from
        // the team of this table.
        const int own = ASide == 0 ? D.ResultLeft : D.ResultRight;
        const int other = ASide == 0 ? D.ResultRight : D.ResultLeft;
        // Widths of the eleven columns after the name, as multiples of 5.5 mm. Together with the
        // name column they give 13 edges for 12 columns, so headings and cells need 12 entries
        // each.
        static const double factors[] = {1.4, 1.5, 1.7, 2.1, 1.9, 2.3, 2.1, 1.6, 1.7, 1.4, 2.2};
        static const QStringList headings = {QStringLiteral("PLAYER"), QStringLiteral("W/L"),   QStringLiteral("WON"),
                                             QStringLiteral("LOST"),   QStringLiteral("AVE"),   QStringLiteral("TAVE"),
                                             QStringLiteral("POINTS"), QStringLiteral("DARTS"), QStringLiteral("TONS"),
                                             QStringLiteral("TON+"),   QStringLiteral("180"),   QStringLiteral("TONS")};
        std::vector<int> edges{AX, AX + Px(33)};
        for (const double factor : factors)
            edges.push_back(edges.back() + int(std::trunc(Px(5.5) * factor)));
        const int row = Px(4);
        const int inset = Px(1);
        const int pen = 5;
        P.Text(AX + Px(2), AY - Px(8), AX + Px(2) + Px(132), AY, team.Display, 16, true,
               Qt::AlignLeft | Qt::AlignBottom, {TCountyBox::TeamName, -1, ASide});
        for (int c = 0; c < 12; ++c) {
            P.Frame(edges[size_t(c)], AY, edges[size_t(c) + 1], AY + row, pen);
            P.Text(edges[size_t(c)] + inset, AY, edges[size_t(c) + 1] - inset, AY + row, headings[c], 7, true,
                   c == 0 ? kLeftMiddle : kCentreMiddle, {TCountyBox::TableHeading, -1, ASide, -1, c});
        }
        int y = AY + row;
        // Draws one row at y and moves y down, so rows appear in the order of the calls. ACells
        // has to hold 12 texts; the colour applies only to the W/L column.
        const auto line = [&](const QStringList& ACells, int ARow, bool ANameBold, const QColor& AResultColour) {
            for (int c = 0; c < 12; ++c) {
                P.Frame(edges[size_t(c)], y, edges[size_t(c) + 1], y + row, pen);
                const int align = c == 0 ? kLeftMiddle : (c >= 4 && c <= 9) ? kRightMiddle : kCentreMiddle;
                P.Text(edges[size_t(c)] + inset, y, edges[size_t(c) + 1] - inset, y + row, ACells[c], 8,
                       c == 0 && ANameBold, align, {TCountyBox::TableCell, -1, ASide, ARow, c},
                       c == 1 ? AResultColour : QColor(Qt::black));
            }
            y += row;
        };
        int r = 0;
        for (const TPrintStatsRow& player : team.Rows) {
            line({player.Name, player.Win ? QStringLiteral("W") : QStringLiteral("L"), QString::number(player.Won),
                  QString::number(player.Legsplayed - player.Won), StatsText(player.Ave * D.Avefactor),
                  StatsText(player.TonAve), QString::number(player.Points), QString::number(player.Darts),
                  QString::number(player.Tons), QString::number(player.TonPlus), QString::number(player.Max),
                  CountyTonsText(player, D.Max177)},
                 r++, true, player.Win ? kCountyRed : QColor(Qt::black));
        }
        const TPrintStatsRow& totals = team.Totals;
        const QString result = own > other   ? QStringLiteral("W")
                               : own < other ? QStringLiteral("L")
                                             : QStringLiteral("D");
        // The totals take the row number after the last player and a dash instead of a ton
        // average. The team's result comes from the match result, not from the player rows, and
        // may be a draw.
        line({QStringLiteral("TOTALS"), result, QString::number(totals.Won),
              QString::number(totals.Legsplayed - totals.Won), StatsText(totals.Ave * D.Avefactor), QStringLiteral("-"),
              QString::number(totals.Points), QString::number(totals.Darts), QString::number(totals.Tons),
              QString::number(totals.TonPlus), QString::number(totals.Max), CountyTonsText(totals, D.Max177)},
             r, false, own > other ? kCountyRed : QColor(Qt::black));
        return edges.back();
    }

    const TCountySheetData& D;
    // Converts preview pixels to tenths; the pen widths used in this class are passed through as
    // they are.
    PageBuilder P;
    int FLeftMargin = 0;
    int FRightMargin = 0;
    int FTopMargin = 0;
    int FBottomMargin = 0;
    int FWidth = 0;
    int FHeight = 0;
};

// The frame of a printer page in tenths of a millimetre: the county header
// and the compact footer.
void CountyPrinterHeader(PageBuilder& APage, const TPrintPaper& APaper, const QString& ATitle,
                         const QString& APrintedAt, int APageNumber)
{
    // Positions are measured from the printable area, so the offset is taken off to keep the rule
    // 10 mm from the paper's edge.
    const int left = 100 - APaper.OffsetLeft;
    const int top = 70 - APaper.OffsetTop;
    // Comes to the same edge as in the footer: a width of 2100 with an offset of 40 gives a left
    // of 60 and a right of 1960, which is 100 short of the paper's edge once the offset is added.
    const int right = APaper.Width - 2 * APaper.OffsetLeft - left;
    const int bottom = top + 50;
    APage.Line(left, top, right, top, 2);
    APage.Line(left, bottom, right, bottom, 2);
    APage.Text(left, top, right, bottom, ATitle, 10, true, kCentreMiddle, {TCountyBox::Title});
    APage.Text(left, top, right - 26, bottom, Format(QStringLiteral("%s - page %d"), {APrintedAt, APageNumber}), 5,
               false, kRightMiddle, {TCountyBox::HeaderStamp}, Qt::black, false, true);
}

void CountyPrinterFooter(PageBuilder& APage, const TPrintPaper& APaper, const QString& AFooter,
                         const QString& ACopyright, int APageNumber, bool ARules, double AScale)
{
    const int left = 100 - APaper.OffsetLeft;
    const int right = APaper.Width - APaper.OffsetLeft - 100;
    // The band ends 6 mm above the paper's lower edge and is 4 mm high. AScale changes only the
    // font sizes, not the band.
    const int bottom = APaper.Height - APaper.OffsetTop - 60;
    const int top = bottom - 40;
    if (ARules) {
        APage.Line(left, top, right, top, 2);
        APage.Line(left, bottom, right, bottom, 2);
    }
    APage.Text(left, top, right, bottom, AFooter, 8 * AScale, true, kCentreMiddle, {TCountyBox::Footer});
    APage.Text(left + 25, top, right, bottom, ACopyright, 6 * AScale, false, kLeftMiddle, {TCountyBox::Copyright});
    APage.Text(left, top, right - 25, bottom, QStringLiteral("Page %1").arg(APageNumber), 6 * AScale, false,
               kRightMiddle, {TCountyBox::FooterStamp});
}

// A length in millimetres in tenths, scaled and truncated as the printer
// conversions do.
int ScaledTenths(double AMm, double AScale)
{
    // 0.45 mm at scale 1 is 4.5 tenths and becomes 4. Short lengths can fall to 0 on small paper,
    // which is why pen widths are held at 1 or more.
    return int(std::trunc(AMm * 10 * AScale));
}

}  // namespace

TCountySheetPlan PlanCountyRunningSheet(const TCountySheetData& AData)
{
    return RunningSheet(AData).Plan();
}

TCountySheetPlan PlanBlankCountyForm(const TCountySheetData& ATeams, const TPrintPaper& APaper)
{
    const double s = PaperScaleFactor(APaper.Height, APaper.Width);
    PageBuilder page(1);
    const int y0 = ScaledTenths(14, s) + ScaledTenths(3, s) - APaper.OffsetTop;
    const int ymax = APaper.Height - ScaledTenths(20, s) - APaper.OffsetTop;
    // On paper 2100 high at scale 1 the pitch is (2100 - 200 - 340) / 6 = 260 and a leg row is 52.
    // Blocks advance by 290 from 170, so with an offset of 0 the sixth ends at 1880, above ymax at
    // 1900, and a seventh would not fit.
    const int pitch = (APaper.Height - ScaledTenths(20, s) - ScaledTenths(34, s)) / 6;
    const int x0 = ScaledTenths(10, s) - APaper.OffsetLeft;
    const int half = (APaper.Width - 2 * APaper.OffsetLeft) / 2;
    CountyBlock left;
    left.L = x0;
    left.R = half;
    left.H = pitch;
    left.Cw = (half - x0) / 24;
    left.Rh = pitch / 5;
    left.Thin = std::max(1, ScaledTenths(0.3, s));
    left.Thick = std::max(1, ScaledTenths(0.45, s));
    CountyBlock right = left;
    right.L = half;
    right.R = half + (half - x0);
    const int letter = int(std::lround(PointsHeight(7 * s) * 0.75));
    // The left team sets the number of blocks for both sides. A shorter right team gets empty
    // blocks for the rest.
    const int players = int(ATeams.Teams[0].Members.size());
    page.NewPage();
    CountyPrinterHeader(page, APaper, ATeams.Title, ATeams.PrintedAt, 1);
    int y = y0;
    for (int i = 1; i <= players; ++i) {
        for (int side = 0; side < 2; ++side) {
            CountyBlock b = side == 0 ? left : right;
            b.T = y;
            const std::vector<TCountyMember>& members = ATeams.Teams[size_t(side)].Members;
            const int count = int(members.size());
            PaintBlockFrame(page, b, i - 1, side, 5, true, s, letter);
            if (i - 1 < count && !members[size_t(i - 1)].Names.isEmpty()) {
                const TCountyMember& member = members[size_t(i - 1)];
                // Only the first name of a member is printed. Double blanks are reduced first,
                // because each blank then becomes a line break and would leave an empty line.
                QString name = member.Names.front();
                name.replace(QStringLiteral("  "), QStringLiteral(" "));
                name.replace(u' ', u'\n');
                page.Text(b.X(2.1), b.T + 2 * b.Rh, b.L + 11 * b.Cw - int(std::trunc(0.1 * b.Cw)), b.T + 4 * b.Rh,
                          name.toUpper(), 8 * s, false, kLeftTop, {TCountyBox::PlayerName, i - 1, side}, Qt::black,
                          true);
                page.Text(b.X(2.1), b.T + 4 * b.Rh, b.L + 11 * b.Cw, b.T + 5 * b.Rh, member.TeamShort.toUpper(), 8 * s,
                          false, kLeftMiddle, {TCountyBox::TeamShort, i - 1, side});
            }
            // A red dot for the decimal point of an average still to be written in, centred in the
            // middle leg row.
            page.Circle((b.X(1) + b.X(2)) / 2, b.T + int(2.5 * b.Rh), CircleDiameter(8 * s));
            // The same rule as on the running-score sheet: the right side has the dot in games 1,
            // 3, 5, the left side in games 2, 4, 6.
            if (((i - 1) % 2 == 0) == (side == 1)) {
                const int d = CircleDiameter(11 * s);
                page.Circle(b.X(4.6) + b.Cw - d / 2, b.T + b.Rh / 2, d);
            }
            // Uses this side's own member count, so with teams of unequal size the two rows may
            // stand below different blocks.
            if (i % 6 == 0 || i == count) {
                const int ty = b.T + 5 * b.Rh + ScaledTenths(3, s);
                page.Text(b.L, ty, b.X(5.8), ty + b.Rh / 2, QStringLiteral("RUNNING SCORE"), 7 * s, true, kRightMiddle,
                          {TCountyBox::RunningLabel, i - 1, side});
                // The rules span seven columns, room for six games and the Sets box.
                page.Line(b.X(6), ty, b.X(13), ty, b.Thin);
                page.Line(b.X(6), ty + b.Rh / 2, b.X(13), ty + b.Rh / 2, b.Thin);
                int first = 1;
                int last = count / 2;
                // Picks the games as RunningScore does: with 12 members block 6 lists 1 to 6 and
                // block 12 lists 7 to 12.
                if (i >= count) {
                    first = count <= 6 ? 1 : count / 2 + 1;
                    last = count;
                }
                int box = 0;
                // Runs one step past the last game to add the Sets box, whose tag has game -1
                // because it belongs to no single game.
                for (int g = first; g <= last + 1; ++g, ++box) {
                    const int x = b.X(6 + box);
                    page.Line(x, ty, x, ty + b.Rh / 2, b.Thin);
                    page.Text(x, ty - letter, x + b.Cw, ty, g <= last ? QString::number(g) : QStringLiteral("Sets"),
                              7 * s, true, kCentreMiddle, {TCountyBox::RunningNumber, g <= last ? g - 1 : -1, side});
                }
                // The loop draws only left edges, so the right edge of the Sets box is closed
                // here.
                page.Line(b.X(6 + box), ty, b.X(6 + box), ty + b.Rh / 2, b.Thin);
                if (i > count / 2)
                    page.Frame(b.L, ty + b.Rh, b.R - b.Cw, ty + b.Rh + b.Rh / 2, b.Thin);
            }
        }
        y += pitch + ScaledTenths(3, s);
        // A page break needs at least four players and another block to come, so short lists stay
        // on one page and no page stays without blocks. The footer is added first, while the old
        // page is still the last one.
        if (y + pitch > ymax && i < players && players >= 4) {
            CountyPrinterFooter(page, APaper, ATeams.Footer, ATeams.Copyright, page.PageCount(), true, s);
            page.NewPage();
            CountyPrinterHeader(page, APaper, ATeams.Title, ATeams.PrintedAt, page.PageCount());
            y = y0;
        }
    }
    // The last page gets its footer without rules, unlike the pages closed in the loop.
    CountyPrinterFooter(page, APaper, ATeams.Footer, ATeams.Copyright, page.PageCount(), false, s);
    TCountySheetPlan plan;
    plan.Pages = page.TakePages();
    return plan;
}

QString CountyListText(const TCountySheetData& ATeams)
{
    QString text = QStringLiteral("ORDER OF PLAY\n\n");
    const std::vector<TCountyMember>& left = ATeams.Teams[0].Members;
    const std::vector<TCountyMember>& right = ATeams.Teams[1].Members;
    // The left team sets the number of lines. A missing right player leaves the place after the
    // dash empty, and right players beyond the left team's count are not listed.
    for (size_t i = 0; i < left.size(); ++i) {
        const QString leftName = left[i].Names.isEmpty() ? QString() : left[i].Names.front();
        const QString rightName = i < right.size() && !right[i].Names.isEmpty() ? right[i].Names.front() : QString();
        text += QStringLiteral("(%1) ").arg(i + 1) + leftName + QStringLiteral(" - ") + rightName + u'\n';
    }
    return text;
}

TCountySheetPlan PlanCountyList(const TCountySheetData& ATeams, const TPrintPaper& APaper)
{
    const double s = PaperScaleFactor(APaper.Height, APaper.Width);
    PageBuilder page(1);
    page.NewPage();
    CountyPrinterHeader(page, APaper, ATeams.Title, ATeams.PrintedAt, 1);
    // The whole list is one wrapped text block across the printable width, starting 28 mm below
    // the paper's top.
    page.Text(0, 280 - APaper.OffsetTop, APaper.Width - 2 * APaper.OffsetLeft, APaper.Height - 100,
              CountyListText(ATeams), std::trunc(24 * s), true, Qt::AlignHCenter | Qt::AlignTop, {TCountyBox::ListText},
              Qt::black, true);
    CountyPrinterFooter(page, APaper, ATeams.Footer, ATeams.Copyright, 1, true, s);
    TCountySheetPlan plan;
    plan.Pages = page.TakePages();
    return plan;
}

QString CountyResultTitle(int APlayertype, int ATeamLetter, const QString& ALeft, const QString& ARight,
                          int AResultLeft, int AResultRight)
{
    static const QString playerLetters[] = {QStringLiteral("M"), QStringLiteral("W")};
    static const QString teamLetters[] = {QStringLiteral("A"), QStringLiteral("B")};
    // An index outside the two letters prints a question mark instead of reading past the array.
    // Type 1 and letter 0 with a result of 5 to 3 start with "WA:" and end with "5-3".
    const QString player = APlayertype >= 0 && APlayertype < 2 ? playerLetters[APlayertype] : QStringLiteral("?");
    const QString team = ATeamLetter >= 0 && ATeamLetter < 2 ? teamLetters[ATeamLetter] : QStringLiteral("?");
    return Format(QStringLiteral("%s%s: %s v %s %d-%d"), {player, team, ALeft, ARight, AResultLeft, AResultRight});
}

TCountySheetPlan PlanCountyResultSheet(const std::vector<TCountyResultPage>& APages, const QString& AFooter,
                                       const QString& ACopyright, const QString& APrintedAt, const TPrintPaper& APaper,
                                       int AAvefactor, bool AMax177)
{
    const double s = PaperScaleFactor(APaper.Height, APaper.Width);
    PageBuilder page(1);
    // Widths of the eleven columns after the name, as multiples of 5.5 mm. Unlike in StatsTable,
    // DARTS comes before POINTS here, so factors, headings and cells have to be changed together.
    static const double factors[] = {1.2, 1.4, 1.5, 2.1, 1.7, 1.9, 1.9, 1.4, 1.5, 1.1, 1.8};
    static const QStringList headings = {QStringLiteral("PLAYER"), QStringLiteral("W/L"),    QStringLiteral("WON"),
                                         QStringLiteral("LOST"),   QStringLiteral("AVE"),    QStringLiteral("TAVE"),
                                         QStringLiteral("DARTS"),  QStringLiteral("POINTS"), QStringLiteral("TON"),
                                         QStringLiteral("TON+"),   QStringLiteral("180"),    QStringLiteral("TONS")};
    // Row height, text inset and column widths stay fixed in tenths, while the distances between
    // the tables follow the paper scale.
    const int row = 40;
    const int inset = 10;
    for (size_t p = 0; p < APages.size(); ++p) {
        page.NewPage();
        const TCountyResultPage& result = APages[p];
        CountyPrinterHeader(page, APaper, result.Title, APrintedAt, int(p + 1));
        int y =
            ScaledTenths(14, s) + ScaledTenths(4, s) - APaper.OffsetTop + ScaledTenths(12, s) + ScaledTenths(10.4, s);
        // A page holds two matches, one above the other, each with its two teams side by side. The
        // match index goes into the Game tag, so that the texts of both can be told apart.
        for (int m = 0; m < 2; ++m) {
            int x = 100 - APaper.OffsetLeft;
            int tableBottom = y;
            for (int side = 0; side < 2; ++side) {
                const TCountyTeamSheet& team = result.Matches[size_t(m)][size_t(side)];
                std::vector<int> edges{x, x + 390};
                for (const double factor : factors)
                    edges.push_back(edges.back() + int(std::lround(55 * factor)));
                page.Text(x + 10, y - ScaledTenths(8, s), x + 10 + ScaledTenths(78, s), y, team.Display, 16, true,
                          Qt::AlignLeft | Qt::AlignBottom, {TCountyBox::TeamName, m, side});
                for (int c = 0; c < 12; ++c) {
                    page.Frame(edges[size_t(c)], y, edges[size_t(c) + 1], y + row, 2);
                    page.Text(edges[size_t(c)] + inset, y, edges[size_t(c) + 1] - inset, y + row, headings[c], 7, true,
                              c == 0 ? kLeftMiddle : kCentreMiddle, {TCountyBox::TableHeading, m, side, -1, c});
                }
                int rowTop = y + row;
                int r = 0;
                for (const TPrintStatsRow& player : team.Rows) {
                    const QStringList cells = {player.Name,
                                               player.Win ? QStringLiteral("W") : QStringLiteral("L"),
                                               QString::number(player.Won),
                                               QString::number(player.Legsplayed - player.Won),
                                               StatsText(player.Ave * AAvefactor),
                                               StatsText(player.TonAve),
                                               QString::number(player.Darts),
                                               QString::number(player.Points),
                                               QString::number(player.Tons),
                                               QString::number(player.TonPlus),
                                               QString::number(player.Max),
                                               CountyTonsText(player, AMax177)};
                    for (int c = 0; c < 12; ++c) {
                        page.Frame(edges[size_t(c)], rowTop, edges[size_t(c) + 1], rowTop + row, 2);
                        const int align = c == 0                                    ? kLeftMiddle
                                          : (c == 1 || c == 2 || c == 3 || c >= 10) ? kCentreMiddle
                                                                                    : kRightMiddle;
                        page.Text(edges[size_t(c)] + inset, rowTop, edges[size_t(c) + 1] - inset, rowTop + row,
                                  cells[c], 9, true, align, {TCountyBox::TableCell, m, side, r, c},
                                  c == 1 && player.Win ? kCountyRed : QColor(Qt::black));
                    }
                    rowTop += row;
                    ++r;
                }
                // The two teams may have different numbers of rows; the lower table end decides
                // where the next match starts, so it cannot run into the longer table.
                tableBottom = std::max(tableBottom, rowTop);
                x = edges.back();
            }
            y = tableBottom + 2 * ScaledTenths(10.4, s);
        }
        CountyPrinterFooter(page, APaper, AFooter, ACopyright, int(p + 1), true, s);
    }
    TCountySheetPlan plan;
    plan.Pages = page.TakePages();
    return plan;
}

int NationsCupGames(int APlayertype)
{
    // An odd type gives 9 games, 3 times 3 players, any other 25, 5 times 5. NationsCupPlayers
    // makes the same choice, so both have to be changed together.
    return APlayertype % 2 == 1 ? 9 : 25;
}

int NationsCupPlayers(int APlayertype)
{
    return APlayertype % 2 == 1 ? 3 : 5;
}

TCountySheetPlan PlanNationsCupSheet(const TSixTeam& ATeam, int APlayertype, const QString& ABoards, int AStart,
                                     const QString& ATitle, const QString& AFooter, const QString& ACopyright,
                                     const QString& APrintedAt, const TPrintPaper& APaper)
{
    const double s = PaperScaleFactor(APaper.Height, APaper.Width);
    const int games = NationsCupGames(APlayertype);
    const int players = NationsCupPlayers(APlayertype);
    const auto mm = [s](double AMm) { return ScaledTenths(AMm, s); };
    const int r = mm(7);
    const int x1 = int(std::trunc((100 - APaper.OffsetLeft) * s));
    const int x2 = int(std::trunc(APaper.Width - (100 - APaper.OffsetLeft) * s));
    const int w2 = APaper.Width / 2;
    PageBuilder page(1);
    page.NewPage();
    CountyPrinterHeader(page, APaper, ATitle, APrintedAt, 1);
    const int titleTop = mm(30) - APaper.OffsetTop;
    const int titleBottom = titleTop + mm(6);
    page.Text(x1, titleTop, x2, titleBottom,
              ATeam.TeamLeft.toUpper() + QStringLiteral(" vs ") + ATeam.TeamRight.toUpper(), std::trunc(16 * s), true,
              kCentreMiddle, {TCountyBox::MatchTitle});
    // The lists: a line of 10 points a player, at most the 25 mm band.
    const int y2 = titleBottom + mm(12);
    const int lineHeight = int(std::lround(PointsHeight(std::trunc(10 * s)) * 1.2));
    // Five players need 5 * 42 = 210 tenths at scale 1 and three need 126, so both stay within the
    // limit of 250.
    const int listBottom = y2 + std::min(mm(25), players * lineHeight);
    const auto list = [&](const QStringList& ANames, int ALeft, int ARight, int ASide) {
        QString text;
        // Numbers are printed for every place, also when the list is shorter, because value()
        // gives an empty name for a missing one.
        for (int i = 0; i < players; ++i)
            text += QStringLiteral("%1. %2\n").arg(i + 1).arg(ANames.value(i));
        page.Text(ALeft, y2, ARight, listBottom, text, std::trunc(10 * s), true, kLeftTop,
                  {TCountyBox::TeamPlayers, -1, ASide}, Qt::black, true);
    };
    list(ATeam.PlayersLA, x1 + mm(10), w2, 0);
    list(ATeam.PlayersRA, w2 + mm(4.5), x2, 1);
    page.Line(x1, y2 - r / 2, x2, y2 - r / 2, 2);
    page.Line(x1, listBottom + r / 2, x2, listBottom + r / 2, 2);
    // At scale 1 on paper 2970 high with an offset of 0, five-player lists end at 690 and the game
    // rows start at 790. 25 rows of 70 reach 2540 and the grey boxes below them 2680, just above
    // the managers' line at 2720. A taller row would run into it.
    const int top = listBottom + mm(10);
    const double font = std::trunc(10 * s);
    for (int k = 1; k <= games; ++k) {
        const int y = top + (k - 1) * r;
        const int bottom = y + r;
        page.Frame(x1 + mm(15) - mm(1), y, w2 - mm(3.5), bottom, 1);
        page.Text(x1 + mm(15), y, w2 - mm(3.5), bottom, ATeam.PlayersL.value(k - 1), font, true, kLeftMiddle,
                  {TCountyBox::GameRow, k - 1, 0});
        // The right name's frame runs to x2, below the START and WIN boxes. These are drawn later
        // in the loop and cover its end, so the order of these steps matters.
        page.Frame(w2 + mm(4.5) - mm(1), y, x2, bottom, 1);
        page.Text(w2 + mm(4.5), y, x2, bottom, ATeam.PlayersR.value(k - 1), font, true, kLeftMiddle,
                  {TCountyBox::GameRow, k - 1, 1});
        page.Frame(w2 - mm(3.5), y, w2 + mm(3.5), bottom, 1);
        page.Text(w2 - mm(3.5), y, w2 + mm(3.5), bottom, QString::number(k), font, true, kCentreMiddle,
                  {TCountyBox::GameNumber, k - 1});
        page.Frame(x1, y, x1 + mm(7), bottom, 1);
        page.Frame(x2 - mm(7), y, x2, bottom, 1);
        const int startLeft[2] = {x1 + mm(7), x2 - mm(14)};
        for (int side = 0; side < 2; ++side) {
            // The grey has to come before the frame and the X, or it would cover them.
            page.Fill(startLeft[side], y, startLeft[side] + mm(7), bottom, QColor(192, 192, 192));
            page.Frame(startLeft[side], y, startLeft[side] + mm(7), bottom, 1);
        }
        const bool odd = k % 2 == 1;
        int marked = -1;
        // The start alternates from game to game. With AStart 2 the right side is marked in game 1
        // and the left in game 2; a value other than 1 or 2 marks nobody.
        if (AStart == 1)
            marked = odd ? 0 : 1;
        else if (AStart == 2)
            marked = odd ? 1 : 0;
        if (marked >= 0)
            page.Text(startLeft[marked], y, startLeft[marked] + mm(7), bottom, QStringLiteral("X"), std::trunc(14 * s),
                      true, kCentreMiddle, {TCountyBox::StartMark, k - 1, marked});
    }
    // The small headings take the 5 mm directly above the first row, while the board text in the
    // middle uses a full row height.
    const int headTop = top - r + mm(2);
    page.Text(x1, headTop, x1 + mm(7), top, QStringLiteral("WIN"), std::trunc(6 * s), false, kCentreMiddle,
              {TCountyBox::Heading, -1, 0, -1, 0});
    page.Text(x2 - mm(7), headTop, x2, top, QStringLiteral("WIN"), std::trunc(6 * s), false, kCentreMiddle,
              {TCountyBox::Heading, -1, 1, -1, 0});
    page.Text(x1 + mm(7), headTop, x1 + mm(14), top, QStringLiteral("START"), std::trunc(6 * s), false, kCentreMiddle,
              {TCountyBox::Heading, -1, 0, -1, 1});
    page.Text(x2 - mm(14), headTop, x2 - mm(7), top, QStringLiteral("START"), std::trunc(6 * s), false, kCentreMiddle,
              {TCountyBox::Heading, -1, 1, -1, 1});
    page.Text(x1, top - r, x2, top, QStringLiteral("Board: ") + ABoards, std::trunc(9 * s), true, kCentreMiddle,
              {TCountyBox::Boards});
    const int last = top + games * r;
    // Under the last game each side gets one grey box as wide as its WIN and START columns
    // together and two rows high.
    for (const int left : {x1, x2 - mm(14)}) {
        page.Fill(left, last, left + mm(14), last + 2 * r, QColor(192, 192, 192));
        page.Frame(left, last, left + mm(14), last + 2 * r, 1);
    }
    // The notice starts 18 mm above the lower edge at scale 1, and the managers' names stand one
    // row above it, below their dotted lines.
    const int z = int(std::trunc((APaper.Height - APaper.OffsetTop - 180) * s));
    page.Text(x1, z, x2, z + r,
              QStringLiteral("THIS MATCH SHEET MUST BE RETURNED IMMEDIATELY TO THE CONTROL DESK BY THE BOARD OFFICIAL"),
              std::trunc(9 * s), true, kCentreMiddle, {TCountyBox::Notice});
    page.Text(x1, z - r, w2 - mm(20), z, QStringLiteral("Team manager ") + ATeam.TeamLeft, font, true, kCentreMiddle,
              {TCountyBox::Manager, -1, 0});
    page.Text(w2 + mm(20), z - r, x2, z, QStringLiteral("Team manager ") + ATeam.TeamRight, font, true, kCentreMiddle,
              {TCountyBox::Manager, -1, 1});
    page.Line(x1, z - r, w2 - mm(20), z - r, 2, Qt::DotLine);
    page.Line(w2 + mm(20), z - r, x2, z - r, 2, Qt::DotLine);
    CountyPrinterFooter(page, APaper, AFooter, ACopyright, 1, true, s);
    TCountySheetPlan plan;
    plan.Pages = page.TakePages();
    return plan;
}

}  // namespace qov
