#pragma once

#include <QList>
#include <QString>

namespace qov {

// One item of a list that a window shows: its text and the number it stands
// for (a type index, an id, a score).
struct TQovListItem {
    QString Text;
    int Object = 0;

    bool operator==(const TQovListItem&) const = default;
};
using TQovItemList = QList<TQovListItem>;

}  // namespace qov
