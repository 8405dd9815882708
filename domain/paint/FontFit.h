#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>

#include <functional>

namespace qov {

// Fitting a text's font to a box, as the scoreboard controls do it, with the
// floor the classic loops lacked: no size below 1 and no loop at all on an
// empty text, a text without width or a box without width.

// The extent (width, height in pixels) of the text at a font size.
using TTextMeasure = std::function<QSize(int ASize)>;

// The largest size from which the text is not wider than AWidth: the size
// grows while the text is narrower and shrinks while it is wider. When the
// text is then taller than AHeight, the size starts again from
// AHeightResetSize and shrinks while the text is wider. Sizes stay within 1
// and MaxFittedFontSize; ASize comes back unchanged for a box of no width or
// a text of no width.
inline constexpr int MaxFittedFontSize = 2000;
int FitFontSize(int ASize, int AWidth, int AHeight, int AHeightResetSize, const TTextMeasure& AMeasure);

// Shrinks by 5 % steps (rounded) while the text is wider than AWidth; ends at
// 1 or when a step no longer changes the size.
int ShrinkFontByFivePercent(int ASize, int AWidth, const TTextMeasure& AMeasure);

// The size from ASize down in half points, not below AMinSize, at which a
// line is no wider than AWidth; AWidthAt gives its width at a size. The
// printouts fit names to their boxes and columns with it.
double ShrinkToWidth(double ASize, double AMinSize, double AWidth, const std::function<double(double ASize)>& AWidthAt);

// Whether AText, one line centred in a box of AHeight pixels in the font of
// AMetrics (as Qt::AlignVCenter places it), keeps all its ink inside the box:
// the accents over capitals ("É") too.
bool InkFitsCentred(const QFontMetrics& AMetrics, const QString& AText, int AHeight);

// A measure of AText in AFont with the point size (or, with APixels, the
// pixel size) set to the measured size.
TTextMeasure MeasureText(const QFont& AFont, const QString& AText, bool APixels);

// A font size of APoints points as pixels at ADpi: Round(points / 72 x dpi);
// sizes of 0 or less stay as they are.
int PointsToPixels(double APoints, double ADpi);

}  // namespace qov
