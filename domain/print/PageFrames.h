#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace qov {

// What goes where on a printed page, in numbers: the bands of the page frame
// on a preview page (pixels at the preview's resolution) and on a printer
// page (device pixels), the header picture, the page picture placed by the
// two position settings, and the page range the operator may ask for.

struct TPreviewMargins {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// The header band of a preview page (5 mm under the top margin).
QRect PreviewHeaderBand(QSize APage, const TPreviewMargins& AMargins, int ADpi);
// The footer band of a preview page (4 mm above the bottom margin).
QRect PreviewFooterBand(QSize APage, const TPreviewMargins& AMargins, int ADpi);
// The watermark picture inside a header band: 0.7 mm inside it at the left,
// 3.15 times as wide as high.
QRect PreviewWatermarkRect(const QRect& ABand, int ADpi);

// The framed header box of a report page on the preview: margins, 7 mm high.
QRect ReportPreviewHeaderBox(QSize APage, const TPreviewMargins& AMargins, int ADpi);
// The framed footer box of a report page on the preview: 5 mm high above the
// bottom margin.
QRect ReportPreviewFooterBox(QSize APage, const TPreviewMargins& AMargins, int ADpi);

// A printer page in device pixels as the report engine reads it.
struct TPrinterPage {
    int PixelsPerX = 0;
    int PixelsPerY = 0;
    QPoint PrintOffset;  // device pixels
    QPoint PageRes;      // printable area, device pixels
    int PaperWidth = 0;  // tenths of a millimetre
    int PaperLength = 0;
    bool Landscape = false;

    int MmToPixX(double AMillimetre) const;
    int MmToPixY(double AMillimetre) const;
    int MmToPixOrientX(double AMillimetre) const;
    int MmToPixOrientY(double AMillimetre) const;
    float Scale() const;
};

// The framed header box of a printer report page.
QRect ReportPrinterHeaderBox(const TPrinterPage& APage);
// The framed footer box (100 device pixels above the printable bottom).
QRect ReportPrinterFooterBox(const TPrinterPage& APage);
// The compact footer band.
QRect ReportPrinterSmallFooterBox(const TPrinterPage& APage);
// The top and bottom of the printable band between header and footer.
struct TPrintBand {
    int Top = 0;
    int Bottom = 0;
};
TPrintBand PrinterPrintArea(const TPrinterPage& APage, double ATopMm, double ABottomMm);

// The picture in a header box: AInset pixels inside at the left, top and
// bottom; 3.15 times as wide as high, or, for a picture of APicture's size,
// as wide as its proportions give at that height.
QRect HeaderPictureRect(const QRect& ABox, int AInsetLeft, int AInsetVertical, QSize APicture = {});

// The page picture: a fifth of the page high; the horizontal setting puts its
// centre at 290ths of the page width, the vertical one its top at 210ths of
// the page height; 0 centres it (the top ACentreDrop below the centre).
QRect PagePictureRect(QSize APage, QSize APicture, int AOffsetH, int AOffsetV, int ACentreDrop);

// The page range window: what From and To become as the operator types.
int PageRangeFrom(int AFrom, int ATo, int ALastPage);
int PageRangeTo(int AFrom, int ATo, int ALastPage);

}  // namespace qov
