/*
 * Checks where the classic screen places its sheets, data columns, arrows, input and buttons for a
 * given client size and column placement. The parameterised test compares three screen sizes with
 * a table and derives the remaining positions from it, while single tests cover the other
 * placements and an empty client. ClassicLayout returns its sizes in Kept, and a later call can
 * take them back in when the client has no size of its own.
 */
#include "domain/board/ClassicLayout.h"

#include "tests/support/TestPrinters.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

// Fixed control sizes for every layout here. The expectations repeat them as plain numbers, such
// as 20 for the status bar and 42 for an arrow, so both have to change together.
TClassicControlSizes Controls()
{
    TClassicControlSizes sizes;
    sizes.StatusBarHeight = 20;
    sizes.ArrowSize = 42;
    sizes.ChangeFormat = {80, 24};
    sizes.TieBreak = {90, 24};
    sizes.HitsOnDouble = {150, 70};
    sizes.SwapSides = {100, 24};
    sizes.ShotHeight = 18;
    return sizes;
}

// FrameHeight is what the strip and the status bar leave over: 800 - 220 - 20 = 560. A new row has
// to keep that sum.
struct ScreenCase {
    QSize Client;
    int Strip, Column, FrameWidth, FrameHeight, InputHeight, InputFont;
};

class ClassicLayoutOnScreens : public ::testing::TestWithParam<ScreenCase> {};

}  // namespace

TEST_P(ClassicLayoutOnScreens, ColumnsAtTheOuterEdgesAndTheInputBetweenTheSheets)
{
    const ScreenCase& c = GetParam();
    const TClassicLayout l = ClassicLayout(c.Client, 0, Controls());
    const int w = c.Client.width();
    EXPECT_EQ(l.Top, QRect(0, 0, w, c.Strip));
    EXPECT_EQ(l.DataLeft, QRect(0, c.Strip, c.Column, c.FrameHeight));
    EXPECT_EQ(l.DataRight, QRect(w - c.Column, c.Strip, c.Column, c.FrameHeight));
    EXPECT_TRUE(l.DataVisible);
    EXPECT_EQ(l.ScoreL, QRect(c.Column, c.Strip, c.FrameWidth, c.FrameHeight));
    EXPECT_EQ(l.ScoreR, QRect(w - c.Column - c.FrameWidth, c.Strip, c.FrameWidth, c.FrameHeight));
    EXPECT_EQ(l.Sheet, QRect(6, 6, c.FrameWidth - 12, c.FrameHeight - 12));
    EXPECT_EQ(l.Arrow1, QRect(c.Column + c.FrameWidth + 2, c.Strip + 2, 42, 42));
    // 44 is the arrow's 42 plus the 2 pixels of space to the sheet, mirroring the left arrow.
    EXPECT_EQ(l.Arrow2, QRect(w - c.Column - c.FrameWidth - 44, c.Strip + 2, 42, 42));
    // The input is as wide as a data column and starts one row below the arrows, 2 + 42 + 1 = 45.
    // Halves are cut off: (1920 - 133) / 2 gives 893.
    EXPECT_EQ(l.Input, QRect((w - c.Column) / 2, c.Strip + 45, c.Column, c.InputHeight));
    EXPECT_EQ(l.InputFontSize, c.InputFont);
    // The frames and the columns end on the status bar.
    EXPECT_EQ(l.ScoreL.bottom() + 1, c.Client.height() - 20);
    // The input lies between the sheets, under the arrows.
    EXPECT_GT(l.Input.left(), l.ScoreL.right());
    EXPECT_LT(l.Input.right(), l.ScoreR.left());
    EXPECT_GT(l.Input.top(), l.Arrow1.bottom());
    // The buttons are centred: swap sides under the input, the settings
    // button above the status bar, the tie-break button above it.
    EXPECT_EQ(l.SwapSides, QRect((w - 100) / 2, l.Input.bottom() + 1 + 5, 100, 24));
    // The 52 is a fixed distance on all screens, though it happens to equal the input height at
    // 1280 by 800.
    EXPECT_EQ(l.HitsOnDouble, QRect((w - 150) / 2, l.Input.bottom() + 1 + 52, 150, 70));
    EXPECT_EQ(l.ChangeFormat, QRect((w - 80) / 2, c.Client.height() - 20 - 24 - 3, 80, 24));
    EXPECT_EQ(l.TieBreak.bottom() + 1 + 4, l.ChangeFormat.top());
    EXPECT_EQ(l.ShotL, QRect(8, c.FrameHeight - 18 - 7, c.FrameWidth - 34, 18));
}

INSTANTIATE_TEST_SUITE_P(Screens, ClassicLayoutOnScreens,
                         ::testing::Values(ScreenCase{{1280, 800}, 220, 88, 480, 560, 52, 32},
                                           ScreenCase{{1920, 1080}, 297, 133, 720, 763, 71, 48},
                                           ScreenCase{{784, 526}, 145, 54, 294, 361, 34, 20}));

TEST(ClassicLayout, PlacementMinusOneIsTheOuterPlacement)
{
    const TClassicLayout outer = ClassicLayout({1280, 800}, 0, Controls());
    const TClassicLayout missing = ClassicLayout({1280, 800}, -1, Controls());
    EXPECT_EQ(missing.ScoreL, outer.ScoreL);
    EXPECT_EQ(missing.ScoreR, outer.ScoreR);
    EXPECT_EQ(missing.DataLeft, outer.DataLeft);
    EXPECT_EQ(missing.DataRight, outer.DataRight);
    EXPECT_TRUE(missing.DataVisible);
}

TEST(ClassicLayout, InsideColumnsStandBesideTheSheetsAndPlacementTwoHidesThem)
{
    // Both placements give the same rectangles and differ in visibility alone. The right sheet
    // starts at 1280 - 480 - 1 = 799 and its column at 799 - 88 = 711.
    for (const int placement : {1, 2}) {
        SCOPED_TRACE(placement);
        const TClassicLayout l = ClassicLayout({1280, 800}, placement, Controls());
        EXPECT_EQ(l.ScoreL, QRect(0, 220, 480, 560)) << "the left sheet at the outer edge";
        EXPECT_EQ(l.ScoreR, QRect(799, 220, 480, 560)) << "the right sheet one pixel from the edge";
        EXPECT_EQ(l.DataLeft, QRect(481, 221, 88, 560));
        EXPECT_EQ(l.DataRight, QRect(711, 221, 88, 560));
        EXPECT_EQ(l.DataVisible, placement == 1);
    }
}

TEST(ClassicLayout, AnEmptyClientKeepsColumnWidthAndInputSize)
{
    const TClassicLayout shown = ClassicLayout({1280, 800}, 0, Controls());
    // Passing Kept from the shown layout is what carries the sizes over; a width of 0 has none to
    // derive.
    const TClassicLayout minimised = ClassicLayout({0, 0}, 0, Controls(), shown.Kept);
    EXPECT_EQ(minimised.Kept.ColumnWidth, 88);
    EXPECT_EQ(minimised.Input.height(), 52);
    EXPECT_EQ(minimised.InputFontSize, 32);
}

TEST(ClassicLayout, TheStripShowsSetsInSetMatchesAndCountyGames)
{
    const std::pair<TGameType, bool> cases[] = {
        {TGameType::gtLegMatch, false},    {TGameType::gtSetMatch, true},     {TGameType::gtTeam, false},
        {TGameType::gtCounty, true},       {TGameType::gtSixNations, false},  {TGameType::gtSuperLeague, true},
        {TGameType::gtCelticCup, true},    {TGameType::gtPremier, false},     {TGameType::gtCricket, false},
        {TGameType::gtSuperLeaguePairs, true}, {TGameType::gtTriples, false}};
    for (const auto& [game, shown] : cases)
        EXPECT_EQ(StripShowsSets(game), shown) << static_cast<int>(game);
}
