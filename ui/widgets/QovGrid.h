#pragma once

#include "domain/util/QovResult.h"
#include "engine/files/GridWorkbook.h"

#include <QColor>
#include <QFont>
#include <QTableWidget>

class QStyledItemDelegate;

namespace qov {

// Everything a cell of a grid shows, for TQovGrid::SetCell to write at once:
// an invalid colour leaves the grid's own, an empty hint shows none.
struct TGridCell {
    QString Text{};
    int Object = 0;
    Qt::Alignment Alignment = {};
    QColor Background{};
    QColor Foreground{};
    bool Bold = false;
    QString Hint{};
};

// The program's one string grid. Cells are addressed as the classic grids
// address them: (column, row), with the fixed header row, when the grid has
// one, as row 0 (it is the table's horizontal header) and the data rows from
// 1. A cell holds a text, an integer object (an entry or match id), its
// colours, boldness, alignment and hint. Grids of the windows derive from it
// or hold it, and it grows with what they need.
class TQovGrid : public QTableWidget {
    Q_OBJECT

public:
    explicit TQovGrid(QWidget* AParent = nullptr);
    // A grid made with its columns and rows (counted with the fixed row), so
    // that its model and headers are not grown cell by cell afterwards.
    TQovGrid(int ACols, int ARows, QWidget* AParent);

    // 0 or 1: whether row 0 is the fixed header row.
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int AValue);
    // Rows counted with the fixed row.
    int RowCount() const { return rowCount() + FFixedRows; }
    void SetRowCount(int AValue);
    int ColCount() const { return columnCount(); }
    void SetColCount(int AValue) { setColumnCount(AValue); }

    bool IsCell(int ACol, int ARow) const { return ACol >= 0 && ACol < ColCount() && ARow >= 0 && ARow < RowCount(); }
    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString& AText);
    // The integer object of a cell; 0 when none.
    int Objects(int ACol, int ARow) const;
    // A cell's text, object and alignment at once: an empty data cell is
    // made whole before it joins the grid, which over thousands of rows is
    // much faster than a call for each.
    void SetCell(int ACol, int ARow, const QString& AText, int AObject = 0, Qt::Alignment AAlignment = {});
    // The same with the cell's colours, boldness and hint: the cell shows
    // ACell and nothing of what it showed before.
    void SetCell(int ACol, int ARow, const TGridCell& ACell);
    void SetObjects(int ACol, int ARow, int AValue);
    // An invalid colour leaves the grid's own.
    void SetCellColors(int ACol, int ARow, const QColor& ABackground, const QColor& AText);
    void SetCellBold(int ACol, int ARow, bool ABold);
    void SetCellAlignment(int ACol, int ARow, Qt::Alignment AAlignment);
    void SetCellHint(int ACol, int ARow, const QString& AHint);

    int ColWidths(int ACol) const { return columnWidth(ACol); }
    void SetColWidths(int ACol, int AWidth) { setColumnWidth(ACol, AWidth); }
    // AWidth, or wider where the column's heading needs more in the font
    // shown, so that no heading is cut.
    void SetColWidthFittingHeading(int ACol, int AWidth);
    void SetDefaultRowHeight(int AHeight);
    // The label of a data row at its left edge (its number), in red; the
    // labels show once ShowRowLabels is on.
    void ShowRowLabels(bool AShow);
    void SetRowLabel(int ARow, const QString& AText);
    // The header texts of row 0 from column 0 on, as far as there are
    // columns.
    void SetHeaders(const QStringList& AHeaders);

    // Odd data rows (1, 3, ...) drawn on ABackground; an invalid colour
    // turns the shading off.
    void ShadeOddRows(const QColor& ABackground);
    // A push button with ACaption drawn over a data cell (an empty caption
    // takes it away). The grid paints it, so that a long grid costs no
    // widget per button; a click on it signals CellButtonClicked.
    void SetCellButton(int ACol, int ARow, const QString& ACaption);
    QString CellButton(int ACol, int ARow) const;
    // The editable cells of a column edit by a drop-down list of AItems; a
    // choice ends the edit at once (an empty list: a plain edit again).
    void SetColumnPickList(int ACol, const QStringList& AItems);
    // With AOn a click on a header cell sorts the data rows on its column
    // (again on the same column reverses the order), shows the arrow and
    // signals ClickSort.
    void SetSortOnHeaderClick(bool AOn) { FSortOnHeaderClick = AOn; }
    // Sorts the data rows on a column, cells and objects together: numbers by
    // value (before texts), texts without regard to case; equal cells keep
    // their order.
    void SortRows(int ACol, Qt::SortOrder AOrder);
    // Writes the header row and the data rows of the visible columns to a
    // file, its type by the extension (CSV, HTML, text, Word; CSV else).
    Result<void> SaveToFile(const QString& AFileName) const;
    // The visible columns as a sheet: header texts, widths and data rows.
    TSheetTable SheetTable(const QString& ASheetName) const;

    // Merges ACols cells of a data row from ACol on into one cell (shown with
    // the first cell's text); a block that does not fit is cut at the last
    // column.
    void MergeCells(int ACol, int ARow, int ACols);

    // Moves a data row (with its cells) to another data row.
    void MoveRow(int AFrom, int ATo);
    // Empties every data row.
    void ClearRows();
    // Drops every data row and makes ARows empty rows (counted with the
    // fixed row, as SetRowCount counts).
    void ResetRows(int ARows);

    // The current cell; row 0 when none.
    int Col() const { return currentColumn(); }
    int Row() const { return currentRow() < 0 ? 0 : currentRow() + FFixedRows; }
    void SetCurrentCell(int ACol, int ARow);
    // The cell under a point of the viewport; false outside the data cells.
    bool MouseToCell(const QPoint& APoint, int& ACol, int& ARow) const;
    // The rectangle of a data cell in the viewport.
    QRect CellRect(int ACol, int ARow) const;

Q_SIGNALS:
    // A press on a cell, the header row as row 0.
    void CellClicked(int ACol, int ARow);
    void CellDoubleClicked(int ACol, int ARow);
    // The data rows were sorted on ACol by a header click.
    void ClickSort(int ACol);
    // A click on the button of a cell (SetCellButton).
    void CellButtonClicked(int ACol, int ARow);

private:
    class TGridCells;

    QTableWidgetItem* Item(int ACol, int ARow);
    const QTableWidgetItem* Item(int ACol, int ARow) const;
    // A data cell that is still empty, made whole before it joins the grid.
    bool IsNewDataCell(int ACol, int ARow) const;
    void AddNewCell(int ACol, int ARow, const TGridCell& ACell);
    // The grid's font in bold, made once for all the cells that take it.
    const QFont& BoldFont();

    TGridCells* FCells = nullptr;
    // The grid's font that FBold was made from.
    QFont FBoldOf;
    QFont FBold;
    int FFixedRows = 1;
    bool FSortOnHeaderClick = false;
    int FSortColumn = -1;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
};

// A delegate that paints the odd data rows (1, 3, ...) of a view on
// ABackground where a cell has no background of its own.
QStyledItemDelegate* NewOddRowShade(const QColor& ABackground, QObject* AParent);

// The visible columns of a table view as a sheet: their headers out of
// AHeaders (one for each column of the model), their widths, the rows of
// the model as the view shows them and the view's merged cells.
TSheetTable TableViewSheet(const QTableView& AView, const QStringList& AHeaders, const QString& ASheetName);
// Writes rows of cell texts to a file, its type by the extension (CSV, HTML,
// text, Word; CSV else).
Result<void> SaveRowsToFile(const std::vector<QStringList>& ARows, const QString& AFileName);

}  // namespace qov
