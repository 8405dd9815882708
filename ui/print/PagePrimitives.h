#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class QPainter;

namespace qov {

// The line and picture primitives of the drawing objects that draw on a
// page through a painter (the preview drawing object and the two report
// surfaces), in the page's pixels. Each line takes its pen width and colour
// and leaves the painter's pen as it found it.
class TPagePrimitives {
public:
    void PaintLine(int AX1, int AY1, int AX2, int AY2, int APenSize, const QColor& AColor);
    void PaintStraightLineH(int AX, int AY, int ALen, int APenSize, const QColor& AColor);
    void PaintStraightLineV(int AX, int AY, int ALen, int APenSize, const QColor& AColor);
    // The outline as four lines: top, bottom, left and right edge.
    void PaintRect(int AX1, int AY1, int AX2, int AY2, int APenSize, const QColor& AColor);
    void PaintRect(const QRect& ARect, int APenSize, const QColor& AColor);
    // The picture stretched into the rectangle, pixels copied.
    void PrintBitmap(const QRect& ARect, const QImage& ABitmap);

    QPainter* Canvas() const { return FCanvas; }
    void SetCanvas(QPainter* AValue) { FCanvas = AValue; }

protected:
    QPainter* FCanvas = nullptr;
};

}  // namespace qov
