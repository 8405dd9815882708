/*
 * Runs the rebuild of all statistics, either through a routine set from outside or through the
 * default one. The default lists the distinct match sides of the stored legs, then hands each side
 * to the per-match routine for its match type.
 */
#include "shell/StatsRebuild.h"

#include "core/db/DatabaseFile.h"
#include "core/db/TableNames.h"
#include "platform/DbQuery.h"
#include "scoring/rules/MatchFormats.h"
#include "stats/MatchStatsRebuild.h"

#include <utility>
#include <vector>

namespace qov {

namespace {

// The function-local static is created on first use, so the setter works even when called during
// static initialisation.
TRebuildAllStatsRoutine& Routine()
{
    static TRebuildAllStatsRoutine routine;
    return routine;
}

// EntryId is the FPlayerId column, which is passed on as a player, pair or triple id depending on
// MatchType.
struct MatchSide {
    int MatchId = 0;
    int EntryId = 0;
    TMatchType MatchType = TMatchType::mtSingles;
};

}  // namespace

bool RebuildAllStats(const TRebuildProgress& AProgress)
{
    return Routine() ? Routine()(AProgress) : RebuildAllStatsByMatch(AProgress);
}

void SetRebuildAllStatsRoutine(TRebuildAllStatsRoutine ARoutine)
{
    Routine() = std::move(ARoutine);
}

bool RebuildAllStatsByMatch(const TRebuildProgress& AProgress)
{
    auto query = NewQuery();
    if (!query->Open(QStringLiteral("SELECT DISTINCT FMatchId, FPlayerId, FMatchType FROM ") + tables::Savedlegs
                     + QStringLiteral(" WHERE FMatchId > 0 AND FPlayerId > 0 ORDER BY FMatchId, FPlayerId")))
        return false;
    std::vector<MatchSide> sides;
    for (query->First(); !query->Eof(); query->Next())
        sides.push_back({query->AsInteger(QStringLiteral("FMatchId")), query->AsInteger(QStringLiteral("FPlayerId")),
                         static_cast<TMatchType>(query->AsInteger(QStringLiteral("FMatchType")))});
    // The sides are all in memory by now, so this query is released before the rebuild routines
    // open their own.
    query.reset();

    const int count = static_cast<int>(sides.size());
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        const MatchSide& side = sides[static_cast<size_t>(i)];
        switch (side.MatchType) {
        case TMatchType::mtDoubles:
        case TMatchType::mtMixedDoubles:
            // The call stands left of "&& ok" so that it still runs after an earlier side has
            // failed; one failure makes the final result false without stopping the loop.
            ok = RebuildMatchPairsStats(side.MatchId, side.EntryId) && ok;
            break;
        case TMatchType::mtTriples:
            ok = RebuildMatchTriplesStats(side.MatchId, side.EntryId) && ok;
            break;
        default:
            ok = RebuildMatchPlayerStats(side.MatchId, side.EntryId) && ok;
            break;
        }
        // Progress counts sides: one match with two players reports 1 of 2, then 2 of 2.
        if (AProgress)
            AProgress(i + 1, count);
    }
    return ok;
}

}  // namespace qov
