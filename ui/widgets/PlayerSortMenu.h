#pragma once

#include <functional>

class QMenu;
class QWidget;

namespace qov {

// The sort order of the player lists, shared by every window that lists
// players: the stored order (Settings\Sortplayers, 0 to 6) and the menu that
// chooses it.

int ReadPlayerSortOrder();
void WritePlayerSortOrder(int AValue);
// Checks the item of the menu named "mnuSort" + (AValue + 1) whose tag is
// AValue, every other item unchecked.
void CheckSortMenuItem(int AValue, QMenu& AMenu);

// The menu "mnuSortPlayer" of the seven orders ("mnuSort1" to "mnuSort7",
// each with its order as data, separators between the groups), the stored
// order checked. A choice stores its order, checks its item and then calls
// AOnSort with the order.
QMenu* NewPlayerSortMenu(QWidget* AParent, std::function<void(int)> AOnSort);

}  // namespace qov
