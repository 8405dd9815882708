#include "engine/shell/StatsRebuild.h"

#include "engine/stats/AllStatsRebuild.h"

#include <utility>

namespace qov {

namespace {

TRebuildAllStatsRoutine& Routine()
{
    static TRebuildAllStatsRoutine routine;
    return routine;
}

bool RebuildEveryMatch(const TRebuildProgress& AProgress)
{
    return RebuildAllMatchStats(AProgress).Ok();
}

}  // namespace

bool RebuildAllStats(const TRebuildProgress& AProgress)
{
    return Routine() ? Routine()(AProgress) : RebuildEveryMatch(AProgress);
}

void SetRebuildAllStatsRoutine(TRebuildAllStatsRoutine ARoutine)
{
    Routine() = std::move(ARoutine);
}

}  // namespace qov
