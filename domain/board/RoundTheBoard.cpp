/*
 * Keeps the score of one leg on the doubles and turns it into drawing steps. AddScore writes the
 * first free visit and then marks the doubles it hit, in order from 1 upwards. Totals are summed
 * from the two arrays at each call, so there is no stored total to keep in step with them.
 * TRTBLayout places the boxes for the paint and for HitTest alike, so the two agree as long as
 * they get the same size and spacing.
 */
#include "domain/board/RoundTheBoard.h"

#include "domain/paint/WinColor.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qov {

TQovRoundTheBoard::TQovRoundTheBoard()
{
    NewLeg();
}

void TQovRoundTheBoard::NewLeg()
{
    // The constructor and Reset both come through here, so a new object and a full Reset, which
    // sets Leg to 0 first, end at Leg 1.
    ++Leg;
    for (int i = 0; i < DoublesCount; ++i)
        FDoubles[std::size_t(i)] = TQovRoundTheBoardData{i + 1};
    for (int i = 0; i < VisitsCount; ++i)
        FVisits[std::size_t(i)] = TQovHitData{i + 1};
}

void TQovRoundTheBoard::Reset(bool AAll)
{
    if (AAll) {
        Leg = 0;
        MatchId = 0;
    }
    NewLeg();
}

int TQovRoundTheBoard::Points() const
{
    return std::accumulate(FDoubles.begin(), FDoubles.end(), 0,
                           [](int ASum, const TQovRoundTheBoardData& ADouble) { return ASum + ADouble.Points; });
}

// Hit is 0 or 1, so the sum is a count; as the doubles fall in order, it is also the index of the
// next one to hit.
int TQovRoundTheBoard::Hits() const
{
    return std::accumulate(FDoubles.begin(), FDoubles.end(), 0,
                           [](int ASum, const TQovRoundTheBoardData& ADouble) { return ASum + ADouble.Hit; });
}

int TQovRoundTheBoard::Darts() const
{
    return std::accumulate(FVisits.begin(), FVisits.end(), 0,
                           [](int ASum, const TQovHitData& AVisit) { return ASum + AVisit.Darts; });
}

int TQovRoundTheBoard::Line() const
{
    for (int i = 0; i < VisitsCount; ++i)
        if (!FVisits[std::size_t(i)].Done)
            return i;
    return -1;
}

bool TQovRoundTheBoard::Legend() const
{
    return Hits() >= DoublesCount || Line() == -1;
}

bool TQovRoundTheBoard::IsFull() const
{
    // Fourteen visits with fewer than 42 darts in all end the leg for Legend() but do not make it
    // full here.
    return Hits() > DoublesCount - 1 || Darts() == MaxDarts;
}

TRTBAddResult TQovRoundTheBoard::AddScore(int AScore, int ADarts, const TRTBGameShot& AGameShot)
{
    TRTBAddResult result;
    if (Legend())
        return result;
    const int line = Line();
    result.Line = line + 1;
    const int hitsBefore = Hits();
    // With 18 hit, a visit of 3 would make 21 and is turned away before anything is written.
    if (hitsBefore + AScore > DoublesCount) {
        result.Outcome = TRTBVisit::Rejected;
        return result;
    }
    // The callback gets this local value by reference; if it leaves 0 or less, the outcome stays
    // Ignored and the visit stays free.
    int darts = ADarts;
    if (hitsBefore + AScore == DoublesCount && AGameShot)
        AGameShot(darts, AScore, hitsBefore);
    result.Darts = darts;
    if (darts <= 0)
        return result;

    // Score and Darts go in before the doubles are marked, since the sums below must include this
    // visit.
    TQovHitData& visit = FVisits[std::size_t(line)];
    visit.Done = true;
    visit.Darts = darts;
    visit.Score = AScore;
    if (AScore > 0) {
        const int scored = std::accumulate(FVisits.begin(), FVisits.end(), 0,
                                           [](int ASum, const TQovHitData& AVisit) { return ASum + AVisit.Score; });
        // With 5 hit before and 3 now, scored is 8 and positions 5 to 7 are marked, which are the
        // doubles 6 to 8.
        for (int position = std::max(scored - AScore, 0); position < std::min(scored, DoublesCount); ++position) {
            TQovRoundTheBoardData& hit = FDoubles[std::size_t(position)];
            hit.Hit = 1;
            // Set before the test below, which needs this double in Points() to reach 40. After 36
            // darts 6 are left, so double 20 gets 8 and the leg 46.
            hit.Points = 2;
            // Double 20 within the darts: a point for every dart left.
            if (position == DoublesCount - 1 && Darts() < MaxDarts && Points() == 2 * DoublesCount)
                hit.Points = 2 + (MaxDarts - Darts());
        }
    }
    result.Outcome = TRTBVisit::Recorded;
    return result;
}

TRTBLayout TRTBLayout::For(int AWidth, int AHeight, int ASpace)
{
    TRTBLayout layout;
    layout.Width = AWidth;
    layout.Height = AHeight;
    layout.Space = ASpace;
    layout.BoxWidth = static_cast<int>(std::trunc((AWidth - 5.0 * ASpace) / 4.0));
    if (layout.BoxWidth % 2 != 0)
        --layout.BoxWidth;
    // Five rows take 5 of the 5.2 parts and the strip lives on the rest: height 538 with space 3
    // gives boxes of 100 and a strip of 18.
    layout.BoxHeight = static_cast<int>(std::trunc((AHeight - 6.0 * ASpace) / 5.2));
    if (layout.BoxHeight % 2 != 0)
        --layout.BoxHeight;
    return layout;
}

TBox TRTBLayout::Box(int ADouble) const
{
    const int column = (ADouble - 1) % 4;
    const int row = (ADouble - 1) / 4;
    const int left = Space + column * (BoxWidth + Space);
    const int top = Space + row * (BoxHeight + Space);
    return {left, top, left + BoxWidth, top + BoxHeight};
}

int TRTBLayout::HitTest(int AX, int AY) const
{
    // Without space between them neighbouring boxes share an edge, and there the lower number
    // wins.
    for (int n = 1; n <= TQovRoundTheBoard::DoublesCount; ++n) {
        const TBox box = Box(n);
        if (box.Left <= AX && AX <= box.Right && box.Top <= AY && AY <= box.Bottom)
            return n;
    }
    return 0;
}

TBox TRTBLayout::Strip() const
{
    const int height = Height - 5 * BoxHeight - 6 * Space - 2;
    const int bottom = Height - 2;
    return {Space, bottom - height, Space + 4 * BoxWidth + 3 * Space, bottom};
}

int TRTBLayout::CellWidth() const
{
    return Strip().Width() / TQovRoundTheBoard::VisitsCount;
}

TBoardPlan BuildRoundTheBoardPlan(const TQovRoundTheBoard& ALeg, const TRTBPaintSettings& ASettings, int AWidth,
                                  int AHeight, double ADpi)
{
    TBoardPlan plan;
    TBoardPainter painter(plan, ADpi);
    const TRTBLayout layout = TRTBLayout::For(AWidth, AHeight, ASettings.Space);
    const bool horizontal = ASettings.Gradienttype == TQovGradientType::grtFullHorizontal;
    // The steps of a gradient are its box's height, not the scoreboards' rule.
    const auto gradient = [&](const TBox& ABox, const QColor& AFrom, const QColor& ATo) {
        painter.Gradient(ABox, AFrom, ATo, horizontal);
        // plan.back() is the gradient just added, so nothing may be drawn between these two
        // statements.
        plan.back().Steps = ABox.Height();
    };

    painter.Fill({0, 0, AWidth, AHeight}, WinColor(ASettings.Colour));
    TBoardFont datafont{layout.BoxHeight - 4, 0x000000};
    for (int n = 1; n <= TQovRoundTheBoard::DoublesCount; ++n) {
        datafont.Color = ASettings.Enablepanel ? 0x000000 : 0xC0C0C0;
        const TBox box = layout.Box(n).Shrunk(1);
        if (ALeg.Doubles()[std::size_t(n - 1)].Hit == 1) {
            datafont.Color = 0xFFFFFF;
            gradient(box, WinColor(0xF0CAA6), WinColor(0xFF0000));
        } else if (ASettings.GradientDirection == TQovGradientDirection::grdRightToLeft) {
            // The direction only swaps the two colours; the axis comes from Gradienttype.
            gradient(box, WinColor(ASettings.ColorTo), WinColor(ASettings.BoxBgcolour));
        } else {
            gradient(box, WinColor(ASettings.BoxBgcolour), WinColor(ASettings.ColorTo));
        }
        painter.RoundFrame(box, WinColor(0xB99D7F), QSize(8, 4));
        painter.CentredText(box, QString::number(n), datafont);
    }

    const TBox strip = layout.Strip();
    const TBoardFont historyfont{static_cast<int>(std::trunc(strip.Height() * 0.78)), 0x000000};
    gradient(strip, WinColor(0xFFFFFF), WinColor(0xC0C0C0));
    const int cell = layout.CellWidth();
    int left = strip.Left;
    // Recorded visits lie at the front of the array, so the cells fill from the left without gaps;
    // a visit without a hit shows 0.
    for (const TQovHitData& visit : ALeg.Visits()) {
        if (!visit.Done)
            continue;
        painter.CentredText({left, strip.Top, left + cell, strip.Bottom}, QString::number(visit.Score), historyfont);
        left += cell;
    }
    return plan;
}

}  // namespace qov
