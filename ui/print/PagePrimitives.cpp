/*
 * Draws lines, outlines and pictures on the painter held in FCanvas, and does nothing while that
 * is null. The painter is borrowed, so whoever sets it must replace or clear it before it is
 * destroyed.
 */
#include "ui/print/PagePrimitives.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

#include <array>

namespace qov {

void TPagePrimitives::PaintLine(int AX1, int AY1, int AX2, int AY2, int APenSize, const QColor& AColor)
{
    if (!FCanvas)
        return;
    const QPen saved = FCanvas->pen();
    // The flat cap ends the line exactly at its end points; a square cap would lengthen it by half
    // the pen width at each end.
    FCanvas->setPen(QPen(AColor, APenSize, Qt::SolidLine, Qt::FlatCap));
    FCanvas->drawLine(QPointF(AX1, AY1), QPointF(AX2, AY2));
    FCanvas->setPen(saved);
}

void TPagePrimitives::PaintStraightLineH(int AX, int AY, int ALen, int APenSize, const QColor& AColor)
{
    PaintLine(AX, AY, AX + ALen, AY, APenSize, AColor);
}

void TPagePrimitives::PaintStraightLineV(int AX, int AY, int ALen, int APenSize, const QColor& AColor)
{
    PaintLine(AX, AY, AX, AY + ALen, APenSize, AColor);
}

void TPagePrimitives::PaintRect(int AX1, int AY1, int AX2, int AY2, int APenSize, const QColor& AColor)
{
    if (!FCanvas)
        return;
    // The four sides as the four lines of PaintLine, drawn with one pen.
    const std::array<QLineF, 4> sides{QLineF(AX1, AY1, AX2, AY1), QLineF(AX1, AY2, AX2, AY2),
                                      QLineF(AX1, AY1, AX1, AY2), QLineF(AX2, AY1, AX2, AY2)};
    const QPen saved = FCanvas->pen();
    FCanvas->setPen(QPen(AColor, APenSize, Qt::SolidLine, Qt::FlatCap));
    FCanvas->drawLines(sides.data(), int(sides.size()));
    FCanvas->setPen(saved);
}

// QRect::right and bottom name the last pixel inside: a rectangle at 10 with width 100 puts its
// right edge at 109, not 110.
void TPagePrimitives::PaintRect(const QRect& ARect, int APenSize, const QColor& AColor)
{
    PaintRect(ARect.left(), ARect.top(), ARect.right(), ARect.bottom(), APenSize, AColor);
}

void TPagePrimitives::PrintBitmap(const QRect& ARect, const QImage& ABitmap)
{
    if (!FCanvas || ABitmap.isNull())
        return;
    FCanvas->drawImage(QRectF(QPointF(ARect.left(), ARect.top()), QPointF(ARect.right(), ARect.bottom())), ABitmap);
}

}  // namespace qov
