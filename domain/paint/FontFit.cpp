/*
 * Searches for the font size at which a text fits a box. The searches never see the text itself:
 * they call a measuring function with a trial size, compare the extent it returns with the box and
 * move the size up or down. MeasureText builds such a function for one font and one text.
 * ShrinkToWidth works the same way with a plain width function and fractional sizes.
 */
#include "domain/paint/FontFit.h"

#include "platform/DelphiFormat.h"

#include <QFontMetrics>

#include <algorithm>

namespace qov {

int FitFontSize(int ASize, int AWidth, int AHeight, int AHeightResetSize, const TTextMeasure& AMeasure)
{
    if (AWidth <= 0)
        return ASize;
    int size = std::clamp(ASize, 1, MaxFittedFontSize);
    const int width = AMeasure(size).width();
    if (width <= 0)
        return ASize;
    // The first guess scales the size by the ratio of box and text; the loops
    // end at the same size from any start, the closer one only needs fewer
    // steps.
    size = std::clamp(static_cast<int>(qint64(size) * AWidth / width), 1, MaxFittedFontSize);
    while (size < MaxFittedFontSize && AMeasure(size).width() < AWidth)
        ++size;
    // Also takes back the last growing step when it went past the box. With 9 pixels of width per
    // size, a box of 100 and size 10, the guess is 11 (99 wide), growing ends at 12 (108) and this
    // loop returns to 11.
    while (size > 1 && AMeasure(size).width() > AWidth)
        --size;
    if (AMeasure(size).height() > AHeight) {
        size = std::clamp(AHeightResetSize, 1, MaxFittedFontSize);
        while (size > 1 && AMeasure(size).width() > AWidth)
            --size;
    }
    return size;
}

int ShrinkFontByFivePercent(int ASize, int AWidth, const TTextMeasure& AMeasure)
{
    int size = std::max(ASize, 1);
    while (size > 1 && AMeasure(size).width() > AWidth) {
        const int next = static_cast<int>(Round(size * 0.95));
        // Small sizes round back to themselves: 9 gives 8.55, which rounds to 9 again, so without
        // this exit the loop would never end.
        if (next == size)
            break;
        size = std::max(next, 1);
    }
    return size;
}

double ShrinkToWidth(double ASize, double AMinSize, double AWidth, const std::function<double(double ASize)>& AWidthAt)
{
    double size = ASize;
    while (size > AMinSize && AWidthAt(size) > AWidth)
        size = std::max(AMinSize, size - 0.5);
    return size;
}

bool InkFitsCentred(const QFontMetrics& AMetrics, const QString& AText, int AHeight)
{
    const QRect ink = AMetrics.tightBoundingRect(AText);
    // The ink rectangle is relative to the baseline, with negative values above it, so both edges
    // are shifted by the baseline before the comparison with the box.
    const int baseline = (AHeight - AMetrics.height()) / 2 + AMetrics.ascent();
    return baseline + ink.top() >= 0 && baseline + ink.bottom() < AHeight;
}

TTextMeasure MeasureText(const QFont& AFont, const QString& AText, bool APixels)
{
    return [AFont, AText, APixels](int ASize) {
        QFont font = AFont;
        if (APixels)
            font.setPixelSize(std::max(ASize, 1));
        else
            font.setPointSize(std::max(ASize, 1));
        const QFontMetrics metrics(font);
        return QSize(metrics.horizontalAdvance(AText), metrics.height());
    };
}

int PointsToPixels(double APoints, double ADpi)
{
    if (APoints <= 0)
        return static_cast<int>(APoints);
    return static_cast<int>(Round(APoints / 72.0 * ADpi));
}

}  // namespace qov
