#pragma once

#include <QColor>

#include <vector>

namespace qov {

// The rules of the scrolling text that are not painting: the width of the
// text strip, how the strip moves per tick, the colour the text is cut out
// in, and the colours of the fading edges.

enum class TScrollDirection { sdLeftToRight, sdRightToLeft };
enum class TEdgeStyle { esLeft, esRight, esBoth };

// The strip carries the caption between two blank stretches as wide as the
// control, so the text enters and leaves the control whole.
int ScrollStripWidth(int ATextWidth, int AControlWidth);

// The position (the strip's left edge relative to the control) after one
// tick of AStep pixels; at the end of its run the strip starts over.
int NextScrollPosition(int APosition, int AStep, TScrollDirection ADirection, int AControlWidth, int AStripWidth);

// Where the strip stands when the direction is set.
int ScrollStartPosition(TScrollDirection ADirection, int AControlWidth, int AStripWidth);

// The colour the caption is cut out of the strip in: green, or red when the
// font or the background is green (the letters would vanish).
QColor ScrollKeyColor(const QColor& AFontColor, const QColor& AColor);

// One column of a fading edge.
struct TEdgeColumn {
    int X = 0;
    QColor Color;
};

// The columns of the fading edges of a control AControlWidth wide: EdgeWidth
// columns from the background colour at the outside to the font colour
// inside, at the left, the right or both edges. An edge one pixel wide is in
// the background colour; an edge of 0 (or less) fades nothing.
std::vector<TEdgeColumn> ScrollEdgeColumns(int AControlWidth, int AEdgeWidth, TEdgeStyle AStyle,
                                           const QColor& AColor, const QColor& AFontColor);

}  // namespace qov
