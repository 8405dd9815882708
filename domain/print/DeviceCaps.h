#pragma once

#include "domain/print/PageGeometry.h"

#include <QPoint>
#include <QRect>
#include <QString>

namespace qov {

// What a printer page reports of itself, in device pixels.
struct TDeviceMetrics {
    QPoint PixelsPerInch;   // x, y
    QPoint PhysicalOffset;  // the printable area's corner from the paper's corner
    QPoint PageResolution;  // the printable area
    QPoint PhysicalSize;    // the whole paper
};

enum class TQovDirection { dirX, dirY };

// The geometry of one printer page drawn in tenths of a millimetre with the
// y axis up (every point below the printable origin has a negative y): the
// paper, its offsets, the usable area inside the margins, the header and
// footer bands, and millimetres in those units scaled for the paper.
class TQovDevicecaps {
public:
    void FillDeviceCaps(const TDeviceMetrics& AMetrics);

    // Millimetres in tenths of a millimetre times Scale, rounded; with
    // ASubtractOffset less the offset of that direction first.
    int MM(TQovDirection ADirection, bool ASubtractOffset, double AMillimetres) const;
    QPoint GetMargins() const;
    QRect PageAvail() const;
    void UpdatePageArea();
    static QRect FlipRect(const QRect& ARect);
    QRect GetHeaderRect() const;
    QRect GetFooterRect() const;
    QRect GetHeaderBitmapRect() const;
    int Pagecenter() const;
    void Updatescale();

    int Paperwidth = 0;
    int Paperheight = 0;
    QPoint Pixels;
    QPoint Papersize;
    QPoint Pageres;
    QPoint Offset;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    float Scale = 1.0f;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    float Topmargin = 8;
    QString Version;
    QString Copyright;

    float Margin() const { return FMargin; }
    // Also recomputes the usable area.
    void SetMargin(float AValue);

private:
    float FMargin = 10;
};

}  // namespace qov
