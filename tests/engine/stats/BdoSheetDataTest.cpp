/*
 * Checks the printed score sheet from stored legs to placed text. A test stores a match through
 * the fixture, loads it into a TBdoSheetData with the team or singles loader, lays that out with
 * PlanBdoSheet and reads single boxes back from the plan. Boxes are addressed by game, side, row
 * and column, all counted from 0, with game -1 for boxes outside the game blocks. The expected
 * figures are worked out by hand from the fixture's legs A and B, so changing those legs changes
 * the numbers here.
 */
#include "engine/stats/BdoSheetData.h"

#include "tests/engine/stats/BdoMatchFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The A4 landscape paper of a printer without offsets.
const TPrintPaper kA4;

// Adds to the stored matches only what the tests share: a layout on one fixed paper and a reader
// for a leg's scores.
class BdoSheetDataTest : public BdoMatchTest {
protected:
    TBdoSheetPlan Plan(const TBdoSheetData& AData, TBdoMedium AMedium = TBdoMedium::Printer)
    {
        // Page counts and the fixed positions checked below hold for this paper; another size
        // could break them without any change in the data.
        return PlanBdoSheet(AData, kA4, AMedium);
    }

    // The visit scores of one leg row of a block side.
    static QStringList RowScores(const TBdoSheetPlan& APlan, int AGame, int ASide, int ARow)
    {
        QStringList scores;
        // The items are taken in the order the plan returns them, so comparing with a list checks
        // the order of the visits as well as their values.
        for (const TPrintItem* item : APlan.Texts(TBdoBox::Score, AGame, ASide, ARow))
            scores << item->Text;
        return scores;
    }
};

TEST_F(BdoSheetDataTest, ACountyMatchOfTwelveGamesHoldsTheHandFiguresInItsBoxes)
{
    const int match = StoreCountyMatch();
    const Result<TBdoSheetData> data = LoadBdoTeamSheet(match, false, Db());
    ASSERT_TRUE(data) << data.error().toStdString();
    EXPECT_EQ(data.value().Title, u"DEVON v KENT 6-6"_s);
    ASSERT_EQ(data.value().Games.size(), 12u);
    const TBdoSheetPlan plan = Plan(data.value());
    // Eight blocks of 180 with their gaps fit page 1, four page 2, then the
    // summary page.
    ASSERT_EQ(plan.Pages.size(), 3u);
    // Pages count from 0 too: game index 7 is the eighth game, the last on the first page, and
    // index 8 opens the second.
    EXPECT_EQ(plan.PageOf(TBdoBox::SetNumber, 7, 0), 0);
    EXPECT_EQ(plan.PageOf(TBdoBox::SetNumber, 8, 0), 1);
    EXPECT_EQ(plan.Text(TBdoBox::SetNumber, 11, 1), u"12"_s);

    // Game 1: H1 wins legs A, A; game 2: A2 wins 2-1.
    EXPECT_EQ(plan.Text(TBdoBox::PlayerName, 0, 0), u"H1\nDEVON"_s);
    EXPECT_EQ(plan.Text(TBdoBox::PlayerName, 1, 1), u"A2\nKENT"_s);
    // Averages are points per dart, not per three darts, and are split over two boxes. H1 has 1002
    // / 24 = 41.75; A2 has 1182 / 27 = 43.777..., rounded to 43.78.
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 0, 0) + u'.' + plan.Text(TBdoBox::AveDecimals, 0, 0), u"41.75"_s);
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 0, 1) + u'.' + plan.Text(TBdoBox::AveDecimals, 0, 1), u"20.00"_s);
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 1, 0) + u'.' + plan.Text(TBdoBox::AveDecimals, 1, 0), u"25.70"_s);
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 1, 1) + u'.' + plan.Text(TBdoBox::AveDecimals, 1, 1), u"43.78"_s);
    EXPECT_EQ(RowScores(plan, 0, 0, 0), (QStringList{u"100"_s, u"100"_s, u"140"_s, u"161"_s}));
    EXPECT_EQ(RowScores(plan, 0, 1, 0), (QStringList{u"60"_s, u"60"_s, u"60"_s}));
    // The checkout of 161 belongs in the GameShot box; the OutShot box of the same leg holds 3.
    EXPECT_EQ(plan.Text(TBdoBox::OutShot, 0, 0, 0), u"3"_s);
    EXPECT_EQ(plan.Text(TBdoBox::DartsUsed, 0, 0, 0), u"12"_s);
    EXPECT_EQ(plan.Text(TBdoBox::GameShot, 0, 0, 0), u"161"_s);
    EXPECT_EQ(plan.Texts(TBdoBox::GameShot, 0, 0, 0).front()->Colour, QColor(255, 0, 0));
    // A winner has nothing left, and the box stays empty instead of showing 0. The loser's three
    // 60s leave 501 - 180 = 321.
    EXPECT_TRUE(plan.Text(TBdoBox::ScoreLeft, 0, 0, 0).isEmpty());
    EXPECT_EQ(plan.Text(TBdoBox::ScoreLeft, 0, 1, 0), u"321"_s);
    EXPECT_EQ(plan.Text(TBdoBox::DartsUsed, 0, 1, 0), u"9"_s);
    EXPECT_EQ(plan.Text(TBdoBox::Tons, 0, 0, 0), u"4"_s);
    // The 180s are counted again after the plus: leg B has three scores of 100 or more (180, 180,
    // 141), two of them 180s. Leg A has four and no 180, so it shows a plain 4.
    EXPECT_EQ(plan.Text(TBdoBox::Tons, 1, 1, 2), u"3+2"_s);
    EXPECT_EQ(plan.Text(TBdoBox::ScoreLeft, 1, 0, 2), u"366"_s);
    // The ton sums: two legs A, and nothing.
    EXPECT_EQ(plan.Text(TBdoBox::TonSum, 0, 0), u"10.02"_s);
    // Ton sums are printed in hundreds: two legs A give 2 * 501 = 1002, shown as 10.02. Scores of
    // 60 add nothing.
    EXPECT_EQ(plan.Text(TBdoBox::TonSum, 0, 1), u"0.00"_s);
    // Three leg rows in every block, a third row empty in a 2-0 game.
    EXPECT_EQ(plan.Texts(TBdoBox::LegNumber, 10, 0).size(), 3u);
    EXPECT_TRUE(RowScores(plan, 0, 0, 2).isEmpty());

    // The running score under page 1 counts games 1 to 8, under page 2 all
    // twelve; the home side won the odd games.
    const std::vector<const TPrintItem*> won = plan.Texts(TBdoBox::RunningWon, -1, 0);
    ASSERT_EQ(won.size(), 2u);
    EXPECT_EQ(won[0]->Text, u"4"_s);
    EXPECT_EQ(won[1]->Text, u"6"_s);
    EXPECT_EQ(plan.PageOf(TBdoBox::RunningWon, -1, 1), 0);
    // Each running score has one number more than the games it counts: 9 for eight games and 13
    // for twelve.
    EXPECT_EQ(plan.Texts(TBdoBox::RunningNumber, -1, 0).size(), 9u + 13u);
    // Game 1 is marked for its winner under both pages; the home side lost game 2 and has no mark
    // for it.
    EXPECT_EQ(plan.Texts(TBdoBox::RunningMark, 0, 0).size(), 2u);
    EXPECT_TRUE(plan.Texts(TBdoBox::RunningMark, 1, 0).empty());
    // Every winner with the best average, in team order.
    EXPECT_EQ(plan.Text(TBdoBox::OpText, -1, 0),
              u"H1 Devon 41.75, H3 Devon 41.75, H5 Devon 41.75, H7 Devon 41.75, H9 Devon 41.75, H11 Devon 41.75"_s);
    EXPECT_TRUE(plan.Text(TBdoBox::OpText, -1, 1).startsWith(u"A2 Kent 43.78, A4 Kent 43.78"_s));

    // The summary page: a row per player and the totals of a drawn match.
    EXPECT_EQ(plan.PageOf(TBdoBox::TeamName, -1, 0), 2);
    EXPECT_EQ(plan.Text(TBdoBox::TeamName, -1, 1), u"KENT"_s);
    // The last column adds up the per-leg ton counts: two legs A with four each make 8.
    const QStringList first = {u"H1 Devon"_s, u"W"_s,  u"2"_s, u"0"_s, u"41.75"_s, u"10.02"_s,
                               u"1002"_s,     u"24"_s, u"4"_s, u"4"_s, u"0"_s,     u"8"_s};
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 0, c), first[c]) << c;
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 1, 1), u"L"_s);
    // The totals follow the player rows, so with twelve players they are in row 12.
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 12, 0), u"TOTALS"_s);
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 12, 1), u"D"_s);
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 1, 12, 1), u"D"_s);
    // Six games won 2-0 and six lost 1-2 give 6 * 2 + 6 * 1 = 18 legs won and 6 * 2 = 12 lost.
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 12, 2), u"18"_s);
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 12, 3), u"12"_s);
    // The total average is all points over all darts, not the mean of the players' averages: 10638
    // / 324 = 32.83, where the mean of 41.75 and 25.70 would be about 33.73.
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 12, 4), u"32.83"_s);
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 1, 12, 4), u"34.27"_s);
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 1, 12, 10), u"24"_s);
}

TEST_F(BdoSheetDataTest, ASinglesLegMatchOfElevenLegsFillsOneLegsPageAndTheSummary)
{
    const int match = StoreSinglesLegsMatch(11, 0);
    const Result<TBdoSheetData> data = LoadBdoSinglesSheet(match, Db());
    ASSERT_TRUE(data) << data.error().toStdString();
    EXPECT_EQ(data.value().Singles, TBdoSinglesFormat::Legs);
    EXPECT_EQ(data.value().Title, u"ANN LEE v BOB RAY 6-5"_s);
    const TBdoSheetPlan plan = Plan(data.value());
    ASSERT_EQ(plan.Pages.size(), 1u);
    EXPECT_EQ(plan.Text(TBdoBox::PlayerName, 0, 0), u"ANN\nLEE\n\nRL"_s);
    // Ann: 3681 points in 117 darts; Bob: 3585 in 99.
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 0, 0) + u'.' + plan.Text(TBdoBox::AveDecimals, 0, 0), u"31.46"_s);
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 0, 1) + u'.' + plan.Text(TBdoBox::AveDecimals, 0, 1), u"36.21"_s);
    EXPECT_EQ(plan.Texts(TBdoBox::LegNumber, 0, 0).size(), 11u);
    // Row 10 is leg 11, an odd leg that Ann wins with leg A; row 9 is leg 10, which Bob wins with
    // leg B.
    EXPECT_EQ(RowScores(plan, 0, 0, 10), (QStringList{u"100"_s, u"100"_s, u"140"_s, u"161"_s}));
    EXPECT_EQ(RowScores(plan, 0, 1, 9), (QStringList{u"180"_s, u"180"_s, u"141"_s}));
    EXPECT_EQ(plan.Text(TBdoBox::GameShot, 0, 1, 9), u"141"_s);
    EXPECT_EQ(plan.Text(TBdoBox::ScoreLeft, 0, 0, 9), u"366"_s);
    // The summary right below the block of 11 rows.
    const std::vector<const TPrintItem*> player = plan.Texts(TBdoBox::TableCell, -1, 0, 0, 0);
    ASSERT_EQ(player.size(), 1u);
    // The block starts at 170 and takes 36 for each leg; the heading then takes another 36 before
    // the first table row.
    EXPECT_EQ(player.front()->Rect.top(), 170 + 11 * 36 + 36);
    // The result follows the legs, not the average: Bob loses 5-6 with the better one.
    const QStringList ann = {u"Ann Lee"_s, u"W"_s, u"6"_s, u"5"_s, u"31.46"_s};
    const QStringList bob = {u"Bob Ray"_s, u"L"_s, u"5"_s, u"6"_s, u"36.21"_s};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 0, c), ann[c]);
        EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 1, 0, c), bob[c]);
    }
    // Bob's five legs B count 3+2 each, which makes 15+10.
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 1, 0, 11), u"15+10"_s);
}

TEST_F(BdoSheetDataTest, APremierLeagueMatchIsALegsSheetAndAnotherGameTypeOnlyTheFrame)
{
    const int premier = StoreSinglesLegsMatch(3, 7);
    const Result<TBdoSheetData> data = LoadBdoSinglesSheet(premier, Db());
    ASSERT_TRUE(data) << data.error().toStdString();
    EXPECT_EQ(data.value().Singles, TBdoSinglesFormat::Legs);
    const TBdoSheetPlan plan = Plan(data.value());
    ASSERT_EQ(plan.Pages.size(), 1u);
    // Three legs: a block of 108, the summary from 278.
    EXPECT_EQ(plan.Texts(TBdoBox::TableHeading, -1, 0, -1, 0).front()->Rect.top(), 278);
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 0, 1), u"W"_s);

    // Only the stored legs change here, while the match log keeps game type 7. The sheet format
    // therefore follows the legs. A type without a singles layout still loads without an error,
    // and the title is printed but no scores.
    Exec(u"UPDATE Savedlegs SET FGametype=8"_s);
    const Result<TBdoSheetData> cricket = LoadBdoSinglesSheet(premier, Db());
    ASSERT_TRUE(cricket);
    EXPECT_EQ(cricket.value().Singles, TBdoSinglesFormat::None);
    const TBdoSheetPlan frame = Plan(cricket.value());
    EXPECT_TRUE(frame.Texts(TBdoBox::Score).empty());
    EXPECT_FALSE(frame.Text(TBdoBox::Title).isEmpty());
}

TEST_F(BdoSheetDataTest, ASinglesSetsMatchShowsEachSetsAverageAndWhoThrowsFirstInIt)
{
    const int match = StoreSinglesSetsMatch();
    const Result<TBdoSheetData> data = LoadBdoSinglesSheet(match, Db());
    ASSERT_TRUE(data) << data.error().toStdString();
    // In a sets match each set is a game of its own, so the game index below is the set and the
    // rows start again at 0 in every set.
    ASSERT_EQ(data.value().Games.size(), 3u);
    const TBdoSheetPlan plan = Plan(data.value());
    ASSERT_EQ(plan.Pages.size(), 1u);
    // Set 2: Ann 771 in 30, Bob 1182 in 27.
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 1, 0) + u'.' + plan.Text(TBdoBox::AveDecimals, 1, 0), u"25.70"_s);
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 1, 1) + u'.' + plan.Text(TBdoBox::AveDecimals, 1, 1), u"43.78"_s);
    EXPECT_EQ(plan.Text(TBdoBox::AveWhole, 2, 0) + u'.' + plan.Text(TBdoBox::AveDecimals, 2, 0), u"41.75"_s);
    // Set 2's legs 3 to 5.
    EXPECT_EQ(RowScores(plan, 1, 1, 2), (QStringList{u"180"_s, u"180"_s, u"141"_s}));
    // Set 1 ended 2-0, so its third row has no scores.
    EXPECT_TRUE(RowScores(plan, 0, 0, 2).isEmpty());
    EXPECT_EQ(plan.Text(TBdoBox::TonSum, 1, 1), u"10.02"_s);
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 0, 1), u"W"_s);
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 1, 0, 1), u"L"_s);
    EXPECT_EQ(plan.Text(TBdoBox::PlayerName, 2, 1), u"BOB\nRAY"_s);
}

TEST_F(BdoSheetDataTest, AMatchWithoutStoredLegsHasNoBlocksAndKeepsItsSummaryPage)
{
    home.push_back(AddPlayer(u"H1"_s, u"Devon"_s));
    away.push_back(AddPlayer(u"A1"_s, u"Kent"_s));
    AddCountyTeam(u"Devon"_s, home);
    AddCountyTeam(u"Kent"_s, away);
    const int match = CreateMatchlogEntry(u"Empty"_s, 2, 501, QDateTime::currentDateTime(), 0, 3, false, Db()).value();
    const Result<TBdoSheetData> data = LoadBdoTeamSheet(match, false, Db());
    ASSERT_TRUE(data) << data.error().toStdString();
    EXPECT_TRUE(data.value().Games.empty());
    const TBdoSheetPlan plan = Plan(data.value());
    // The summary page is kept even though there is no block to print before it.
    ASSERT_EQ(plan.Pages.size(), 2u);
    EXPECT_TRUE(plan.Texts(TBdoBox::SetNumber).empty());
    // Without games there are no player rows, although both teams have a player, so the totals
    // move up to row 0.
    EXPECT_EQ(plan.Text(TBdoBox::TableCell, -1, 0, 0, 0), u"TOTALS"_s);
}

}  // namespace
