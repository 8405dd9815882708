#include "ui/print/XCanvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace qov {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kCornerEllipse = 60;

}  // namespace

TXCanvas::TXCanvas(QPainter& APainter)
    : FPainter(APainter),
      FUnitsPerMmX(APainter.device()->logicalDpiX() / kMmPerInch),
      FUnitsPerMmY(APainter.device()->logicalDpiY() / kMmPerInch)
{
    SetPenWidth(FPenWidth);
}

void TXCanvas::SetPenWidth(int AWidth)
{
    FPenWidth = AWidth;
    QPen pen(Qt::black);
    pen.setWidth(AWidth);
    FPainter.setPen(pen);
}

QRectF TXCanvas::DeviceRect(double ALeft, double ATop, double AWidth, double AHeight) const
{
    return {ALeft * FUnitsPerMmX, ATop * FUnitsPerMmY, AWidth * FUnitsPerMmX, AHeight * FUnitsPerMmY};
}

void TXCanvas::PaintRoundRect(double ALeft, double ATop, double AWidth, double AHeight)
{
    FPainter.setBrush(Qt::NoBrush);
    FPainter.drawRoundedRect(DeviceRect(ALeft, ATop, AWidth, AHeight), kCornerEllipse / 2, kCornerEllipse / 2,
                             Qt::AbsoluteSize);
}

void TXCanvas::SetFont(const QString& AName, int ASize, bool ABold)
{
    // Points on the page, whatever the device's resolution.
    QFont font(AName);
    font.setPointSizeF(ASize);
    font.setBold(ABold);
    FPainter.setFont(QFont(font, FPainter.device()));
}

void TXCanvas::TextRectangleCenter(double ALeft, double ATop, double AWidth, double AHeight, const QString& AText)
{
    FPainter.drawText(DeviceRect(ALeft, ATop, AWidth, AHeight), Qt::AlignCenter | Qt::TextSingleLine, AText);
}

}  // namespace qov
