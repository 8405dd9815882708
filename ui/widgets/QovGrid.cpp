/*
 * Adapts a QTableWidget to grid addressing by (column, row), in which row 0 may be a fixed header
 * row kept in the horizontal header. Methods that take a grid row subtract FFixedRows to reach the
 * table's own row, and the signals add it back. Header and data cells are both reached through
 * Item, which creates a missing item when a cell is to be written; untouched data cells have no
 * item, and SetCell uses that to build a cell whole before inserting it. Colours, objects and
 * button captions are stored as item data, so they travel with the items when SortRows or MoveRow
 * takes them out and puts them back. TGridCells reads that data while painting, and the export
 * functions at the end turn the visible columns into a sheet or a file.
 */
#include "ui/widgets/QovGrid.h"

#include "domain/util/GridText.h"
#include "ui/widgets/ShownText.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>
#include <iterator>

namespace qov {

namespace {

// The item data of a cell's button caption.
constexpr int CellButtonRole = Qt::UserRole + 1;

}  // namespace

// The painter and editors of the grid's cells: odd rows shaded, buttons
// painted over their cells, drop-down lists for the columns that have one.
class TQovGrid::TGridCells : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // An invalid colour means no shading; initStyleOption tests for that.
    QColor OddRows;
    // Keyed by column number. A column without an entry gets the standard editor.
    QHash<int, QStringList> PickLists;

    void paint(QPainter* APainter, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        // The cell itself is painted first, so the button lies on top of its background and text.
        QStyledItemDelegate::paint(APainter, AOption, AIndex);
        const QString caption = AIndex.data(CellButtonRole).toString();
        if (caption.isEmpty())
            return;
        QStyleOptionButton button;
        // One pixel is left free on each side, so that neighbouring buttons do not touch.
        button.rect = AOption.rect.adjusted(1, 1, -1, -1);
        button.text = caption;
        button.state = QStyle::State_Enabled | QStyle::State_Raised;
        button.palette = AOption.palette;
        button.fontMetrics = AOption.fontMetrics;
        const QWidget* widget = AOption.widget;
        (widget ? widget->style() : QApplication::style())
            ->drawControl(QStyle::CE_PushButton, &button, APainter, widget);
    }

    // A button cell is wide enough for its caption.
    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
        const QString caption = AIndex.data(CellButtonRole).toString();
        if (caption.isEmpty())
            return size;
        QStyleOptionButton button;
        button.text = caption;
        button.fontMetrics = AOption.fontMetrics;
        const QWidget* widget = AOption.widget;
        const QSize text = AOption.fontMetrics.size(Qt::TextShowMnemonic, caption);
        // The larger of the two sizes wins in each direction, so a button never makes the cell
        // smaller than its text needs.
        return size.expandedTo((widget ? widget->style() : QApplication::style())
                                   ->sizeFromContents(QStyle::CT_PushButton, &button, text, widget));
    }

    QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                          const QModelIndex& AIndex) const override
    {
        const auto list = PickLists.constFind(AIndex.column());
        if (list == PickLists.cend())
            return QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
        auto* editor = new QComboBox(AParent);
        editor->addItems(*list);
        // The signal comes from a choice by the user, not from the setCurrentText call in
        // setEditorData, so filling the editor does not end the edit.
        connect(editor, &QComboBox::activated, this, [this, editor] {
            // createEditor is const, but the delegate's signals are not, hence the cast.
            auto* self = const_cast<TGridCells*>(this);
            // The value has to be committed before the editor is closed, because closing discards
            // the editor and the choice in it.
            Q_EMIT self->commitData(editor);
            Q_EMIT self->closeEditor(editor);
        });
        return editor;
    }

    void setEditorData(QWidget* AEditor, const QModelIndex& AIndex) const override
    {
        // The column is checked as well as the widget type, since the standard delegate also uses
        // a combo box for some values, such as booleans; those are left to the base class.
        if (auto* box = qobject_cast<QComboBox*>(AEditor); box && PickLists.contains(AIndex.column())) {
            box->setCurrentText(AIndex.data().toString());
            return;
        }
        QStyledItemDelegate::setEditorData(AEditor, AIndex);
    }

    void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override
    {
        if (auto* box = qobject_cast<QComboBox*>(AEditor); box && PickLists.contains(AIndex.column())) {
            AModel->setData(AIndex, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        // Rows are counted from 0 here, so below a header row the table's row 0 is data row 1, an
        // odd one. A cell with its own background keeps it.
        if (OddRows.isValid() && AIndex.row() % 2 == 0 && !AIndex.data(Qt::BackgroundRole).isValid())
            AOption->backgroundBrush = OddRows;
    }
};

TQovGrid::TQovGrid(QWidget* AParent) : TQovGrid(0, 1, AParent) {}

// ARows counts the fixed row, and FFixedRows starts as 1, so one row less is made: 11 rows give 10
// data rows. The delegate is a child of the grid, which deletes it; setItemDelegate takes no
// ownership.
TQovGrid::TQovGrid(int ACols, int ARows, QWidget* AParent)
    : QTableWidget(std::max(0, ARows - 1), std::max(0, ACols), AParent), FCells(new TGridCells(this))
{
    setItemDelegate(FCells);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // Columns and rows can be made as small as one pixel; the style's own minimum would be larger.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    // The table reports (row, column) without the header, while the grid's signals carry (column,
    // row) with it. CellClicked goes out first, so its receivers have run by the time the caption
    // is looked up.
    connect(this, &QTableWidget::cellClicked, this, [this](int ARow, int ACol) {
        Q_EMIT CellClicked(ACol, ARow + FFixedRows);
        if (!CellButton(ACol, ARow + FFixedRows).isEmpty())
            Q_EMIT CellButtonClicked(ACol, ARow + FFixedRows);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this,
            [this](int ARow, int ACol) { Q_EMIT CellDoubleClicked(ACol, ARow + FFixedRows); });
    // A header click reports row 0 even when sorting is off. ClickSort comes last, when the rows
    // already stand in their new order.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int ACol) {
        if (FFixedRows != 1)
            return;
        Q_EMIT CellClicked(ACol, 0);
        if (!FSortOnHeaderClick)
            return;
        // Worked out before SortRows, which overwrites FSortColumn and FSortOrder. A first click
        // on a column sorts ascending, a second descending, a third ascending again.
        const Qt::SortOrder order = ACol == FSortColumn && FSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                              : Qt::AscendingOrder;
        SortRows(ACol, order);
        horizontalHeader()->setSortIndicatorShown(true);
        horizontalHeader()->setSortIndicator(ACol, order);
        Q_EMIT ClickSort(ACol);
    });
}

void TQovGrid::SetFixedRows(int AValue)
{
    // The count is read under the old FFixedRows and set again under the new one, so RowCount()
    // stays the same while the number of data rows shifts: 11 rows with a header are 10 data rows,
    // and without one 11.
    const int rows = RowCount();
    FFixedRows = AValue > 0 ? 1 : 0;
    horizontalHeader()->setVisible(FFixedRows == 1);
    SetRowCount(rows);
}

void TQovGrid::SetRowCount(int AValue)
{
    setRowCount(std::max(0, AValue - FFixedRows));
}

// Returns the item of a cell and creates it when missing, for the header as well as the data rows;
// null means the address lies outside the grid. The table owns the created item. Readers use the
// const overload, which creates nothing and so can return null for a valid but empty cell.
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
    // An unchanged text is not set again, which spares a change signal and a repaint.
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

// True for a data cell inside the grid that has no item yet. Header cells never qualify, since
// AddNewCell inserts into the data rows.
bool TQovGrid::IsNewDataCell(int ACol, int ARow) const
{
    return ARow >= FFixedRows && IsCell(ACol, ARow) && !item(ARow - FFixedRows, ACol);
}

// Every value is set while the cell is in no model, so that no view is told
// of each one.
void TQovGrid::AddNewCell(int ACol, int ARow, const TGridCell& ACell)
{
    // Values equal to the default are left unset, so the item stores no data for them. The caller
    // must have checked IsNewDataCell, because setItem would replace an item already there.
    auto* cell = new QTableWidgetItem(ACell.Text);
    if (ACell.Object != 0)
        cell->setData(Qt::UserRole, ACell.Object);
    if (ACell.Alignment != Qt::Alignment())
        cell->setTextAlignment(ACell.Alignment);
    if (ACell.Background.isValid())
        cell->setData(Qt::BackgroundRole, ACell.Background);
    if (ACell.Foreground.isValid())
        cell->setData(Qt::ForegroundRole, ACell.Foreground);
    if (ACell.Bold)
        cell->setFont(BoldFont());
    if (!ACell.Hint.isEmpty())
        cell->setToolTip(ToolTipText(ACell.Hint));
    setItem(ARow - FFixedRows, ACol, cell);
}

const QFont& TQovGrid::BoldFont()
{
    // The bold font is rebuilt when the grid's font has changed since the last call. FBoldOf holds
    // a copy of the font used then, and isCopyOf compares the shared data, which is cheaper than
    // comparing each attribute. FBold starts out not bold, so the first call builds it.
    if (!FBold.bold() || !FBoldOf.isCopyOf(font())) {
        FBoldOf = font();
        FBold = FBoldOf;
        FBold.setBold(true);
    }
    return FBold;
}

// On a cell that already exists, an AObject of 0 and an empty AAlignment mean "leave as it is", so
// this overload cannot clear either one. The TGridCell overload does reset them.
void TQovGrid::SetCell(int ACol, int ARow, const QString& AText, int AObject, Qt::Alignment AAlignment)
{
    if (IsNewDataCell(ACol, ARow)) {
        AddNewCell(ACol, ARow, {AText, AObject, AAlignment});
        return;
    }
    SetCells(ACol, ARow, AText);
    if (AObject != 0)
        SetObjects(ACol, ARow, AObject);
    if (AAlignment != Qt::Alignment())
        SetCellAlignment(ACol, ARow, AAlignment);
}

void TQovGrid::SetCell(int ACol, int ARow, const TGridCell& ACell)
{
    if (IsNewDataCell(ACol, ARow)) {
        AddNewCell(ACol, ARow, ACell);
        return;
    }
    // The cell exists already or lies in the header. Text, object, alignment and hint are compared
    // first, so rewriting a cell with the same contents causes few change signals.
    QTableWidgetItem* cell = Item(ACol, ARow);
    if (!cell)
        return;
    if (cell->text() != ACell.Text)
        cell->setText(ACell.Text);
    // Object 0 is stored as no data at all, which Objects reads back as 0.
    if (cell->data(Qt::UserRole).toInt() != ACell.Object)
        cell->setData(Qt::UserRole, ACell.Object != 0 ? QVariant(ACell.Object) : QVariant());
    if (cell->textAlignment() != int(ACell.Alignment))
        cell->setTextAlignment(ACell.Alignment);
    SetCellColors(ACol, ARow, ACell.Background, ACell.Foreground);
    SetCellBold(ACol, ARow, ACell.Bold);
    if (const QString hint = ToolTipText(ACell.Hint); cell->toolTip() != hint)
        cell->setToolTip(hint);
}

void TQovGrid::SetCellColors(int ACol, int ARow, const QColor& ABackground, const QColor& AText)
{
    QTableWidgetItem* cell = Item(ACol, ARow);
    if (!cell)
        return;
    // An empty QVariant removes the cell's own colour, so the grid's colour, or the shading of odd
    // rows, shows again.
    cell->setData(Qt::BackgroundRole, ABackground.isValid() ? QVariant(ABackground) : QVariant());
    cell->setData(Qt::ForegroundRole, AText.isValid() ? QVariant(AText) : QVariant());
}

void TQovGrid::MergeCells(int ACol, int ARow, int ACols)
{
    // A block running past the last column is shortened: with 5 columns, ACol 3 and ACols 4, two
    // cells are merged. Fewer than two cells are no merge, and a span set earlier then stays.
    const int cols = std::min(ACols, ColCount() - ACol);
    if (ARow < FFixedRows || !IsCell(ACol, ARow) || cols < 2)
        return;
    setSpan(ARow - FFixedRows, ACol, 1, cols);
}

void TQovGrid::SetCellBold(int ACol, int ARow, bool ABold)
{
    QTableWidgetItem* cell = Item(ACol, ARow);
    // The comparison keeps a cell that already has the wanted weight from getting a font of its
    // own.
    if (!cell || cell->font().bold() == ABold)
        return;
    if (ABold) {
        cell->setFont(BoldFont());
        return;
    }
    // Built from the grid's present font, so the cell matches its neighbours once the bold is
    // gone.
    QFont font = this->font();
    font.setBold(false);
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
        cell->setToolTip(ToolTipText(AHint));
}

void TQovGrid::SetColWidthFittingHeading(int ACol, int AWidth)
{
    // The hint covers the heading as the header would draw it, so the width depends on the heading
    // text already set: call SetHeaders first.
    setColumnWidth(ACol, std::max(AWidth, horizontalHeader()->sectionSizeHint(ACol)));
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
        // The red is set once, when the label is made; later calls change just the text.
        label->setForeground(Qt::red);
        setVerticalHeaderItem(row, label);
    }
    if (label->text() != AText)
        label->setText(AText);
}

void TQovGrid::SetHeaders(const QStringList& AHeaders)
{
    // Without a header row the texts go into the first data row. In both cases columns beyond the
    // end of AHeaders get an empty text.
    if (FFixedRows != 1) {
        for (int col = 0; col < ColCount(); ++col)
            SetCells(col, 0, col < AHeaders.size() ? AHeaders[col] : QString());
        return;
    }
    // A heading is made whole before it joins the header, and the header is
    // told of the new headings once.
    QAbstractItemModel& cells = *model();
    bool changed = false;
    {
        // The model is silenced, not the grid, because it is the model that tells the header view
        // about each heading. The block ends before the signal below, which would otherwise be
        // swallowed too.
        const QSignalBlocker quiet(&cells);
        for (int col = 0; col < ColCount(); ++col) {
            const QString text = col < AHeaders.size() ? AHeaders[col] : QString();
            QTableWidgetItem* heading = horizontalHeaderItem(col);
            if (!heading) {
                setHorizontalHeaderItem(col, new QTableWidgetItem(text));
                changed = true;
            } else if (heading->text() != text) {
                heading->setText(text);
                changed = true;
            }
        }
    }
    if (changed)
        Q_EMIT cells.headerDataChanged(Qt::Horizontal, 0, ColCount() - 1);
}

// ATo is the row's final position, counted after the removal. With five data rows, moving row 2 to
// row 4 removes it, lets old rows 3 and 4 move up, and inserts it again as row 4.
void TQovGrid::MoveRow(int AFrom, int ATo)
{
    const int from = AFrom - FFixedRows;
    const int to = ATo - FFixedRows;
    if (from < 0 || to < 0 || from >= rowCount() || to >= rowCount() || from == to)
        return;
    std::vector<QTableWidgetItem*> cells;
    // takeItem hands the items over to this function; without it removeRow would delete them along
    // with the row.
    for (int col = 0; col < columnCount(); ++col)
        cells.push_back(takeItem(from, col));
    removeRow(from);
    insertRow(to);
    // Cells put back in their new place are not edited: itemChanged stays quiet.
    const QSignalBlocker quiet(this);
    for (int col = 0; col < columnCount(); ++col)
        setItem(to, col, cells[std::size_t(col)]);
}

void TQovGrid::ClearRows()
{
    // The rows themselves stay, as do their count and labels. takeItem gives up ownership, so the
    // item is deleted here; deleting null for an empty cell does nothing.
    for (int row = 0; row < rowCount(); ++row)
        for (int col = 0; col < columnCount(); ++col)
            delete takeItem(row, col);
}

void TQovGrid::ResetRows(int ARows)
{
    // Qt's setRowCount drops all data rows with their items; the grid's own SetRowCount then
    // counts the fixed row, so ResetRows(11) leaves 10 empty data rows below a header.
    setRowCount(0);
    SetRowCount(ARows);
}

void TQovGrid::SetCurrentCell(int ACol, int ARow)
{
    // The header row cannot become current, so such a call leaves the current cell alone.
    if (ARow >= FFixedRows && IsCell(ACol, ARow))
        setCurrentCell(ARow - FFixedRows, ACol);
}

bool TQovGrid::MouseToCell(const QPoint& APoint, int& ACol, int& ARow) const
{
    // Both lookups give -1 outside the cells; ACol and ARow are then left untouched.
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
    // A header cell or an address outside the grid gives an empty rectangle.
    const int row = ARow - FFixedRows;
    if (row < 0 || !IsCell(ACol, ARow))
        return {};
    return visualRect(model()->index(row, ACol));
}

namespace {

// Paints the odd data rows of a grid on one colour.
class OddRowShade : public QStyledItemDelegate {
public:
    // Does for other views what TGridCells does for the grid, but with a colour fixed at creation.
    OddRowShade(const QColor& AColour, QObject* AParent) : QStyledItemDelegate(AParent), FColour(AColour) {}

protected:
    void initStyleOption(QStyleOptionViewItem* AOption, const QModelIndex& AIndex) const override
    {
        QStyledItemDelegate::initStyleOption(AOption, AIndex);
        if (AIndex.row() % 2 == 0 && !AIndex.data(Qt::BackgroundRole).isValid())
            AOption->backgroundBrush = FColour;
    }

private:
    QColor FColour;
};

}  // namespace

QStyledItemDelegate* NewOddRowShade(const QColor& ABackground, QObject* AParent)
{
    return new OddRowShade(ABackground, AParent);
}

void TQovGrid::ShadeOddRows(const QColor& ABackground)
{
    FCells->OddRows = ABackground;
    // The colour lives in the delegate, where no model signal announces its change, so the repaint
    // is asked for here.
    viewport()->update();
}

void TQovGrid::SetCellButton(int ACol, int ARow, const QString& ACaption)
{
    if (ARow < FFixedRows)
        return;
    QTableWidgetItem* cell = Item(ACol, ARow);
    // An empty caption removes the stored data, and paint and the click handler then treat the
    // cell as having no button.
    if (cell && cell->data(CellButtonRole).toString() != ACaption)
        cell->setData(CellButtonRole, ACaption.isEmpty() ? QVariant() : QVariant(ACaption));
}

QString TQovGrid::CellButton(int ACol, int ARow) const
{
    const QTableWidgetItem* cell = ARow < FFixedRows ? nullptr : Item(ACol, ARow);
    return cell ? cell->data(CellButtonRole).toString() : QString();
}

void TQovGrid::SetColumnPickList(int ACol, const QStringList& AItems)
{
    if (AItems.isEmpty())
        FCells->PickLists.remove(ACol);
    else
        FCells->PickLists.insert(ACol, AItems);
}

// Takes every item out of the table, sorts whole rows by the key of one column and puts the items
// back. Objects, colours and button captions move along because they belong to the items, while
// row labels stay at their positions. The header's arrow is not touched here; the header click
// handler sets it.
void TQovGrid::SortRows(int ACol, Qt::SortOrder AOrder)
{
    if (ACol < 0 || ACol >= columnCount())
        return;
    // Remembered for calls from code too: after SortRows(2, Qt::AscendingOrder) a click on the
    // header of column 2 sorts descending.
    FSortColumn = ACol;
    FSortOrder = AOrder;
    const int rows = rowCount();
    const int cols = columnCount();
    std::vector<std::vector<QTableWidgetItem*>> taken(static_cast<size_t>(rows),
                                                      std::vector<QTableWidgetItem*>(static_cast<size_t>(cols)));
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            taken[size_t(row)][size_t(col)] = takeItem(row, col);
    // Each row's key is read once: a date is read by its moment, not its text.
    std::vector<std::pair<TGridSortKey, std::vector<QTableWidgetItem*>>> keyed;
    keyed.reserve(taken.size());
    for (std::vector<QTableWidgetItem*>& cells : taken) {
        const QTableWidgetItem* cell = cells[size_t(ACol)];
        // An empty cell sorts by the key of an empty text. The row's items move along with the
        // key, so sorting swaps vectors and copies no cells.
        keyed.emplace_back(GridSortKey(cell ? cell->text() : QString()), std::move(cells));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [AOrder](const auto& A, const auto& B) {
        // Descending order swaps the arguments instead of reversing the result, so equal rows keep
        // their order both ways and the comparison stays a strict one, as stable_sort requires.
        return AOrder == Qt::AscendingOrder ? GridSortLess(A.first, B.first) : GridSortLess(B.first, A.first);
    });
    for (size_t row = 0; row < keyed.size(); ++row)
        taken[row] = std::move(keyed[row].second);
    // Cells put back in their new order are not edited: itemChanged stays quiet.
    const QSignalBlocker quiet(this);
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            if (QTableWidgetItem* cell = taken[size_t(row)][size_t(col)])
                setItem(row, col, cell);
}

Result<void> TQovGrid::SaveToFile(const QString& AFileName) const
{
    TSheetTable table = SheetTable(QString());
    std::vector<QStringList> rows;
    rows.reserve(table.Rows.size() + 1);
    // Without a header row the sheet's headers are just empty texts, so no line is written for
    // them.
    if (FFixedRows == 1)
        rows.push_back(std::move(table.Headers));
    std::move(table.Rows.begin(), table.Rows.end(), std::back_inserter(rows));
    return SaveRowsToFile(rows, AFileName);
}

TSheetTable TQovGrid::SheetTable(const QString& ASheetName) const
{
    QStringList headers;
    // One entry per column, hidden ones included, because TableViewSheet looks headers up by model
    // column.
    for (int col = 0; col < ColCount(); ++col)
        headers << (FFixedRows == 1 ? Cells(col, 0) : QString());
    return TableViewSheet(*this, headers, ASheetName);
}

TSheetTable TableViewSheet(const QTableView& AView, const QStringList& AHeaders, const QString& ASheetName)
{
    const QAbstractItemModel& model = *AView.model();
    // Maps a position in the sheet to its model column; with column 2 of five hidden it holds 0,
    // 1, 3, 4.
    std::vector<int> columns;
    TSheetTable table;
    table.SheetName = ASheetName;
    for (int col = 0; col < model.columnCount(); ++col)
        if (!AView.isColumnHidden(col)) {
            columns.push_back(col);
            // A missing header becomes an empty text, so AHeaders may be shorter than the model.
            table.Headers << AHeaders.value(col);
            table.ColumnPixels.push_back(AView.columnWidth(col));
        }
    table.Rows.reserve(std::size_t(model.rowCount()));
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        cells.reserve(qsizetype(columns.size()));
        for (const int col : columns)
            cells << model.index(row, col).data(Qt::DisplayRole).toString();
        table.Rows.push_back(std::move(cells));
        // A merged block counts the visible columns it covers; its first
        // cell is the first one met.
        for (std::size_t first = 0; first < columns.size();) {
            // Spans are measured in model columns and must be recounted in visible ones. With
            // column 2 hidden, a merge of three from column 1 ends before column 4; it covers
            // columns 1 and 3, so the sheet gets a block of two starting at position 1.
            const int end = columns[first] + AView.columnSpan(row, columns[first]);
            std::size_t next = first + 1;
            while (next < columns.size() && columns[next] < end)
                ++next;
            if (next - first > 1)
                table.Spans.push_back({row, int(first), int(next - first)});
            // Continues behind the block, so the cells it covers do not start one of their own.
            first = next;
        }
    }
    return table;
}

Result<void> SaveRowsToFile(const std::vector<QStringList>& ARows, const QString& AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Failure{file.errorString()};
    const QByteArray bytes = GridFileText(ARows, GridFileFormat(AFileName)).toUtf8();
    // QFile buffers its writes, so an error such as a full disk may show up only at the flush;
    // both are checked before success is reported.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return Failure{file.errorString()};
    return {};
}

}  // namespace qov
