/*
 * Checks the score sheet of the pentathlon: 20 lines for players and 33 columns holding the 24
 * games, the running subtotals, the total and the position. SetPoints is the way points enter;
 * after it the subtotals, total and positions of the sheet are up to date. PentathlonColumnBest
 * then takes the best values from the sheet, and PentathlonCellLook needs both to choose the look
 * of a cell. Column layout, the move on Enter and the order of play are checked as well.
 */
#include "domain/knockout/PentathlonSheet.h"
#include "domain/util/TypedPoints.h"

#include <gtest/gtest.h>

#include <set>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A sheet whose lines 1 .. APlayers hold players 101, 102, ...
TPentSheet SheetOf(int APlayers)
{
    TPentSheet sheet;
    for (int line = 1; line <= APlayers; ++line)
        sheet.SetPlayer(line, 100 + line, u"Player %1"_s.arg(line));
    return sheet;
}

TEST(PentathlonSheetTest, ColumnsAndHeaders)
{
    const QStringList headers = PentathlonSheetHeaders();
    ASSERT_EQ(headers.size(), PentSheetColumns);
    EXPECT_EQ(headers[1], u"Player"_s);
    EXPECT_EQ(headers[2], u"1"_s);
    EXPECT_EQ(headers[6], u"*5"_s);
    EXPECT_EQ(headers[7], u"Tot"_s);
    EXPECT_EQ(headers[30], u"24"_s);
    EXPECT_EQ(headers[31], u"Total"_s);
    EXPECT_EQ(headers[32], u"Pos"_s);
    std::vector<int> scores;
    for (int col = 0; col < PentSheetColumns; ++col)
        if (IsPentScoreColumn(col))
            scores.push_back(col);
    // Entry n - 1 is the column of game n. The gaps at 7, 13, 18, 23 and 28 are the subtotals, so
    // a column number cannot be turned into a game by a fixed offset: column 6 is game 5, column 8
    // is game 6.
    const std::vector<int> expected{2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 14, 15,
                                    16, 17, 19, 20, 21, 22, 24, 25, 26, 27, 29, 30};
    EXPECT_EQ(scores, expected);
    for (int game = 1; game <= 24; ++game)
        EXPECT_EQ(PentathlonGameOfColumn(expected[size_t(game - 1)]), game);
    for (int col : {0, 1, 7, 13, 18, 23, 28, 31, 32})
        EXPECT_EQ(PentathlonGameOfColumn(col), 0) << col;
}

TEST(PentathlonSheetTest, TypedPointsAreWholeNumbersOfAtLeastZero)
{
    // Blanks around a number are ignored. Text that is empty, negative or not a whole number
    // counts as 0 points, not as an error.
    const struct {
        QString Text;
        int Points;
    } cases[] = {{u"7"_s, 7}, {u" 12 "_s, 12}, {u""_s, 0}, {u"abc"_s, 0}, {u"-3"_s, 0}, {u"2.5"_s, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(TypedPoints(c.Text), c.Points) << c.Text.toStdString();
}

TEST(PentathlonSheetTest, RunningTotalsFillEachTotColumnAndTheTotal)
{
    TPentSheet sheet = SheetOf(2);
    // 3 in game 1 and 2 in game 2: 5 in the first "Tot" and in "Total".
    ASSERT_TRUE(sheet.SetPoints(1, 2, 3));
    ASSERT_TRUE(sheet.SetPoints(1, 3, 2));
    // The line is held by reference, so the later checks see what each further SetPoints has
    // recalculated.
    const TPentSheetLine& line = *sheet.Line(1);
    EXPECT_EQ(line.Cells[7], 5);
    EXPECT_EQ(line.Cells[31], 5);
    EXPECT_EQ(PentathlonSheetTotal(sheet), 5);
    // Game 6 (column 8) counts from the second "Tot" on.
    ASSERT_TRUE(sheet.SetPoints(1, 8, 4));
    EXPECT_EQ(line.Cells[7], 5);
    // A subtotal carries the earlier ones along: 5 from the first five games plus 4 makes 9.
    EXPECT_EQ(line.Cells[13], 9);
    EXPECT_EQ(line.Cells[28], 9);
    EXPECT_EQ(line.Cells[31], 9);
    // Game 24 only reaches the total.
    ASSERT_TRUE(sheet.SetPoints(1, 30, 1));
    EXPECT_EQ(line.Cells[28], 9);
    EXPECT_EQ(line.Cells[31], 10);
    // Subtotal, position and out-of-sheet cells take no points.
    for (const auto& [lineNo, col] : {std::pair{1, 7}, {1, 31}, {1, 32}, {1, 1}, {0, 2}, {21, 2}})
        EXPECT_FALSE(sheet.SetPoints(lineNo, col, 50)) << lineNo << ' ' << col;
    // The refused writes of 50 have left the total as it was.
    EXPECT_EQ(line.Cells[31], 10);
}

TEST(PentathlonSheetTest, EqualTotalsShareAPositionAndEmptyLinesGetNone)
{
    TPentSheet sheet = SheetOf(4);
    // Two lines share first place with 40, so 35 is third, not second. A player with 0 points
    // still gets a position, here 4, while a line without a player has 0.
    sheet.SetPoints(1, 2, 40);
    sheet.SetPoints(2, 2, 35);
    sheet.SetPoints(3, 2, 40);
    // Line 4 has a player and no points; line 5 has none.
    const int positions[] = {1, 3, 1, 4, 0};
    for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(sheet.Line(line)->Position, positions[line - 1]) << line;
    // Totals above five digits rank by their value.
    sheet.SetPoints(2, 3, 99990);
    // 35 + 99990 = 100025, which would sort before 40 if the totals were compared as text.
    EXPECT_EQ(sheet.Line(2)->Position, 1);
    EXPECT_EQ(sheet.Line(1)->Position, 2);
}

TEST(PentathlonSheetTest, ColumnBestIsTheHighestValueAboveZero)
{
    TPentSheet sheet = SheetOf(3);
    sheet.SetPoints(1, 2, 3);
    sheet.SetPoints(2, 2, 6);
    sheet.SetPoints(3, 3, 1);
    const auto best = PentathlonColumnBest(sheet);
    EXPECT_EQ(best[0], 6);           // column 2
    EXPECT_EQ(best[1], 1);           // column 3
    EXPECT_EQ(best[2], 0);           // column 4: nobody scored
    // The best values start at column 2, so the entry of a column is its number minus 2: the total
    // in column 31 is entry 29.
    EXPECT_EQ(best[31 - 2], 6);      // total
    // The look takes the column first and the line second, the other way round from SetPoints.
    const TPentCellLook marked = PentathlonCellLook(2, 2, sheet, best);
    EXPECT_TRUE(marked.Bold);
    EXPECT_EQ(marked.Text, QColor(Qt::blue));
    EXPECT_FALSE(PentathlonCellLook(2, 1, sheet, best).Bold);
    // An empty cell in column 4 equals the best value of 0 there, yet it is not marked, since a
    // best value has to be above zero.
    EXPECT_FALSE(PentathlonCellLook(4, 2, sheet, best).Bold);
}

TEST(PentathlonSheetTest, FreeLinesAndPlayersOnTheSheet)
{
    TPentSheet sheet = SheetOf(20);
    // No free line is reported as 0, which works because lines count from 1.
    EXPECT_EQ(sheet.FirstFreeSheetLine(), 0);
    EXPECT_TRUE(sheet.IsPlayerInSheet(115));
    sheet.ClearLine(7);
    EXPECT_EQ(sheet.FirstFreeSheetLine(), 7);
    EXPECT_FALSE(sheet.IsPlayerInSheet(107));
    EXPECT_EQ(SheetOf(0).FirstFreeSheetLine(), 1);
}

TEST(PentathlonSheetTest, EnterMovesDownThenToTheNextGame)
{
    const struct {
        int Col, Row;
        std::optional<std::pair<int, int>> Next;
    } cases[] = {
        {2, 1, std::pair{2, 2}},   {5, 19, std::pair{5, 20}},  {5, 20, std::pair{6, 1}},
        {6, 20, std::pair{8, 1}},  {27, 20, std::pair{29, 1}}, {29, 20, std::pair{30, 1}},
        {30, 20, std::nullopt},    {32, 3, std::pair{32, 4}},  {32, 20, std::nullopt},
        {0, 3, std::nullopt},      {1, 3, std::nullopt},       {7, 3, std::nullopt},
        {31, 3, std::nullopt},     {28, 20, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PentathlonSheetEnter(c.Col, c.Row), c.Next) << c.Col << ' ' << c.Row;
}

TEST(PentathlonSheetTest, PositionColours)
{
    TPentSheet sheet = SheetOf(20);
    // Falling points from 99 to 80 give line n the position n, so the cases below can name a
    // position by its line. They test both edges of the colour bands 1, 2 to 5, 6 to 10 and 11 to
    // 20.
    for (int line = 1; line <= 20; ++line)
        sheet.SetPoints(line, 2, 100 - line);
    const auto best = PentathlonColumnBest(sheet);
    const struct {
        int Line;
        QColor Colour;
    } cases[] = {{1, QColor(0, 0, 255)},    {2, QColor(255, 0, 0)},   {5, QColor(255, 0, 0)},
                 {6, QColor(0x64, 0x95, 0xED)}, {10, QColor(0x64, 0x95, 0xED)}, {11, QColor(0, 0x80, 0)},
                 {20, QColor(0, 0x80, 0)}};
    for (const auto& c : cases) {
        const TPentCellLook look = PentathlonCellLook(PentPosColumn, c.Line, sheet, best);
        EXPECT_TRUE(look.Bold);
        EXPECT_EQ(look.Text, c.Colour) << c.Line;
    }
    EXPECT_EQ(PentathlonCellLook(7, 2, sheet, best).Background, QColor(0xFF, 0xCC, 0x99));
}

TEST(PentathlonSheetTest, OrderOfPlayOfOneRoundAndOfAll)
{
    const std::vector<TPentOrderRow> round1 = PentathlonOrderOfPlay(1);
    ASSERT_EQ(round1.size(), 10u);
    EXPECT_EQ(round1[0].Line1, 1);
    EXPECT_EQ(round1[0].Line2, 2);
    EXPECT_EQ(round1[0].Format, u"Two legs 501"_s);
    const std::vector<TPentOrderRow> all = PentathlonOrderOfPlay(0);
    ASSERT_EQ(all.size(), 240u);
    // Rows come round by round with ten boards each: row 37 is round 4, board 8.
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].Round, int(i / 10) + 1);
        EXPECT_EQ(all[i].Board, int(i % 10) + 1);
    }
    for (int round : {10, 18, 22}) {
        const std::vector<TPentOrderRow> rows = PentathlonOrderOfPlay(round);
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_FALSE(rows[0].Is01) << round;
    }
    // Only 0 stands for all rounds; other numbers outside 1 to 24 give an empty list.
    EXPECT_TRUE(PentathlonOrderOfPlay(25).empty());
    EXPECT_TRUE(PentathlonOrderOfPlay(-1).empty());
    // Every line plays once in round 7.
    std::set<int> lines;
    for (const TPentOrderRow& row : PentathlonOrderOfPlay(7))
        lines.insert({row.Line1, row.Line2});
    // Ten rows name two lines each, so 20 different lines mean that none plays twice.
    EXPECT_EQ(lines.size(), 20u);
}

}  // namespace
