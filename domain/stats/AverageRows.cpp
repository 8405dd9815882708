/*
 * Works out averages and double-hit rates of player rows and orders the rows by them.
 */
#include "domain/stats/AverageRows.h"

#include "domain/util/QovUtil.h"

#include <algorithm>

namespace qov {

double TAverageRow::Average(int AFactor) const
{
    return TQovUtil::Average(Points, Darts, AFactor);
}

double HitPercent(int AThrowsOnDouble, int AHits)
{
    // The 100.0 makes the division a floating-point one: 3 hits in 8 throws give 37.5, not 37.
    return AThrowsOnDouble > 0 && AHits > 0 ? 100.0 * AHits / AThrowsOnDouble : 0;
}

double TAverageRow::HitPercent() const
{
    // Unqualified, the name would find this member instead of the free function.
    return qov::HitPercent(ThrowsOnDouble, Hits);
}

void SortAverageRows(std::vector<TAverageRow>& ARows, bool AByTeam)
{
    // Points/darts compared without the factor: the factor is the same for
    // every row.
    std::stable_sort(ARows.begin(), ARows.end(), [AByTeam](const TAverageRow& A, const TAverageRow& B) {
        if (AByTeam) {
            // Names that differ only in case count as one team, whose rows are then ordered by
            // average.
            const int team = QString::compare(A.Team, B.Team, Qt::CaseInsensitive);
            if (team != 0)
                return team < 0;
        }
        return A.Average(1) > B.Average(1);
    });
}

}  // namespace qov
