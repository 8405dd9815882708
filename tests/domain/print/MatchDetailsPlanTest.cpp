/*
 * Plans the printed match details for small grids on a simulated A4 page and compares the
 * resulting drawing steps with the layout's distances, texts and fonts. Plan wraps the planner
 * with fixed paper and a fixed start height; CellSteps and OneCell then pick the steps of one grid
 * cell, so that a test can speak of columns and rows instead of positions in the plan. Unit turns
 * a layout's line shares into device pixels for the expected values. Nothing is painted, and the
 * tests share no changing state.
 */
#include "domain/print/MatchDetailsPlan.h"

#include "domain/scoring/MatchFormats.h"
#include "tests/domain/print/MatchDetailsGrids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace qov;
using namespace qov::test;
using namespace Qt::StringLiterals;

namespace {

// A4 at 600 dots per inch without a print offset.
TPrinterPage A4(bool ALandscape)
{
    // The paper sizes are in tenths of a millimetre and the resolution in device pixels: 297 mm /
    // 25.4 * 600 gives 7016. Both have to swap with the orientation, or the millimetre conversions
    // would no longer match the page.
    TPrinterPage page;
    page.PixelsPerX = page.PixelsPerY = 600;
    page.PageRes = ALandscape ? QPoint(7016, 4961) : QPoint(4961, 7016);
    page.PaperWidth = ALandscape ? 2970 : 2100;
    page.PaperLength = ALandscape ? 2100 : 2970;
    page.Landscape = ALandscape;
    return page;
}

// The height in device pixels at which a plan begins, one inch down at 600 dots per inch. Expected
// tops are counted from it.
constexpr int Start = 600;

std::vector<TDetailsStep> Plan(TDetailsPrintType AType, const TDetailsPrintGrid& AGrid, bool ALandscape = true)
{
    // The planner takes the print type as a plain int, hence the cast; the last test uses that to
    // pass numbers outside the enum.
    return PlanMatchDetails(int(AType), AGrid, A4(ALandscape), Start);
}

// The text steps of a grid cell.
std::vector<TDetailsStep> CellSteps(const std::vector<TDetailsStep>& ASteps, int ACol, int ARow)
{
    std::vector<TDetailsStep> found;
    std::copy_if(ASteps.begin(), ASteps.end(), std::back_inserter(found), [&](const TDetailsStep& AStep) {
        return AStep.Kind != TDetailsStepKind::Rule && AStep.Col == ACol && AStep.Row == ARow;
    });
    return found;
}

// Returns the single text step of a cell and records a failure if there are none or several. The
// reference points into ASteps, so the vector has to live as long as the result is used; a
// temporary lasts until the end of the full expression.
const TDetailsStep& OneCell(const std::vector<TDetailsStep>& ASteps, int ACol, int ARow)
{
    // Stands in for a missing cell, so a test goes on after the recorded failure instead of
    // reading past the vector.
    static const TDetailsStep none;
    const std::vector<TDetailsStep> found = CellSteps(ASteps, ACol, ARow);
    EXPECT_EQ(found.size(), 1u) << "cell " << ACol << "," << ARow;
    // Searches ASteps again because found holds copies that die with this function; a reference to
    // one of them would dangle. With several matches the first is returned.
    for (const TDetailsStep& step : ASteps)
        if (step.Kind != TDetailsStepKind::Rule && step.Col == ACol && step.Row == ARow)
            return step;
    return none;
}

// Device pixels of one unit of a layout (its share of the 4.6 mm line).
int Unit(double AShare)
{
    return int(AShare * A4(true).MmToPixY(4.6));
}

}  // namespace

TEST(MatchDetailsPlan, ThePrintTypeFollowsTheGameTypeThenTriplesThenTheWindowsKind)
{
    struct Case {
        TGameType Game;
        bool Triples;
        int Kind;
        TDetailsPrintType Expected;
    };
    // The kind decides just in the first three rows. Triples wins over kind 4, and the special
    // game types win over whatever kind stands beside them, such as 3 for gtSixNations or 9 for
    // gtSuperLeaguePairs.
    const Case cases[] = {
        {TGameType::gtLegMatch, false, 0, TDetailsPrintType::Singles},
        {TGameType::gtSetMatch, false, 1, TDetailsPrintType::Pairs},
        {TGameType::gtTeam, false, 2, TDetailsPrintType::TeamOfFour},
        {TGameType::gtLegMatch, true, 4, TDetailsPrintType::Triples},
        {TGameType::gtCounty, false, 0, TDetailsPrintType::County},
        {TGameType::gtSixNations, false, 3, TDetailsPrintType::SixNations},
        {TGameType::gtSuperLeague, false, 0, TDetailsPrintType::SuperLeague},
        {TGameType::gtCelticCup, false, 0, TDetailsPrintType::CelticCup},
        {TGameType::gtSuperLeaguePairs, false, 9, TDetailsPrintType::SuperLeaguePairs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchDetailsPrintType(int(c.Game), c.Triples, c.Kind), int(c.Expected)) << int(c.Game);
}

TEST(MatchDetailsPlan, APortraitPageShowsEveryColumnThreeQuartersAsWideAsALandscapeOne)
{
    const std::vector<TDetailsStep> landscape = Plan(TDetailsPrintType::Singles, SinglesGrid(false), true);
    const std::vector<TDetailsStep> portrait = Plan(TDetailsPrintType::Singles, SinglesGrid(false), false);
    for (int col = 1; col < 11; ++col) {
        // The widths are held as double so that the quotient is not an integer division. The
        // expected ratio is 2.4 / 3.2 = 0.75, and the tolerance of 0.01 absorbs the rounding of
        // both boxes to whole pixels.
        const double wide = OneCell(landscape, col, 0).Box.width();
        const double narrow = OneCell(portrait, col, 0).Box.width();
        EXPECT_NEAR(narrow / wide, 2.4 / 3.2, 0.01) << col;
    }
    // 130 screen pixels a millimetre each 2.4 on landscape paper.
    EXPECT_NEAR(OneCell(landscape, 1, 0).Box.left() - A4(true).MmToPixX(10), A4(true).MmToPixX(130 / 2.4), 2);
}

TEST(MatchDetailsPlan, TheRightPlayersLineOfASinglesSectionFollowsTheLinesOfTheLeftPlayersText)
{
    // The grid is changed and planned again below. Row 4 holds the left player and row 5 the right
    // one, and the height of row 4 says how many lines the left text takes.
    TDetailsPrintGrid grid = SinglesGrid(false);
    const int unit = Unit(1);
    // One line on the screen: the right player one line and 0.4 below.
    std::vector<TDetailsStep> steps = Plan(TDetailsPrintType::Singles, grid);
    EXPECT_EQ(OneCell(steps, 0, 5).Box.top() - OneCell(steps, 0, 4).Box.top(), int(1.4 * unit));
    // Three lines on the screen: 3.4 units below.
    grid.RowHeights[4] = 3 * DetailsLine + 4;
    // The 4 pixels beyond three lines must not count as a fourth line: 3 lines + 0.4 give 3.4
    // units.
    steps = Plan(TDetailsPrintType::Singles, grid);
    EXPECT_EQ(OneCell(steps, 0, 5).Box.top() - OneCell(steps, 0, 4).Box.top(), int(3.4 * unit));
    // Just the height of row 4 was changed, yet the right player's text box in row 5 is 3.4 units
    // high as well.
    EXPECT_EQ(OneCell(steps, 1, 5).Box.height(), int(3.4 * unit));
    // The texts are wrapped from their top, 0.4 below their names' top.
    EXPECT_EQ(OneCell(steps, 1, 4).Kind, TDetailsStepKind::Block);
    EXPECT_EQ(OneCell(steps, 1, 4).Box.top() - OneCell(steps, 0, 4).Box.top(), int(0.4 * unit));
    // A row the screen drew lower than a line still counts as one.
    grid.RowHeights[4] = 5;
    steps = Plan(TDetailsPrintType::Singles, grid);
    EXPECT_EQ(OneCell(steps, 0, 5).Box.top() - OneCell(steps, 0, 4).Box.top(), int(1.4 * unit));
}

TEST(MatchDetailsPlan, ASinglesMatchOfSetsAddsTheSetAveragesAndScores)
{
    // CellSteps is used where nothing may be printed, because OneCell would report an empty cell
    // as a failure.
    EXPECT_TRUE(CellSteps(Plan(TDetailsPrintType::Singles, SinglesGrid(false)), 0, 9).empty());
    const std::vector<TDetailsStep> steps = Plan(TDetailsPrintType::Singles, SinglesGrid(true));
    EXPECT_EQ(OneCell(steps, 0, 9).Text, u"Set Averages"_s);
    EXPECT_TRUE(OneCell(steps, 0, 12).Bold);
    EXPECT_EQ(OneCell(steps, 0, 13).Text, u"3-1, 1-3, 3-2"_s);
    const int unit = Unit(1);
    // The last text is 0.6 taller than its name and starts 0.2 below it.
    EXPECT_EQ(OneCell(steps, 1, 11).Box.height(), int(1.6 * unit));
    EXPECT_EQ(OneCell(steps, 1, 11).Box.top() - OneCell(steps, 0, 11).Box.top(), int(0.2 * unit));
}

TEST(MatchDetailsPlan, APairsMatchOfSetsPrintsTheSetAveragesNamesWithoutTheirFiguresOrTheSetScores)
{
    const std::vector<TDetailsStep> legs = Plan(TDetailsPrintType::Pairs, PairsGrid(false));
    EXPECT_TRUE(CellSteps(legs, 0, 15).empty());
    const std::vector<TDetailsStep> sets = Plan(TDetailsPrintType::Pairs, PairsGrid(true));
    EXPECT_EQ(OneCell(sets, 0, 15).Text, u"Set Averages"_s);
    EXPECT_TRUE(OneCell(sets, 0, 15).Bold);
    EXPECT_EQ(OneCell(sets, 0, 16).Text, u"Lee/Ray"_s);
    EXPECT_EQ(OneCell(sets, 0, 17).Text, u"Cox/Fry"_s);
    // The figures beside the names and the set score rows are in the grid's rows but get no step.
    // A layout change that starts printing them shows up here.
    for (int row = 16; row <= 19; ++row)
        EXPECT_TRUE(CellSteps(sets, 1, row).empty()) << row;
    EXPECT_TRUE(CellSteps(sets, 0, 18).empty());
    // Column 2 of the pairs' bands is left out.
    EXPECT_TRUE(CellSteps(sets, 2, 4).empty());
    EXPECT_EQ(OneCell(sets, 3, 3).Text, u"Ave"_s);
}

TEST(MatchDetailsPlan, SixNationsTeamsAreAsLargeAsTheRowOfTheSecondTeamsLabelSays)
{
    // The second label in row 7: three players a team.
    std::vector<TDetailsStep> steps = Plan(TDetailsPrintType::SixNations, TeamGrid(3));
    // The planner finds the team size from the row of the second label: row 7 means 7 - 4 = 3
    // players, row 9 further down means 5. The bold font marks the label row.
    EXPECT_TRUE(OneCell(steps, 0, 7).Bold);
    EXPECT_EQ(OneCell(steps, 0, 7).Text, u"Southside"_s);
    EXPECT_EQ(OneCell(steps, 2, 7).Text, u"Ave"_s);
    EXPECT_EQ(OneCell(steps, 0, 27).Text, u"Northside"_s);
    EXPECT_EQ(OneCell(steps, 1, 28).Text, u"18,21,15,24,"_s);
    // Its text blocks' label box is 20 mm wide.
    EXPECT_EQ(OneCell(steps, 1, 11).Box.width(), A4(true).MmToPixX(20));
    // In row 9: five players a team.
    steps = Plan(TDetailsPrintType::SixNations, TeamGrid(5));
    EXPECT_TRUE(OneCell(steps, 0, 9).Bold);
    EXPECT_EQ(OneCell(steps, 0, 9).Text, u"Southside"_s);
    // With five players row 8 is still an ordinary row of the first team, so it must be printed
    // but not in bold.
    EXPECT_FALSE(OneCell(steps, 0, 8).Bold);
    EXPECT_EQ(OneCell(steps, 1, 4).Text, u"0"_s);
}

TEST(MatchDetailsPlan, CountyKindsShareOneLayoutStartingAboveThePrintArea)
{
    const TDetailsPrintGrid grid = CountyGrid();
    const std::vector<TDetailsStep> county = Plan(TDetailsPrintType::County, grid);
    for (const TDetailsPrintType type : {TDetailsPrintType::SuperLeague, TDetailsPrintType::CelticCup}) {
        const std::vector<TDetailsStep> other = Plan(type, grid);
        // The sizes must agree before the loop, since it indexes both plans with the same i. Just
        // the boxes are compared, not texts or fonts.
        ASSERT_EQ(other.size(), county.size());
        for (std::size_t i = 0; i < county.size(); ++i)
            EXPECT_EQ(other[i].Box, county[i].Box);
    }
    // The first heading 5 mm above where the team of four puts it.
    const int teamTop = OneCell(Plan(TDetailsPrintType::TeamOfFour, TeamGrid(4)), 0, 0).Box.top();
    // 5 mm is about 118 pixels at this resolution, so the county heading begins above Start even
    // after its 0.85 units are added, whereas the team of four begins 0.8 units below Start.
    EXPECT_EQ(OneCell(county, 0, 0).Box.top(), Start - A4(true).MmToPixY(5) + Unit(0.85));
    EXPECT_EQ(teamTop, Start + Unit(0.8));
    // Three players a team; the second team's label is bold.
    EXPECT_TRUE(OneCell(county, 0, 7).Bold);
    EXPECT_EQ(OneCell(county, 0, 15).Text, u"Set Scores"_s);
    EXPECT_EQ(OneCell(county, 0, 16).Text, u"3-1, 2-3, 3-0"_s);
}

TEST(MatchDetailsPlan, AGridShorterThanItsLayoutPrintsEmptyTextsAndOtherTypesNothing)
{
    // Two rows of two cells, with | between the cells. The layouts refer to rows far beyond these,
    // so the planner has to check the grid's size before it reads a text.
    const TDetailsPrintGrid cut = DetailsGrid({170, 40}, {u"Team|Result"_s, u"Northside|1"_s});
    for (const TDetailsPrintType type :
         {TDetailsPrintType::Singles, TDetailsPrintType::Pairs, TDetailsPrintType::TeamOfFour,
          TDetailsPrintType::SixNations, TDetailsPrintType::County, TDetailsPrintType::SuperLeaguePairs,
          TDetailsPrintType::Triples}) {
        const std::vector<TDetailsStep> steps = Plan(type, cut);
        EXPECT_FALSE(steps.empty()) << int(type);
        EXPECT_EQ(OneCell(steps, 0, 1).Text, u"Northside"_s) << int(type);
    }
    // Called directly because Plan accepts just the enum. A number without a layout gives an empty
    // plan instead of a failure.
    EXPECT_TRUE(PlanMatchDetails(7, SinglesGrid(false), A4(true), Start).empty());
    EXPECT_TRUE(PlanMatchDetails(-1, SinglesGrid(false), A4(true), Start).empty());
}
