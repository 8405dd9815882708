/*
 * Plans match sheets and name lists as boxes and positions in pixels, and draws nothing itself.
 * Two stream records, one per side, make a leg; SheetPlanner walks the legs once, carrying the
 * writing height, page and set number, and appends an item for each thing to draw.
 * MatchSheetFormat has to come first, since the planner reads its leg limit. SheetRowCells divides
 * one row into cells, and AddLegToTotals builds up a side's totals leg by leg. The geometry
 * functions supply the measures with which PlanAlphaList breaks rows into columns and pages.
 */
#include "domain/print/MatchSheetPlan.h"

#include "domain/reports/ScoreSheetLayout.h"
#include "platform/DelphiFormat.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// Widths in millimetres: the visit columns and the last cell of a side take the narrow one, the
// two cells between them the wide one.
constexpr double kVisitCell = 5.5;
constexpr double kShotCell = 6.6;

// setCoords takes the right and bottom as inclusive, so cells built from the same x share that
// edge, and width() is one more than the difference.
QRect Edges(int ALeft, int ATop, int ARight, int ABottom)
{
    QRect rect;
    rect.setCoords(ALeft, ATop, ARight, ABottom);
    return rect;
}

// The layout of the legs and tables, one item after the other, with the
// writing position and the page count the sheet keeps while it draws.
class SheetPlanner {
public:
    SheetPlanner(const std::vector<TStreamRec>& ALegs, const TMatchSheetFormat& AFormat,
                 const TSheetPageMetrics& APage)
        : FLegs(ALegs), FPage(APage)
    {
        FPlan.Format = AFormat;
        FGame = ALegs.empty() ? TGameType::gtLegMatch : ALegs.front().FGameType;
        FMatch = ALegs.empty() ? TMatchType::mtSingles : ALegs.front().FMatchType;
        FPlan.SetStyle = SheetSetStyle(FGame);
        FSix = FGame == TGameType::gtSixNations;
        FTeamFormat = SheetCountyStyle(FGame) || FSix;
        FTop = Mm(16) + Mm(3.5);
        // The limit is tested before a row is placed, so a row starting just above it still runs
        // into these bottom 20 mm.
        FLimit = APage.Height - Mm(20);
        FY = FTop;
    }

    TMatchSheetPlan Plan()
    {
        // Records 2 * leg and 2 * leg + 1 are the two sides of a leg; a last record without its
        // partner is left out.
        const int legs = int(FLegs.size() / 2);
        if (legs == 0)
            return FPlan;
        int legNumber = 1;
        for (int leg = 0; leg < legs; ++leg) {
            if (FY >= FLimit) {
                NewPage();
                ResultLine(0);
                Header(false, 0);
            }
            if (leg == 0) {
                ResultLine(0);
                Header(SheetCountyStyle(FGame), 0);
                // Only Six Nations leaves its gap after the first header.
                if (FSix)
                    AfterRow(0, legNumber);
            }
            Add({TSheetItemKind::LegRow, FPlan.Pages, FY, leg, legNumber, false, 0});
            FY += Mm(4.5);
            AfterRow(leg, legNumber);
            ++legNumber;
        }
        // Outside Six Nations the number rises only when another leg follows, so a set ended by
        // the last leg is already counted: three sets raise it twice, from 1 to 3.
        FPlan.Matches = FSet;
        // Doubles are tested first, so a doubles match in a team format does not force a new page
        // for its tables. SideTotals leaves FY at its own top, which the tables then share.
        if (FMatch == TMatchType::mtDoubles) {
            SideTotals();
            Add({TSheetItemKind::PlayerTables, FPlan.Pages, FY, 0, 0, false, 0});
        } else if (!FTeamFormat) {
            SideTotals();
        } else {
            NewPage();
            ResultLine(Mm(3));
            SideTotals();
            Add({TSheetItemKind::PlayerTables, FPlan.Pages, FY, 0, 0, false, 0});
        }
        return FPlan;
    }

private:
    int Mm(double AMillimetre) const { return MMtoPix(AMillimetre, FPage.Dpi); }
    void Add(const TSheetItem& AItem) { FPlan.Items.push_back(AItem); }

    void NewPage()
    {
        ++FPlan.Pages;
        FY = FTop;
    }

    void ResultLine(int AOffset)
    {
        Add({TSheetItemKind::ResultLine, FPlan.Pages, FY, 0, 0, false, AOffset});
        if (SheetCountyStyle(FGame))
            FY += Mm(2);
    }

    // A header row; with ABand the names of leg ABandLeg above it, when
    // that leg exists.
    void Header(bool ABand, int ABandLeg)
    {
        // AfterRow passes the leg to come, so both of its records must exist before their names
        // can be used.
        const bool band = ABand && 2 * ABandLeg + 1 < int(FLegs.size());
        Add({TSheetItemKind::HeaderRow, FPlan.Pages, FY, ABandLeg, FSet, band, 0});
        FY += Mm(3.5);
    }

    // Whether a set or a team format's match ended with leg ALeg, and the
    // gap and the header row of the next one.
    void AfterRow(int ALeg, int& ALegNumber)
    {
        const TStreamRec& left = FLegs[size_t(2 * ALeg)];
        const TStreamRec& right = FLegs[size_t(2 * ALeg + 1)];
        const bool same = left.FSetsWon == FRemembered[0] && right.FSetsWon == FRemembered[1];
        const bool last = ALeg >= int(FLegs.size() / 2) - 1;
        // Six Nations ends a match with each leg but the last. The set styles end one when either
        // side's sets won differ from those remembered: 0-0 then 1-0 ends a set. Other formats
        // never do, and the last leg opens nothing new.
        const bool ended = !((!FPlan.SetStyle && !FSix) || (same && !FSix) || last);
        if (ended) {
            FY += Mm(2);
            if (FTeamFormat) {
                FY += Mm(1);
                // The leg limit breaks only the first page, and only between matches; on later
                // pages the height alone decides.
                if (left.FLegnum >= FPlan.Format.FirstPageLegLimit && FPlan.Pages == 1)
                    NewPage();
            }
            ++FSet;
            if (!FSix) {
                // Plan adds one after this call, so the first leg of the new set is numbered 1.
                ALegNumber = 0;
                Header(SheetCountyStyle(FGame), ALeg + 1);
            }
        }
        if (!FSix)
            FRemembered = {left.FSetsWon, right.FSetsWon};
    }

    void SideTotals()
    {
        FY += Mm(2);
        // The totals need 9 mm below their top; without that room they move whole to a new page.
        if (FY + Mm(9) >= FLimit)
            NewPage();
        Add({TSheetItemKind::SideTotals, FPlan.Pages, FY, 0, 0, false, 0});
    }

    // Held by reference: the caller's legs must outlive the planner.
    const std::vector<TStreamRec>& FLegs;
    TSheetPageMetrics FPage;
    TMatchSheetPlan FPlan;
    TGameType FGame = TGameType::gtLegMatch;
    TMatchType FMatch = TMatchType::mtSingles;
    bool FSix = false;
    bool FTeamFormat = false;
    int FTop = 0;
    int FLimit = 0;
    int FY = 0;
    int FSet = 1;
    // The sets won by each side before the leg: none before the first, so
    // that a set or game that ends with the first leg gets its own rows.
    std::array<int, 2> FRemembered{};
};

}  // namespace

TMatchSheetFormat MatchSheetFormat(int AVisitDarts, TGameType AGameType, int AMaxLegs)
{
    TMatchSheetFormat format;
    // Three darts make a visit, so 45 darts give 15 columns. Zero or a negative count passes
    // through unchanged, and SheetRowCells treats a negative one as no columns.
    format.Columns = AVisitDarts > 0 ? AVisitDarts / 3 : AVisitDarts;
    const bool portrait = ScoreSheetPortrait(AGameType, format.Columns);
    format.Orientation = portrait ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape;
    format.FirstPageLegLimit = ScoreSheetMaxLegs(AMaxLegs, portrait);
    return format;
}

bool SheetSetStyle(TGameType AGameType)
{
    // Six Nations is not a set style; the planner tests for it separately.
    return AGameType == TGameType::gtSetMatch || SheetCountyStyle(AGameType);
}

bool SheetCountyStyle(TGameType AGameType)
{
    return AGameType == TGameType::gtCounty || AGameType == TGameType::gtSuperLeague ||
           AGameType == TGameType::gtCelticCup;
}

TSheetRowCells SheetRowCells(int APageWidth, int ADpi, int AColumns, bool ASetStyle, int ATop, int AHeight)
{
    const auto mm = [ADpi](double AMillimetre) { return MMtoPix(AMillimetre, ADpi); };
    TSheetRowCells cells;
    const int half = mm(4) + (ASetStyle ? mm(1.5) : 0);
    const int middle = APageWidth / 2;
    cells.Centre = Edges(middle - half, ATop, middle + half, ATop + AHeight);
    const int columns = std::max(AColumns, 0);
    // Works back from the centre with the same pixel widths the loop adds up, so the left side
    // ends exactly at the centre's edge whatever the rounding. With 10 columns that is 11 narrow
    // and 2 wide cells.
    int x = cells.Centre.left() - 2 * mm(kShotCell) - (columns + 1) * mm(kVisitCell);
    for (int side = 0; side < 2; ++side) {
        if (side == 1)
            x = cells.Centre.right();
        std::vector<QRect>& row = cells.Side[size_t(side)];
        // Both sides run left to right in the same order; the right one is not mirrored.
        for (int column = 0; column < columns + 3; ++column) {
            const bool shotOrDarts = column == columns || column == columns + 1;
            const int width = mm(shotOrDarts ? kShotCell : kVisitCell);
            row.push_back(Edges(x, ATop, x + width, ATop + AHeight));
            x += width;
        }
    }
    return cells;
}

TMatchSheetPlan PlanMatchSheet(const std::vector<TStreamRec>& ALegs, const TMatchSheetFormat& AFormat,
                               const TSheetPageMetrics& APage)
{
    return SheetPlanner(ALegs, AFormat, APage).Plan();
}

// Adds one leg to the running totals and returns its closing cells. Scores 180, 140, 60 and 121
// with a rest of 0 add 501 to Score, one to each of the four counters, 441 to HighSum, and set a
// checkout of 121.
TSheetLegSide AddLegToTotals(TSheetSideTotals& ATotals, const TFakeGrid& AGrid, int ADartsUsed)
{
    for (const QString& text : AGrid.Score) {
        // Text that is no number, such as an empty cell, converts to 0 and changes no total.
        const int score = text.trimmed().toInt();
        ATotals.Score += score;
        if (score >= 60 && score <= 99)
            ++ATotals.SixtyPlus;
        else if (score >= 100 && score <= 139)
            ++ATotals.Tons;
        else if (score >= 140 && score <= 179)
            ++ATotals.TonPlus;
        else if (score == 180)
            ++ATotals.Max;
        if (score >= 100 && score <= 180)
            ATotals.HighSum += score;
    }
    TSheetLegSide side;
    side.Rest = AGrid.Rest.empty() ? QString() : AGrid.Rest.back();
    side.Darts = QString::number(ADartsUsed);
    // A last rest of exactly "0" means this side won the leg, and its last score is the checkout.
    // A losing side still adds its darts below.
    if (side.Rest == u"0"_s && !AGrid.Score.empty()) {
        side.Shot = AGrid.Score.back();
        const int checkout = side.Shot.trimmed().toInt();
        ATotals.HiOut = std::max(ATotals.HiOut, checkout);
        // 0 stands for no leg won yet, so it must not count as the smallest.
        if (ATotals.BestLeg == 0 || ATotals.BestLeg > ADartsUsed)
            ATotals.BestLeg = ADartsUsed;
        // A checkout of exactly 100 is listed too, and each entry leaves a comma behind it.
        if (checkout > 99)
            ATotals.ShotsOverHundred += QString::number(checkout) + u',';
    }
    ATotals.Darts += ADartsUsed;
    return side;
}

TAlphaListGeometry PlayersListGeometry(int APageWidth, int ATop, int ABottom, int ADpi, bool ALetters)
{
    const auto mm = [ADpi](double AMillimetre) { return MMtoPix(AMillimetre, ADpi); };
    TAlphaListGeometry geometry;
    geometry.FirstTop = geometry.PageTop = geometry.SecondTop = ATop;
    geometry.Left = mm(20);
    geometry.Right = geometry.Left + mm(180);
    geometry.SecondLeft = mm(10) + APageWidth / 2;
    geometry.SecondRight = geometry.SecondLeft + mm(180);
    geometry.Bottom = ABottom;
    geometry.HeadingHeight = mm(6);
    geometry.Step = mm(3.7);
    geometry.Letters = ALetters;
    geometry.SecondColumn = true;
    geometry.SecondColumnHeading = true;
    return geometry;
}

TAlphaListGeometry TriplesListGeometry(int APageWidth, int ATop, int ABottom, int ADpi, bool ALetters)
{
    // The second column's measures stay filled in but are not read, so a full column leads
    // straight to the next page.
    TAlphaListGeometry geometry = PlayersListGeometry(APageWidth, ATop, ABottom, ADpi, ALetters);
    geometry.SecondColumn = false;
    return geometry;
}

TAlphaListGeometry DrawListGeometry(int APageWidth, int ASecondTop, int ABottom, int ADpi, bool ASecondColumn)
{
    const auto mm = [ADpi](double AMillimetre) { return MMtoPix(AMillimetre, ADpi); };
    TAlphaListGeometry geometry;
    // Later pages start at this top as well, while the second column starts at ASecondTop on each
    // page.
    geometry.FirstTop = geometry.PageTop = mm(14);
    geometry.Left = mm(10);
    geometry.Right = geometry.Left + mm(180);
    geometry.SecondTop = ASecondTop;
    geometry.SecondLeft = APageWidth / 2;
    geometry.SecondRight = APageWidth;
    geometry.Bottom = ABottom;
    geometry.HeadingHeight = mm(6);
    geometry.Step = mm(3.9);
    geometry.Letters = true;
    geometry.SecondColumn = ASecondColumn;
    geometry.SecondColumnHeading = false;
    return geometry;
}

// Gives a box to each row in order, with a heading where the letter changes and at the top of each
// new page. ALetters holds one letter per row, and equal letters must stand together or their
// heading repeats.
std::vector<TAlphaItem> PlanAlphaList(const std::vector<QString>& ALetters, const TAlphaListGeometry& AGeometry)
{
    std::vector<TAlphaItem> items;
    if (ALetters.empty())
        return items;
    const TAlphaListGeometry& g = AGeometry;
    int page = 1;
    int column = 1;
    // Without letters the headings are still placed, with empty text, and keep their height.
    QString letter = g.Letters ? ALetters.front() : QString();
    QRect rect = Edges(g.Left, g.FirstTop, g.Right, g.FirstTop + g.HeadingHeight);
    const auto moveDown = [&rect, &g] {
        const int top = rect.bottom();
        rect = Edges(rect.left(), top, rect.right(), top + g.Step);
    };
    const auto heading = [&] {
        items.push_back({TAlphaItemKind::Letter, page, column, rect, 0, letter});
        moveDown();
    };
    const auto nextColumn = [&] {
        if (g.SecondColumn && column == 1) {
            column = 2;
            rect = Edges(g.SecondLeft, g.SecondTop, g.SecondRight, g.SecondTop + g.HeadingHeight);
            if (g.SecondColumnHeading)
                heading();
            return;
        }
        ++page;
        column = 1;
        rect = Edges(g.Left, g.PageTop, g.Right, g.PageTop + g.HeadingHeight);
        heading();
    };
    heading();
    // The heading of the first page stands where the first row moves from.
    rect = items.back().Rect;
    for (int index = 0; index < int(ALetters.size()); ++index) {
        moveDown();
        if (g.Letters && ALetters[size_t(index)] != letter) {
            letter = ALetters[size_t(index)];
            rect.setBottom(rect.top() + g.HeadingHeight);
            // A heading is placed only if a row fits under it. With heading 10, step 6 and bottom
            // 100, a top of 83 ends at 99 and stays; 84 reaches 100 and moves on.
            if (rect.top() + g.HeadingHeight + g.Step < g.Bottom)
                heading();
            else
                nextColumn();
        }
        if (rect.bottom() >= g.Bottom)
            nextColumn();
        items.push_back({TAlphaItemKind::Row, page, column, rect, index, QString()});
    }
    return items;
}

int GroupOfMatch(int AMatchnum, int APlayers, int AGroups, int ANumdraw)
{
    const int groups = std::max(AGroups, 1);
    // At least one match a group, which also keeps the division below from dividing by zero. 32
    // players in 4 groups give 4 matches each, so numbers 0 to 3 fall in group 1 and 4 to 7 in
    // group 2.
    const int matchesInGroup = std::max((APlayers / groups) / 2, 1);
    return 1 + std::min(AMatchnum, ANumdraw) / matchesInGroup;
}

QString WordsToLines(const QString& AText)
{
    QString text = AText;
    // Double spaces shrink first, so that two words parted by one do not get an empty line between
    // them.
    text.replace(u"  "_s, u" "_s);
    text.replace(u' ', u"\r\n"_s);
    return text;
}

QString AverageToStackedText(double AAverage, int AFactor)
{
    QString text = Format(u"%2f"_s, {AAverage * AFactor});
    // Either decimal sign ends as a carriage return, which puts the whole number above its
    // decimals: 25.5 with factor 3 shows 76 on top.
    text.replace(u',', u'.');
    text.replace(u'.', u'\r');
    return text;
}

}  // namespace qov
