#pragma once

#include "ui/print/PageText.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

class QImage;
class QPainter;

namespace qov {

// How a printer canvas counts: device pixels, y down (mmText), or tenths of
// a millimetre from the printable origin with the y axis up (mmLoMetric),
// so that every point below the origin has a negative y.
enum class TMapMode { mmText, mmLoMetric };

enum TFontStyle { fsNone = 0, fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// A printer canvas with the state the printer layouts set and rely on (pen,
// brush, font, background mode) and a mapping mode, drawn through a
// QPainter in device pixels. Logical rectangles keep their edges as given
// (left, top, right, bottom); on a y-up canvas the top is the larger y.
class TPrintCanvas {
public:
    explicit TPrintCanvas(QPainter& APainter);

    QPainter& Painter() const { return FPainter; }
    TMapMode MapMode() const { return FMapMode; }
    void SetMapMode(TMapMode AMode) { FMapMode = AMode; }
    int PixelsPerInchX() const { return FPpiX; }
    int PixelsPerInchY() const { return FPpiY; }

    // Logical units in device pixels.
    QPointF ToDevice(QPointF APoint) const;
    QRectF ToDevice(const QRect& ARect) const;
    double DeviceLength(double ALogical) const;
    // Device pixels in logical units along y (always positive).
    double LogicalHeight(double ADevice) const;

    // State, as a Windows canvas keeps it.
    int PenWidth = 1;
    QColor PenColor = Qt::black;
    QColor BrushColor = Qt::white;
    bool BrushClear = false;
    bool Transparent = false;
    // The font: its character height in logical units, name, style, colour.
    int FontHeight = 0;
    QString FontName = QStringLiteral("Tahoma");
    int FontStyle = fsNone;
    QColor FontColor = Qt::black;

    // The font in device pixels.
    QFont DeviceFont() const;
    void MoveTo(QPointF APoint) { FPosition = APoint; }
    void LineTo(QPointF APoint);
    // The rectangle's outline with the pen, filled with the brush unless
    // the brush is clear.
    void Rectangle(const QRect& ARect);
    void FillRect(const QRect& ARect);
    void StretchDraw(const QRect& ARect, const QImage& AImage);

private:
    QPainter& FPainter;
    TMapMode FMapMode = TMapMode::mmText;
    int FPpiX = 96;
    int FPpiY = 96;
    QPointF FPosition;
};

}  // namespace qov
