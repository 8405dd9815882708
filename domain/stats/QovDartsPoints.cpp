/*
 * Computes the average anew on each call, so changed darts, points or factor show at once.
 */
#include "domain/stats/QovDartsPoints.h"

#include "domain/util/QovUtil.h"

namespace qov {

TQovDartsPoints::TQovDartsPoints(int AAvefactor) : FAvefactor(AAvefactor)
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
