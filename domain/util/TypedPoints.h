#pragma once

#include <QString>

namespace qov {

// The points a cell typed by the operator holds: a whole number of at least
// 0; any other text counts as 0.
inline int TypedPoints(const QString& AText)
{
    bool ok = false;
    const int value = AText.trimmed().toInt(&ok);
    return ok && value > 0 ? value : 0;
}

}  // namespace qov
