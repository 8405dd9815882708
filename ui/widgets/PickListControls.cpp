/*
 * Fills combo and list boxes from a list of items and reads back what their rows carry. The id
 * travels as the row's user data, and a list box row may hold a player type in the next role, so
 * the readers depend on the roles the fillers use. The mouse helpers tell whether a position lies
 * on the delete picture and set the cursor to match.
 */
#include "ui/widgets/PickListControls.h"

#include "domain/paint/ListItemPaint.h"
#include "storage/records/QovPlayer.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QCursor>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>

namespace qov {

void ShowItemsInCombo(QComboBox& ACombo, const TQovStringList& AList, int AIndex)
{
    ACombo.clear();
    for (const TQovStringItem& item : AList)
        ACombo.addItem(item.Text, item.Id);
    // Needed even for -1, since a combo box that is not editable selects the first item added to
    // it.
    ACombo.setCurrentIndex(AIndex);
}

void ShowItemsInListBox(QListWidget& AListBox, const TQovStringList& AList)
{
    AListBox.clear();
    for (const TQovStringItem& item : AList) {
        // Made whole before it joins the list, so that the list hears of
        // each item once.
        auto* row = new QListWidgetItem(item.Text);
        row->setData(Qt::UserRole, item.Id);
        // Without a player record the role stays unset and reads back as 0.
        if (item.Small)
            row->setData(Qt::UserRole + 1, item.Small->Playertype());
        AListBox.addItem(row);
    }
}

int ComboItemId(const QComboBox& ACombo, int ARow)
{
    // A row outside the box gives an invalid variant, which converts to 0.
    return ACombo.itemData(ARow).toInt();
}

int ListBoxItemPlayertype(const QListWidget& AListBox, int ARow)
{
    const QListWidgetItem* row = AListBox.item(ARow);
    return row ? row->data(Qt::UserRole + 1).toInt() : 0;
}

int ListBoxItemId(const QListWidget& AListBox, int ARow)
{
    const QListWidgetItem* row = AListBox.item(ARow);
    return row ? row->data(Qt::UserRole).toInt() : 0;
}

void ClearListBoxObjects(QListWidget& AListBox)
{
    AListBox.clear();
}

void RemoveListBoxId(QListWidget& AListBox, int AId)
{
    // Runs from the last row up, since taking row 2 out would turn row 3 into row 2 and a forward
    // loop would skip it. A row taken out belongs to the caller, hence the delete.
    for (int row = AListBox.count() - 1; row >= 0; --row)
        if (ListBoxItemId(AListBox, row) == AId)
            delete AListBox.takeItem(row);
}

bool IsDeleteClick(const QWidget& AObject, int AXPos, int APicWidth)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(&AObject);
    // A control that does not scroll counts as having no scroll bar.
    const bool scrollBar = area && area->verticalScrollBar()->isVisible();
    const int scrollBarWidth = AObject.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &AObject);
    return IsOnDeletePicture(AObject.width(), scrollBar, scrollBarWidth, APicWidth, AXPos);
}

bool ShowHandCursor(QWidget& AObject, int AXPos, int APicWidth)
{
    const bool onPicture = IsDeleteClick(AObject, AXPos, APicWidth);
    if (onPicture)
        AObject.setCursor(Qt::PointingHandCursor);
    else
        AObject.unsetCursor();
    return onPicture;
}

QPoint MousePos(const QWidget& AObject)
{
    return AObject.mapFromGlobal(QCursor::pos());
}

}  // namespace qov
