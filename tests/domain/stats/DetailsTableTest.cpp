/*
 * Checks a details table without drawing it: its bounds, merged blocks and row shading, which
 * cells hold the result or are centred, and where a long text breaks. Cells are addressed by
 * column, then row, while the calls that merge blocks or shade rows start with the row. Columns
 * and row count are set before cells are written or blocks merged, because writes outside the
 * current size are dropped.
 */
#include "domain/stats/DetailsTable.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

TEST(DetailsTable, CellsOutsideTheTableReadEmptyAndTakeNoWrites)
{
    TDetailsTable table;
    table.SetColumns(TeamDetailsColumns());
    table.SetRowCount(4);
    table.SetText(3, 2, u"x"_s);
    table.SetText(9, 2, u"beyond the last column"_s);
    table.SetText(0, 4, u"beyond the last row"_s);
    table.SetHeaderCell(-1, 1, u"before the first column"_s, true);
    EXPECT_EQ(table.Text(3, 2), u"x"_s);
    EXPECT_EQ(table.Text(9, 2), QString());
    EXPECT_EQ(table.Text(0, 4), QString());
    EXPECT_EQ(table.RowCount(), 4);
    // The text in column 3, row 2 does not make the table count as filled; the one in column 0,
    // row 1 does.
    EXPECT_FALSE(table.HasData());
    table.SetText(0, 1, u"Lions"_s);
    EXPECT_TRUE(table.HasData());
    // A block is cut at the last column; a shorter table drops the blocks of
    // its lost rows.
    table.MergeColumns1To(3, 9);
    ASSERT_EQ(table.Spans().size(), 1u);
    // Column 9 was asked for but the last one is 8, so the block covers columns 1 to 8, eight in
    // all.
    EXPECT_EQ(table.Spans().front().Cols, 8);
    EXPECT_TRUE(table.InSpan(8, 3));
    table.SetRowCount(3);
    EXPECT_TRUE(table.Spans().empty());
}

TEST(DetailsTable, ShadingMarksTheRowsOfOddCounters)
{
    TDetailsTable table;
    table.SetColumns(PairsDetailsColumns());
    table.SetRowCount(3);
    // The row comes first, then the counter: 2 is even and leaves row 1 plain, 3 is odd and shades
    // row 2 in all its columns.
    table.ShadeRow(1, 2);
    table.ShadeRow(2, 3);
    EXPECT_EQ(table.Cell(0, 1).Object, 0);
    for (int col = 0; col < table.ColCount(); ++col)
        EXPECT_EQ(table.Cell(col, 2).Object, DetailsShadeObject) << col;
}

TEST(DetailsTable, TheResultCellAndTheCentredCellsFollowTheKind)
{
    TDetailsTable table;
    table.SetColumns(TeamDetailsColumns());
    table.SetRowCount(20);
    // Row 12 ends the player rows and row 14 is one merged block, so the cases at rows 12, 13 and
    // 14 probe both limits.
    table.SetLastFigureRow(12);
    table.MergeWhole(14);
    struct Case {
        TDetailsKind Kind;
        int Tag;
        int Col;
        int Row;
        bool Result;
        bool Centred;
    };
    const Case cases[] = {
        {TDetailsKind::Singles, 0, 2, 1, true, true},      // singles: result in column 2
        {TDetailsKind::Singles, 0, 1, 1, false, false},    // the team column stays left
        {TDetailsKind::Singles, 1, 1, 2, true, true},      // county-type: result in column 1
        {TDetailsKind::Triples, 1, 1, 1, true, true},
        {TDetailsKind::Triples, 1, 1, 13, false, false},   // below the players: left
        {TDetailsKind::TeamOfFour, 0, 1, 12, false, true}, // the last player row
        {TDetailsKind::TeamOfFour, 0, 1, 13, false, false},
        {TDetailsKind::SixNations, 0, 1, 2, true, true},
        {TDetailsKind::SuperLeaguePairs, 0, 3, 13, false, true},
        {TDetailsKind::SuperLeaguePairs, 0, 3, 14, false, false}, // part of a merged row
        {TDetailsKind::Pairs, 0, 0, 1, false, false},      // column 0 is never centred
        {TDetailsKind::Pairs, 0, 2, 3, false, true},
    };
    for (const Case& c : cases) {
        // DetailsCellCentred takes no tag argument, so the table has to carry the same tag that
        // DetailsResultCell is given directly.
        table.SetTag(c.Tag);
        EXPECT_EQ(DetailsResultCell(int(c.Kind), c.Tag, c.Col, c.Row), c.Result)
            << int(c.Kind) << " col " << c.Col << " row " << c.Row;
        EXPECT_EQ(DetailsCellCentred(table, int(c.Kind), c.Col, c.Row), c.Centred)
            << int(c.Kind) << " col " << c.Col << " row " << c.Row;
    }
}

TEST(DetailsTable, AWideTextBreaksAtTheFirstCommaAfterEightyCharacters)
{
    QString items;
    for (int i = 0; i < 40; ++i)
        items += u"*,"_s;  // 80 characters
    const QString text = items + u"12,15,18"_s;
    EXPECT_EQ(WrapDetailsText(text, 420), text) << "not wider than 420 pixels";
    // One pixel more than the limit makes the text wrap. The comma at index 82 is replaced by the
    // line break, not kept before it, and the comma after 15 stays.
    const QString wrapped = WrapDetailsText(text, 421);
    // The comma at character 80 is the 80th; the next one after it breaks.
    EXPECT_EQ(wrapped, items + u"12\n15,18"_s);
    EXPECT_EQ(WrapDetailsText(QString(), 500), QString());
}

}  // namespace
