#pragma once

#include <QRect>
#include <QSize>

namespace qov {

// Where the pages of a print preview stand on screen: the columns and rows
// of pages at a magnification, the scroll ranges, the offsets that keep an
// anchored point of a page in the middle of the view, and the page under a
// point.

enum class TZoomMode { zmFitToWidth, zmActualSize, zmWholePage, zmTwoPages, zmFourPages, zmCustom };

// A point of a page (unscaled page pixels) that zooming keeps in view.
struct TPageAnchor {
    int Page = -1;
    int X = -1;
    int Y = -1;
};

// The gap around and between pages, in screen pixels.
inline constexpr int PageGap = 30;

// The magnification of a zoom mode; ABarWidth and ABarHeight are the sizes
// of the vertical and horizontal scroll bars.
float ZoomFactor(TZoomMode AMode, QSize AClient, QSize APage, int ABarWidth, int ABarHeight);

struct TPreviewLayoutInput {
    QSize Client;
    QSize Page;
    int PageCount = 0;
    float Magnification = 1;
    bool WholePage = false;
    TPageAnchor Anchor;
};

struct TPreviewLayout {
    int PageW = 0;       // a page on screen
    int PageH = 0;
    int PageCol = 1;
    int PageRow = 0;
    int DeltaX = 0;
    int MaxHScroll = 0;
    int MaxVScroll = 0;
    bool HorzBar = false;
    bool VertBar = false;
    int HorzOffset = 0;
    int VertOffset = 0;

    // The screen rectangle of the page at a position counted from 0.
    QRect PageRect(int AIndex) const;
    // The page and point under a screen point; (-1, -1, -1) off the pages.
    TPageAnchor PageAt(QPoint APoint, QSize APage, float AMagnification) const;
};

TPreviewLayout LayOutPages(const TPreviewLayoutInput& AInput);

}  // namespace qov
