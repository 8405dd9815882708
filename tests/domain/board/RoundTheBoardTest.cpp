/*
 * Plays Round the Board legs through AddScore and checks the totals, then the panel geometry and
 * the drawing made from a leg. A leg collects visits until it has 20 doubles or 14 visits, and
 * asks a callback for the darts of the finishing visit. The layout test fixes the boxes and strip
 * for one panel size, and the paint test draws a leg at that same size, so both depend on the same
 * measures.
 */
#include "domain/board/RoundTheBoard.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qov;

namespace {

struct Visit {
    int score;
    int darts;
};

// The last four fields are the state expected after the final visit, so a finish that is not
// recorded must leave the totals of the visit before it.
struct LegCase {
    const char* name;
    std::vector<Visit> visits;
    int darts;        // the finishing visit's darts as the question answers (-1: not asked)
    int points;
    int hits;
    int totalDarts;
    bool legend;
};

// Whole legs: 2 points a double, the early finish, 14 visits at most.
TEST(RoundTheBoardLeg, WholeLegs)
{
    const std::vector<Visit> seventeenIn12 = {{2, 3}, {2, 3}, {1, 3}, {2, 3}, {1, 3}, {2, 3},
                                              {1, 3}, {2, 3}, {1, 3}, {2, 3}, {0, 3}, {1, 3}};  // 17 doubles, 36 darts
    // AVisits is taken by value, so seventeenIn12 stays as it is for the next case and calls can
    // be nested to reach 14 visits.
    auto with = [](std::vector<Visit> AVisits, Visit ALast) {
        AVisits.push_back(ALast);
        return AVisits;
    };
    // An early finish adds a point for each of the 42 darts not thrown. Twenty doubles give 40; 36
    // + 3 = 39 darts leave 3, so 43 points. With the answer 1 it is 37 darts, 5 left and 45
    // points.
    const LegCase cases[] = {
        {"finish in the 13th visit with 3 darts: 2 + 3 on double 20", with(seventeenIn12, {3, 3}), 3, 43, 20, 39, true},
        {"the finishing question changes the darts to 1", with(seventeenIn12, {3, 3}), 1, 45, 20, 37, true},
        {"no darts for the finish: nothing recorded", with(seventeenIn12, {3, 3}), 0, 34, 17, 36, false},
        {"all 14 visits, 42 darts, 20 doubles: 2 a double",
         with(with(seventeenIn12, {0, 3}), {3, 3}), 3, 40, 20, 42, true},
        {"14 visits without finishing",
         with(with(seventeenIn12, {0, 3}), {1, 3}), -1, 36, 18, 42, true},
        {"a finish in fewer darts than three a visit", {{10, 2}, {10, 2}}, 2, 40 + 38, 20, 4, true},
    };
    for (const LegCase& c : cases) {
        SCOPED_TRACE(c.name);
        TQovRoundTheBoard leg;
        int asked = 0;
        // The answer goes back through the ADarts reference and replaces the darts given with the
        // visit.
        const TRTBGameShot finish = [&](int& ADarts, int AScore, int ALeft) {
            ++asked;
            EXPECT_EQ(AScore + ALeft, 20);
            ADarts = c.darts;
        };
        for (const Visit& visit : c.visits)
            leg.AddScore(visit.score, visit.darts, finish);
        // An answer of 0 still means the question was put; only -1 expects no call.
        EXPECT_EQ(asked, c.darts < 0 ? 0 : 1);
        EXPECT_EQ(leg.Points(), c.points);
        EXPECT_EQ(leg.Hits(), c.hits);
        EXPECT_EQ(leg.Darts(), c.totalDarts);
        EXPECT_EQ(leg.Legend(), c.legend);
        EXPECT_EQ(leg.IsFull(), c.hits == 20 || c.totalDarts == 42);
    }
}

TEST(RoundTheBoardLeg, VisitsBeyondTheLegOrTheDoublesChangeNothing)
{
    TQovRoundTheBoard leg;
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(leg.AddScore(3, 3).Outcome, TRTBVisit::Recorded);
    const TRTBAddResult tooMany = leg.AddScore(3, 3);
    EXPECT_EQ(tooMany.Outcome, TRTBVisit::Rejected);
    EXPECT_EQ(tooMany.Line, 7);
    EXPECT_EQ(leg.Hits(), 18);
    EXPECT_EQ(leg.Line(), 6);

    // Two doubles would fit, 18 + 2 = 20, but a visit of no darts leaves the leg as it was.
    EXPECT_EQ(leg.AddScore(2, 0).Outcome, TRTBVisit::Ignored);
    EXPECT_EQ(leg.Line(), 6);

    const TRTBAddResult miss = leg.AddScore(0, 3);
    EXPECT_EQ(miss.Outcome, TRTBVisit::Recorded);
    EXPECT_EQ(miss.Line, 7);
    EXPECT_EQ(leg.Visits()[6].Score, 0);
    EXPECT_TRUE(leg.Visits()[6].Done);

    TQovRoundTheBoard full;
    for (int i = 0; i < 14; ++i)
        full.AddScore(0, 3);
    EXPECT_TRUE(full.Legend());
    EXPECT_EQ(full.Line(), -1);
    // One double would fit here; it is the used-up visits that stop it.
    EXPECT_EQ(full.AddScore(1, 3).Outcome, TRTBVisit::Ignored);
}

TEST(RoundTheBoardLeg, ResetCountsLegsAndStartsAgain)
{
    TQovRoundTheBoard leg;
    EXPECT_EQ(leg.Leg, 1);
    leg.MatchId = 9;
    leg.AddScore(2, 3);
    leg.Reset(false);
    // Resetting a leg without visits still counts it, so Leg goes 1, 2, 3.
    leg.Reset(false);
    EXPECT_EQ(leg.Leg, 3);
    EXPECT_EQ(leg.Hits(), 0);
    EXPECT_EQ(leg.Line(), 0);
    EXPECT_EQ(leg.MatchId, 9);
    leg.Reset(true);
    EXPECT_EQ(leg.Leg, 1);
    EXPECT_EQ(leg.MatchId, 0);
}

TEST(RoundTheBoardLayout, BoxesStripAndHitTestOfThePanelAtItsOwnSize)
{
    // Four boxes of 78 and five gaps of 3 take 327 of the 328. Box 20 is in the fourth column and
    // fifth row: left 3 + 3 * 81 = 246, top 3 + 4 * 57 = 231.
    const TRTBLayout layout = TRTBLayout::For(328, 300, 3);
    EXPECT_EQ(layout.BoxWidth, 78);
    EXPECT_EQ(layout.BoxHeight, 54);
    EXPECT_EQ(layout.Box(1), (TBox{3, 3, 81, 57}));
    EXPECT_EQ(layout.Box(2), (TBox{84, 3, 162, 57}));
    EXPECT_EQ(layout.Box(5), (TBox{3, 60, 81, 114}));
    EXPECT_EQ(layout.Box(20), (TBox{246, 231, 324, 285}));
    EXPECT_EQ(layout.Strip(), (TBox{3, 288, 324, 298}));
    // The strip is 321 wide; divided by 14 visits that is 22 in whole units.
    EXPECT_EQ(layout.CellWidth(), 22);
    EXPECT_EQ(layout.HitTest(81, 57), 1);    // the edge belongs to the box
    EXPECT_EQ(layout.HitTest(82, 30), 0);    // the gap between two boxes
    EXPECT_EQ(layout.HitTest(300, 250), 20);
}

TEST(RoundTheBoardPaint, HitBoxesTurnBlueAndTheStripShowsEachRecordedVisit)
{
    TQovRoundTheBoard leg;
    leg.AddScore(2, 3);
    leg.AddScore(0, 3);
    const TBoardPlan plan = BuildRoundTheBoardPlan(leg, TRTBPaintSettings{}, 328, 300, 96.0);
    std::vector<TBoardOp> gradients;
    std::vector<QString> texts;
    for (const TBoardOp& op : plan) {
        if (op.What == TBoardOp::Kind::Gradient)
            gradients.push_back(op);
        if (op.What == TBoardOp::Kind::Text)
            texts.push_back(op.Text);
    }
    ASSERT_EQ(gradients.size(), 21u);
    EXPECT_EQ(gradients[0].ColorTo, QColor(0, 0, 255));
    EXPECT_EQ(gradients[1].ColorTo, QColor(0, 0, 255));
    EXPECT_EQ(gradients[2].Color, QColor(0xF1, 0xF1, 0xED));
    EXPECT_EQ(gradients[0].Steps, 52);
    ASSERT_EQ(texts.size(), 22u);
    // The visit scores follow the first twenty texts, and a visit without a hit is shown as 0.
    EXPECT_EQ(texts[20], QStringLiteral("2"));
    EXPECT_EQ(texts[21], QStringLiteral("0"));
    // The second cell of the strip: 3 + 22 = 25 to 47.
    EXPECT_EQ(plan.back().Box, (TBox{25, 288, 47, 298}));
}

}  // namespace
