#include "ui/widgets/QovGrid.h"

#include "tests/support/TestEnvironment.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class QovGridTest : public test::TestEnvironment {};

TEST_F(QovGridTest, TheHeaderIsRowZeroAndDataRowsCountFromOne)
{
    TQovGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    EXPECT_EQ(grid.rowCount(), 3);
    grid.SetHeaders({u"Name"_s, u"Pts"_s});
    EXPECT_EQ(grid.Cells(0, 0), u"Name"_s);
    EXPECT_EQ(grid.Cells(2, 0), QString());
    grid.SetCells(1, 2, u"7"_s);
    grid.SetObjects(0, 2, 42);
    EXPECT_EQ(grid.item(1, 1)->text(), u"7"_s);
    EXPECT_EQ(grid.Objects(0, 2), 42);
    EXPECT_EQ(grid.Objects(0, 3), 0);
    // Cells outside the grid read empty and take nothing.
    grid.SetCells(5, 1, u"x"_s);
    grid.SetCells(0, 9, u"x"_s);
    EXPECT_EQ(grid.Cells(5, 1), QString());
    EXPECT_EQ(grid.Cells(0, -1), QString());

    grid.SetFixedRows(0);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 1), u"7"_s);
}

TEST_F(QovGridTest, RowsMoveWithTheirCells)
{
    TQovGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    for (int row = 1; row <= 3; ++row) {
        grid.SetCells(0, row, QString::number(row));
        grid.SetObjects(1, row, row * 10);
    }
    grid.MoveRow(3, 1);
    EXPECT_EQ(grid.Cells(0, 1), u"3"_s);
    EXPECT_EQ(grid.Objects(1, 1), 30);
    EXPECT_EQ(grid.Cells(0, 2), u"1"_s);
    EXPECT_EQ(grid.Cells(0, 3), u"2"_s);
    grid.MoveRow(0, 2);
    grid.MoveRow(2, 9);
    EXPECT_EQ(grid.Cells(0, 2), u"1"_s);
}

TEST_F(QovGridTest, SortingAndMovingRowsEditNoCell)
{
    TQovGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    for (int row = 1; row <= 3; ++row) {
        grid.SetCells(0, row, QString::number(4 - row));
        grid.SetCells(1, row, u"m%1"_s.arg(row));
    }
    grid.SetSortOnHeaderClick(true);
    QSignalSpy changed(&grid, &QTableWidget::itemChanged);
    grid.SortRows(0, Qt::AscendingOrder);
    EXPECT_EQ(grid.Cells(1, 1), u"m3"_s);
    Q_EMIT grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(grid.Cells(1, 1), u"m1"_s);
    grid.MoveRow(3, 1);
    EXPECT_EQ(grid.Cells(1, 1), u"m3"_s);
    EXPECT_EQ(changed.count(), 0);
    grid.SetCells(1, 2, u"edited"_s);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(QovGridTest, DatesSortByTheirMomentNotTheirText)
{
    TQovGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    const QStringList dates{u"13/01/2026 10:00:00"_s, u"20/12/2025 09:00:00"_s, u"13/01/2026 09:30:00"_s,
                            u"2025-11-30"_s};
    for (int row = 1; row <= 4; ++row) {
        grid.SetCells(0, row, dates[row - 1]);
        grid.SetCells(1, row, QString::number(row));
    }
    grid.SortRows(0, Qt::AscendingOrder);
    QStringList order;
    for (int row = 1; row <= 4; ++row)
        order << grid.Cells(1, row);
    EXPECT_EQ(order, (QStringList{u"4"_s, u"2"_s, u"3"_s, u"1"_s}));
    grid.SortRows(0, Qt::DescendingOrder);
    EXPECT_EQ(grid.Cells(1, 1), u"1"_s);
}

TEST_F(QovGridTest, PressesReportClassicCells)
{
    TQovGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.resize(300, 200);
    grid.show();
    QSignalSpy pressed(&grid, &TQovGrid::CellClicked);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 2).center());
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(pressed.at(0).at(1).toInt(), 2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
}

}  // namespace
