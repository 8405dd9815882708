/*
 * Converts a printer page's pixel metrics to tenths of a millimetre and derives from them the
 * usable area and the rectangles of the header, footer and header picture. FillDeviceCaps comes
 * first, because the other methods work from the paper size, offsets and Scale it stores.
 * PageAvail measures y downwards from the printable origin, and the band methods pass their result
 * through FlipRect to get the upward axis.
 */
#include "domain/print/DeviceCaps.h"

#include <cmath>

namespace qov {

void TQovDevicecaps::FillDeviceCaps(const TDeviceMetrics& AMetrics)
{
    Pixels = AMetrics.PixelsPerInch;
    Offset = {PixelsToTenthMM(AMetrics.PhysicalOffset.x(), Pixels.x()),
              PixelsToTenthMM(AMetrics.PhysicalOffset.y(), Pixels.y())};
    Pageres = AMetrics.PageResolution;
    Papersize = AMetrics.PhysicalSize;
    Paperwidth = PixelsToTenthMM(Papersize.x(), Pixels.x());
    Paperheight = PixelsToTenthMM(Papersize.y(), Pixels.y());
    // A square page counts as portrait, since landscape needs a strictly greater width.
    Orientation = Paperwidth > Paperheight ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
    UpdatePageArea();
    Updatescale();
}

int TQovDevicecaps::MM(TQovDirection ADirection, bool ASubtractOffset, double AMillimetres) const
{
    // The offset comes off before scaling: 10 mm less an offset of 42 at Scale 1 gives 100 - 42 =
    // 58.
    double value = AMillimetres * 10;
    switch (ADirection) {
    case TQovDirection::dirX:
        if (ASubtractOffset)
            value -= Offset.x();
        break;
    case TQovDirection::dirY:
        if (ASubtractOffset)
            value -= Offset.y();
        break;
    default:
        return 0;
    }
    return int(std::nearbyint(value * double(Scale)));
}

QPoint TQovDevicecaps::GetMargins() const
{
    return Orientation == TPrinterOrientation::poPortrait ? Offset : QPoint(Offset.y(), Offset.x());
}

QRect TQovDevicecaps::PageAvail() const
{
    const QPoint m = GetMargins();
    QRect area;
    area.setLeft(MM(TQovDirection::dirX, false, FMargin) - m.x());
    area.setTop(MM(TQovDirection::dirY, false, Topmargin) - m.y());
    area.setBottom(Paperheight - MM(TQovDirection::dirY, false, Topmargin));
    area.setRight(Paperwidth - MM(TQovDirection::dirX, false, FMargin) - m.x());
    return area;
}

void TQovDevicecaps::UpdatePageArea()
{
    const QRect area = PageAvail();
    Left = area.left();
    Top = area.top();
    Right = area.right();
    Bottom = area.bottom();
}

// Edges 80 and 180 become -80 and -180, so the result's top is numerically above its bottom and
// QRect::height() is negative.
QRect TQovDevicecaps::FlipRect(const QRect& ARect)
{
    QRect flipped = ARect;
    flipped.setTop(-ARect.top());
    flipped.setBottom(-ARect.bottom());
    return flipped;
}

QRect TQovDevicecaps::GetHeaderRect() const
{
    QRect band = PageAvail();
    band.setBottom(band.top() + MM(TQovDirection::dirY, false, 10));
    return FlipRect(band);
}

// Built from the stored edges, unlike the header, so a directly assigned Topmargin shows here only
// after UpdatePageArea.
QRect TQovDevicecaps::GetFooterRect() const
{
    QRect band;
    band.setLeft(Left);
    band.setRight(Right);
    band.setBottom(Bottom);
    band.setTop(Bottom - MM(TQovDirection::dirY, false, 5));
    return FlipRect(band);
}

QRect TQovDevicecaps::GetHeaderBitmapRect() const
{
    QRect picture = GetHeaderRect();
    // On the flipped axis, subtracting moves the top down and adding moves the bottom up. At Scale
    // 1, edges -80 and -180 shrink to -85 and -175, and the width becomes 90 * 3.15, cut to 283.
    picture.setTop(picture.top() - MM(TQovDirection::dirY, false, 0.5));
    picture.setLeft(picture.left() + MM(TQovDirection::dirX, false, 0.5));
    picture.setBottom(picture.bottom() + MM(TQovDirection::dirY, false, 0.5));
    picture.setRight(picture.left() + int(std::trunc((std::abs(picture.bottom()) - std::abs(picture.top())) * 3.15)));
    return picture;
}

int TQovDevicecaps::Pagecenter() const
{
    if (Paperwidth <= 0)
        return 0;
    return Paperwidth / 2 - Offset.x();
}

void TQovDevicecaps::Updatescale()
{
    Scale = PaperScaleFactor(Paperheight, Paperwidth);
}

void TQovDevicecaps::SetMargin(float AValue)
{
    FMargin = AValue;
    UpdatePageArea();
}

}  // namespace qov
