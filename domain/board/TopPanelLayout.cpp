/*
 * Works out where everything on the scoreboard strip goes, from its client size and view flags
 * alone. TopPanelAreas first cuts the height into thirds, two for captions and values and one for
 * the names, and then divides these bands into boxes. Left boxes are measured from the left edge
 * and their right partners from the right one, so rounding leftovers end up in the middle. The
 * functions keep no state, so the same input gives the same areas.
 */
#include "domain/board/TopPanelLayout.h"

#include "platform/DelphiFormat.h"

#include <algorithm>
#include <cmath>

namespace qov {

namespace {

int R(double AValue)
{
    return static_cast<int>(Round(AValue));
}

// Cuts where R rounds: 100 / 13 is 7.69, which gives 7 here and 8 there. Swapping the two moves
// edges by a pixel.
int T(double AValue)
{
    return static_cast<int>(std::trunc(AValue));
}

}  // namespace

int NameBandTop(int ACH)
{
    // Must stay equal to the top of NameBand in TopPanelAreas, or clicks and paint disagree.
    // Dividing first matters: height 101 gives 33 * 2 - 1 = 65.
    return (ACH / 3) * 2 - 1;
}

TTopPanelAreas TopPanelAreas(int ACW, int ACH, const TTopPanelView& AView)
{
    TTopPanelAreas a;
    const int third = ACH / 3;
    // The caption height is held between 16 and 22 and the value top between 17 and 23. Height 90
    // gives 16 and 17, height 180 gives 20 for both, height 270 gives 22 and 23.
    a.B1 = std::min(22, std::max(16, ACH / 9));
    a.B2 = std::min(23, std::max(17, ACH / 9));
    // Sets and pentathlon points need a wider centre, so the outer column shrinks: 200 instead of
    // 220 at a width of 660.
    a.X = AView.ShowSets || AView.ShowPentPoints ? R(ACW / 3.3) : ACW / 3;
    a.CaptionStrip = {a.X, 2, ACW - a.X, a.B1};
    a.ValueArea = {a.X, a.B2, ACW - a.X, third * 2};
    a.NameBand = {1, third * 2 - 1, ACW - 1, ACH - 1};

    // The name band's parts.
    const TBox& band = a.NameBand;
    a.TeamBand = band;
    a.TeamBand.Bottom = band.Top + R((band.Bottom - band.Top) * 0.29);
    const int half = (band.Right - band.Left) / 2;
    // Names start at 30 percent and the team band ends at 29, so a band 100 high leaves one pixel
    // between them.
    const int nameTop = band.Top + R((band.Bottom - band.Top) * 0.3);
    a.LeftTeamBox = {band.Left, a.TeamBand.Top, band.Left + half, a.TeamBand.Bottom};
    a.RightTeamBox = {band.Right - half, a.TeamBand.Top, band.Right, a.TeamBand.Bottom};
    a.LeftNameBox = {band.Left, nameTop, band.Left + half, band.Bottom};
    a.RightNameBox = {band.Right - half, nameTop, band.Right, band.Bottom};
    a.BothNameBox = {band.Left, nameTop, band.Right, band.Bottom};

    // The value area's parts.
    const int l = a.ValueArea.Left;
    const int t = a.ValueArea.Top;
    const int r = a.ValueArea.Right;
    const int b = a.ValueArea.Bottom;
    {
        const int top = AView.ShowPentPoints ? t + (b - t) / 7 : t;
        TBox left{l, top, l + (r - l) / 2, b};
        // Room for the legs or points at the outer side. The cuts add up when both flags are on: a
        // half of 120 becomes 80 and then 67.
        if (AView.ShowSets)
            left.Left += (left.Right - left.Left) / 3;
        if (AView.ShowPentPoints)
            left.Left += (left.Right - left.Left) / 6;
        TBox right{r - (r - l) / 2, top, r, b};
        if (AView.ShowSets)
            right.Right -= (right.Right - right.Left) / 3;
        if (AView.ShowPentPoints)
            right.Right -= (right.Right - right.Left) / 6;
        a.LeftSetsBox = left;
        a.RightSetsBox = right;
        a.LegBox = {l, b - (b - top) / 3, r, b};
    }
    {
        const int h = (r - l) / 2;
        const int bottom = t + R((b - t) * (AView.ShowPentPoints ? 0.45 : 0.66));
        a.LeftLegsBox = {l + 3, t, l + h / 3, bottom};
        a.RightLegsBox = {r - h / 3, t, r - 3, bottom};
    }
    {
        const int top = b - T((b - t) / 2.5);
        const int c = (r - l) / 8;
        // Both games boxes stick out of the value area by a third of c: for an area 240 wide c is
        // 30 and they reach 10 pixels beyond it.
        const int leftEdge = l - c / 3;
        a.LeftGamesBox = {leftEdge, top, leftEdge + c - c / 10, b};
        const int rightEdge = r + c / 3;
        a.RightGamesBox = {rightEdge - (rightEdge - l) / 10, top, rightEdge, b};
    }
    {
        const int n = AView.Cricket ? 6 : 8;
        const int m = AView.Cricket ? 2 : 3;
        const int bottom = t + (b - t) / m;
        TBox left{l, t, l + (r - l) / n, bottom};
        // The order counts, as the second cut uses the widened box. With n = 8 and an area 240
        // wide, 30 grows outwards to 40 and then loses 5 on the inner side.
        left.Left -= (left.Right - left.Left) / 3;
        left.Right -= (left.Right - left.Left) / n;
        TBox right{r - (r - l) / n, t, r, bottom};
        right.Right += (right.Right - right.Left) / 3;
        right.Left += (right.Right - right.Left) / n;
        a.LeftPentBox = left;
        a.RightPentBox = right;
    }

    // The corner boxes.
    const int captionWidth = AView.Avesizesmall && AView.Cricket ? T(ACW / 10.0)
        : AView.Avesizesmall                                    ? T(ACW / 9.0)
                                                                : ACW / 6;
    a.LeftAveCaption = {1, 2, captionWidth + 1, a.B1};
    a.RightAveCaption = {ACW - 1 - captionWidth, 2, ACW - 1, a.B1};
    const int aveWidth = AView.Cricket ? T(ACW / 10.0) : AView.Avesizesmall ? T(ACW / 9.0) : ACW / 6;
    // Cricket has lower boxes: with a third of 60 they end at 66 instead of 90.
    const int aveBottom = AView.Cricket ? R(third * 1.1) : R(third * 1.5);
    a.LeftAve = {1, a.B2, aveWidth + 1, aveBottom};
    a.RightAve = {ACW - 1 - aveWidth, a.B2, ACW - 1, aveBottom};
    const auto legAverage = [third](const TBox& AAverage) {
        // A sixth of the width goes on each side, so under an average box 90 wide the leg average
        // is 60 wide.
        const int inward = ((AAverage.Right - AAverage.Left) / 2) / 3;
        return TBox{AAverage.Left + inward, AAverage.Bottom - 1, AAverage.Right - inward, third * 2};
    };
    a.LeftLegAve = legAverage(a.LeftAve);
    a.RightLegAve = legAverage(a.RightAve);
    const int d = T(ACW / 13.0);
    a.LeftDartsCaption = {a.LeftAveCaption.Right + 1, 2, a.LeftAveCaption.Right + 1 + d, a.B1};
    a.RightDartsCaption = {a.RightAveCaption.Left - 1 - d, 2, a.RightAveCaption.Left - 1, a.B1};
    const int dartsBottom = R(third * 1.1);
    a.LeftDarts = {a.LeftDartsCaption.Left, a.B2, a.LeftDartsCaption.Right, dartsBottom};
    a.RightDarts = {a.RightDartsCaption.Left, a.B2, a.RightDartsCaption.Right, dartsBottom};
    const auto inward = [](TBox ABox, int ADirection) {
        // Moves a box towards the middle by its own width plus a gap of 2; the direction is 1 for
        // left boxes and -1 for right ones.
        const int shift = (ABox.Width() + 2) * ADirection;
        return TBox{ABox.Left + shift, ABox.Top, ABox.Right + shift, ABox.Bottom};
    };
    a.LeftPointsCaption = inward(a.LeftAveCaption, 1);
    a.RightPointsCaption = inward(a.RightAveCaption, -1);
    a.LeftPoints = inward(a.LeftAve, 1);
    a.RightPoints = inward(a.RightAve, -1);
    const int flagLeft = R(ACW / 5.2);
    // The flag has to end before the outer column does, so it narrows with it: at width 520 it
    // ends at 144 of 158, or at 158 of 173.
    const int flagRight = AView.ShowSets || AView.ShowPentPoints ? R(ACW / 3.6) : R(ACW / 3.3);
    const int flagBottom = R(third * 1.4);
    a.LeftFlag = {flagLeft, 2, flagRight, flagBottom};
    a.RightFlag = {ACW - flagLeft - (flagRight - flagLeft), 2, ACW - flagLeft, flagBottom};
    return a;
}

int TopPanelPlayerHeight(int ACW, int ACH, int& ATop)
{
    // The default view will do, since no flag affects the name band.
    const TTopPanelAreas areas = TopPanelAreas(ACW, ACH, {});
    ATop = areas.TeamBand.Bottom;
    return areas.NameBand.Bottom - ATop;
}

int TopPanelHeightFor(int AParentHeight)
{
    return R(AParentHeight / 3.625);
}

TBox FlagRect(const TBox& ABox, const QSize& AGraphic)
{
    const int bw = ABox.Width();
    const int bh = ABox.Height();
    const int gw = AGraphic.width();
    const int gh = AGraphic.height();
    TBox result = ABox;
    // Also keeps the divisions below from a zero size.
    if (gw <= 0 || gh <= 0)
        return result;
    if (gw > gh) {
        result.Bottom = result.Top + R(double(gh) * bw / gw);
    } else if (gw < gh) {
        // A 20 x 40 flag in a 60 x 50 box is drawn 25 wide; 17 comes off each side, which leaves
        // 26 because the halves are whole numbers.
        const int drawn = R(double(gw) * bh / gh);
        result.Left += (bw - drawn) / 2;
        result.Right -= (bw - drawn) / 2;
    } else if (bh > bw) {
        result.Bottom = result.Top + bw;
    } else {
        result.Left += (bw - bh) / 2;
        result.Right -= (bw - bh) / 2;
    }
    return result;
}

}  // namespace qov
