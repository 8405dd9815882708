/*
 * Sends a rebuild of all statistics through one replaceable routine shared by the whole program,
 * or through a default that sums up failed matches in one error.
 */
#include "engine/shell/StatsRebuild.h"

#include "engine/stats/AllStatsRebuild.h"

#include <QStringList>

#include <utility>

namespace qov {

namespace {

TRebuildAllStatsRoutine& Routine()
{
    // Starts empty, which RebuildAllStats takes as the sign to run RebuildEveryMatch.
    static TRebuildAllStatsRoutine routine;
    return routine;
}

Result<void> RebuildEveryMatch(const TRebuildProgress& AProgress, DbConnection& AConnection)
{
    const Result<TRebuildAllResult> rebuilt = RebuildAllMatchStats(AProgress, AConnection);
    if (!rebuilt)
        return Failure{rebuilt.error()};
    const TRebuildAllResult& result = rebuilt.value();
    if (result.Ok())
        return {};
    QStringList ids;
    for (const int id : result.FailedMatches)
        ids << QString::number(id);
    // The last two texts go in with a single arg call, so a percent sign followed by a digit in
    // FirstError is not taken for a placeholder.
    return Failure{QStringLiteral("%1 of %2 matches were left as they were (match ids %3): %4")
                       .arg(result.FailedMatches.size())
                       .arg(result.Matches)
                       .arg(ids.join(QStringLiteral(", ")), result.FirstError)};
}

}  // namespace

Result<void> RebuildAllStats(const TRebuildProgress& AProgress, DbConnection& AConnection)
{
    return Routine() ? Routine()(AProgress, AConnection) : RebuildEveryMatch(AProgress, AConnection);
}

void SetRebuildAllStatsRoutine(TRebuildAllStatsRoutine ARoutine)
{
    Routine() = std::move(ARoutine);
}

}  // namespace qov
