/*
 * Builds the layouts' boxes, lines, shadows and texts on a TPrintCanvas. Boxes and lines set its
 * pen or brush and draw through it, while texts take its font and mapping and paint with its
 * QPainter between save and restore. Wrapped text is measured first, then shifted and widened in
 * logical units, and drawn last. The brush state carries over between calls, so it matters which
 * routine ran before.
 */
#include "ui/print/PrintRoutines.h"

#include "ui/print/Watermark.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <cstdlib>

namespace qov {

namespace {

QRect Edges(int ALeft, int ATop, int ARight, int ABottom)
{
    // setCoords stores the four edges as they are; QRect's constructor from a size would make
    // right = left + width - 1.
    QRect rect;
    rect.setCoords(ALeft, ATop, ARight, ABottom);
    return rect;
}

void DrawWrappedLogical(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign)
{
    QPainter& painter = ACanvas.Painter();
    painter.save();
    painter.setFont(ACanvas.DeviceFont());
    painter.setPen(ACanvas.FontColor);
    // Qt cuts off text outside the rectangle unless Qt::TextDontClip is given, so callers pass a
    // block measured from the text itself.
    painter.drawText(ACanvas.ToDevice(ARect), AlignmentFlag(AAlign) | Qt::AlignTop | Qt::TextWordWrap, AText);
    painter.restore();
}

}  // namespace

void SetTransparentBackground(TPrintCanvas* ACanvas)
{
    if (ACanvas)
        ACanvas->Transparent = true;
}

void SetCanvasFont(TPrintCanvas& ACanvas, int AHeight, int AStyle, const QColor& AColor, const QString& AName)
{
    ACanvas.FontHeight = -AHeight;
    ACanvas.FontColor = AColor;
    ACanvas.FontName = AName;
    ACanvas.FontStyle = AStyle;
}

void FillRectColor(TPrintCanvas& ACanvas, const QRect& ARect, const QColor& AColor)
{
    ACanvas.BrushColor = AColor;
    ACanvas.BrushClear = false;
    ACanvas.FillRect(ARect);
    ACanvas.BrushClear = true;
}

void FrameRectangle(TPrintCanvas& ACanvas, const QRect& ARect, int APenWidth, const QColor& AColor)
{
    const int width = ACanvas.PenWidth;
    ACanvas.PenWidth = APenWidth;
    ACanvas.PenColor = AColor;
    ACanvas.Rectangle(ARect);
    ACanvas.PenWidth = width;
}

void PaintGreyBox(TPrintCanvas& ACanvas, const QRect& ARect, int APenWidth)
{
    // Filling comes first: it leaves the brush clear, so that the frame's Rectangle does not paint
    // over the grey.
    FillRectColor(ACanvas, ARect, QColor(192, 192, 192));
    FrameRectangle(ACanvas, ARect, APenWidth, Qt::black);
}

void PaintStraightLine(TPrintCanvas& ACanvas, bool AVertical, int AX, int AY, int ALen, int APenWidth,
                       const QColor& AColor)
{
    SetTransparentBackground(&ACanvas);
    const int width = ACanvas.PenWidth;
    const QColor colour = ACanvas.PenColor;
    ACanvas.PenWidth = APenWidth;
    ACanvas.PenColor = AColor;
    ACanvas.MoveTo(QPointF(AX, AY));
    ACanvas.LineTo(AVertical ? QPointF(AX, AY + ALen) : QPointF(AX + ALen, AY));
    ACanvas.PenWidth = width;
    ACanvas.PenColor = colour;
}

void PaintDropShadow(TPrintCanvas& ACanvas, const QRect& ARect, int AWidth, const QColor& AColor)
{
    // Pens are centred on their line, hence the half width. For edges 100, -100, 500, -300 and a
    // width of 10, the lower line runs at y -305 from x 110 to 505, and the right one at x 505
    // from y -105 down to -305.
    const int half = AWidth / 2;
    PaintStraightLine(ACanvas, false, ARect.left() + AWidth, ARect.bottom() - half, ARect.right() - ARect.left() - half,
                      AWidth, AColor);
    PaintStraightLine(ACanvas, true, ARect.right() + half, ARect.top() - half,
                      -(std::abs(ARect.bottom()) - std::abs(ARect.top())), AWidth, AColor);
}

void PaintTextLine(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign, int ALayout)
{
    SetTransparentBackground(&ACanvas);
    QPainter& painter = ACanvas.Painter();
    painter.save();
    const QRectF area = ACanvas.ToDevice(ARect);
    painter.setFont(ACanvas.DeviceFont());
    painter.setPen(ACanvas.FontColor);
    // Intersecting keeps a clip that is already set; a line too long for the rectangle is cut, not
    // wrapped.
    painter.setClipRect(area, Qt::IntersectClip);
    const int vertical = ALayout == 1 ? Qt::AlignVCenter : ALayout == 2 ? Qt::AlignBottom : Qt::AlignTop;
    painter.drawText(area, AlignmentFlag(AAlign) | vertical | Qt::TextSingleLine, AText);
    painter.restore();
}

void PaintFramedText(TPrintCanvas& ACanvas, const QRect& ARect, const QString& AText, TAlignment AAlign,
                     int APenWidth, int AInset, const QColor& AColor)
{
    FrameRectangle(ACanvas, ARect, APenWidth, AColor);
    PaintTextLine(ACanvas, AText, ARect.adjusted(AInset, 0, -AInset, 0), AAlign, 1);
}

QRect MeasureTextBlock(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign)
{
    QPainter& painter = ACanvas.Painter();
    painter.save();
    painter.setFont(ACanvas.DeviceFont());
    const QRectF area = ACanvas.ToDevice(ARect);
    // The height of 0 lets the bounds grow down from the top as far as the wrapped lines need, so
    // ARect's height has no influence.
    const QRectF bounds = painter.boundingRect(QRectF(area.left(), area.top(), std::max(1.0, area.width()), 0),
                                               AlignmentFlag(AAlign) | Qt::AlignTop | Qt::TextWordWrap, AText);
    painter.restore();
    const int width = int(std::ceil(ACanvas.MapMode() == TMapMode::mmText
                                        ? bounds.width()
                                        : bounds.width() * 254.0 / ACanvas.PixelsPerInchX()));
    // Rounding up keeps the last pixels inside: on a y-up canvas, 40 pixels at 300 per inch are
    // 33.87 units, so a block with its top at -100 ends at -134.
    const int height = int(std::ceil(ACanvas.LogicalHeight(bounds.height())));
    const int down = ACanvas.MapMode() == TMapMode::mmLoMetric ? -height : height;
    return Edges(ARect.left(), ARect.top(), ARect.left() + width, ARect.top() + down);
}

void PaintTextBlock(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign)
{
    SetTransparentBackground(&ACanvas);
    QRect block = MeasureTextBlock(ACanvas, AText, ARect, AAlign);
    const int h = std::abs(ARect.bottom()) - std::abs(ARect.top());
    const int m = std::abs(block.bottom()) - std::abs(block.top());
    if (m > h) {
        // Half the excess, rounded up, moves the block upwards. In a rectangle from -100 to -200,
        // a block from -100 to -230 has an excess of 30, so c is 15 and the block becomes -85 to
        // -215, sticking out equally at both ends.
        const int c = (m - h) / 2 + ((m - h) % 2 != 0 ? 1 : 0);
        block = Edges(block.left(), c - std::abs(block.top()), block.right(), c - std::abs(block.bottom()));
    }
    // The measured block is only as wide as its text and starts at the left edge; widening it lets
    // the alignment flag place the lines against the rectangle's own edges.
    if (AAlign == TAlignment::taRightJustify && block.right() < ARect.right())
        block.setRight(ARect.right());
    if (AAlign == TAlignment::taCenter) {
        block.setLeft(ARect.left());
        block.setRight(ARect.right());
    }
    DrawWrappedLogical(ACanvas, AText, block, AAlign);
}

void PaintTextBlockCentered(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign)
{
    SetTransparentBackground(&ACanvas);
    QRect block = MeasureTextBlock(ACanvas, AText, Edges(ARect.left(), ARect.top(), ARect.right(), ARect.top()), AAlign);
    const int h = std::abs(ARect.bottom()) - std::abs(ARect.top());
    const int m = std::abs(block.bottom()) - std::abs(block.top());
    if (m < h) {
        // The free height is split evenly: in a rectangle from -100 to -200, a block 40 high moves
        // down by 30, to -130 to -170.
        const int d = (h - m) / 2;
        block = Edges(block.left(), -std::abs(block.top()) - d, block.right(), -std::abs(block.bottom()) - d);
    }
    if (AAlign == TAlignment::taRightJustify && block.right() < ARect.right())
        block.setRight(ARect.right());
    if (AAlign == TAlignment::taCenter) {
        block.setLeft(ARect.left());
        block.setRight(ARect.right());
    }
    DrawWrappedLogical(ACanvas, AText, block, AAlign);
}

void PaintWatermark(TPrintCanvas& ACanvas, const QRect& ARect)
{
    StretchDrawDIB(ACanvas, ARect, WatermarkPicture());
}

void StretchDrawDIB(TPrintCanvas& ACanvas, const QRect& ARect, const QImage& ABitmap)
{
    ACanvas.StretchDraw(ARect, ABitmap);
}

}  // namespace qov
