/*
 * Finds the format that covers a box, scanning the ranges upwards so that the lower one wins an
 * overlap, and turns best-of counts into wins needed.
 */
#include "domain/knockout/TourFormat.h"

#include "domain/util/LegalResult.h"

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
    return WinsNeeded(ABestOfSets > 0 ? ABestOfSets : ABestOfLegs);
}

}  // namespace qov
