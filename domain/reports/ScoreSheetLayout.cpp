/*
 * Plans a detailed score sheet as positions in millimetres, without drawing anything.
 * PlanScoreSheet walks the legs in order and moves a planner down the page; the planner holds the
 * current height, while the plan's page count doubles as the current page. Rows come first, then
 * the statistics, then the player tables, each placed from where the one before ended, so the
 * order of these steps decides the layout. The small format tests at the top steer headings, gaps
 * and page breaks.
 */
#include "domain/reports/ScoreSheetLayout.h"

#include "domain/util/QovUtil.h"
#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace qov {

bool IsScoreSheetSetFormat(TGameType AGameType)
{
    return AGameType == TGameType::gtSetMatch || IsScoreSheetTeamFormat(AGameType);
}

bool IsScoreSheetTeamFormat(TGameType AGameType)
{
    return AGameType == TGameType::gtCounty || AGameType == TGameType::gtSuperLeague ||
           AGameType == TGameType::gtCelticCup || AGameType == TGameType::gtSuperLeaguePairs;
}

bool IsScoreSheetGamesFormat(TGameType AGameType)
{
    return AGameType == TGameType::gtSixNations || IsScoreSheetTeamFormat(AGameType);
}

int ScoreSheetVisitColumns(bool AAutowidth, int AMaxLegDarts, int AMaxDarts)
{
    // Whole columns only: a setting of 40 darts gives 13 columns.
    return (AAutowidth ? AMaxLegDarts : AMaxDarts) / 3;
}

bool ScoreSheetPortrait(TGameType AGameType, int AVisitColumns)
{
    return AGameType == TGameType::gtSixNations || AVisitColumns <= 13;
}

int ScoreSheetMaxLegs(int AMaxLegs, bool APortrait)
{
    // In portrait 10 legs become 10 + 13 = 23, as 13.8 is cut to 13.
    return APortrait ? AMaxLegs + int(std::trunc(AMaxLegs * 1.38)) : AMaxLegs;
}

bool ScoreSheetLegWon(const TFakeGrid& AGrid)
{
    // The row count is tested first, as 0 would index before the start of the column.
    return AGrid.RowCount > 0 && AGrid.Rest[std::size_t(AGrid.RowCount - 1)] == QStringLiteral("0");
}

QString ScoreSheetAverage(const TSheetSideTotals& ATotals, int AFactor)
{
    return Format(QStringLiteral("%2f"), {TQovUtil::Average(ATotals.Score, ATotals.Darts, AFactor)});
}

QString ScoreSheetTitle(TGameType AGameType, QPoint ALegsWon, const TStreamRec& ALastLeft, const TStreamRec& ALastRight)
{
    // Team formats also count as set formats, so they have to be tested first.
    if (IsScoreSheetTeamFormat(AGameType))
        return Format(QStringLiteral("LEGS %d - %d MATCHES %d - %d"),
                      {ALegsWon.x(), ALegsWon.y(), ALastLeft.FSetsWon, ALastRight.FSetsWon});
    if (IsScoreSheetSetFormat(AGameType))
        return Format(QStringLiteral("RESULT %d - %d"), {ALastLeft.FSetsWon, ALastRight.FSetsWon});
    return Format(QStringLiteral("%d - %d"), {ALastLeft.FLegsWon, ALastRight.FLegsWon});
}

namespace {

// The running state of the plan: where the next row goes.
class TSheetPlanner {
public:
    TSheetPlanner(TScoreSheetPlan& APlan, TGameType AGameType, const TScoreSheetPage& APage)
        : FPlan(APlan), FGameType(AGameType), FPage(APage), Y(APage.RowsTop)
    {}

    // The title stands at a fixed height in the page header and leaves the row position alone,
    // except that team formats push the rows down by 1.6 mm.
    void Title(double AOffset)
    {
        FPlan.Titles.push_back({FPlan.Pages, FPage.HeaderBottom + AOffset});
        if (IsScoreSheetTeamFormat(FGameType))
            Y += 1.6;
    }

    void Heading(int ALeg, int ANumber, bool ANames)
    {
        FPlan.Rows.push_back({TSheetRowKind::Heading, FPlan.Pages, Y, ALeg, ANumber, ANames});
        Y += ScoreSheetHeadingHeight;
    }

    void NewPage()
    {
        ++FPlan.Pages;
        Y = FPage.RowsTop;
    }

    // A new page when the rows reached the bottom limit; with ARepeat the
    // result line and the heading of the running set or game follow.
    bool BreakWhenFull(bool ARepeat, int ALeg, int ANumber)
    {
        // Only the current height is tested, not the row's end: on a 297 mm page the limit is 277,
        // so a row starting at 276 is still placed there.
        if (Y < FPage.BottomLimit())
            return false;
        NewPage();
        if (ARepeat) {
            Title(1);
            Heading(ALeg, ANumber, false);
        }
        return true;
    }

    // A table block of ARows rows of 3.5 mm with a caption in the 7 mm
    // above, on a new page when it would run past the bottom limit.
    void TableBlock(int ARows, int& APage, double& ATop)
    {
        // The extra row is a reserve: with 4 rows and a limit of 277 the block moves to a new page
        // once it would start below 259.5.
        if (Y + ScoreSheetTableRow * (ARows + 1) > FPage.BottomLimit()) {
            NewPage();
            // Leaves room for the caption, which stands above the block's top.
            Y += 9;
        }
        APage = FPlan.Pages;
        ATop = Y;
        Y += ScoreSheetTableRow * ARows;
    }

    TScoreSheetPlan& FPlan;
    TGameType FGameType;
    TScoreSheetPage FPage;
    double Y;
};

}  // namespace

TScoreSheetPlan PlanScoreSheet(const std::vector<TStreamRec>& AItems, int AMaxLegs, int APlayerRows,
                               const TScoreSheetPage& APage)
{
    TScoreSheetPlan plan;
    // A last record without a partner is ignored. The formats are taken from the first record and
    // hold for the whole match.
    const int legs = int(AItems.size()) / 2;
    if (legs == 0)
        return plan;
    const TGameType gameType = AItems[0].FGameType;
    const TMatchType matchType = AItems[0].FMatchType;
    const bool sixNations = gameType == TGameType::gtSixNations;
    const bool teamFormat = IsScoreSheetTeamFormat(gameType);
    TSheetPlanner planner(plan, gameType, APage);
    int number = 1;
    int previousLeft = 0;
    int previousRight = 0;
    for (int leg = 0; leg < legs; ++leg) {
        const TStreamRec& left = AItems[std::size_t(2 * leg)];
        const TStreamRec& right = AItems[std::size_t(2 * leg + 1)];
        planner.BreakWhenFull(true, leg, plan.Sets);
        if (leg == 0) {
            planner.Title(1);
            planner.Heading(0, plan.Sets, teamFormat);
        }
        // Later Six Nations legs find room for the names in the 3 mm gap added after the previous
        // leg. The first leg, and one following a heading repeated after a page break, has no such
        // gap and needs it here.
        if (sixNations && (leg == 0 || plan.Rows.back().Kind == TSheetRowKind::Heading))
            planner.Y += ScoreSheetNamesHeight;
        plan.Rows.push_back({TSheetRowKind::Data, plan.Pages, planner.Y, leg, number, sixNations});
        planner.Y += ScoreSheetRowHeight;
        ++number;
        // A change in either side's sets won marks this leg as the last of its set or game: going
        // from 0-0 to 1-0 gives the next leg a new heading and number 1.
        const bool changed = left.FSetsWon != previousLeft || right.FSetsWon != previousRight;
        // After the last leg nothing is opened, so no heading stands without rows and the set
        // count stays right.
        if (leg + 1 < legs && (sixNations || (IsScoreSheetSetFormat(gameType) && changed))) {
            planner.Y += IsScoreSheetGamesFormat(gameType) ? 3 : 2;
            if (IsScoreSheetGamesFormat(gameType) && left.FLegnum >= AMaxLegs && plan.Pages == 1)
                planner.NewPage();
            ++plan.Sets;
            if (!sixNations) {
                number = 1;
                planner.Heading(leg + 1, plan.Sets, teamFormat);
            }
        }
        if (!sixNations) {
            previousLeft = left.FSetsWon;
            previousRight = right.FSetsWon;
        }
    }

    const auto statistics = [&planner, &plan] {
        // The 9 mm only test for enough room and are taken back if the page holds: from 260 the
        // test is at 271 and the table stands at 262. From 266 the test reaches 277, and the table
        // starts at the top of a new page.
        planner.Y += 2 + 9;
        if (!planner.BreakWhenFull(false, 0, 0))
            planner.Y -= 9;
        plan.Statistics = {plan.Pages, planner.Y, true};
    };
    const bool doubles = matchType == TMatchType::mtDoubles;
    // Doubles and formats outside the games group get the statistics below the rows, the other
    // games formats on a new page. Super League pairs not stored as doubles get none, which also
    // drops the player tables below.
    if (doubles || !IsScoreSheetGamesFormat(gameType))
        statistics();
    else if (gameType != TGameType::gtSuperLeaguePairs) {
        planner.NewPage();
        planner.Title(3);
        statistics();
    }
    if (APlayerRows > 0 && plan.Statistics.Shown) {
        plan.Players.Shown = true;
        plan.Players.Rows = APlayerRows;
        planner.Y += 12 + 9;
        // One row more than the players, for the heading row.
        planner.TableBlock(APlayerRows + 1, plan.Players.LeftPage, plan.Players.LeftTop);
        // Leaves 10 mm between the tables. With 4 players and statistics at 50, the left table
        // starts at 71 and ends at 88.5, and the right one starts at 98.5.
        planner.Y += 13.5 - ScoreSheetTableRow;
        planner.TableBlock(APlayerRows + 1, plan.Players.RightPage, plan.Players.RightTop);
    }
    return plan;
}

int ScoreSheetPlayerRows(TGameType AGameType, TMatchType AMatchType, int APlayertype, int AGames)
{
    // Doubles come first, so they give 2 rows whatever the game type.
    if (AMatchType == TMatchType::mtDoubles)
        return 2;
    if (AGameType == TGameType::gtSixNations)
        return APlayertype % 2 == 0 ? 5 : 3;
    if (AGameType == TGameType::gtCounty || AGameType == TGameType::gtSuperLeague ||
        AGameType == TGameType::gtCelticCup)
        return std::clamp(AGames, 0, 13);
    return 0;
}

}  // namespace qov
