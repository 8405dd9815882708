#pragma once

#include <QColor>
#include <QRect>

#include <vector>

namespace qov {

// The two gradient fills of the program's controls, as lists of solid bands
// that a painter fills in order.

struct TGradientBand {
    QRect Rect;
    QColor Color;
};

// The fill of the scoreboard label and the scoreboard panels: ASteps bands
// (0 counts as 1) across the rectangle, horizontal (columns) or vertical
// (rows). Band i has start + Round(i x step) per channel and runs from
// Round(i x size) to that + Trunc(size) + 1, cut at the far edge, so
// neighbouring bands overlap by one pixel.
std::vector<TGradientBand> LabelGradientBands(const QRect& ARect, int ASteps, const QColor& AStart,
                                              const QColor& AEnd, bool AHorizontal);

// The fill of the gradient menu: no band for fewer than one step; band k
// has start + Round((k + 1) x step) per channel, so the first band is one step
// away from the start and the last has the end colour, and covers
// Round(k x size / steps) .. Round((k + 1) x size / steps).
std::vector<TGradientBand> MenuGradientBands(const QRect& ARect, int ASteps, const QColor& AStart,
                                             const QColor& AEnd, bool AVertical);

// The steps of a scoreboard label: a quarter of the width (of the height for
// a vertical fill), at least 32.
int LabelGradientSteps(const QSize& ASize, bool AVertical);

}  // namespace qov
