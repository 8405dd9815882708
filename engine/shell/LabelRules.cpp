/*
 * Computes places, sizes, colours and texts for labels and menu items from plain numbers. Each
 * function depends on its arguments alone, so the caller measures its texts first and passes the
 * widths in. FontCheckNeeded and FitWidth go together: both reserve 16 for the marker, and a
 * change to one must be made in the other.
 */
#include "engine/shell/LabelRules.h"

#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace qov {

QRect HeaderRect(TTLabelPosition APosition, const QRect& AValueBox, int AHeaderHeight, int ASpacing)
{
    const int l = AValueBox.left();
    const int t = AValueBox.top();
    const int w = AValueBox.width();
    const int h = AValueBox.height();
    // For a box with top 100 and height 40, a header 20 high and a spacing of 5, above is 75 and
    // middle is 110.
    const int above = t - AHeaderHeight - ASpacing;
    const int middle = t + (h - AHeaderHeight) / 2;
    switch (APosition) {
    case TTLabelPosition::lpBelow:
        return QRect(l, t + h + ASpacing, w, AHeaderHeight);
    case TTLabelPosition::lpLeft:
        return QRect(l - w - ASpacing, middle, w, AHeaderHeight);
    case TTLabelPosition::lpRight:
        return QRect(l + w + ASpacing, middle, w, AHeaderHeight);
    case TTLabelPosition::lpLeftTop:
        return QRect(l, above, w / 3, AHeaderHeight);
    case TTLabelPosition::lpRightTop:
        // The extra 1 makes up for the division: with a width of 100 the left header is 33 wide,
        // and this one is 34 wide from l + 66, ending flush with the box.
        return QRect(l + w - (w / 3 + 1), above, w / 3 + 1, AHeaderHeight);
    case TTLabelPosition::lpCenterHalf:
        return QRect(l + (w - w / 2) / 2, above, w / 2, AHeaderHeight);
    // These three share the full-width header above the box, which is returned after the switch.
    case TTLabelPosition::lpAbove:
    case TTLabelPosition::lpAutoLeft:
    case TTLabelPosition::lpAutoRight:
        break;
    }
    return QRect(l, above, w, AHeaderHeight);
}

int ScaledValueFontSize(int AHeight, double AScale, bool ABold)
{
    // The bold size is rounded before the 0.9 and cut after it. For height 30 and scale 0.5, bold
    // gives 15, then 13.5, then 13; a plain font gives 30 x 0.53 = 15.9, so 16.
    if (ABold)
        return static_cast<int>(std::trunc(Round(AHeight * AScale) * 0.9));
    return static_cast<int>(Round(AHeight * (AScale + 0.03)));
}

int ScaledExtraFontSize(int AHeight, bool ABold)
{
    return static_cast<int>(Round(AHeight * (ABold ? 0.2 : 0.23)));
}

int HeaderValueDrawSize(int ASize, int ATextWidth, int ABoxWidth)
{
    // A box without width returns here too, which keeps the division below from dividing by zero.
    if (ATextWidth <= ABoxWidth - 16 || ABoxWidth <= 0)
        return ASize;
    const float ratio = float(ATextWidth) / float(ABoxWidth);
    // Size 40 with a text 300 wide in a box of 200 gives 40 / 1.5, so 27. The lower bound keeps a
    // very long text from rounding to size 0.
    return std::max(1, static_cast<int>(Round(ASize / ratio)));
}

QColor LastValueColor(const QString& ALastvalue)
{
    bool ok = false;
    const int value = ALastvalue.trimmed().toInt(&ok);
    if (ok && value >= 100 && value <= 170)
        return QColor(255, 0, 0);
    if (ok && value >= 171 && value <= 180)
        return QColor(0, 128, 0);
    return QColor(0, 0, 255);
}

int ClampBorderwidth(int AValue)
{
    return std::clamp(AValue, 1, 10);
}

QString FloatValueText(float AValue)
{
    return QString::number(double(AValue), 'f', 2);
}

bool FontCheckNeeded(int ACaptionWidth, bool AArrow, int AWidth)
{
    // On a label 100 wide with a marker, a caption of 82 just fits (82 + 2 + 16 = 100) and one of
    // 83 needs the refit.
    return ACaptionWidth + 2 + (AArrow ? 16 : 0) > AWidth;
}

int FitWidth(int AClientWidth, bool AArrow, bool ACentred)
{
    return AClientWidth - (AArrow ? 16 : 0) - (ACentred ? 8 : 0);
}

std::array<QPoint, 3> TriangleCorners(TArrowDirection ADirection, TArrowpos ASide, int AWidth, int AHeight)
{
    // Half of the height that is left after 2 above and 2 below. Corners are counted in steps of
    // s: at height 24, s is 10 and a right-pointing marker on the left side has the corners (2,2),
    // (12,12) and (2,22).
    const int s = (AHeight - 4) / 2;
    const int x0 = ASide == TArrowpos::apLeft ? 2 : AWidth - 23;
    const int y0 = 2;
    const auto corner = [&](int a, int b) { return QPoint(x0 + a * s, y0 + b * s); };
    switch (ADirection) {
    case TArrowDirection::adRight:
        return {corner(0, 0), corner(1, 1), corner(0, 2)};
    case TArrowDirection::adUp:
        return {corner(0, 1), corner(1, 0), corner(2, 1)};
    case TArrowDirection::adDown:
        return {corner(0, 0), corner(1, 1), corner(2, 0)};
    case TArrowDirection::adLeft:
        break;
    }
    return {corner(1, 0), corner(0, 1), corner(1, 2)};
}

QRect BulletRect(TArrowpos ASide, int AWidth, int AHeight, int ADivFactor)
{
    // A factor of 0 or less gives an empty square instead of a division by zero. Height 40 with
    // factor 2 gives a side of 20, which on the right of a label 100 wide starts at 78.
    const int d = ADivFactor > 0 ? AHeight / ADivFactor : 0;
    const int x = ASide == TArrowpos::apLeft ? 2 : AWidth - d - 2;
    return QRect(x, 2, d, d);
}

QSize MenuItemSize(const QSize& ACaption, int AShortcutWidth, const QSize& AHint, bool AImages, bool AChecked,
                   bool ASeparator)
{
    // The wider of the two lines counts: caption 60 with shortcut 30 makes 98, a hint of 120 is
    // wider, and with images the item becomes 120 + 8 + 26 = 154 wide.
    const int caption = ACaption.width() + (AShortcutWidth > 0 ? AShortcutWidth + 8 : 0);
    const int width = std::max(caption, AHint.width()) + 8 + (AImages ? 26 : 0) + (AChecked ? 10 : 0);
    const int height = ASeparator ? AHint.height() + 8 : AHint.height() + ACaption.height() + 8;
    return {width, height};
}

}  // namespace qov
