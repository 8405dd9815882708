#pragma once

#include "ui/print/PrintCanvas.h"

#include <QColor>
#include <QRect>
#include <QString>

class QImage;

namespace qov {

// The drawing routines that the printer layouts share. They work on any
// canvas in its own logical units; those marked y-up rely on the y axis
// pointing up (tenths of a millimetre), where positions below the origin
// are negative.

void SetTransparentBackground(TPrintCanvas* ACanvas);
// A character height of AHeight logical units (on a y-up canvas: tenths of a
// millimetre, so a text has the same height on every printer).
void SetCanvasFont(TPrintCanvas& ACanvas, int AHeight, int AStyle, const QColor& AColor, const QString& AName);
// Fills the rectangle and leaves the brush clear (its colour stays).
void FillRectColor(TPrintCanvas& ACanvas, const QRect& ARect, const QColor& AColor);
// The rectangle's outline; the pen keeps the new colour, its width is
// restored.
void FrameRectangle(TPrintCanvas& ACanvas, const QRect& ARect, int APenWidth, const QColor& AColor);
void PaintGreyBox(TPrintCanvas& ACanvas, const QRect& ARect, int APenWidth);
// A line of ALen (negative: left, or down on a y-up canvas); the pen is left
// as it was.
void PaintStraightLine(TPrintCanvas& ACanvas, bool AVertical, int AX, int AY, int ALen, int APenWidth,
                       const QColor& AColor);
// A shadow just below and right of the rectangle (y-up).
void PaintDropShadow(TPrintCanvas& ACanvas, const QRect& ARect, int AWidth, const QColor& AColor);
// One line in the rectangle; ALayout 0 top, 1 centre, 2 bottom.
void PaintTextLine(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign, int ALayout);
void PaintFramedText(TPrintCanvas& ACanvas, const QRect& ARect, const QString& AText, TAlignment AAlign,
                     int APenWidth, int AInset, const QColor& AColor);
// Wrapped text from the rectangle's top; a text taller than the rectangle is
// centred on it (y-up).
void PaintTextBlock(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign);
// Wrapped text centred vertically in the rectangle; a taller text stays at
// the top (y-up).
void PaintTextBlockCentered(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign);
void PaintWatermark(TPrintCanvas& ACanvas, const QRect& ARect);
void StretchDrawDIB(TPrintCanvas& ACanvas, const QRect& ARect, const QImage& ABitmap);

// The wrapped extent of AText at ARect's width, in logical units, with
// ARect's top-left corner kept (y-up: the bottom below the top).
QRect MeasureTextBlock(TPrintCanvas& ACanvas, const QString& AText, const QRect& ARect, TAlignment AAlign);

}  // namespace qov
