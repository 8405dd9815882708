/*
 * Checks the printed sheets of county matches: the running sheet, the blank form, the order of
 * play as a list, and the Nations Cup sheet. CountyMatch builds a played match from legs made by
 * CountySide, while the blank form and the list need only the team members. Each plan function
 * returns pages of placed items, found by box kind and indices; the first index is the game
 * counted from 0, then comes the side, and -1 leaves an index open. The expected values follow
 * from the scores in CountyMatch, so a change there reaches most of the running sheet tests.
 */
#include "domain/print/CountySheetPlan.h"

#include "domain/util/QovItemList.h"
#include "domain/util/QovUtil.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

const TPrintPaper kCountyPaper;

// Builds one side of a leg from its visits, given as texts. Rest holds what is left after each of
// them: 180, 171 and 150 from 501 leave 321, 150 and 0.
TCountyLegSide CountySide(const QStringList& AScores, int AStart = 501)
{
    TCountyLegSide side;
    side.Scores = AScores;
    int left = AStart;
    for (const QString& score : AScores) {
        left -= score.toInt();
        side.Rest << QString::number(left);
    }
    // Three darts a visit; a test that needs a shorter last visit overwrites this.
    side.Darts = int(AScores.size()) * 3;
    return side;
}

// AGames games of two legs: the home player wins the first with 180, 171,
// 150 (501), the away player the second in 15 darts.
TCountySheetData CountyMatch(int AGames)
{
    TCountySheetData data;
    data.Title = u"Devon v Kent"_s;
    for (int g = 0; g < AGames; ++g) {
        TCountyGame game;
        // The away side stops at 199 points, so 302 are left to it.
        game.Legs.push_back({CountySide({u"180"_s, u"171"_s, u"150"_s}), CountySide({u"99"_s, u"100"_s})});
        // Home scores 4 * 60 = 240 and has 261 left; away checks out with 4 * 100 + 101 = 501.
        game.Legs.push_back({CountySide({u"60"_s, u"60"_s, u"60"_s, u"60"_s}),
                             CountySide({u"100"_s, u"100"_s, u"100"_s, u"100"_s, u"101"_s})});
        data.Games.push_back(game);
        // Home wins the games with an even index 2-0, away the others 2-1. This result is set
        // apart from the legs, which are the same in every game.
        data.SetsWon.emplace_back(g % 2 == 0 ? 2 : 1, g % 2 == 0 ? 0 : 2);
        for (int side = 0; side < 2; ++side) {
            data.Teams[size_t(side)].Members.push_back({{u"Player %1%2"_s.arg(g).arg(side)}, u"DEV"_s, {25.5}});
            TPrintStatsRow row;
            row.Name = u"Player %1%2"_s.arg(g).arg(side);
            row.Win = side == 0;
            data.Teams[size_t(side)].Rows.push_back(row);
        }
    }
    data.Teams[0].Display = u"Devon"_s;
    data.Teams[1].Display = u"Kent"_s;
    data.Teams[0].OpText = u" Devon - Player 00 25.50 * "_s;
    // The result is fixed at 3-3, which fits six games. It does not follow AGames, so a test with
    // another size that reads the result has to set it.
    data.ResultLeft = 3;
    data.ResultRight = 3;
    return data;
}

TEST(CountySheetPlanTest, SixGamesFillAPageAndTheSummaryFollows)
{
    const TCountySheetPlan plan = PlanCountyRunningSheet(CountyMatch(6));
    // One page for the six games and one for the summary.
    ASSERT_EQ(plan.Pages.size(), 2u);
    EXPECT_EQ(plan.PageOf(TCountyBox::GameNumber, 5, 0), 0);
    EXPECT_EQ(plan.PageOf(TCountyBox::TableCell), 1);
    // One running score under game 6, counting games 1 to 6; the OP line.
    EXPECT_EQ(plan.Texts(TCountyBox::RunningWon, -1, 0).size(), 1u);
    EXPECT_EQ(plan.Text(TCountyBox::RunningWon, 5, 0), u"3"_s);
    EXPECT_EQ(plan.Text(TCountyBox::RunningWon, 5, 1), u"3"_s);
    // Home has one mark for each game it won: the first, third and fifth.
    EXPECT_EQ(plan.Texts(TCountyBox::RunningMark, -1, 0).size(), 3u);
    EXPECT_EQ(plan.Text(TCountyBox::OpText, 5, 0), u" OP:  Devon - Player 00 25.50 * "_s);
    // Six players fill rows 0 to 5, so row 6 holds the totals, with "D" for the 3-3.
    EXPECT_EQ(plan.Text(TCountyBox::TableCell, -1, 0, 6, 1), u"D"_s);
}

TEST(CountySheetPlanTest, TwelveGamesTakeTwoPagesWithARunningScoreUnderEach)
{
    const TCountySheetPlan plan = PlanCountyRunningSheet(CountyMatch(12));
    ASSERT_EQ(plan.Pages.size(), 3u);
    EXPECT_EQ(plan.PageOf(TCountyBox::GameNumber, 6, 0), 1);
    // Under game 6 games 1 to 6, under game 12 games 7 to 12 and all games
    // counted; the OP line under game 12 only.
    EXPECT_EQ(plan.Text(TCountyBox::RunningNumber, 0, 0), u"1"_s);
    EXPECT_EQ(plan.PageOf(TCountyBox::RunningNumber, 6, 0), 1);
    EXPECT_EQ(plan.PageOf(TCountyBox::RunningNumber, 0, 0), 0);
    // The second running score goes on from the first: 3 wins after six games, 6 after twelve.
    EXPECT_EQ(plan.Text(TCountyBox::RunningWon, 11, 0), u"6"_s);
    EXPECT_EQ(plan.Text(TCountyBox::RunningWon, 5, 0), u"3"_s);
    EXPECT_TRUE(plan.Texts(TCountyBox::OpText, 5).empty());
    EXPECT_EQ(plan.Texts(TCountyBox::OpText, 11).size(), 1u);
}

TEST(CountySheetPlanTest, ALegRowShowsItsVisitsCheckoutAndTons)
{
    TCountySheetData data = CountyMatch(1);
    // One visit more than the row has room for.
    data.Games[0].Legs[0][1] = CountySide(
        {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s, u"10"_s, u"11"_s, u"12"_s, u"13"_s});
    // Five visits with 14 darts: four full ones use 12, so the checkout took 2. In the home side's
    // leg of 9 darts it took all 3.
    data.Games[0].Legs[1][1].Darts = 14;
    const TCountySheetPlan plan = PlanCountyRunningSheet(data);
    EXPECT_EQ(plan.Texts(TCountyBox::Score, 0, 1, 0).size(), 12u) << "13 visits, 12 shown";
    EXPECT_EQ(plan.Text(TCountyBox::GameShot, 0, 0, 0), u"150"_s);
    EXPECT_EQ(plan.Text(TCountyBox::OutShot, 0, 0, 0), u"3"_s);
    EXPECT_EQ(plan.Text(TCountyBox::OutShot, 0, 1, 1), u"2"_s) << "14 darts";
    // The loser's row shows the rest after his last visit, 501 - 240, and his 12 darts.
    EXPECT_EQ(plan.Text(TCountyBox::ScoreLeft, 0, 0, 1), u"261"_s);
    EXPECT_EQ(plan.Text(TCountyBox::DartsUsed, 0, 0, 1), u"12"_s);
    // All three visits count before the plus as 100 or more, and the maximums follow it: only the
    // 180 here, the 171 as well once Max177 is set.
    EXPECT_EQ(plan.Text(TCountyBox::Tons, 0, 0, 0), u"3+1"_s) << "171 a ton-plus";
    data.Max177 = true;
    EXPECT_EQ(PlanCountyRunningSheet(data).Text(TCountyBox::Tons, 0, 0, 0), u"3+2"_s) << "171 a maximum";
    const std::vector<const TPrintItem*> scores = plan.Texts(TCountyBox::Score, 0, 0, 0);
    // The 180 is green and bold, a score of 100 red and bold, and a 60 plain black.
    EXPECT_EQ(scores[0]->Colour, QColor(0, 128, 0));
    EXPECT_TRUE(scores[0]->Bold);
    const std::vector<const TPrintItem*> away = plan.Texts(TCountyBox::Score, 0, 1, 1);
    EXPECT_EQ(away[0]->Colour, QColor(255, 0, 0));
    EXPECT_TRUE(away[0]->Bold);
    const std::vector<const TPrintItem*> low = plan.Texts(TCountyBox::Score, 0, 0, 1);
    EXPECT_EQ(low[0]->Colour, QColor(Qt::black));
    EXPECT_FALSE(low[0]->Bold);
    // The ton sum of the home player: 180 + 171 + 150.
    EXPECT_EQ(plan.Text(TCountyBox::TonSum, 0, 0), u"5.01"_s);
    // The average is printed in two boxes, whole part and decimals, and has to be put together
    // again to be compared.
    EXPECT_EQ(plan.Text(TCountyBox::AveWhole, 0, 0) + u'.' + plan.Text(TCountyBox::AveDecimals, 0, 0), u"25.50"_s);
    EXPECT_EQ(plan.Text(TCountyBox::PlayerName, 0, 1), u"PLAYER\n01\nDEV"_s);
}

TEST(CountySheetPlanTest, TheSummaryShowsVenueAttendanceAndAWinnersTotals)
{
    TCountySheetData data = CountyMatch(2);
    // Two games replace the fixed 3-3, so the totals row becomes index 2 and shows a win and a
    // loss.
    data.ResultLeft = 2;
    data.ResultRight = 0;
    data.Venue = u"Town Hall"_s;
    data.Day1 = 120;
    data.Day2 = 80;
    data.Teams[0].Rows[0].Max = 1;
    data.Teams[0].Rows[0].Tons = 1;
    // Near changes only the number after the plus: it is counted there with Max177 set (2+2) and
    // left out without it (2+1). The first number stays 2 in both cases.
    data.Teams[0].Rows[0].Near = 1;
    data.Max177 = true;
    const TCountySheetPlan plan = PlanCountyRunningSheet(data);
    EXPECT_EQ(plan.Text(TCountyBox::Venue), u"VENUE:\nTown Hall"_s);
    EXPECT_EQ(plan.Text(TCountyBox::Attendance), u"Attendance - Saturday: 120  Sunday: 80  Total: 200"_s);
    EXPECT_EQ(plan.Text(TCountyBox::TableCell, -1, 0, 2, 1), u"W"_s);
    EXPECT_EQ(plan.Texts(TCountyBox::TableCell, -1, 0, 2, 1).front()->Colour, QColor(255, 0, 0));
    EXPECT_EQ(plan.Text(TCountyBox::TableCell, -1, 1, 2, 1), u"L"_s);
    EXPECT_EQ(plan.Text(TCountyBox::TableCell, -1, 0, 0, 11), u"2+2"_s);
    data.Max177 = false;
    EXPECT_EQ(PlanCountyRunningSheet(data).Text(TCountyBox::TableCell, -1, 0, 0, 11), u"2+1"_s);
}

// The blank form of every county team size the match set-up offers has a
// block of five leg rows per game, six games a page.
TEST(CountySheetPlanTest, TheBlankFormOfEveryTeamSizeHasItsRows)
{
    // The team sizes come from the same list that fills the selection, so a new size is tested
    // without a change here.
    for (int playertype = 0; playertype < 4; ++playertype) {
        TQovItemList sizes;
        TQovUtil::FillNumberOfCountyPlayers(playertype, sizes);
        ASSERT_FALSE(sizes.isEmpty());
        for (const auto& size : sizes) {
            const int players = size.Text.toInt();
            // Adds the team size to the message of each failure inside the loop.
            SCOPED_TRACE(players);
            TCountySheetData teams;
            for (int i = 0; i < players; ++i)
                for (int side = 0; side < 2; ++side)
                    teams.Teams[size_t(side)].Members.push_back({{u"First%1 Last"_s.arg(i)}, u"DEV"_s, {}});
            const TCountySheetPlan plan = PlanBlankCountyForm(teams, kCountyPaper);
            // Adding 5 before the division rounds up: 6 players need one page, 7 need two.
            EXPECT_EQ(int(plan.Pages.size()), (players + 5) / 6);
            EXPECT_EQ(int(plan.Texts(TCountyBox::GameNumber, -1, 0).size()), players);
            EXPECT_EQ(int(plan.Texts(TCountyBox::LegNumber, -1, 1).size()), 5 * players);
            // The last player is looked up, which shows that the names run through to the end of
            // the form. Here too they are in capitals and broken at the blank.
            EXPECT_EQ(plan.Text(TCountyBox::PlayerName, players - 1, 1), u"FIRST%1\nLAST"_s.arg(players - 1));
            EXPECT_TRUE(plan.Texts(TCountyBox::Score).empty());
        }
    }
}

TEST(CountySheetPlanTest, TheBlankFormOfTwelveShowsRunningScoresAfterGamesSixAndTwelve)
{
    TCountySheetData teams;
    for (int i = 0; i < 12; ++i)
        for (int side = 0; side < 2; ++side)
            teams.Teams[size_t(side)].Members.push_back({{u"P%1"_s.arg(i)}, u"DEV"_s, {}});
    const TCountySheetPlan plan = PlanBlankCountyForm(teams, kCountyPaper);
    ASSERT_EQ(plan.Pages.size(), 2u);
    EXPECT_EQ(plan.Texts(TCountyBox::RunningLabel, -1, 0).size(), 2u);
    EXPECT_EQ(plan.Text(TCountyBox::RunningLabel, 5, 0), u"RUNNING SCORE"_s);
    // Index 6 is the seventh game, the first one counted in the second running score.
    EXPECT_EQ(plan.Text(TCountyBox::RunningNumber, 6, 0), u"7"_s);
    EXPECT_EQ(plan.PageOf(TCountyBox::RunningNumber, 6, 0), 1);
    // A5 shrinks every font of the blocks.
    const TCountySheetPlan a5 = PlanBlankCountyForm(teams, {2100, 1480, 0, 0});
    // Only the order of the two font heights is checked, not the scale itself.
    EXPECT_LT(a5.Texts(TCountyBox::GameNumber).front()->Height, plan.Texts(TCountyBox::GameNumber).front()->Height);
}

TEST(CountySheetPlanTest, TheListNumbersEveryGame)
{
    TCountySheetData teams;
    for (int i = 0; i < 12; ++i)
        for (int side = 0; side < 2; ++side)
            teams.Teams[size_t(side)].Members.push_back({{u"P%1%2"_s.arg(i).arg(side)}, u"DEV"_s, {}});
    // Away now has eleven players against twelve, and the list still has to run to the longer
    // side.
    teams.Teams[1].Members.pop_back();
    const QString text = CountyListText(teams);
    EXPECT_TRUE(text.startsWith(u"ORDER OF PLAY\n\n(1) P00 - P01\n"_s));
    EXPECT_TRUE(text.endsWith(u"(12) P110 - \n"_s)) << "a missing player has no name";
    // The sheet carries the same text as CountyListText, so the content is checked once and the
    // plan only compared with it.
    EXPECT_EQ(PlanCountyList(teams, kCountyPaper).Text(TCountyBox::ListText), text);
}

TEST(CountySheetPlanTest, ResultTitlesNameTheMatchByItsLettersAndRefuseUnknownOnes)
{
    EXPECT_EQ(CountyResultTitle(0, 0, u"Devon"_s, u"Kent"_s, 7, 5), u"MA: Devon v Kent 7-5"_s);
    EXPECT_EQ(CountyResultTitle(1, 1, u"Devon"_s, u"Kent"_s, 3, 3), u"WB: Devon v Kent 3-3"_s);
    EXPECT_EQ(CountyResultTitle(2, 5, u"A"_s, u"B"_s, 0, 0), u"??: A v B 0-0"_s);
}

TEST(CountySheetPlanTest, TheNationsCupSheetHasARowPerGameAndTheStartMarks)
{
    for (const int playertype : {0, 1}) {
        TSixTeam six;
        six.TeamLeft = u"Wales"_s;
        six.TeamRight = u"Scotland"_s;
        // One name is needed per game, not per player, so each side gets as many names as
        // NationsCupGames says.
        for (int i = 0; i < NationsCupGames(playertype); ++i) {
            six.PlayersL << u"L%1"_s.arg(i);
            six.PlayersR << u"R%1"_s.arg(i);
        }
        const TCountySheetPlan plan =
            PlanNationsCupSheet(six, playertype, u"3"_s, 1, u"NATIONS CUP"_s, {}, {}, {}, {2100, 2970, 0, 0});
        // Everyone plays everyone: 5 * 5 = 25 games for type 0 and 3 * 3 = 9 for type 1, matching
        // the team sizes checked at the end.
        EXPECT_EQ(int(plan.Texts(TCountyBox::GameNumber).size()), playertype == 0 ? 25 : 9);
        EXPECT_EQ(plan.Text(TCountyBox::MatchTitle), u"WALES vs SCOTLAND"_s);
        // The start mark changes sides: left in the first game, right in the second, and never on
        // both sides of the first.
        EXPECT_EQ(plan.Texts(TCountyBox::StartMark, 0, 0).size(), 1u);
        EXPECT_EQ(plan.Texts(TCountyBox::StartMark, 1, 1).size(), 1u);
        EXPECT_TRUE(plan.Texts(TCountyBox::StartMark, 0, 1).empty());
        EXPECT_EQ(plan.Text(TCountyBox::Boards), u"Board: 3"_s);
    }
    EXPECT_EQ(NationsCupPlayers(0), 5);
    EXPECT_EQ(NationsCupPlayers(1), 3);
}

}  // namespace
