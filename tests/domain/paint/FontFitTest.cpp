#include "domain/paint/FontFit.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

// A line 10 pixels wide per point of size.
double TenPerPoint(double ASize)
{
    return ASize * 10;
}

TEST(ShrinkToWidthTest, ShrinksInHalfPointsUntilTheLineFitsButNotBelowTheFloor)
{
    const struct {
        double Size;
        double Min;
        double Width;
        double Expected;
    } cases[] = {
        {9, 6, 200, 9},   // fits as it is
        {9, 6, 90, 9},    // exactly as wide as the box
        {9, 6, 75, 7.5},  // the first half point at which it fits
        {9, 6, 74, 7},    // between two steps: the smaller one
        {9, 6, 10, 6},    // too long even at the floor: the floor
        {9, 9, 10, 9},    // no room to shrink
        {9, 6, 0, 6},     // a box of no width
    };
    for (const auto& one : cases)
        EXPECT_DOUBLE_EQ(ShrinkToWidth(one.Size, one.Min, one.Width, TenPerPoint), one.Expected)
            << one.Size << " " << one.Min << " " << one.Width;
}

TEST(ShrinkToWidthTest, AFloorBetweenStepsIsReachedAndNotPassed)
{
    EXPECT_DOUBLE_EQ(ShrinkToWidth(9, 6.2, 10, TenPerPoint), 6.2);
}

}  // namespace
