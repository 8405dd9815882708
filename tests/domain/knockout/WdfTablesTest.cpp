/*
 * Checks the cup ranking tables: the columns and titles of each kind of table, the ranking of
 * countries by total points, and the writes that turn round robin results into ranking fields.
 * WdfRankingWrites takes a type, a table kind, the rows of a group and the number of players who
 * go through, and gives nothing when type and kind don't fit. The tests compare its writes in
 * order, so the sequence of rows and fields matters.
 */
#include "domain/knockout/WdfTables.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Leaves Total and Position alone, as RankWdfTable has to fill them from the points.
TWdfTableRow Row(int ATeam, std::vector<int> APoints)
{
    TWdfTableRow row;
    row.Team = ATeam;
    row.Country = QStringLiteral("C%1").arg(ATeam);
    row.Points = std::move(APoints);
    return row;
}

TEST(WdfTablesTest, KindsHaveTheirColumns)
{
    EXPECT_EQ(WdfGridHeaders(0).size(), 12);
    EXPECT_EQ(WdfGridHeaders(2).size(), 12);
    EXPECT_EQ(WdfGridHeaders(3).size(), 9);
    EXPECT_EQ(WdfGridHeaders(4).size(), 11);
    EXPECT_EQ(WdfGridHeaders(0).first(), QStringLiteral("Country"));
    EXPECT_EQ(WdfGridHeaders(3).at(3), QStringLiteral("Singles \r\nRR A"));
    EXPECT_EQ(WdfGridHeaders(4).last(), QStringLiteral("Pos"));
    EXPECT_EQ(WdfPointColumns(3).back().Field, QStringLiteral("TKo"));
    EXPECT_EQ(WdfPointColumns(2).at(4).Field, QStringLiteral("P1"));
    // An unknown kind gives no columns.
    EXPECT_TRUE(WdfPointColumns(7).empty());
    EXPECT_EQ(WdfProposedTitle(0, 2026), QStringLiteral("World Cup  2026 - Mens"));
    EXPECT_EQ(WdfProposedTitle(4, 2026), QStringLiteral("Europe Cup  2026 - Boys"));
}

TEST(WdfTablesTest, TiesSharePositionsAndTheNextCountsOn)
{
    // The totals are 7, 10, 10, 0 and 1. Teams 2 and 3 share position 1 in the order they came,
    // team 1 follows at 3 and not 2, and team 4 at 4. The row with team 0 goes last with position
    // 0.
    std::vector<TWdfTableRow> rows{Row(1, {3, 4}), Row(2, {10, 0}), Row(3, {5, 5}), Row(0, {}), Row(4, {1, 0})};
    RankWdfTable(rows, true);
    std::vector<std::pair<int, int>> ranked;
    for (const TWdfTableRow& row : rows)
        ranked.emplace_back(row.Team, row.Position);
    EXPECT_EQ(ranked, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {1, 3}, {4, 4}, {0, 0}}));
    EXPECT_EQ(rows[0].Total, 10);
    EXPECT_EQ(rows[2].Total, 7);
}

TEST(WdfTablesTest, TypesFitTheirKindsOnly)
{
    // Indexed by type. Types start at 1, so the first entry is a filler that the loop never reads.
    const int kinds[] = {-1, 0, 1, 2, 2, 2, 3, 4, 3, 1};
    for (int type = 1; type <= 9; ++type)
        for (int kind = 0; kind < WdfTableKinds; ++kind)
            EXPECT_EQ(WdfTypeFitsKind(type, kind), kinds[type] == kind) << type << " " << kind;
    // Type 1 belongs to kind 0, so asking for kind 2 must write nothing.
    EXPECT_TRUE(WdfRankingWrites(1, 2, {{5, 3, {}}}, 0).empty());
}

TEST(WdfTablesTest, TeamGroupOfFourGivesRoundRobinPointsAndBonus)
{
    // The results 3, 2, 1 and 0 each go to RR, and the first two rows also write their value to
    // RRBonus. The final 0 means that nobody goes through.
    const std::vector<TWdfRankingWrite> writes =
        WdfRankingWrites(1, 0, {{11, 3, {}}, {12, 2, {}}, {13, 1, {}}, {14, 0, {}}}, 0);
    const std::vector<TWdfRankingWrite> expected{
        {11, QStringLiteral("RR"), 3, true},      {11, QStringLiteral("RRBonus"), 3, false},
        {12, QStringLiteral("RR"), 2, true},      {12, QStringLiteral("RRBonus"), 2, false},
        {13, QStringLiteral("RR"), 1, false},     {14, QStringLiteral("RR"), 0, true}};
    EXPECT_EQ(writes, expected);
}

TEST(WdfTablesTest, PlayersThroughRaiseTheWinsOfThoseOut)
{
    struct Case {
        int type, kind;
        std::vector<TWdfRankingRow> rows;
        std::vector<int> values;  // of the non-bonus writes
        std::vector<std::string> fields;
    };
    // Two players go through, so rows from the third on may be raised. A result of 1 becomes 5 for
    // type 7, 3 for type 6 and 2 for type 8, while a 0 stays 0. For type 8 the suffix picks the
    // field, A for S3 and B for S4.
    const Case cases[] = {
        {7, 4, {{1, 3, {}}, {2, 2, {}}, {3, 1, {}}, {4, 0, {}}}, {3, 2, 5, 0}, {"RR", "RR", "RR", "RR"}},
        {6, 3, {{1, 3, {}}, {2, 2, {}}, {3, 1, {}}, {4, 0, {}}}, {3, 2, 3, 0}, {"RR", "RR", "RR", "RR"}},
        {8, 3, {{1, 2, u"A"_s}, {2, 1, u"B"_s}, {3, 1, u"A"_s}}, {2, 1, 2}, {"S3", "S4", "S3"}},
        {3, 2, {{1, 2, {}}, {2, 0, {}}}, {2, 0}, {"S1", "S1"}},
    };
    for (const Case& c : cases) {
        std::vector<int> values;
        std::vector<std::string> fields;
        for (const TWdfRankingWrite& write : WdfRankingWrites(c.type, c.kind, c.rows, 2)) {
            // Type 3 writes S2 as well as S1. Both that and the bonus are left out, so that values
            // and fields hold one entry per row.
            if (write.Field == u"RRBonus" || (c.type == 3 && write.Field == u"S2"))
                continue;
            values.push_back(write.Value);
            fields.push_back(write.Field.toStdString());
        }
        EXPECT_EQ(values, c.values) << "type " << c.type;
        EXPECT_EQ(fields, c.fields) << "type " << c.type;
    }
}

}  // namespace
