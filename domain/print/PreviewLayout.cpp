/*
 * Places the pages of a preview in a grid and maps between pages and screen points. LayOutPages
 * works out the scaled page size, columns, rows, scroll ranges and offsets from the client size
 * and a magnification, which ZoomFactor can supply. PageRect and PageAt then read that layout in
 * opposite directions, so both must use the same pitch of page plus gap, the same DeltaX and the
 * same offsets.
 */
#include "domain/print/PreviewLayout.h"

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

int RoundHalfEven(double AValue)
{
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
    return int(std::nearbyint(AValue));
}

}  // namespace

float ZoomFactor(TZoomMode AMode, QSize AClient, QSize APage, int ABarWidth, int ABarHeight)
{
    if (APage.width() <= 0 || APage.height() <= 0)
        return 1;
    const float width = float(AClient.width() - ABarWidth);
    switch (AMode) {
    case TZoomMode::zmFitToWidth:
        // The margins are unscaled gaps of 30 pixels: two beside one page, three for two pages
        // (90), five for four (150). A width of 980 and a page of 793 give 920 / 793 = 1.16 here.
        return (width - 60) / float(APage.width());
    case TZoomMode::zmWholePage:
        return std::min((width - 60) / float(APage.width()),
                        float(AClient.height() - ABarHeight - 60) / float(APage.height()));
    case TZoomMode::zmTwoPages:
        return (width - 90) / 2 / float(APage.width());
    case TZoomMode::zmFourPages:
        return (width - 150) / 4 / float(APage.width());
    case TZoomMode::zmActualSize:
    case TZoomMode::zmCustom:
        break;
    }
    return 1;
}

TPreviewLayout LayOutPages(const TPreviewLayoutInput& AInput)
{
    TPreviewLayout layout;
    if (AInput.PageCount <= 0)
        return layout;
    // A zoom that fits the pages into a client narrower than its margins
    // comes out at or below zero: a page still takes a pixel, so that the
    // columns are counted over a positive pitch.
    layout.PageW = std::max(1, RoundHalfEven(double(AInput.Magnification) * AInput.Page.width()));
    layout.PageH = std::max(1, RoundHalfEven(double(AInput.Magnification) * AInput.Page.height()));
    const int pitch = layout.PageW + PageGap;
    // One page with its two outer gaps is already taken off. With PageW 400 and a client of 1000,
    // 540 is left, more than the pitch of 430, so a second column is added and 110 remains.
    int rest = AInput.Client.width() - (layout.PageW + 2 * PageGap);
    while (rest > pitch) {
        ++layout.PageCol;
        rest -= pitch;
    }
    if (AInput.WholePage)
        layout.PageCol = 1;
    layout.PageRow = (AInput.PageCount + layout.PageCol - 1) / layout.PageCol;

    const int totalWidth = pitch * layout.PageCol + PageGap;
    const int totalHeight = layout.PageRow * (layout.PageH + PageGap) + PageGap;
    layout.HorzBar = AInput.Client.width() < totalWidth;
    layout.VertBar = AInput.Client.height() < totalHeight;
    layout.DeltaX = std::max(0, (AInput.Client.width() - totalWidth) / 2);
    layout.MaxHScroll = std::max(0, totalWidth - AInput.Client.width());
    layout.MaxVScroll = std::max(0, totalHeight - AInput.Client.height());

    // The offsets follow the anchor; without one the view starts at the top
    // left.
    const TPageAnchor& anchor = AInput.Anchor;
    if (anchor.Page >= 0) {
        if (layout.HorzBar) {
            // The anchor's place in the whole grid, less half the client, puts it in mid-view;
            // near the edges the clamp keeps the offset within the scroll range.
            const int offset = RoundHalfEven(double(anchor.X) * AInput.Magnification) +
                               pitch * (anchor.Page % layout.PageCol) - AInput.Client.width() / 2 + PageGap;
            layout.HorzOffset = std::clamp(offset, 0, layout.MaxHScroll);
        }
        if (layout.VertBar) {
            const int offset = RoundHalfEven(double(anchor.Y) * AInput.Magnification) +
                               (layout.PageH + PageGap) * (anchor.Page / layout.PageCol) -
                               AInput.Client.height() / 2 + PageGap;
            layout.VertOffset = std::clamp(offset, 0, layout.MaxVScroll);
        }
    }
    return layout;
}

QRect TPreviewLayout::PageRect(int AIndex) const
{
    const int left = (AIndex % PageCol) * (PageW + PageGap) + DeltaX - HorzOffset + PageGap;
    const int top = (AIndex / PageCol) * (PageH + PageGap) - VertOffset + PageGap;
    return {left, top, PageW, PageH};
}

TPageAnchor TPreviewLayout::PageAt(QPoint APoint, QSize APage, float AMagnification) const
{
    const int d = APoint.x() + HorzOffset - DeltaX;
    const int b = APoint.y() + VertOffset;
    const int e = PageW + PageGap;
    const int f = PageH + PageGap;
    // Negative values must go before the divisions, which truncate toward zero: -5 / 430 would
    // count as column 0.
    if (d < 0 || b < 0 || e <= 0 || f <= 0 || AMagnification <= 0 || d / e >= PageCol)
        return {};
    TPageAnchor anchor;
    anchor.Page = d / e + (b / f) * PageCol;
    // Each cell starts with its gap, which is taken off before unscaling: 80 pixels into a cell at
    // 0.5 is point 100 of the page.
    anchor.X = RoundHalfEven((d % e - PageGap) / double(AMagnification));
    anchor.Y = RoundHalfEven((b % f - PageGap) / double(AMagnification));
    if (anchor.X < 0 || anchor.X > APage.width() || anchor.Y < 0 || anchor.Y > APage.height())
        return {};
    return anchor;
}

}  // namespace qov
