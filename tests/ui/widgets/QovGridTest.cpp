/*
 * Drives the grid through its own cell calls, which take the column first and the row second with
 * the header as row 0, and checks the outcome there and in the Qt table beneath, where item(row,
 * column) has no header row. A grid gets its size before its cells are written, since a write
 * outside it is dropped. Signal spies are made after the setup, so that they count just the steps
 * under test. Tests that click show the grid first, because a click needs the cell's rectangle on
 * the viewport. The last test sends a grid to a workbook and reads the file back.
 */
#include "ui/widgets/QovGrid.h"

#include "storage/db/ProgramFolders.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/WorkbookReader.h"
#include "ui/widgets/GridExports.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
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
    // The count of 4 includes the header, so Qt's own table holds 4 - 1 = 3 rows.
    EXPECT_EQ(grid.rowCount(), 3);
    grid.SetHeaders({u"Name"_s, u"Pts"_s});
    EXPECT_EQ(grid.Cells(0, 0), u"Name"_s);
    // Two headings were given for three columns; the column left over reads as an empty text.
    EXPECT_EQ(grid.Cells(2, 0), QString());
    grid.SetCells(1, 2, u"7"_s);
    grid.SetObjects(0, 2, 42);
    // Column 1, row 2 of the grid is item(2 - 1, 1) in Qt's order, with the row first and the
    // header not counted.
    EXPECT_EQ(grid.item(1, 1)->text(), u"7"_s);
    EXPECT_EQ(grid.Objects(0, 2), 42);
    // Row 3 exists but was given no object. It reads 0, so a stored 0 and no object look the same
    // to a caller.
    EXPECT_EQ(grid.Objects(0, 3), 0);
    // Cells outside the grid read empty and take nothing.
    grid.SetCells(5, 1, u"x"_s);
    // Column 5 lies past the last column 2, and row 9 past the last row 3. The row count of 4
    // checked below shows that the write to row 9 did not grow the grid.
    grid.SetCells(0, 9, u"x"_s);
    EXPECT_EQ(grid.Cells(5, 1), QString());
    EXPECT_EQ(grid.Cells(0, -1), QString());

    // With no fixed row the data rows count from 0: the "7" written at row 2 is now read at row 1,
    // while the row count stays 4.
    grid.SetFixedRows(0);
    EXPECT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cells(1, 1), u"7"_s);
}

// A grid made at its size, and its headings set in one go: the header hears
// of them once, and headings set again to the same texts tell it nothing.
TEST_F(QovGridTest, AGridMadeAtItsSizeTellsItsHeaderOfAllHeadingsOnce)
{
    TQovGrid grid(4, 3, nullptr);
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 3);
    // Made after the constructor, so that signals from sizing the grid are not counted.
    const QSignalSpy told(grid.model(), &QAbstractItemModel::headerDataChanged);
    grid.SetHeaders({u"Player"_s, u"1"_s, u"2"_s});
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(grid.Cells(0, 0), u"Player"_s);
    EXPECT_EQ(grid.Cells(2, 0), u"2"_s);
    EXPECT_EQ(grid.Cells(3, 0), QString());
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), u"1"_s);
    grid.SetHeaders({u"Player"_s, u"1"_s, u"2"_s});
    EXPECT_EQ(told.count(), 1);
    // A shorter list replaces the whole header: the old "1" at column 1 is emptied, and the header
    // still hears of all changes in one signal, the second in all.
    grid.SetHeaders({u"Team"_s});
    EXPECT_EQ(told.count(), 2);
    EXPECT_EQ(grid.Cells(0, 0), u"Team"_s);
    EXPECT_EQ(grid.Cells(1, 0), QString());
}

// A cell written whole joins the grid with everything it shows at once (the
// view hears of it once); written again, it shows only what it is given.
TEST_F(QovGridTest, AWholeCellShowsWhatItIsGivenAndNothingOfBefore)
{
    TQovGrid grid(3, 3, nullptr);
    const QSignalSpy told(grid.model(), &QAbstractItemModel::dataChanged);
    // In order: text, object, alignment, background, text colour, bold, tool tip. Every field
    // differs from its default, so that the plain cell written later has something to clear in
    // each.
    const TGridCell full{u"3"_s, 42, Qt::AlignCenter, QColor(Qt::yellow), QColor(Qt::red), true, u"A v B"_s};
    grid.SetCell(1, 2, full);
    EXPECT_EQ(told.count(), 1);
    // This pointer is read again after the later writes to the same cell, so SetCell must go on
    // using the item it finds; replacing it would leave the pointer dangling.
    const QTableWidgetItem* cell = grid.item(1, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(), u"3"_s);
    EXPECT_EQ(grid.Objects(1, 2), 42);
    EXPECT_EQ(cell->textAlignment(), int(Qt::AlignCenter));
    EXPECT_EQ(cell->data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    EXPECT_EQ(cell->data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(cell->font().bold());
    // Bold may change the weight but not the size, which has to stay that of the grid.
    EXPECT_EQ(cell->font().pointSize(), grid.font().pointSize());
    EXPECT_EQ(cell->toolTip(), u"A v B"_s);

    // Fields not named take their defaults, and these must overwrite what the full cell left
    // behind.
    grid.SetCell(1, 2, {.Text = u"0"_s});
    EXPECT_EQ(cell->text(), u"0"_s);
    EXPECT_EQ(grid.Objects(1, 2), 0);
    EXPECT_EQ(cell->textAlignment(), 0);
    // An invalid value means that no colour is stored, so the view paints with its palette; a
    // stored default colour would read as valid.
    EXPECT_FALSE(cell->data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(cell->data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(cell->font().bold());
    EXPECT_TRUE(cell->toolTip().isEmpty());
    grid.SetCell(1, 2, full);
    EXPECT_TRUE(cell->font().bold());
    EXPECT_EQ(cell->toolTip(), u"A v B"_s);

    // A bold cell takes the grid's font as it is when the cell is written.
    QFont larger = grid.font();
    // Five points more set the new size apart from the one in use when the first bold cell was
    // written.
    larger.setPointSize(larger.pointSize() + 5);
    grid.setFont(larger);
    grid.SetCell(2, 1, full);
    // No text was written to this cell, yet it must have an item afterwards, since the loop reads
    // item(0, 0) without a null check.
    grid.SetCellBold(0, 1, true);
    for (const QTableWidgetItem* bold : {grid.item(0, 2), grid.item(0, 0)}) {
        EXPECT_TRUE(bold->font().bold());
        EXPECT_EQ(bold->font().pointSize(), larger.pointSize());
    }
    // The header row takes the text.
    grid.SetCell(0, 0, {.Text = u"Player"_s});
    EXPECT_EQ(grid.Cells(0, 0), u"Player"_s);
}

TEST_F(QovGridTest, RowsMoveWithTheirCells)
{
    TQovGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(4);
    // Row n gets the text n and the object n * 10, so a moved row can be told by both.
    for (int row = 1; row <= 3; ++row) {
        grid.SetCells(0, row, QString::number(row));
        grid.SetObjects(1, row, row * 10);
    }
    // The rows between make room by one: 1, 2, 3 becomes 3, 1, 2, and the object 30 travels with
    // the text "3".
    grid.MoveRow(3, 1);
    EXPECT_EQ(grid.Cells(0, 1), u"3"_s);
    EXPECT_EQ(grid.Objects(1, 1), 30);
    EXPECT_EQ(grid.Cells(0, 2), u"1"_s);
    EXPECT_EQ(grid.Cells(0, 3), u"2"_s);
    // Row 0 is the header and row 9 does not exist; neither move may change the order.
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
        // Column 0 runs 3, 2, 1 while column 1 runs m1, m2, m3, so sorting by column 0 upwards
        // brings m3 to the top.
        grid.SetCells(0, row, QString::number(4 - row));
        grid.SetCells(1, row, u"m%1"_s.arg(row));
    }
    grid.SetSortOnHeaderClick(true);
    QSignalSpy changed(&grid, &QTableWidget::itemChanged);
    grid.SortRows(0, Qt::AscendingOrder);
    EXPECT_EQ(grid.Cells(1, 1), u"m3"_s);
    // Raising the header's signal by hand stands for the operator's click. The first click on
    // column 1 sorts it upwards, which puts m1 first again.
    Q_EMIT grid.horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(grid.Cells(1, 1), u"m1"_s);
    grid.MoveRow(3, 1);
    EXPECT_EQ(grid.Cells(1, 1), u"m3"_s);
    EXPECT_EQ(changed.count(), 0);
    // A real edit must still be reported. This also shows that the count of zero above does not
    // come from signals left blocked by a sort or a move.
    grid.SetCells(1, 2, u"edited"_s);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(QovGridTest, DatesSortByTheirMomentNotTheirText)
{
    TQovGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(5);
    // Compared as texts these would come out as rows 3, 1, 2, 4; by their moment they are 4, 2, 3,
    // 1. The last one has another notation and no time of day, and must still find its place.
    const QStringList dates{u"13/01/2026 10:00:00"_s, u"20/12/2025 09:00:00"_s, u"13/01/2026 09:30:00"_s,
                            u"2025-11-30"_s};
    for (int row = 1; row <= 4; ++row) {
        grid.SetCells(0, row, dates[row - 1]);
        // Column 1 keeps the row number from before the sort, from which the new order is read.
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
    // The signal carries the column first, then the row, like the grid's own calls.
    EXPECT_EQ(pressed.at(0).at(0).toInt(), 1);
    EXPECT_EQ(pressed.at(0).at(1).toInt(), 2);
    // The press also makes the cell the current one.
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
}

// Buttons in cells are painted by the grid, not widgets of their own; a
// click on one reports its cell, a click beside it does not, and a button
// taken away no longer answers.
TEST_F(QovGridTest, ButtonsInCellsArePaintedAndClicked)
{
    TQovGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(4);
    grid.SetCellButton(2, 1, u"Start"_s);
    grid.SetCellButton(2, 3, u"Start"_s);
    grid.SetCellButton(2, 0, u"Header"_s);
    grid.resize(300, 200);
    grid.show();
    EXPECT_TRUE(grid.viewport()->findChildren<QWidget*>().isEmpty()) << "no widget for a button";
    EXPECT_EQ(grid.CellButton(2, 1), u"Start"_s);
    EXPECT_EQ(grid.CellButton(2, 2), QString());
    EXPECT_EQ(grid.CellButton(2, 0), QString()) << "the header row has no buttons";
    const QImage painted = grid.viewport()->grab().toImage();
    const QRect button = grid.CellRect(2, 1);
    const QRect plain = grid.CellRect(2, 2);
    // Both cells are in one column and hold no text, so the button is what sets the two pictures
    // apart.
    EXPECT_NE(painted.copy(button), painted.copy(plain)) << "the button is drawn into its cell";

    QSignalSpy clicked(&grid, &TQovGrid::CellButtonClicked);
    // Of the three clicks just the first meets a button. The second is beside it in the same row,
    // the third in the same column on a row without one.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 3).center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, 3).center());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 2).center());
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicked.at(0).at(1).toInt(), 3);
    // An empty caption takes the button away, which matches CellButton giving an empty text where
    // there is none.
    grid.SetCellButton(2, 3, QString());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(2, 3).center());
    EXPECT_EQ(clicked.count(), 1);
}

// A column with a pick list edits by a drop-down list of its items; a
// choice ends the edit and goes into the cell at once.
TEST_F(QovGridTest, APickListColumnEditsByItsList)
{
    TQovGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.setEditTriggers(QAbstractItemView::DoubleClicked);
    grid.SetColumnPickList(1, {u"N"_s, u"L"_s, u"R"_s});
    grid.SetCells(1, 2, u"L"_s);
    grid.SetCells(0, 2, u"x"_s);
    // Qt opens no editor on an item without the editable flag. The plain column gets it too, so
    // that its missing drop-down list is not just a refused edit.
    grid.item(1, 1)->setFlags(grid.item(1, 1)->flags() | Qt::ItemIsEditable);
    grid.item(1, 0)->setFlags(grid.item(1, 0)->flags() | Qt::ItemIsEditable);
    grid.resize(300, 200);
    grid.show();
    // Made after the flags are set, because changing an item's flags raises itemChanged as well.
    QSignalSpy changed(&grid, &QTableWidget::itemChanged);
    grid.editItem(grid.item(1, 1));
    auto* list = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentText(), u"L"_s);
    list->setCurrentIndex(2);
    // Setting the index from code does not raise activated, which Qt keeps for a choice by the
    // operator, so the test raises it itself.
    Q_EMIT list->activated(2);
    // A closed editor is deleted later, from the event loop. Without handing out the pending
    // deletions here, the list would still be found below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(grid.Cells(1, 2), u"R"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(grid.viewport()->findChild<QComboBox*>(), nullptr) << "the choice ended the edit";

    grid.editItem(grid.item(1, 0));
    EXPECT_EQ(grid.viewport()->findChild<QComboBox*>(), nullptr) << "other columns edit as text";
}

// A grid with texts longer than a workbook cell holds goes to the workbook
// whole but for the cut texts, and the operator is told once.
TEST_F(QovGridTest, AWorkbookWithTextsCutToFitSaysSoOnce)
{
    const QString program = TempPath(u"program"_s);
    QDir().mkpath(program);
    SetProgramFolder(program);
    TQovGrid grid;
    grid.SetColCount(2);
    grid.SetRowCount(3);
    grid.SetHeaders({u"Name"_s, u"Notes"_s});
    grid.SetCells(0, 1, u"Ann"_s);
    // Both notes are longer than WorkbookCellMax, so two cells are cut while one message is
    // expected.
    grid.SetCells(1, 1, QString(40000, u'x'));
    grid.SetCells(0, 2, u"Bob"_s);
    grid.SetCells(1, 2, QString(50000, u'y'));
    Script().Choose(1);
    const QString file = ExportGridToExcel(grid, u"Notes"_s, u"Notes"_s);
    // Put back before the first ASSERT, which could leave the test early with the folder still
    // set.
    SetProgramFolder(QString());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(Script().MessageTexts(), QStringList{QString::fromUtf16(WorkbookCellCutText)});
    const test::ReadBook book = test::ReadWorkbook(file, TempPath(u"book"_s));
    // The header fills the sheet's first row, so grid row 2 is found in row 3 of the sheet.
    EXPECT_EQ(book.Cells[0].at(u"A3"_s), u"Bob"_s);
    EXPECT_EQ(book.Cells[0].at(u"B3"_s), QString(WorkbookCellMax, u'y'));
}

}  // namespace
