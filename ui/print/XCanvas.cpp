/*
 * Lets callers draw in millimetres on a QPainter. The constructor takes the resolution and the
 * unprintable edge from the painter's device, so the painter must already be open on it. DeviceX
 * and DeviceY turn positions into device units, DeviceRect builds on them, and both the frame and
 * the text are placed through DeviceRect.
 */
#include "ui/print/XCanvas.h"

#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace qov {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kCornerEllipse = 60;
constexpr double kUnknownGutter = 6;

}  // namespace

TGutters DeviceGutters(const QPaintDevice* ADevice)
{
    if (!ADevice)
        return {kUnknownGutter, kUnknownGutter};
    const auto* paged = dynamic_cast<const QPagedPaintDevice*>(ADevice);
    if (!paged)
        return {};
    const QPageLayout layout = paged->pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QRectF printable = layout.paintRect(QPageLayout::Millimeter);
    return {printable.left() - paper.left(), printable.top() - paper.top()};
}

TXCanvas::TXCanvas(QPainter& APainter)
    : FPainter(APainter),
      FUnitsPerMmX(APainter.device() ? APainter.device()->logicalDpiX() / kMmPerInch : 96 / kMmPerInch),
      FUnitsPerMmY(APainter.device() ? APainter.device()->logicalDpiY() / kMmPerInch : 96 / kMmPerInch),
      FGutters(DeviceGutters(APainter.device()))
{
    FPainter.setBrush(Qt::NoBrush);
    SetPenWidth(FPenWidth);
}

void TXCanvas::SetPenWidth(int AWidth)
{
    FPenWidth = AWidth;
    QPen pen(Qt::black);
    pen.setWidth(AWidth);
    FPainter.setPen(pen);
}

void TXCanvas::SetMargin(int ALeft, int ATop)
{
    FMarginLeft = ALeft;
    FMarginTop = ATop;
}

int TXCanvas::DeviceX(double AMillimetre) const
{
    // At 254 dpi a millimetre is 10 units: position 20 with a margin of 2 and a gutter of 5 lands
    // at 10 * (20 + 2 - 5) = 170.
    return int(std::nearbyint(FUnitsPerMmX * (AMillimetre + FMarginLeft - FGutters.Left)));
}

int TXCanvas::DeviceY(double AMillimetre) const
{
    return int(std::nearbyint(FUnitsPerMmY * (AMillimetre + FMarginTop - FGutters.Top)));
}

QRectF TXCanvas::DeviceRect(double ALeft, double ATop, double AWidth, double AHeight) const
{
    // Width and height are lengths, so they are scaled without the margin or the gutter; only the
    // corner moves.
    return {double(DeviceX(ALeft)), double(DeviceY(ATop)), std::round(AWidth * FUnitsPerMmX),
            std::round(AHeight * FUnitsPerMmY)};
}

void TXCanvas::PaintRoundRect(double ALeft, double ATop, double AWidth, double AHeight)
{
    FPainter.setBrush(Qt::NoBrush);
    // Qt asks for corner radii, so the ellipse of 60 is halved to 30, and AbsoluteSize keeps it
    // from being read as a percentage.
    FPainter.drawRoundedRect(DeviceRect(ALeft, ATop, AWidth, AHeight), kCornerEllipse / 2, kCornerEllipse / 2,
                             Qt::AbsoluteSize);
}

void TXCanvas::SetFont(const QString& AName, int ASize, bool ABold)
{
    // Points on the page, whatever the device's resolution.
    QFont font(AName);
    font.setPointSizeF(ASize);
    font.setBold(ABold);
    // Binding the font to the device makes Qt turn the point size into pixels with that device's
    // resolution.
    FPainter.setFont(QFont(font, FPainter.device()));
}

void TXCanvas::TextRectangleCenter(double ALeft, double ATop, double AWidth, double AHeight, const QString& AText)
{
    FPainter.drawText(DeviceRect(ALeft, ATop, AWidth, AHeight), Qt::AlignCenter | Qt::TextSingleLine, AText);
}

}  // namespace qov
