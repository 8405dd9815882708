// The program's main window made with bare Qt calls, for the plain sides of
// the start benchmarks: the same menus and items (captions, keys, hints), a
// status bar of the same panels (a link, the database, a button, a filler
// and a hidden progress bar), an MDI area painting the logo, the logo as the
// window's icon. Only Qt Widgets: the plain program of the peak memory at
// start builds it too, and gets what the window shows as a text file.

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QMainWindow;

namespace qov::bench {

struct PlainMenuEntry {
    enum Kind { Menu, EndMenu, Separator, Item };
    Kind Entry = Item;
    QString Caption;
    // Portable key text ("Ctrl+Alt+R"), empty for none.
    QString Shortcut;
    QString Hint;
    bool Hidden = false;
    // A Menu entry inside a drop-down, closed by its EndMenu.
    bool Submenu = false;
};

// What the window shows: the menu bar in order and the legend lines of its
// background.
struct PlainWindowContent {
    std::vector<PlainMenuEntry> Menus;
    QStringList Legend;
};

// The content as a text of tab-separated lines, and back.
QByteArray PlainWindowText(const PlainWindowContent& AContent);
PlainWindowContent PlainWindowFromText(const QByteArray& AText);

// The window with ADatabase in its status bar; nullptr when the logo cannot
// be read.
std::unique_ptr<QMainWindow> PlainSameWindow(const QString& ADatabase, const PlainWindowContent& AContent);

}  // namespace qov::bench
