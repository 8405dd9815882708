/*
 * Checks how FillLegStatsGrid turns stored DartsOut rows into table rows, both for legs and for
 * checkouts. Each test inserts its rows, fills FGrid and compares the returned count, the cell
 * texts and the ids kept behind the cells.
 */
#include "platform/DbQuery.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/stats/LegStatsGrid.h"

#include <QTableWidget>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class LegStatsGridTest : public MatchDatabaseTest {
protected:
    // A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but runs
    // on.
    void Exec(const QString& ASql)
    {
        DbQuery query(&Db());
        ASSERT_TRUE(query.ExecSQL(ASql)) << query.LastError().toStdString();
    }

    // A cell without an item reads as an empty string, so a test need not tell the two apart.
    QString Text(int ARow, int AColumn) const
    {
        const QTableWidgetItem* item = FGrid.item(ARow, AColumn);
        return item ? item->text() : QString();
    }

    QTableWidget FGrid{3, 8};
};

TEST_F(LegStatsGridTest, NoLegsOfTheFormatLeaveOneEmptyRow)
{
    Exec(u"INSERT INTO DartsOut (Id, Darts, Outshot, PlayerId, LegFormat, MatchType) VALUES (1, 15, 40, 1, 301, 0)"_s);
    // An old item in the last row shows that filling also removes earlier content.
    FGrid.setItem(2, 3, new QTableWidgetItem(u"old"_s));
    const Result<int> count = FillLegStatsGrid(FGrid, Db(), 501, 0, TLegStatsKind::Legs, {});
    ASSERT_TRUE(count);
    // The count is of records found, so it is 0 although one blank row remains.
    EXPECT_EQ(count.value(), 0);
    EXPECT_EQ(FGrid.rowCount(), 1);
    for (int column = 0; column < FGrid.columnCount(); ++column)
        EXPECT_EQ(Text(0, column), QString()) << column;
}

TEST_F(LegStatsGridTest, RowsAreNumberedAndCarryTheirIds)
{
    Exec(u"INSERT INTO Players (Id, Name) VALUES (1, 'Ann'), (2, 'Bob')"_s);
    Exec(u"INSERT INTO DartsOut (Id, Darts, Outshot, PlayerId, LegFormat, MatchId, MatchType, Legnum, TheDate) "
         u"VALUES (11, 15, 40, 1, 301, 70, 0, 3, '2024-05-01 10:00:00'), "
         u"(12, 12, 170, 2, 501, 71, 2, 1, '2024-05-02 10:00:00')"_s);
    // Checkouts are not limited to the 501 asked for: Ann's 40 from a 301 leg is listed too, below
    // Bob's 170 because the highest comes first.
    const Result<int> count = FillLegStatsGrid(FGrid, Db(), 501, 0, TLegStatsKind::Checkouts, {});
    ASSERT_TRUE(count);
    EXPECT_EQ(count.value(), 2);
    ASSERT_EQ(FGrid.rowCount(), 2);
    const QStringList first{u"1"_s, u"170"_s, u"Bob"_s, QString(), u"Team"_s};
    for (int column = 0; column < first.size(); ++column)
        EXPECT_EQ(Text(0, column), first[column]) << column;
    EXPECT_EQ(Text(0, 6), u"501"_s);
    EXPECT_EQ(Text(0, 7), u"1"_s);
    EXPECT_EQ(Text(1, 0), u"2"_s);
    EXPECT_EQ(Text(1, 2), u"Ann"_s);
    // Column 0 carries the DartsOut id and column 1 the match id, both under LegStatsIdRole. The
    // seeded ids differ, so a swap would show.
    EXPECT_EQ(FGrid.item(0, 0)->data(LegStatsIdRole).toInt(), 12);
    EXPECT_EQ(FGrid.item(0, 1)->data(LegStatsIdRole).toInt(), 71);
    EXPECT_EQ(FGrid.item(1, 0)->data(LegStatsIdRole).toInt(), 11);
    EXPECT_EQ(FGrid.item(1, 1)->data(LegStatsIdRole).toInt(), 70);
}

}  // namespace
