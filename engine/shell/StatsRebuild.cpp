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

bool RebuildEveryMatch(const TRebuildProgress& AProgress, DbConnection& AConnection)
{
    return RebuildAllMatchStats(AProgress, AConnection).Ok();
}

}  // namespace

bool RebuildAllStats(const TRebuildProgress& AProgress, DbConnection& AConnection)
{
    return Routine() ? Routine()(AProgress, AConnection) : RebuildEveryMatch(AProgress, AConnection);
}

void SetRebuildAllStatsRoutine(TRebuildAllStatsRoutine ARoutine)
{
    Routine() = std::move(ARoutine);
}

}  // namespace qov
