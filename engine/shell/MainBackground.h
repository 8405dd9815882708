#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>

namespace qov {

// The empty main window's background: the logo, two colour bands with five
// lines across them, the version line and the shortcut legend, in client
// pixels of the main window below its menu (CW, CH: client width and height,
// the status bar included). Colours are Windows colour values.

struct TBackgroundLine {
    int Y = 0;
    int Color = 0;
};

struct TMainBackground {
    QRect Logo;
    QRect Band1;  // colour 557032
    QRect Band2;  // colour 326907
    static constexpr int Band1Color = 557032;
    static constexpr int Band2Color = 326907;
    // Drawn in this order, one pixel high and the full width.
    std::array<TBackgroundLine, 5> Lines;
    // The version line: Arial 12 bold in the window's text colour.
    QRect Version;
    // Legend rows 1 to 6: Arial 10 in LegendColor.
    std::array<QRect, 6> Legend;
    static constexpr int LegendColor = 10789024;
};

TMainBackground MainBackgroundLayout(int ACW, int ACH, int AStatusBarHeight, const QSize& ALogo);

// The legend rows 1 to 6, "&" marking the underlined letter.
QStringList LegendTexts();

// The legend row (1 to 8) at client point (x, y), or 0: x in 10..150 and y
// in 10 + 16 (k - 1) .. 26 + 16 (k - 1), both inclusive, a y on a shared edge
// belonging to the upper row. Rows 7 and 8 have no text and no command but
// still show the hand cursor.
int LegendRowAt(int AX, int AY);

// The name of the menu item that a click on legend row ARow runs (empty for
// rows without one).
QString LegendCommand(int ARow);

}  // namespace qov
