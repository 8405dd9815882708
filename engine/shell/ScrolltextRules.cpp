/*
 * Works out the positions and colours of a scrolling caption from its arguments alone, keeping no
 * state. The result of ScrollStripWidth is the AStripWidth of the position functions, whose run
 * lies between AControlWidth - AStripWidth and 0.
 */
#include "engine/shell/ScrolltextRules.h"

#include <algorithm>
#include <cstdlib>

namespace qov {

namespace {

// A x B / C rounded to the nearest integer, halves away from zero.
int MulDiv(int A, int B, int C)
{
    const long long product = static_cast<long long>(A) * B;
    // Doubling both sides adds the half in whole numbers: 5 x 1 / 2 gives (10 + 2) / 4 = 3. The
    // sign is put back afterwards, so -5 gives -3. C must not be 0.
    const long long magnitude = (std::llabs(product) * 2 + std::llabs(C)) / (2 * std::llabs(C));
    return static_cast<int>((product < 0) != (C < 0) ? -magnitude : magnitude);
}

int Channel(int AIndex, int AEdgeWidth, int ABackground, int AFont)
{
    // The step of a one-pixel edge would divide by zero: it keeps the
    // background, as the outermost column of every edge does.
    if (AEdgeWidth <= 1)
        return ABackground;
    // An edge of 5 from 0 to 200 gives 0, 50, 100, 150 and 200 for the indices 0 to 4.
    return ABackground + MulDiv(std::min(AEdgeWidth, AIndex + 1) - 1, AFont - ABackground, AEdgeWidth - 1);
}

}  // namespace

int ScrollStripWidth(int ATextWidth, int AControlWidth)
{
    return ATextWidth + 2 * AControlWidth;
}

int NextScrollPosition(int APosition, int AStep, TScrollDirection ADirection, int AControlWidth, int AStripWidth)
{
    if (ADirection == TScrollDirection::sdLeftToRight) {
        const int moved = APosition + AStep;
        // A control of 100 and a strip of 250 run from -150 to 0: position -2 with step 3 reaches
        // 1 and restarts at -150.
        return moved >= 0 ? AControlWidth - AStripWidth : moved;
    }
    const int moved = APosition - AStep;
    return moved <= AControlWidth - AStripWidth ? 0 : moved;
}

int ScrollStartPosition(TScrollDirection ADirection, int AControlWidth, int AStripWidth)
{
    return ADirection == TScrollDirection::sdRightToLeft ? 0 : AControlWidth - AStripWidth;
}

QColor ScrollKeyColor(const QColor& AFontColor, const QColor& AColor)
{
    const QColor green(0, 0x80, 0);
    // rgb() leaves out the alpha value, so a translucent green counts as green too.
    return AFontColor.rgb() == green.rgb() || AColor.rgb() == green.rgb() ? QColor(Qt::red) : green;
}

std::vector<TEdgeColumn> ScrollEdgeColumns(int AControlWidth, int AEdgeWidth, TEdgeStyle AStyle,
                                           const QColor& AColor, const QColor& AFontColor)
{
    std::vector<TEdgeColumn> columns;
    for (int i = 0; i < AEdgeWidth; ++i) {
        const QColor colour(Channel(i, AEdgeWidth, AColor.red(), AFontColor.red()),
                            Channel(i, AEdgeWidth, AColor.green(), AFontColor.green()),
                            Channel(i, AEdgeWidth, AColor.blue(), AFontColor.blue()));
        if (AStyle != TEdgeStyle::esRight)
            columns.push_back({i, colour});
        // Counted inwards from the last column, so index 0 is the outermost column on both sides.
        if (AStyle != TEdgeStyle::esLeft)
            columns.push_back({AControlWidth - 1 - i, colour});
    }
    return columns;
}

}  // namespace qov
