/*
 * Holds a dart count and a point total and works out their average on request, with a factor fixed
 * at construction.
 */
#include "stats/QovDartsPoints.h"

#include "core/QovUtil.h"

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
