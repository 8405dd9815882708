#include "ui/widgets/QovGrid.h"

#include <QHeaderView>

namespace qov {

TQovGrid::TQovGrid(QWidget* AParent) : QTableWidget(AParent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    connect(this, &QTableWidget::cellClicked, this,
            [this](int ARow, int ACol) { Q_EMIT CellClicked(ACol, ARow + FFixedRows); });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int ARow, int ACol) { Q_EMIT CellDoubleClicked(ACol, ARow + FFixedRows); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int ACol) {
        if (FFixedRows == 1)
            Q_EMIT CellClicked(ACol, 0);
    });
}

void TQovGrid::SetFixedRows(int AValue)
{
    const int rows = RowCount();
    FFixedRows = AValue > 0 ? 1 : 0;
    horizontalHeader()->setVisible(FFixedRows == 1);
    SetRowCount(rows);
}

void TQovGrid::SetRowCount(int AValue)
{
    setRowCount(std::max(0, AValue - FFixedRows));
}

QTableWidgetItem* TQovGrid::Item(int ACol, int ARow)
{
    if (!IsCell(ACol, ARow))
        return nullptr;
    if (ARow < FFixedRows) {
        QTableWidgetItem* header = horizontalHeaderItem(ACol);
        if (!header) {
            header = new QTableWidgetItem;
            setHorizontalHeaderItem(ACol, header);
        }
        return header;
    }
    QTableWidgetItem* cell = item(ARow - FFixedRows, ACol);
    if (!cell) {
        cell = new QTableWidgetItem;
        setItem(ARow - FFixedRows, ACol, cell);
    }
    return cell;
}

const QTableWidgetItem* TQovGrid::Item(int ACol, int ARow) const
{
    if (!IsCell(ACol, ARow))
        return nullptr;
    return ARow < FFixedRows ? horizontalHeaderItem(ACol) : item(ARow - FFixedRows, ACol);
}

QString TQovGrid::Cells(int ACol, int ARow) const
{
    const QTableWidgetItem* cell = Item(ACol, ARow);
    return cell ? cell->text() : QString();
}

void TQovGrid::SetCells(int ACol, int ARow, const QString& AText)
{
    if (QTableWidgetItem* cell = Item(ACol, ARow); cell && cell->text() != AText)
        cell->setText(AText);
}

int TQovGrid::Objects(int ACol, int ARow) const
{
    const QTableWidgetItem* cell = Item(ACol, ARow);
    return cell ? cell->data(Qt::UserRole).toInt() : 0;
}

void TQovGrid::SetObjects(int ACol, int ARow, int AValue)
{
    if (QTableWidgetItem* cell = Item(ACol, ARow))
        cell->setData(Qt::UserRole, AValue);
}

void TQovGrid::SetCellColors(int ACol, int ARow, const QColor& ABackground, const QColor& AText)
{
    QTableWidgetItem* cell = Item(ACol, ARow);
    if (!cell)
        return;
    cell->setData(Qt::BackgroundRole, ABackground.isValid() ? QVariant(ABackground) : QVariant());
    cell->setData(Qt::ForegroundRole, AText.isValid() ? QVariant(AText) : QVariant());
}

void TQovGrid::SetCellBold(int ACol, int ARow, bool ABold)
{
    QTableWidgetItem* cell = Item(ACol, ARow);
    if (!cell || cell->font().bold() == ABold)
        return;
    QFont font = this->font();
    font.setBold(ABold);
    cell->setFont(font);
}

void TQovGrid::SetCellAlignment(int ACol, int ARow, Qt::Alignment AAlignment)
{
    if (QTableWidgetItem* cell = Item(ACol, ARow))
        cell->setTextAlignment(AAlignment);
}

void TQovGrid::SetCellHint(int ACol, int ARow, const QString& AHint)
{
    if (QTableWidgetItem* cell = Item(ACol, ARow))
        cell->setToolTip(AHint);
}

void TQovGrid::SetDefaultRowHeight(int AHeight)
{
    verticalHeader()->setDefaultSectionSize(AHeight);
}

void TQovGrid::ShowRowLabels(bool AShow)
{
    verticalHeader()->setVisible(AShow);
}

void TQovGrid::SetRowLabel(int ARow, const QString& AText)
{
    const int row = ARow - FFixedRows;
    if (row < 0 || row >= rowCount())
        return;
    QTableWidgetItem* label = verticalHeaderItem(row);
    if (!label) {
        label = new QTableWidgetItem;
        label->setForeground(Qt::red);
        setVerticalHeaderItem(row, label);
    }
    if (label->text() != AText)
        label->setText(AText);
}

void TQovGrid::SetHeaders(const QStringList& AHeaders)
{
    for (int col = 0; col < ColCount(); ++col)
        SetCells(col, 0, col < AHeaders.size() ? AHeaders[col] : QString());
}

void TQovGrid::MoveRow(int AFrom, int ATo)
{
    const int from = AFrom - FFixedRows;
    const int to = ATo - FFixedRows;
    if (from < 0 || to < 0 || from >= rowCount() || to >= rowCount() || from == to)
        return;
    std::vector<QTableWidgetItem*> cells;
    for (int col = 0; col < columnCount(); ++col)
        cells.push_back(takeItem(from, col));
    removeRow(from);
    insertRow(to);
    for (int col = 0; col < columnCount(); ++col)
        setItem(to, col, cells[std::size_t(col)]);
}

void TQovGrid::ClearRows()
{
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            delete takeItem(row, col);
}

void TQovGrid::SetCurrentCell(int ACol, int ARow)
{
    if (ARow >= FFixedRows && IsCell(ACol, ARow))
        setCurrentCell(ARow - FFixedRows, ACol);
}

bool TQovGrid::MouseToCell(const QPoint& APoint, int& ACol, int& ARow) const
{
    const int row = rowAt(APoint.y());
    const int col = columnAt(APoint.x());
    if (row < 0 || col < 0)
        return false;
    ACol = col;
    ARow = row + FFixedRows;
    return true;
}

QRect TQovGrid::CellRect(int ACol, int ARow) const
{
    const int row = ARow - FFixedRows;
    if (row < 0 || !IsCell(ACol, ARow))
        return {};
    return visualRect(model()->index(row, ACol));
}

}  // namespace qov
