#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

namespace qov {

// The rules of the program's labels that are not painting: the header
// label's header placement and font scaling, the scoreboard label's last
// value colour, border width, value texts and marker geometry, and the
// gradient menu's item sizes.

// --- Header label ------------------------------------------------------------

enum class TTLabelPosition {
    lpAbove, lpBelow, lpLeft, lpRight, lpLeftTop, lpRightTop, lpAutoLeft, lpAutoRight, lpCenterHalf
};

// The header's rectangle for a value box AValueBox, a header AHeaderHeight
// high and a gap ASpacing (the header keeps its height).
QRect HeaderRect(TTLabelPosition APosition, const QRect& AValueBox, int AHeaderHeight, int ASpacing);

// The value font size of a box AHeight high scaled by AScale: bold fonts
// Round(height x scale) then 90 % truncated, others Round(height x (scale +
// 0.03)).
int ScaledValueFontSize(int AHeight, double AScale, bool ABold);
// The extra-text font size: Round(height x 0.2) bold, Round(height x 0.23)
// otherwise.
int ScaledExtraFontSize(int AHeight, bool ABold);
// The size a value caption is drawn in: unchanged while the caption's width
// is at most the box width - 16, else Round(size / (text width / box width)).
int HeaderValueDrawSize(int ASize, int ATextWidth, int ABoxWidth);

// --- Scoreboard label ------------------------------------------------------------

enum class TArrowDirection { adLeft, adRight, adUp, adDown };
enum class TArrowpos { apLeft, apRight };

// The colour of a last value: red 100 to 170, green 171 to 180, blue for every
// other number and for a text that is none.
QColor LastValueColor(const QString& ALastvalue);
// Border widths are kept within 1 and 10.
int ClampBorderwidth(int AValue);
// "%2.2f" with a point, whatever the locale.
QString FloatValueText(float AValue);
// Whether CheckFontSize refits: the caption's width + 2 (+ 16 with a marker)
// is greater than the label's width.
bool FontCheckNeeded(int ACaptionWidth, bool AArrow, int AWidth);
// The width the font is fitted to: the client width, - 16 with a marker,
// - 8 more for a centred caption.
int FitWidth(int AClientWidth, bool AArrow, bool ACentred);
// The three corners of the triangle marker on a label of AWidth x AHeight.
std::array<QPoint, 3> TriangleCorners(TArrowDirection ADirection, TArrowpos ASide, int AWidth, int AHeight);
// The square of the round marker.
QRect BulletRect(TArrowpos ASide, int AWidth, int AHeight, int ADivFactor);

// --- Gradient menu ---------------------------------------------------------------

// The size a menu item asks for from its bold caption, its shortcut text and
// its hint (second line); a separator asks only for its hint's height + 8.
QSize MenuItemSize(const QSize& ACaption, int AShortcutWidth, const QSize& AHint, bool AImages, bool AChecked,
                   bool ASeparator);

}  // namespace qov
