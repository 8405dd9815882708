/*
 * Checks how millimetres, device pixels and tenths of a millimetre convert into one another, and
 * which page layout follows. The PageGeometry tests call free functions with plain numbers. The
 * DeviceCaps tests hand a TDeviceMetrics to FillDeviceCaps and then read the paper size, scale,
 * margins and rectangles it worked out.
 */
#include "domain/print/DeviceCaps.h"
#include "domain/print/PageGeometry.h"
#include "tests/support/TestPrinters.h"

#include <gtest/gtest.h>

using namespace qov;

TEST(PageGeometry, MillimetresTruncateToPreviewPixels)
{
    // Pixels are mm * dpi / 25.4 with the fraction cut off: 10 mm at 96 dpi is 37.8 and gives 37.
    // The negative case tells cutting from rounding down, since -37.8 must become -37, not -38.
    const struct {
        double mm;
        int dpi;
        int pixels;
    } cases[] = {{10, 96, 37}, {6, 96, 22},   {5, 96, 18},    {4, 96, 15},   {0.7, 96, 2},
                 {0.5, 96, 1}, {28, 96, 105}, {10, 300, 118}, {25.4, 300, 300}, {-10, 96, -37}};
    for (const auto& c : cases)
        EXPECT_EQ(MMtoPix(c.mm, c.dpi), c.pixels) << c.mm << " mm at " << c.dpi;
}

TEST(PageGeometry, PagesInPixelsForA4AndA5InBothOrientations)
{
    using enum TPrinterOrientation;
    // Each side is cut off by itself: 210 mm gives 793.7 and 297 mm gives 1122.5, hence 793 by
    // 1122.
    EXPECT_EQ(PagePixels(TPaperType::pA4, poPortrait, 96), QSize(793, 1122));
    EXPECT_EQ(PagePixels(TPaperType::pA4, poLandscape, 96), QSize(1122, 793));
    EXPECT_EQ(PagePixels(TPaperType::pA5, poPortrait, 96), QSize(559, 793));
    EXPECT_EQ(PagePixels(TPaperType::pA5, poLandscape, 96), QSize(793, 559));
    EXPECT_EQ(PagePixels(TPaperType::pA4, poPortrait, 300), QSize(2480, 3507));
    EXPECT_EQ(PagePixels(TPaperType::pA3, poPortrait, 96), QSize(1122, 1587));
    EXPECT_EQ(PaperEntry(TPaperType::pA4).PaperNumber, 9);
    EXPECT_EQ(PaperEntry(TPaperType::pA5).PaperNumber, 11);
}

TEST(PageGeometry, PdfPageSizesOfThePaperTypes)
{
    EXPECT_EQ(PaperNumberToPdfSize(TPaperType::pA5), QPageSize::A5);
    EXPECT_EQ(PaperNumberToPdfSize(TPaperType::pLetter), QPageSize::Letter);
    EXPECT_EQ(PaperNumberToPdfSize(TPaperType::pA4Extra), QPageSize::A4);
    EXPECT_EQ(PaperNumberToPdfSize(TPaperType::pCustom), QPageSize::A4);
}

TEST(PageGeometry, PaperScaleFactorAgainstA4)
{
    // The factor is no plain proportion: a 200 mm square gets the A5 factor, and at a height of
    // 1480 a width of 1149 instead of 1148 goes from 0.499 back to 1.
    const struct {
        int height;
        int width;
        float factor;
    } cases[] = {{2970, 2100, 1.0f},        {2100, 2970, 1.0f},        {2100, 1480, 0.7060505f},
                 {1480, 2100, 0.7060505f},  {4200, 2970, 1.4154359f},  {2970, 4200, 1.4154359f},
                 {1480, 1148, 0.49928537f}, {1480, 1149, 1.0f},        {1048, 1480, 0.49928537f},
                 {2000, 2000, 0.7060505f},  {0, 0, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PaperScaleFactor(c.height, c.width), c.factor) << c.height << " x " << c.width;
}

TEST(PageGeometry, DevicePixelsInTenthsOfAMillimetre)
{
    EXPECT_EQ(PixelsToTenthMM(4961, 600), 2100);
    EXPECT_EQ(PixelsToTenthMM(100, 600), 42);
    EXPECT_EQ(PixelsToTenthMM(100, 0), 0);
    EXPECT_EQ(PixelsToTenthMM(0, 600), 0);
}

namespace {

TDeviceMetrics A4At600(bool ALandscape)
{
    TDeviceMetrics metrics;
    metrics.PixelsPerInch = {600, 600};
    metrics.PhysicalOffset = {100, 100};
    // 210 mm at 600 dpi are 4960.6 pixels, taken as 4961; 297 mm are taken as 7016.
    metrics.PhysicalSize = ALandscape ? QPoint(7016, 4961) : QPoint(4961, 7016);
    metrics.PageResolution = metrics.PhysicalSize - QPoint(200, 200);
    return metrics;
}

}  // namespace

TEST(DeviceCaps, A4PortraitAt600DotsPerInch)
{
    TQovDevicecaps caps;
    caps.FillDeviceCaps(A4At600(false));
    EXPECT_EQ(caps.Paperwidth, 2100);
    EXPECT_EQ(caps.Paperheight, 2970);
    EXPECT_EQ(caps.Offset, QPoint(42, 42));
    EXPECT_FLOAT_EQ(caps.Scale, 1.0f);
    EXPECT_EQ(caps.Orientation, TPrinterOrientation::poPortrait);
    // Left is 100 tenths and Top 80, each less the 42 of the offset.
    EXPECT_EQ(caps.Left, 58);
    EXPECT_EQ(caps.Top, 38);
    EXPECT_EQ(caps.Right, 1958);
    EXPECT_EQ(caps.Bottom, 2890);
    const QRect header = caps.GetHeaderRect();
    // Positions down the page are negative. The header begins at Top and is 100 tenths high, the
    // footer is 50 high and ends at Bottom, and the picture keeps 5 tenths from the header's top
    // and bottom.
    EXPECT_EQ(header.top(), -38);
    EXPECT_EQ(header.bottom(), -138);
    const QRect footer = caps.GetFooterRect();
    EXPECT_EQ(footer.top(), -2840);
    EXPECT_EQ(footer.bottom(), -2890);
    const QRect picture = caps.GetHeaderBitmapRect();
    EXPECT_EQ(picture.left(), 63);
    EXPECT_EQ(picture.top(), -43);
    EXPECT_EQ(picture.right(), 346);
    EXPECT_EQ(picture.bottom(), -133);
    EXPECT_EQ(caps.Pagecenter(), 1008);
}

TEST(DeviceCaps, LandscapeSwapsTheOffsetsOfTheMargins)
{
    TDeviceMetrics metrics = A4At600(true);
    // Unequal offsets make the swap visible: 50 pixels are 21 tenths, so Left loses 21 and Top 42.
    metrics.PhysicalOffset = {100, 50};
    TQovDevicecaps caps;
    caps.FillDeviceCaps(metrics);
    EXPECT_EQ(caps.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(caps.Offset, QPoint(42, 21));
    EXPECT_EQ(caps.GetMargins(), QPoint(21, 42));
    EXPECT_EQ(caps.Left, 100 - 21);
    EXPECT_EQ(caps.Top, 80 - 42);
    EXPECT_FLOAT_EQ(caps.Scale, 1.0f);
}

TEST(DeviceCaps, ADeviceWithoutResolutionGivesZeroes)
{
    TDeviceMetrics metrics = A4At600(false);
    metrics.PixelsPerInch = {0, 0};
    TQovDevicecaps caps;
    caps.FillDeviceCaps(metrics);
    EXPECT_EQ(caps.Offset, QPoint(0, 0));
    EXPECT_EQ(caps.Paperwidth, 0);
    EXPECT_EQ(caps.Paperheight, 0);
    // Equal sides, here 0 by 0, count as portrait.
    EXPECT_EQ(caps.Orientation, TPrinterOrientation::poPortrait);
    EXPECT_EQ(caps.Pagecenter(), 0);
}

TEST(DeviceCaps, A5ScalesTheMillimetresAndTheTopMarginWaits)
{
    TDeviceMetrics metrics;
    metrics.PixelsPerInch = {600, 600};
    metrics.PhysicalSize = {3496, 4961};
    TQovDevicecaps caps;
    caps.FillDeviceCaps(metrics);
    EXPECT_FLOAT_EQ(caps.Scale, 0.7060505f);
    // 10 mm are 100 tenths, times 0.706 gives 70.6; MM rounds this to 71, where MMtoPix would cut
    // it off.
    EXPECT_EQ(caps.MM(TQovDirection::dirX, false, 10), 71);
    EXPECT_EQ(caps.MM(TQovDirection::dirY, true, 10), 71);
    // Setting Topmargin leaves Top where it was until SetMargin is called. Top then follows the 20
    // stored in Topmargin, not the 10 passed in.
    const int top = caps.Top;
    caps.Topmargin = 20;
    EXPECT_EQ(caps.Top, top);
    caps.SetMargin(10);
    EXPECT_EQ(caps.Top, caps.MM(TQovDirection::dirY, false, 20));
    EXPECT_EQ(caps.MM(static_cast<TQovDirection>(7), false, 10), 0);
}
