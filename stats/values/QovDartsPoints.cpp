/*
 * Holds darts and points and turns them into an average, with a factor fetched once at
 * construction that Clear leaves alone.
 */
#include "stats/values/QovDartsPoints.h"

#include "core/db/QovUtilDatabase.h"

namespace qov {

TQovDartsPoints::TQovDartsPoints() : FAvefactor(qov::TQovUtil::AveFactor())
{
    Clear();
}

void TQovDartsPoints::Clear()
{
    FDarts = 0;
    FPoints = 0;
}

float TQovDartsPoints::Average() const
{
    return qov::TQovUtil::Average(FPoints, FDarts, FAvefactor);
}

}  // namespace qov
