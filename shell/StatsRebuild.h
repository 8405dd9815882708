#pragma once

#include <functional>

namespace qov {

// The rebuild of every statistics row of the current database, as the main
// window's command runs it. The routine is replaceable so that the program
// can put a faster whole-database rebuild in its place; the default one
// rebuilds match by match through the per-match routines of the statistics.

// Told the matches done so far and the number of matches.
using TRebuildProgress = std::function<void(int ADone, int ACount)>;
// Rebuilds everything; false when the database failed.
using TRebuildAllStatsRoutine = std::function<bool(const TRebuildProgress& AProgress)>;

// Runs the routine in place (the default one unless replaced).
bool RebuildAllStats(const TRebuildProgress& AProgress);

// Replaces the routine; an empty one puts the default back.
void SetRebuildAllStatsRoutine(TRebuildAllStatsRoutine ARoutine);

// The default routine: every match side of the stored legs rebuilt by its
// match type (singles player, pair or triple).
bool RebuildAllStatsByMatch(const TRebuildProgress& AProgress);

}  // namespace qov
