#pragma once

#include <QColor>
#include <QString>

namespace qov {

// Colours as the program stores them (settings, control properties): Windows
// colour values 0x00BBGGRR, where a top byte of 0xFF names a system colour by
// its index (5 window, 15 button face, 16 button shadow, 17 grey text, 20
// button highlight, 24 tooltip background, ...).

// "No colour" of the controls.
inline constexpr int clNone = 0x1FFFFFFF;

// The colour of a value; system colours come from the application palette.
QColor WinColor(int AColor);

// The Windows value of a colour (never a system colour).
int ToWinColor(const QColor& AColor);

// The colour of a Windows value (a system colour as its present colour) for
// an HTML page: "#RRGGBB" in upper-case hexadecimal digits.
QString ColorToHtml(int AColor);

}  // namespace qov
