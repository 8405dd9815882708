#pragma once

#include "storage/records/QovPlayer.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qov {

// One item of a picking list (the items of a list box or combo box): the
// text shown and what it carries: the id of its row (0 for an item such as
// "<select team from list>" that stands for none) and, for some player
// lists, an object made for the item, which the item owns.
struct TQovStringItem {
    QString Text;
    int Id = 0;
    std::unique_ptr<TQovPlayerSmall> Small;
    std::unique_ptr<TQovPlayer> Player;
};

// The items own their objects: clearing the list frees them.
using TQovStringList = std::vector<TQovStringItem>;

// Frees the items' objects and keeps the items with their texts and ids
// (used just before the list itself goes).
void FreeItemObjects(TQovStringList& AList);

// The texts of the items, in order.
QStringList ItemTexts(const TQovStringList& AList);

}  // namespace qov
