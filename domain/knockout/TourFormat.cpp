#include "domain/knockout/TourFormat.h"

namespace qov {

TTourFormat TTourData::FormatOfIndex(int AIndex) const
{
    const int number = NumberOfIndex(AIndex);
    for (int k = 1; k <= MaxRanges; ++k) {
        const TTourFormat& range = Data[static_cast<std::size_t>(k)];
        if (range.FormatFrom <= number && number <= range.FormatTo)
            return range;
    }
    return {};
}

int WinningNumber(int ABestOfLegs, int ABestOfSets)
{
    const int n = ABestOfSets > 0 ? ABestOfSets : ABestOfLegs;
    return n / 2 + 1;
}

bool IsLegalResult(int ALegs1, int ALegs2, int AWins)
{
    if (ALegs1 < 0 || ALegs2 < 0 || ALegs1 > AWins || ALegs2 > AWins)
        return false;
    return ALegs1 < AWins || ALegs2 < AWins;
}

bool IsLegalPlayedResult(int ALegs1, int ALegs2, int AWins)
{
    return ALegs1 >= 0 && ALegs2 >= 0 && ALegs1 + ALegs2 <= 2 * AWins - 1;
}

}  // namespace qov
