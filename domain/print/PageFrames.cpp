/*
 * Computes the rectangles of page frames, header pictures and page pictures, and corrects a page
 * range. Preview boxes are measured from the margins in preview pixels; printer boxes start from
 * millimetres, which TPrinterPage turns into device pixels, and are then shifted by the print
 * offset and scaled for the paper. The functions keep no state and draw nothing, so they can be
 * called in any order.
 */
#include "domain/print/PageFrames.h"

#include "domain/print/PageGeometry.h"
#include "platform/DelphiFormat.h"

#include <cmath>

namespace qov {

namespace {

// setCoords keeps the four edges as given, so bottom() returns ABottom again and later sums on
// edges stay exact. QRect counts both edges as inside, which makes width() one more than ARight -
// ALeft.
QRect Coords(int ALeft, int ATop, int ARight, int ABottom)
{
    QRect rect;
    rect.setCoords(ALeft, ATop, ARight, ABottom);
    return rect;
}

// Cuts towards zero, so 47.25 gives 47 and -2.7 gives -2.
int Trunc(double AValue)
{
    return int(std::trunc(AValue));
}

}  // namespace

QRect PreviewHeaderBand(QSize APage, const TPreviewMargins& AMargins, int ADpi)
{
    return Coords(AMargins.Left, AMargins.Top, APage.width() - AMargins.Right, AMargins.Top + MMtoPix(5, ADpi));
}

QRect PreviewFooterBand(QSize APage, const TPreviewMargins& AMargins, int ADpi)
{
    const int height = MMtoPix(4, ADpi);
    const int top = APage.height() - height - AMargins.Bottom;
    return Coords(AMargins.Left, top, APage.width() - AMargins.Right, top + height);
}

QRect PreviewWatermarkRect(const QRect& ABand, int ADpi)
{
    const int inset = MMtoPix(0.7, ADpi);
    const int top = ABand.top() + inset;
    const int left = ABand.left() + inset;
    const int bottom = ABand.bottom() - inset;
    // The width comes from the height left after both insets: 15 pixels give 47.25, cut to 47.
    return Coords(left, top, left + Trunc((bottom - top) * 3.15), bottom);
}

QRect ReportPreviewHeaderBox(QSize APage, const TPreviewMargins& AMargins, int ADpi)
{
    return Coords(AMargins.Left, AMargins.Top, APage.width() - AMargins.Right, AMargins.Top + MMtoPix(7, ADpi));
}

QRect ReportPreviewFooterBox(QSize APage, const TPreviewMargins& AMargins, int ADpi)
{
    const int bottom = APage.height() - AMargins.Bottom;
    return Coords(AMargins.Left, bottom - MMtoPix(5, ADpi), APage.width() - AMargins.Right, bottom);
}

int TPrinterPage::MmToPixX(double AMillimetre) const
{
    return Rounded(PixelsPerX * AMillimetre / 25.4);
}

int TPrinterPage::MmToPixY(double AMillimetre) const
{
    return Rounded(PixelsPerY * AMillimetre / 25.4);
}

// On a landscape page the two resolutions change places. This matters only where they differ: with
// 600 across and 1200 down, 10 mm is about 472 pixels instead of 236.
int TPrinterPage::MmToPixOrientX(double AMillimetre) const
{
    return Rounded((Landscape ? PixelsPerY : PixelsPerX) * AMillimetre / 25.4);
}

int TPrinterPage::MmToPixOrientY(double AMillimetre) const
{
    return Rounded((Landscape ? PixelsPerX : PixelsPerY) * AMillimetre / 25.4);
}

float TPrinterPage::Scale() const
{
    return PaperScaleFactor(PaperLength, PaperWidth);
}

QRect ReportPrinterHeaderBox(const TPrinterPage& APage)
{
    // Distances are meant from the paper's edge, but device pixels count from the printable area,
    // hence the offset is taken off before scaling. At scale 1, 236 pixels less an offset of 100
    // give a left edge of 136, and the right edge lies 136 before the end of the printable width.
    const double s = APage.Scale();
    const int left = Trunc((APage.MmToPixX(10) - APage.PrintOffset.x()) * s);
    const int top = Trunc((APage.MmToPixY(10) - APage.PrintOffset.y()) * s);
    const int bottom = Trunc((APage.MmToPixY(20) - APage.PrintOffset.y()) * s);
    return Coords(left, top, APage.PageRes.x() - left, bottom);
}

QRect ReportPrinterFooterBox(const TPrinterPage& APage)
{
    const double s = APage.Scale();
    const int left = Trunc((APage.MmToPixOrientX(10) - APage.PrintOffset.x()) * s);
    const int height = Trunc(APage.MmToPixOrientY(5) * s);
    // A fixed count of device pixels, so the distance in millimetres depends on the resolution:
    // about 4.2 mm at 600 dpi, 8.5 mm at 300.
    const int bottom = APage.PageRes.y() - 100;
    return Coords(left, bottom - height, APage.PageRes.x() - left, bottom);
}

QRect ReportPrinterSmallFooterBox(const TPrinterPage& APage)
{
    const double s = APage.Scale();
    const int left = Trunc((APage.MmToPixX(10) - APage.PrintOffset.x()) * s);
    const int height = Trunc(APage.MmToPixY(4) * s);
    // Unlike the height, the gap is not scaled with the paper.
    const int gap = APage.MmToPixY(1);
    return Coords(left, APage.PageRes.y() - height - gap, APage.PageRes.x() - left, APage.PageRes.y() - gap);
}

TPrintBand PrinterPrintArea(const TPrinterPage& APage, double ATopMm, double ABottomMm)
{
    const double s = APage.Scale();
    return {Trunc(APage.MmToPixY(ATopMm) * s) - APage.PrintOffset.y(),
            APage.PageRes.y() - APage.PrintOffset.y() - Trunc(APage.MmToPixY(ABottomMm) * s)};
}

QRect HeaderPictureRect(const QRect& ABox, int AInsetLeft, int AInsetVertical, QSize APicture)
{
    const int left = ABox.left() + AInsetLeft;
    const int top = ABox.top() + AInsetVertical;
    const int bottom = ABox.bottom() - AInsetVertical;
    const int height = bottom - top;
    int right = left + Trunc(height * 3.15);
    // The default APicture is an invalid size and keeps the 3.15 ratio. A 200 x 100 picture in a
    // height of 40 becomes 80 wide. The quotient is taken in single precision before the cut, so
    // computing it in double could move the edge by a pixel.
    if (APicture.width() > 0 && APicture.height() > 0)
        right = left + Trunc(double(float(APicture.width()) * float(height) / float(APicture.height())));
    return Coords(left, top, right, bottom);
}

QRect PagePictureRect(QSize APage, QSize APicture, int AOffsetH, int AOffsetV, int ACentreDrop)
{
    // Avoids dividing by a zero height; the caller gets a null rectangle.
    if (APicture.width() <= 0 || APicture.height() <= 0)
        return {};
    const int hh = APage.height() / 5;
    const int ww = Trunc(double(APicture.width()) * hh / APicture.height());
    // On a 1000 x 1400 page a 400 x 200 picture becomes 560 x 280. A horizontal setting of 145
    // gives left 500 - 280 = 220, the same as centred; a vertical 105 puts the top at 700, while
    // centring gives 560 plus ACentreDrop.
    const int left = AOffsetH == 0 ? (APage.width() - ww) / 2 : Trunc(double(AOffsetH) * APage.width() / 290) - ww / 2;
    const int top = AOffsetV == 0 ? (APage.height() - hh) / 2 + ACentreDrop : Trunc(double(AOffsetV) * APage.height() / 210);
    return Coords(left, top, left + ww, top + hh);
}

int PageRangeFrom(int AFrom, int ATo, int ALastPage)
{
    // A start beyond the last page falls back to 1, not to the last page: 12 to 15 of 10 pages
    // gives 1, while 5 to 3 gives 3.
    int from = AFrom;
    if (from > ATo)
        from = ATo;
    if (from <= 0)
        from = 1;
    if (from > ALastPage)
        from = 1;
    return from;
}

int PageRangeTo(int AFrom, int ATo, int ALastPage)
{
    int to = ATo;
    if (to > ALastPage)
        to = ALastPage;
    // Applied after the cap, so AFrom should already lie within the pages: 4 to 2 of 10 gives 4.
    if (to < AFrom)
        to = AFrom;
    if (to < 1)
        to = 1;
    return to;
}

}  // namespace qov
