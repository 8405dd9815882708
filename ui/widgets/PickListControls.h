#pragma once

#include "storage/records/QovStringList.h"

#include <QPoint>

class QComboBox;
class QListWidget;
class QWidget;

namespace qov {

// The picking lists in their controls: a filled list shown in a combo box or
// list box, and the delete picture at the right edge of an owner-drawn
// list's items.

// Shows the items in the combo box (each item's id as its data) and selects
// item AIndex.
void ShowItemsInCombo(QComboBox& ACombo, const TQovStringList& AList, int AIndex);
// The same for a list box, nothing selected.
void ShowItemsInListBox(QListWidget& AListBox, const TQovStringList& AList);
// The id carried by row ARow of a combo or list box filled above; 0 for
// none.
int ComboItemId(const QComboBox& ACombo, int ARow);
int ListBoxItemId(const QListWidget& AListBox, int ARow);
// The player type of a player item of a list box filled above; 0 when the
// item carries none.
int ListBoxItemPlayertype(const QListWidget& AListBox, int ARow);
// Empties the list box; the ids its items carried are forgotten.
void ClearListBoxObjects(QListWidget& AListBox);
// Takes the items carrying id AId out of the list box.
void RemoveListBoxId(QListWidget& AListBox, int AId);

// Whether x position AXPos of the list lies on the delete picture (APicWidth
// wide) at its items' right edge, with the list's own width, vertical scroll
// bar and the style's scroll-bar width.
bool IsDeleteClick(const QWidget& AObject, int AXPos, int APicWidth);
// The same test; over the picture the list shows the pointing hand cursor,
// elsewhere its own.
bool ShowHandCursor(QWidget& AObject, int AXPos, int APicWidth);
// The mouse position in the list's coordinates.
QPoint MousePos(const QWidget& AObject);

}  // namespace qov
