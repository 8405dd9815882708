#pragma once

#include "domain/board/BoardPlan.h"
#include "domain/board/TopPanelData.h"

#include <array>
#include <functional>

namespace qov {

// Round the board on doubles, one player's side: the doubles 1 to 20 in
// order within 14 visits of three darts (42 darts). A double hit scores 2;
// the visit that hits double 20 within the 42 darts adds one point for every
// dart left, so a finished leg scores 40 plus the darts saved.

// One double.
struct TQovRoundTheBoardData {
    int index = 0;   // 1 ... 20
    int Throw = 0;
    int Points = 0;
    int Hit = 0;     // 1 when hit

    void Clear() { Hit = Points = Throw = 0; }
};

// One visit.
struct TQovHitData {
    int Round = 0;   // 1 ... 14
    bool Done = false;
    int Score = 0;   // doubles hit in the visit
    int Darts = 0;

    void Clear()
    {
        Done = false;
        Score = 0;
    }
};

enum class TRTBVisit {
    Ignored,   // the leg is over, or the visit has no darts
    Rejected,  // it would make more than 20 doubles: "Score too high!"
    Recorded,
};

struct TRTBAddResult {
    TRTBVisit Outcome = TRTBVisit::Ignored;
    int Darts = 0;   // the visit's darts, as the finishing question left them
    int Line = 0;    // the visit's number, 1 ... 14
};

// Asked for the visit that hits the last double, before it is recorded:
// ADarts may be changed (0 or less: the visit is not recorded). ALeft is the
// doubles hit before the visit.
using TRTBGameShot = std::function<void(int& ADarts, int AScore, int ALeft)>;

class TQovRoundTheBoard {
public:
    static constexpr int DoublesCount = 20;
    static constexpr int VisitsCount = 14;
    static constexpr int MaxDarts = 42;

    TQovRoundTheBoard();

    // Records one visit of AScore doubles with ADarts darts.
    TRTBAddResult AddScore(int AScore, int ADarts, const TRTBGameShot& AGameShot = {});
    // The leg is over: all 20 doubles or all 14 visits.
    bool Legend() const;
    // 20 doubles hit, or exactly 42 darts used.
    bool IsFull() const;
    // The first visit not recorded (0 ... 13), -1 when all are.
    int Line() const;
    int Throwsleft() const { return 0; }
    // A new leg; with AAll the leg count starts again (Leg 1) and MatchId is 0.
    void Reset(bool AAll);

    int Points() const;
    int Hits() const;
    int Darts() const;
    const std::array<TQovRoundTheBoardData, DoublesCount>& Doubles() const { return FDoubles; }
    const std::array<TQovHitData, VisitsCount>& Visits() const { return FVisits; }

    int Leg = 0;
    int PlayerId = 0;
    int MatchId = 0;
    bool Startedleg = false;

private:
    void NewLeg();

    std::array<TQovRoundTheBoardData, DoublesCount> FDoubles;
    std::array<TQovHitData, VisitsCount> FVisits;
};

// The layout of a panel W x H with ASpace between the boxes.
struct TRTBLayout {
    int BoxWidth = 0;
    int BoxHeight = 0;
    int Space = 0;
    int Width = 0;
    int Height = 0;

    // Box width Trunc((W - 5 s) / 4), box height Trunc((H - 6 s) / 5.2),
    // each made even.
    static TRTBLayout For(int AWidth, int AHeight, int ASpace);
    // The box of double n (1 ... 20), four a row.
    TBox Box(int ADouble) const;
    // The double whose box holds the point (edges included), 0 for none.
    int HitTest(int AX, int AY) const;
    // The strip of the visits under the boxes.
    TBox Strip() const;
    // The width of one visit's cell in the strip.
    int CellWidth() const;
};

// What the panel's paint takes besides the leg.
struct TRTBPaintSettings {
    int Space = 3;
    bool Enablepanel = false;
    int Colour = 0x000000;
    int BoxBgcolour = 0xEDF1F1;
    int ColorTo = 0xEBEBEB;
    TQovGradientDirection GradientDirection = TQovGradientDirection::grdLeftToRight;
    TQovGradientType Gradienttype = TQovGradientType::grtFullVertical;
};

// The paint of the panel as drawing steps: background, the 20 boxes (hit
// ones blue with white numbers), the strip with the doubles of each
// recorded visit.
TBoardPlan BuildRoundTheBoardPlan(const TQovRoundTheBoard& ALeg, const TRTBPaintSettings& ASettings, int AWidth,
                                  int AHeight, double ADpi);

}  // namespace qov
