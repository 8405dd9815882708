/*
 * Checks the arithmetic behind printed leg sheets and score sheets: paging, winners, statistics
 * lines, player places, running totals and the rows of a whole sheet. Grid turns score text into
 * the grid that the winner and totals functions read. Legs builds the records for PlanScoreSheet,
 * and Rows reduces the resulting plan to kind and number for comparison. The totals test sends one
 * counter through three legs, so its later figures depend on the earlier calls.
 */
#include "domain/print/PrintTexts.h"
#include "domain/reports/MatchSheetLayout.h"
#include "domain/reports/ScoreSheetLayout.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The text alternates a score and the points left after it, each closed by a semicolon: "60;441;"
// is one visit that takes 501 down to 441.
TFakeGrid Grid(const QString& AText)
{
    TFakeGrid grid;
    SplitScoresheetText(grid, AText);
    return grid;
}

TEST(MatchSheetLayoutTest, ALongLegContinuesOnFurtherPagesWithoutAnEmptyOne)
{
    struct Case {
        int Rows;
        int PerPage;
        std::vector<std::pair<int, int>> Pages;
    };
    // Each page is a first row and a row count. No rows still give one page, exactly 7 rows add no
    // empty second page, and 0 rows a page counts as 1, so 3 rows make three pages.
    for (const Case& c : std::vector<Case>{{0, 7, {{0, 0}}},
                                           {5, 7, {{0, 5}}},
                                           {7, 7, {{0, 7}}},
                                           {8, 7, {{0, 7}, {7, 1}}},
                                           {15, 7, {{0, 7}, {7, 7}, {14, 1}}},
                                           {3, 0, {{0, 1}, {1, 1}, {2, 1}}}}) {
        std::vector<std::pair<int, int>> pages;
        for (const TLegSheetPage& page : LegSheetPages(c.Rows, c.PerPage))
            pages.emplace_back(page.FirstRow, page.Rows);
        EXPECT_EQ(pages, c.Pages) << c.Rows << " rows, " << c.PerPage << " a page";
    }
    // The dart count runs on across the pages: the second page of seven
    // rows a page starts at 24.
    EXPECT_EQ(LegSheetDartCount(LegSheetPages(10, 7)[1].FirstRow), 24);
    // Rows of 10 from 100: the seventh row's top 160 is the last below 170.
    EXPECT_EQ(LegSheetRowsPerPage(100, 10, 170), 7);
    // A limit of 171 lets in the eighth row, whose top is at 170. A row height of 0 gives one row,
    // where a plain division would fail.
    EXPECT_EQ(LegSheetRowsPerPage(100, 10, 171), 8);
    EXPECT_EQ(LegSheetRowsPerPage(100, 0, 171), 1);
}

TEST(MatchSheetLayoutTest, TheWinnerIsTheSideThatReachedNothingLeftInThisLeg)
{
    // The result is 0 for the left side, 1 for the right, and -1 when neither grid gets down to 0,
    // which includes two empty grids.
    EXPECT_EQ(LegSheetWinner(Grid(u"180;321;180;141;141;0;"_s), Grid(u"60;441;60;381;"_s)), 0);
    EXPECT_EQ(LegSheetWinner(Grid(u"60;441;"_s), Grid(u"180;321;180;141;141;0;"_s)), 1);
    EXPECT_EQ(LegSheetWinner(Grid(u"60;441;"_s), Grid(u"100;401;"_s)), -1) << "a leg that was not finished";
    EXPECT_EQ(LegSheetWinner(Grid(QString()), Grid(QString())), -1);
}

TEST(MatchSheetLayoutTest, LegsWonShowSetsFirstInTheSetFormats)
{
    // The second argument is the sets and the third the legs. Formats without sets print the legs
    // alone, so 2 and 1 come out as "1".
    EXPECT_EQ(LegSheetLegsWon(TGameType::gtSetMatch, 2, 1), u"2 - (1)"_s);
    EXPECT_EQ(LegSheetLegsWon(TGameType::gtCounty, 1, 0), u"1 - (0)"_s);
    EXPECT_EQ(LegSheetLegsWon(TGameType::gtSuperLeaguePairs, 3, 2), u"3 - (2)"_s);
    EXPECT_EQ(LegSheetLegsWon(TGameType::gtLegMatch, 2, 1), u"1"_s);
    EXPECT_EQ(LegSheetLegsWon(TGameType::gtCelticCup, 2, 1), u"1"_s);
    EXPECT_EQ(LegSheetLegsWon(TGameType::gtTeam, 0, 9), u"9"_s);
}

TEST(MatchSheetLayoutTest, StatisticsLinesShowPointsPerDartOrSayTheDataIsMissing)
{
    EXPECT_EQ(SinglesLegStatsLine(u"Ann Lee"_s, 55.667, 60.1, 2, 1, 0),
              u"Ann Lee * Ave: 55.67 TotAve: 60.10 Tons: 2 Ton+: 1 Max: 0"_s);
    // The average is the points divided by the darts, to two decimals: 741 / 21 = 35.2857 gives
    // 35.29. The part about legs played appears when the flag is true.
    EXPECT_EQ(TotalStatsLine(u"One/Two"_s, 741, 21, 0, 1, 2, false, 0, 0),
              u"One/Two * Total stats Ave: 35.29 Tons: 0 Ton+: 1 Max: 2"_s);
    EXPECT_EQ(TotalStatsLine(u"Home P3"_s, 1743, 39, 0, 3, 6, true, 5, 3),
              u"Home P3 * Total stats Ave: 44.69 Tons: 0 Ton+: 3 Max: 6 - Legs Played: 5 Won: 3"_s);
    // Either figure at zero is enough for the notice: no points from 9 darts, or 60 points from no
    // darts.
    EXPECT_EQ(TotalStatsLine(u"Nobody"_s, 0, 9, 0, 0, 0, true, 1, 0), u"DATA MISSING !"_s);
    EXPECT_EQ(TotalStatsLine(u"Nobody"_s, 60, 0, 0, 0, 0, false, 0, 0), u"DATA MISSING !"_s);
}

TEST(MatchSheetLayoutTest, TheTotalsPageListsFourOrTheSixNationsPlayersASide)
{
    const TTeamTotalsPlaces four = TeamTotalsPlaces(false, 3);
    EXPECT_EQ(four.LeftPlayers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(four.RightPlayers, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(four.LeftTeam, 0);
    EXPECT_EQ(four.RightTeam, 9);
    for (const int type : {0, 2, 4, 6}) {
        const TTeamTotalsPlaces men = TeamTotalsPlaces(true, type);
        EXPECT_EQ(men.LeftPlayers, (std::vector<int>{1, 2, 3, 4, 5})) << type;
        EXPECT_EQ(men.RightPlayers, (std::vector<int>{6, 7, 8, 9, 10})) << type;
        EXPECT_EQ(men.RightTeam, 11);
    }
    // With the flag set, each side keeps five places whatever the type. Odd types list just the
    // first three, so the right side still starts at 6 and not at 4.
    for (const int type : {1, 3, 5}) {
        EXPECT_EQ(TeamTotalsPlaces(true, type).LeftPlayers, (std::vector<int>{1, 2, 3})) << type;
        EXPECT_EQ(TeamTotalsPlaces(true, type).RightPlayers, (std::vector<int>{6, 7, 8})) << type;
    }
    // The right place is the side's size plus its order: 4 + 3 = 7, or 5 + 5 = 10 with the flag
    // set. A left order of 0 makes both places -1, even though the right order is 5.
    EXPECT_EQ(TeamLegPlaces(false, 2, 3).Left, 2);
    EXPECT_EQ(TeamLegPlaces(false, 2, 3).Right, 7);
    EXPECT_EQ(TeamLegPlaces(true, 5, 5).Right, 10);
    EXPECT_EQ(TeamLegPlaces(false, 0, 5).Left, -1) << "no order for the leg";
    EXPECT_EQ(TeamLegPlaces(false, 0, 5).Right, -1);
}

TEST(ScoreSheetLayoutTest, TheLongestLegDecidesTheColumnsAndTheOrientation)
{
    // A column holds three darts. The flag picks the count to use, the first for true and the
    // second for false, and not simply the larger one: true with 39 and 60 gives 39 / 3 = 13.
    EXPECT_EQ(ScoreSheetVisitColumns(true, 39, 60), 13);
    EXPECT_EQ(ScoreSheetVisitColumns(true, 42, 30), 14);
    EXPECT_EQ(ScoreSheetVisitColumns(false, 42, 39), 13);
    EXPECT_EQ(ScoreSheetVisitColumns(false, 42, 0), 0);
    // For a leg match 13 columns are the last that stay upright and 14 turn the page. The Six
    // Nations sheet stays upright even at 21.
    EXPECT_TRUE(ScoreSheetPortrait(TGameType::gtLegMatch, 13));
    EXPECT_FALSE(ScoreSheetPortrait(TGameType::gtLegMatch, 14));
    EXPECT_TRUE(ScoreSheetPortrait(TGameType::gtSixNations, 21));
    EXPECT_EQ(ScoreSheetMaxLegs(25, true), 59);
    EXPECT_EQ(ScoreSheetMaxLegs(25, false), 25);
}

TEST(ScoreSheetLayoutTest, TheCountsTakeEveryVisitAndTheCheckoutsOfWonLegs)
{
    TSheetSideTotals counts;
    // 60 and 61 are "60+"; 100 is a ton, 140 a ton-plus; the leg is won
    // with 100 in 15 darts.
    AddLegToTotals(counts, Grid(u"60;441;61;380;100;280;140;140;40;100;100;0;"_s), 17);
    // The score adds up the visits, 60 + 61 + 100 + 140 + 40 + 100 = 501, while the darts are
    // taken from the argument.
    EXPECT_EQ(counts.Score, 501);
    EXPECT_EQ(counts.Darts, 17);
    // The bands do not overlap: the two 100s and the 140 are not counted here as well.
    EXPECT_EQ(counts.SixtyPlus, 2);
    EXPECT_EQ(counts.Tons, 2);
    EXPECT_EQ(counts.TonPlus, 1);
    // The sum of the visits of 100 and more: 100 + 140 + 100 = 340.
    EXPECT_EQ(counts.HighSum, 340);
    EXPECT_EQ(counts.HiOut, 100);
    EXPECT_EQ(counts.BestLeg, 17);
    EXPECT_EQ(counts.ShotsOverHundred, u"100,"_s);
    // A lost leg with a maximum and a text that is no number.
    AddLegToTotals(counts, Grid(u"180;321;x;321;"_s), 6);
    EXPECT_EQ(counts.Max, 1);
    // The text "x" adds nothing, so the score grows by 180 alone, from 501 to 681.
    EXPECT_EQ(counts.Score, 681);
    // Six darts are fewer than 17, but the leg was not won, so the best leg stays as it was.
    EXPECT_EQ(counts.BestLeg, 17);
    // A won leg in fewer darts with a small checkout.
    AddLegToTotals(counts, Grid(u"180;321;180;141;141;0;"_s), 9);
    EXPECT_EQ(counts.BestLeg, 9);
    EXPECT_EQ(counts.HiOut, 141);
    // A new checkout is appended to the list. The counter now holds 501 + 180 + 501 = 1182 points
    // and 17 + 6 + 9 = 32 darts, and 1182 / 32 * 3 = 110.8125 is the average checked next.
    EXPECT_EQ(counts.ShotsOverHundred, u"100,141,"_s);
    // 1182 points in 32 darts, three-dart average.
    EXPECT_EQ(ScoreSheetAverage(counts, 3), u"110.81"_s);
    EXPECT_EQ(ScoreSheetAverage(TSheetSideTotals{}, 3), u"0.00"_s) << "no darts";
}

// Two records a leg with the sets won after it.
std::vector<TStreamRec> Legs(TGameType AGame, const std::vector<std::pair<int, int>>& ASets,
                             TMatchType AMatch = TMatchType::mtSingles)
{
    std::vector<TStreamRec> items;
    int leg = 0;
    for (const auto& [left, right] : ASets) {
        ++leg;
        // Both records of a leg share its number, and the left side's is pushed first.
        for (const int sets : {left, right}) {
            TStreamRec record;
            record.FGameType = AGame;
            record.FMatchType = AMatch;
            record.FLegnum = leg;
            record.FSetsWon = sets;
            items.push_back(record);
        }
    }
    return items;
}

std::vector<std::pair<TSheetRowKind, int>> Rows(const TScoreSheetPlan& APlan)
{
    // Tops, pages and names are left out, so the tests check those on the plan itself.
    std::vector<std::pair<TSheetRowKind, int>> rows;
    for (const TSheetRow& row : APlan.Rows)
        rows.emplace_back(row.Kind, row.Number);
    return rows;
}

constexpr TSheetRowKind H = TSheetRowKind::Heading;
constexpr TSheetRowKind D = TSheetRowKind::Data;

TEST(ScoreSheetLayoutTest, ASetsMatchStartsEverySetWithAHeadingAndItsLegsFromOne)
{
    // Set 1 won by the left side in its first leg (sets of one leg are
    // counted too), set 2 over three legs; no heading after the last leg.
    const TScoreSheetPlan plan =
        PlanScoreSheet(Legs(TGameType::gtSetMatch, {{1, 0}, {1, 0}, {1, 0}, {1, 1}, {2, 1}}), 59, 0, {});
    // The sets won add up to 1 after leg 1 and to 2 after leg 4. Legs 2 to 4 therefore form set 2,
    // numbered 1 to 3, and leg 5 stands alone in set 3.
    EXPECT_EQ(Rows(plan), (std::vector<std::pair<TSheetRowKind, int>>{
                              {H, 1}, {D, 1}, {H, 2}, {D, 1}, {D, 2}, {D, 3}, {H, 3}, {D, 1}}));
    EXPECT_EQ(plan.Sets, 3);
    ASSERT_EQ(plan.Rows.size(), 8u);
    // 19.5 mm, then a heading and a row, a gap of 2 mm and the next heading.
    EXPECT_DOUBLE_EQ(plan.Rows[0].Top, 19.5);
    // A heading takes 3.5 mm, so 19.5 + 3.5 = 23. A data row takes 4.5 mm, and with the gap the
    // next heading stands at 23 + 4.5 + 2 = 29.5.
    EXPECT_DOUBLE_EQ(plan.Rows[1].Top, 23);
    EXPECT_DOUBLE_EQ(plan.Rows[2].Top, 29.5);
    EXPECT_EQ(plan.Titles.size(), 1u);
    EXPECT_TRUE(plan.Statistics.Shown);
    EXPECT_DOUBLE_EQ(plan.Statistics.Top, plan.Rows.back().Top + 4.5 + 2);
    EXPECT_FALSE(plan.Players.Shown);
    EXPECT_EQ(plan.Pages, 1);
}

TEST(ScoreSheetLayoutTest, RowsBreakAtTheBottomLimitWithTheResultAndHeadingRepeated)
{
    std::vector<std::pair<int, int>> sets(80, {0, 0});
    TScoreSheetPage page;
    page.PaperHeight = 100;  // rows from 23 mm to the limit of 80 mm: 13 rows a page
    const TScoreSheetPlan plan = PlanScoreSheet(Legs(TGameType::gtLegMatch, sets), 59, 0, page);
    int firstPage = 0;
    for (const TSheetRow& row : plan.Rows) {
        // The limit holds for a row's top, not its bottom: the 13th row starts at 23 + 12 * 4.5 =
        // 77 and ends at 81.5, past 80.
        EXPECT_LT(row.Top, page.BottomLimit());
        firstPage += row.Page == 1 && row.Kind == D;
    }
    EXPECT_EQ(firstPage, 13);
    // Row 0 is the heading and rows 1 to 13 are the legs, so index 14 is the first row of page 2.
    // The assertion stops the test before indices 14 and 15 could run past the end.
    ASSERT_GT(plan.Rows.size(), 15u);
    EXPECT_EQ(plan.Rows[14].Kind, H) << "the heading repeated on page 2";
    EXPECT_EQ(plan.Rows[14].Page, 2);
    EXPECT_FALSE(plan.Rows[14].Names);
    EXPECT_DOUBLE_EQ(plan.Rows[15].Top, 23) << "the row follows the repeated heading";
    EXPECT_EQ(plan.Rows[15].Number, 14) << "leg numbers run on";
    EXPECT_EQ(plan.Titles.size(), std::size_t(plan.Pages));
}

TEST(ScoreSheetLayoutTest, ACountyMatchEndsItsFirstPageAfterTheGameThatReachesMaxLegs)
{
    // Five legs a game, the games alternating: MaxLegs 12 ends the first
    // page after game 3 (legs 11 to 15), whose last leg is 15.
    std::vector<std::pair<int, int>> sets;
    // Even games, counted from 0, go to the left side and odd ones to the right. The winner's
    // count rises on the game's fifth leg: 1-0 after the first game, 1-1 after the second, 2-1
    // after the third.
    for (int game = 0; game < 6; ++game)
        for (int leg = 0; leg < 5; ++leg)
            sets.emplace_back((game + 1) / 2 + (leg == 4 && game % 2 == 0), game / 2 + (leg == 4 && game % 2 == 1));
    const TScoreSheetPlan plan = PlanScoreSheet(Legs(TGameType::gtCounty, sets), 12, 6, {});
    EXPECT_EQ(plan.Sets, 6);
    std::vector<int> headingPages;
    for (const TSheetRow& row : plan.Rows)
        if (row.Kind == H) {
            headingPages.push_back(row.Page);
            EXPECT_TRUE(row.Names) << "a game's heading names its players";
        }
    EXPECT_EQ(headingPages, (std::vector<int>{1, 1, 1, 2, 2, 2}));
    // A game takes six rows, its heading and five legs, so index 18 is the heading of game 4.
    EXPECT_DOUBLE_EQ(plan.Rows[std::size_t(3 * 6)].Top, 19.5) << "game 4 opens page 2";
    // The statistics and the county tables on a page of their own.
    EXPECT_EQ(plan.Statistics.Page, 3);
    EXPECT_EQ(plan.Players.LeftPage, 3);
    EXPECT_EQ(plan.Players.Rows, 6);
    EXPECT_EQ(plan.Titles.back().Page, 3);
    EXPECT_DOUBLE_EQ(plan.Titles.back().Top, 14);
    // The right table stands below the left one: six rows of 3.5 mm plus 13.5 mm make 34.5 mm
    // between their tops.
    EXPECT_DOUBLE_EQ(plan.Players.RightTop - plan.Players.LeftTop, 6 * 3.5 + 13.5);
}

TEST(ScoreSheetLayoutTest, SixNationsNamesEveryRowAndSuperLeaguePairsHaveNoTable)
{
    const TScoreSheetPlan nations =
        PlanScoreSheet(Legs(TGameType::gtSixNations, {{0, 0}, {0, 0}, {0, 0}}, TMatchType::mtTeam), 59, 5, {});
    EXPECT_EQ(Rows(nations), (std::vector<std::pair<TSheetRowKind, int>>{{H, 1}, {D, 1}, {D, 2}, {D, 3}}));
    // Row 0 is the heading, so the loop starts at 1. The names take the 3 mm above a row, and the
    // row before is 3.5 mm high if it is the heading and 4.5 mm otherwise.
    for (std::size_t i = 1; i < nations.Rows.size(); ++i) {
        EXPECT_TRUE(nations.Rows[i].Names);
        EXPECT_GE(nations.Rows[i].Top - 3, nations.Rows[i - 1].Top + (i == 1 ? 3.5 : 4.5))
            << "the names strip lies clear of the row above";
    }
    EXPECT_EQ(nations.Statistics.Page, 2);
    EXPECT_EQ(nations.Players.Rows, 5);
    const TScoreSheetPlan pairs =
        PlanScoreSheet(Legs(TGameType::gtSuperLeaguePairs, {{0, 0}, {1, 0}}, TMatchType::mtTeam), 59, 0, {});
    EXPECT_FALSE(pairs.Statistics.Shown);
    EXPECT_EQ(pairs.Pages, 1);
    EXPECT_TRUE(PlanScoreSheet({}, 59, 0, {}).Rows.empty());
}

TEST(ScoreSheetLayoutTest, ThePlayerTablesHaveTheRowsOfTheirKind)
{
    // Doubles give 2 rows. In Six Nations the third argument decides, 5 rows for 2 and 3 rows for
    // 3. In the county and super league singles the last argument does, 12 giving 12 rows and 20
    // being cut to 13.
    EXPECT_EQ(ScoreSheetPlayerRows(TGameType::gtLegMatch, TMatchType::mtDoubles, 0, 1), 2);
    EXPECT_EQ(ScoreSheetPlayerRows(TGameType::gtSixNations, TMatchType::mtTeam, 2, 1), 5);
    EXPECT_EQ(ScoreSheetPlayerRows(TGameType::gtSixNations, TMatchType::mtTeam, 3, 1), 3);
    EXPECT_EQ(ScoreSheetPlayerRows(TGameType::gtCounty, TMatchType::mtSingles, 0, 12), 12);
    EXPECT_EQ(ScoreSheetPlayerRows(TGameType::gtSuperLeague, TMatchType::mtSingles, 0, 20), 13)
        << "no more than a team entry holds";
    EXPECT_EQ(ScoreSheetPlayerRows(TGameType::gtTeam, TMatchType::mtTeam, 0, 1), 0);
}

}  // namespace
