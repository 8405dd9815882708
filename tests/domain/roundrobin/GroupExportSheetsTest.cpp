/*
 * Checks the two cell grids of a round-robin group's order of play, one arranged by round in
 * blocks of up to ten side by side, the other by player. Fixtures pairs k with k + 1, so a cell's
 * text tells which fixture it holds, and Header gives the expected heading of a block.
 */
#include "domain/roundrobin/GroupExportSheets.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

std::vector<TNumberedFixture> Fixtures(int ACount)
{
    std::vector<TNumberedFixture> fixtures;
    for (int k = 1; k <= ACount; ++k)
        fixtures.push_back({k, k + 1});
    return fixtures;
}

QString Header(int ABlock)
{
    return QStringLiteral("Match %1\r\nDate ").arg(ABlock);
}

TEST(GroupExportSheetsTest, FixturesByRoundFillBlocksOfHalfTheEntries)
{
    struct Case {
        int entries, fixtures, perBlock, columns;
    };
    // Half the entries is rounded down, so 5 entries give 2 fixtures a block and 10 fixtures fill
    // 5 blocks. A single entry still gets 1 a block. With 3 a block, fixture 7 stands in row 6 % 3
    // + 1 = 1 and column 6 / 3 = 2.
    for (const Case c : {Case{4, 6, 2, 3}, Case{6, 15, 3, 5}, Case{5, 10, 2, 5}, Case{1, 2, 1, 2}}) {
        const TCellRows rows = OrderOfPlayByRoundCells(Fixtures(c.fixtures), c.entries, {});
        EXPECT_EQ(FixturesPerBlock(c.entries), c.perBlock) << c.entries;
        ASSERT_EQ(static_cast<int>(rows.size()), c.perBlock + 1) << c.entries;
        for (int col = 0; col < 10; ++col)
            EXPECT_EQ(rows[0][col], col < c.columns ? Header(col + 1) : QString()) << c.entries << " col " << col;
        // Fixture k stands in its block's column, in its place in the block.
        for (int k = 1; k <= c.fixtures; ++k)
            EXPECT_EQ(rows[std::size_t((k - 1) % c.perBlock + 1)][(k - 1) / c.perBlock],
                      QStringLiteral("%1 v %2").arg(k).arg(k + 1));
    }
    EXPECT_EQ(FixturesPerBlock(0), 0);
}

TEST(GroupExportSheetsTest, TwentyTwoBlocksMakeThreeBandsAndTheEntriesFollowBelow)
{
    const TCellRows rows =
        OrderOfPlayByRoundCells(Fixtures(44), 4, {QStringLiteral("1 Anna"), QStringLiteral("2 Bert")});
    // Bands of M + 1 = 3 rows: blocks 1-10, 11-20, 21-22.
    EXPECT_EQ(rows[0][9], Header(10));
    EXPECT_EQ(rows[3][0], Header(11));
    // Block 20 holds fixtures 39 and 40. It is the last block of the second band, whose header is
    // row 3, so fixture 40 is in row 5, column 9.
    EXPECT_EQ(rows[5][9], QStringLiteral("40 v 41"));
    EXPECT_EQ(rows[6][0], Header(21));
    EXPECT_EQ(rows[6][1], Header(22));
    EXPECT_TRUE(rows[6][2].isEmpty());
    EXPECT_EQ(rows[8][1], QStringLiteral("44 v 45"));
    // One empty row, then the entries in column 0.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_TRUE(rows[9].join(QString()).isEmpty());
    EXPECT_EQ(rows[10][0], QStringLiteral("1 Anna"));
    EXPECT_EQ(rows[11][0], QStringLiteral("2 Bert"));
}

TEST(GroupExportSheetsTest, FixturesByPlayerFollowTheirHomeEntries)
{
    // Each inner list holds one player's home fixtures with their rounds. The empty list adds
    // neither header nor row, which leaves 1 + 2 and 1 + 1, five rows in all.
    const TCellRows rows = OrderOfPlayByPlayerCells({
        {{QStringLiteral("Anna"), QStringLiteral("Bert"), 1}, {QStringLiteral("Anna"), QStringLiteral("Cleo"), 2}},
        {},
        {{QStringLiteral("Cleo"), QStringLiteral("Bert"), 1}},
    });
    const QStringList header{QStringLiteral("Num"), QStringLiteral("Player"), QStringLiteral("Opponent"),
                             QStringLiteral("Round"), QStringLiteral("Date")};
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], header);
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("2"), QStringLiteral("Anna"), QStringLiteral("Cleo"),
                                    QStringLiteral("2"), QString()}));
    EXPECT_EQ(rows[3], header);
    // The numbering starts again at 1 under each player's header.
    EXPECT_EQ(rows[4][0], QStringLiteral("1"));
    EXPECT_EQ(rows[4][1], QStringLiteral("Cleo"));

    // Without fixtures (a pairs round robin) the sheet stays empty.
    const TCellRows none = OrderOfPlayByPlayerCells({{}, {}});
    // The grid still has two rows, but their cells are empty and no header is written.
    ASSERT_EQ(none.size(), 2u);
    EXPECT_TRUE(none[0].join(QString()).isEmpty());
}

}  // namespace
