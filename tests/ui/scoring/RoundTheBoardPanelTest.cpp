/*
 * Drives the round-the-board panel and the free functions that serve a pair of such panels. Visits
 * enter through AddScore() or, from a number input, through EnterRtbHits(), and the outcome is
 * read from the panel's callbacks and its Leg(). The callbacks are set before the first visit or
 * click, since they record what the checks compare. The last two tests cover what both sides
 * share: the hit input, the strip with averages and legs, and the enabled state of the controls.
 */
#include "ui/scoring/RoundTheBoardPanel.h"

#include "domain/board/TopPanelData.h"
#include "tests/support/TestEnvironment.h"
#include "ui/scoring/RoundTheBoardControls.h"
#include "ui/widgets/NumEdit.h"

#include <array>
#include <tuple>

#include <QTest>

using namespace qov;

namespace {

class RoundTheBoardPanelTest : public qov::test::TestEnvironment {};

TEST_F(RoundTheBoardPanelTest, ARejectedVisitIsReportedAndARecordedOneShown)
{
    TQovRoundTheBoardPanel panel;
    std::vector<int> errors;
    std::vector<std::vector<int>> shown;
    panel.OnRTBError = [&](TQovRoundTheBoardPanel&, int, int, int ALine, int) { errors.push_back(ALine); };
    panel.OnShowData = [&](TQovRoundTheBoardPanel&, int ADarts, int ATotal, int APoints, int AHits, int, int,
                           int ALine, int, bool ALegend) {
        shown.push_back({ADarts, ATotal, APoints, AHits, ALine, ALegend ? 1 : 0});
    };
    // ADarts is a reference, so the handler answers how many darts the winning visit took.
    panel.OnGameShot = [](TQovRoundTheBoardPanel&, int& ADarts, int, int) { ADarts = 2; };

    panel.AddScore(21, 3);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Score too high!\rPlease set correct score.")});
    EXPECT_EQ(errors, std::vector<int>{1});
    EXPECT_TRUE(shown.empty());

    panel.AddScore(20, 3);
    ASSERT_EQ(shown.size(), 1u);
    // The visit was entered with 3 darts, but both dart figures read 2, the answer given by
    // OnGameShot.
    EXPECT_EQ(shown[0], (std::vector<int>{2, 2, 80, 20, 1, 1}));
}

TEST_F(RoundTheBoardPanelTest, AClickOnABoxIsReportedOnlyWhenThePanelIsEnabled)
{
    TQovRoundTheBoardPanel panel;
    std::vector<int> clicked;
    panel.OnBoxClick = [&](TQovRoundTheBoardPanel&, int AIndex) { clicked.push_back(AIndex); };
    panel.show();
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 250));
    panel.SetEnablepanel(true);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 250));
    // This point adds no entry even though the panel is enabled, so a click has to land on a box
    // to count.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(82, 30));
    EXPECT_EQ(clicked, std::vector<int>{20});
}

}  // namespace

TEST_F(RoundTheBoardPanelTest, TypedHitsGoToTheSideThatThrowsAndAnythingElseIsDiscarded)
{
    TQovRoundTheBoardPanel left;
    TQovRoundTheBoardPanel right;
    TNumEdit input;
    std::vector<std::tuple<bool, int, int>> called;
    const auto call = [&called](bool ALeftThrew, int AHits, int ALeg) { called.emplace_back(ALeftThrew, AHits, ALeg); };

    input.SetiValue(2);
    EnterRtbHits(input, left, right, true, call);
    // Zero is a valid entry, a visit without a hit: the right side still gets its 3 darts and the
    // callback runs.
    input.SetiValue(0);
    EnterRtbHits(input, left, right, false, call);
    // 5 is discarded: the left side stays at 2 hits and 3 darts, and no third call is recorded.
    input.SetiValue(5);
    EnterRtbHits(input, left, right, true, call);
    EXPECT_EQ(left.Leg().Hits(), 2);
    EXPECT_EQ(left.Leg().Darts(), 3);
    EXPECT_EQ(right.Leg().Darts(), 3);
    EXPECT_EQ(called, (std::vector<std::tuple<bool, int, int>>{{true, 2, left.Leg().Leg}, {false, 0, left.Leg().Leg}}));
    // The input is back at 0 with its text selected even after the discarded 5, so the next number
    // typed replaces it.
    EXPECT_EQ(input.iValue(), 0);
    EXPECT_EQ(input.selectedText(), input.text());

    TQovTopPanelData strip;
    strip.Averages.Leftvalue = QStringLiteral("1.50");
    strip.Legs.SetLeftvalue(2);
    strip.Legs.SetRightvalue(1);
    // Side 0 is the left one. Its darts, average and legs go back to zero, while the right side
    // keeps its 3 darts and 1 leg.
    ResetRtbSides(strip, left, right, 0);
    EXPECT_EQ(left.Leg().Darts(), 0);
    EXPECT_EQ(right.Leg().Darts(), 3) << "only the left side starts again";
    EXPECT_EQ(strip.Averages.Leftvalue, QStringLiteral("0"));
    EXPECT_EQ(strip.Legs.Leftvalue(), 0);
    EXPECT_EQ(strip.Legs.Rightvalue(), 1);
}

TEST_F(RoundTheBoardPanelTest, EachGameStateEnablesItsControls)
{
    // None of these has a parent, so isEnabled() reflects only what was set on the widget itself.
    QWidget leftPanel, rightPanel, input, leftArrow, rightArrow, enter;
    // state: left panel, right panel, hit input.
    const std::array<std::array<bool, 3>, 6> states = {{{true, false, true},
                                                         {true, true, true},
                                                         {false, false, true},
                                                         {true, false, false},
                                                         {false, true, false},
                                                         {true, true, true}}};
    // The same widgets pass through all six states, so each state must also switch on again what
    // the one before switched off, as from 2 to 3 for the left panel.
    for (int state = 0; state < 6; ++state) {
        // The right arrow is passed before the left, the reverse of the panels. All are plain
        // QWidget pointers, so a swap would still compile.
        EnableRtbControls(&leftPanel, &rightPanel, &input, state, &rightArrow, &leftArrow, &enter);
        const auto& want = states[std::size_t(state)];
        // The outer parentheses keep the macro from splitting its argument at the commas within
        // the braces.
        EXPECT_EQ((std::array{leftPanel.isEnabled(), rightPanel.isEnabled(), input.isEnabled()}), want) << state;
        EXPECT_EQ(leftArrow.isEnabled(), want[0]) << state;
        EXPECT_EQ(rightArrow.isEnabled(), want[1]) << state;
        EXPECT_EQ(enter.isEnabled(), want[2]) << state;
    }
}
