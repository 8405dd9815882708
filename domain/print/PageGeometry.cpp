/*
 * Turns paper types and dots per inch into page sizes in pixels, and measured pages back into
 * tenths of a millimetre and a scale against A4. PaperEntry looks up the sizes, and
 * PixelsPerMillimetre gives the factor that MMtoPix and PagePixels share, so lengths and pages are
 * cut to whole pixels on the same footing. The functions keep no state and can be called in any
 * order.
 */
#include "domain/print/PageGeometry.h"

#include <array>
#include <cmath>

namespace qov {

namespace {

// Portrait sizes of the Windows paper list in tenths of a millimetre, and the
// paper numbers (the list starts at 1 with Letter).
constexpr std::array<TPaperEntry, PaperTypeCount> PaperTable{{
    {2159, 2794, 1},  {2159, 2794, 2},  {2794, 4318, 3},  {4318, 2794, 4},  {2159, 3556, 5},
    {1397, 2159, 6},  {1842, 2667, 7},  {2970, 4200, 8},  {2100, 2970, 9},  {2100, 2970, 10},
    {1480, 2100, 11}, {2500, 3540, 12}, {1820, 2570, 13}, {2159, 3302, 14}, {2150, 2750, 15},
    {2540, 3556, 16}, {2794, 4318, 17}, {2159, 2794, 18}, {984, 2254, 19},  {1048, 2413, 20},
    {1143, 2635, 21}, {1207, 2794, 22}, {1270, 2921, 23}, {4318, 5588, 24}, {5588, 8636, 25},
    {8636, 11176, 26}, {1100, 2200, 27}, {1620, 2290, 28}, {3240, 4580, 29}, {2290, 3240, 30},
    {1140, 1620, 31}, {1140, 2290, 32}, {2500, 3530, 33}, {1760, 2500, 34}, {1760, 1250, 35},
    {1100, 2300, 36}, {984, 1905, 37},  {921, 1651, 38},  {3778, 2794, 39}, {2159, 3048, 40},
    {2159, 3302, 41}, {2500, 3530, 42}, {1000, 1480, 43}, {2286, 2794, 44}, {2540, 2794, 45},
    {3810, 2794, 46}, {2200, 2200, 47}, {2413, 3048, 50}, {2413, 3810, 51}, {3048, 4572, 52},
    {2360, 3220, 53}, {2159, 2794, 54}, {2100, 2970, 55}, {2413, 3048, 56}, {2270, 3560, 57},
    {3050, 4870, 58}, {2159, 3223, 59}, {2100, 3300, 60}, {1480, 2100, 61}, {1820, 2570, 62},
    {3220, 4450, 63}, {1740, 2350, 64}, {2010, 2760, 65}, {4200, 5940, 66}, {2970, 4200, 67},
    {3220, 4450, 68}, {2100, 2970, 256},
}};

}  // namespace

TPaperEntry PaperEntry(TPaperType APaper)
{
    // The enum value is the row index, so PaperTable must keep the order of TPaperType. The paper
    // number is no substitute: it runs one ahead of the index up to 47, then jumps to 50 at
    // pLetterExtra.
    const int index = int(APaper);
    // A number cast to the enum can lie outside it; such a value gets the A4 row.
    if (index < 0 || index >= PaperTypeCount)
        return PaperTable[std::size_t(TPaperType::pA4)];
    return PaperTable[std::size_t(index)];
}

float PixelsPerMillimetre(int ADpi)
{
    return float(ADpi / 25.4);
}

int MMtoPix(double AMillimetre, int ADpi)
{
    // The single-precision factor, the product in full precision.
    return int(std::trunc(double(PixelsPerMillimetre(ADpi)) * AMillimetre));
}

QSize PagePixels(TPaperType APaper, TPrinterOrientation AOrientation, int ADpi)
{
    const TPaperEntry entry = PaperEntry(APaper);
    const double k = PixelsPerMillimetre(ADpi);
    // A4 at 96 dpi is 2100 x 3.7795 / 10 = 793.7, cut to 793, and 2970 gives 1122; landscape
    // returns 1122 x 793.
    const int width = int(std::trunc(entry.Width * k / 10));
    const int height = int(std::trunc(entry.Height * k / 10));
    return AOrientation == TPrinterOrientation::poLandscape ? QSize(height, width) : QSize(width, height);
}

QPageSize::PageSizeId PaperNumberToPdfSize(TPaperType APaper)
{
    switch (APaper) {
    case TPaperType::pLetter: return QPageSize::Letter;
    case TPaperType::pLegal: return QPageSize::Legal;
    // ExecutiveStandard is the 184.2 x 266.7 mm size that the table holds; Qt's plain Executive is
    // a different format.
    case TPaperType::pExecutive: return QPageSize::ExecutiveStandard;
    case TPaperType::pA3: return QPageSize::A3;
    case TPaperType::pA5: return QPageSize::A5;
    case TPaperType::pB4: return QPageSize::B4;
    case TPaperType::pB5: return QPageSize::B5;
    case TPaperType::pFolio: return QPageSize::Folio;
    case TPaperType::pEnvDL: return QPageSize::EnvelopeDL;
    case TPaperType::pEnvB4: return QPageSize::EnvelopeB4;
    case TPaperType::pEnvB5: return QPageSize::EnvelopeB5;
    case TPaperType::pEnvMonarch: return QPageSize::EnvelopeMonarch;
    default: return QPageSize::A4;
    }
}

float PaperScaleFactor(int APageHeight, int APageWidth)
{
    constexpr float A6 = 0.49928537f;
    constexpr float A5 = 0.7060505f;
    constexpr float A3 = 1.4154359f;
    // Only the width is matched, within 10 mm either way; the height just tells portrait from
    // landscape. That is why 1482 means A5 in the first branch and A6, lying on its side, in the
    // second.
    const auto within = [APageWidth](int ANominal) { return APageWidth >= ANominal - 100 && APageWidth <= ANominal + 100; };
    if (APageHeight > APageWidth) {
        if (within(1048))
            return A6;
        if (within(1482))
            return A5;
        if (within(2971))
            return A3;
    } else {
        if (within(1482))
            return A6;
        if (within(2099))
            return A5;
        if (within(4202))
            return A3;
    }
    return 1.0f;
}

int PixelsToTenthMM(int APixels, int ADpi)
{
    if (APixels <= 0 || ADpi <= 0)
        return 0;
    // An inch is 254 tenths of a millimetre: 793 pixels at 96 dpi give 2098, not A4's 2100,
    // because PagePixels cuts the fraction.
    return int(std::nearbyint(double(APixels) / ADpi * 254));
}

}  // namespace qov
