#include "ui/print/PagePrimitives.h"

#include <QPainter>

namespace qov {

void TPagePrimitives::PaintLine(int AX1, int AY1, int AX2, int AY2, int APenSize, const QColor& AColor)
{
    if (!FCanvas)
        return;
    const QPen saved = FCanvas->pen();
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
    PaintLine(AX1, AY1, AX2, AY1, APenSize, AColor);
    PaintLine(AX1, AY2, AX2, AY2, APenSize, AColor);
    PaintLine(AX1, AY1, AX1, AY2, APenSize, AColor);
    PaintLine(AX2, AY1, AX2, AY2, APenSize, AColor);
}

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
