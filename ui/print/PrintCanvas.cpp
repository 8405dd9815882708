/*
 * Turns a layout's logical coordinates into device pixels at the moment of drawing: points go
 * through ToDevice, pen widths through DeviceLength, and colours come from the canvas's public
 * state. Measuring code goes back the other way through LogicalHeight. The painter must already be
 * active when the canvas is made, since the resolution is read just once, in the constructor.
 */
#include "ui/print/PrintCanvas.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace qov {

namespace {

constexpr double TenthsPerInch = 254.0;

}  // namespace

TPrintCanvas::TPrintCanvas(QPainter& APainter) : FPainter(APainter)
{
    if (QPaintDevice* device = APainter.device()) {
        FPpiX = device->logicalDpiX();
        FPpiY = device->logicalDpiY();
    }
}

QPointF TPrintCanvas::ToDevice(QPointF APoint) const
{
    if (FMapMode == TMapMode::mmText)
        return APoint;
    // At 600 pixels per inch, (254, -127) in mmLoMetric becomes (600, 300); y changes its sign
    // because device pixels count downwards.
    return {APoint.x() * FPpiX / TenthsPerInch, -APoint.y() * FPpiY / TenthsPerInch};
}

QRectF TPrintCanvas::ToDevice(const QRect& ARect) const
{
    return QRectF(ToDevice(QPointF(ARect.left(), ARect.top())), ToDevice(QPointF(ARect.right(), ARect.bottom())))
        .normalized();
}

double TPrintCanvas::DeviceLength(double ALogical) const
{
    return FMapMode == TMapMode::mmText ? ALogical : ALogical * FPpiY / TenthsPerInch;
}

double TPrintCanvas::LogicalHeight(double ADevice) const
{
    return FMapMode == TMapMode::mmText ? ADevice : ADevice * TenthsPerInch / FPpiY;
}

QFont TPrintCanvas::DeviceFont() const
{
    QFont font(FontName);
    font.setStyleHint(QFont::SansSerif);
    // The height may be negative (SetCanvasFont stores it so), and Qt refuses a pixel size of 0.
    // In mmLoMetric, 35 at 600 pixels per inch gives 83.
    font.setPixelSize(std::max(1, int(std::lround(DeviceLength(std::abs(FontHeight))))));
    font.setBold(FontStyle & fsBold);
    font.setItalic(FontStyle & fsItalic);
    font.setUnderline(FontStyle & fsUnderline);
    font.setStrikeOut(FontStyle & fsStrikeOut);
    return font;
}

void TPrintCanvas::LineTo(QPointF APoint)
{
    FPainter.setPen(QPen(PenColor, std::max(1.0, DeviceLength(PenWidth)), Qt::SolidLine, Qt::FlatCap));
    FPainter.drawLine(ToDevice(FPosition), ToDevice(APoint));
    FPosition = APoint;
}

void TPrintCanvas::Rectangle(const QRect& ARect)
{
    const QRectF area = ToDevice(ARect);
    if (!BrushClear)
        FPainter.fillRect(area, BrushColor);
    FPainter.setPen(QPen(PenColor, std::max(1.0, DeviceLength(PenWidth)), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Without this, drawRect would fill the inside with whatever brush the painter still holds.
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRect(area);
}

void TPrintCanvas::FillRect(const QRect& ARect)
{
    FPainter.fillRect(ToDevice(ARect), BrushColor);
}

void TPrintCanvas::StretchDraw(const QRect& ARect, const QImage& AImage)
{
    if (!AImage.isNull())
        FPainter.drawImage(ToDevice(ARect), AImage);
}

}  // namespace qov
