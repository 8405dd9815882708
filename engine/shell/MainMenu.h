#pragma once

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// The main window's menus as data: every menu, item, separator heading,
// caption, shortcut and built-in hint in menu order. The window builds its
// menu bar from this table and attaches a handler to each item by name.

enum class TMainMenuEntry {
    Menu,       // a drop-down of the bar, or a submenu of the menu above it
    EndMenu,    // closes the innermost open submenu
    Item,
    Separator,  // a separator whose hint is its section title
};

struct TMainMenuItem {
    TMainMenuEntry Entry = TMainMenuEntry::Item;
    QString Name;
    QString Caption;
    QString Shortcut;  // portable key text ("Ctrl+Alt+R"), empty for none
    QString Hint;
    bool Hidden = false;
    int Tag = 0;
};

// The whole menu bar in order. A Menu entry opens a menu that holds the
// entries after it up to the next Menu entry of the bar; a Menu entry inside
// a drop-down (a submenu) holds the entries up to its EndMenu.
const std::vector<TMainMenuItem>& MainMenuItems();

// Whether the Menu entry AItems[AIndex] opens a submenu: it is closed by an
// EndMenu before the next Menu entry.
bool OpensSubmenu(const std::vector<TMainMenuItem>& AItems, std::size_t AIndex);

// The item of that name, or nullptr.
const TMainMenuItem* FindMainMenuItem(const QString& AName);

// The commands whose windows the program does not have: they are in the
// menus with their captions and shortcuts but stay disabled.
const QStringList& PendingMainMenuCommands();

// Where two items declare the same shortcut, the earlier item in menu order
// receives the key. The result holds, for each item of AItems, the key it
// receives (empty for the later items of a shared shortcut and for hidden
// items, which no key reaches).
std::vector<QKeySequence> ShortcutOwners(const std::vector<TMainMenuItem>& AItems);

}  // namespace qov
