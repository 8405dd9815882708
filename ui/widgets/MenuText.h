#pragma once

#include <QString>

namespace qov {

// AText as a menu item shows it: a "&" in a name (a tournament, a window, a
// file) is doubled, so that it is not taken for the mark of a shortcut key.
inline QString MenuItemText(QString AText)
{
    return AText.replace(u'&', QStringLiteral("&&"));
}

}  // namespace qov
