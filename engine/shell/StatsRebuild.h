#pragma once

#include "domain/util/QovResult.h"

#include <functional>

namespace qov {

class DbConnection;

// The rebuild of every statistics row of the current database, as the main
// window's command runs it. The routine is replaceable so that a test can
// put its own in place; the default one rebuilds every stored match, each in
// its own transaction, and fails when any match could not be rebuilt.

// Told the matches done so far and the number of matches.
using TRebuildProgress = std::function<void(int ADone, int ACount)>;
// Rebuilds everything; a failure, saying what could not be rebuilt, when any
// part of it failed.
using TRebuildAllStatsRoutine =
    std::function<Result<void>(const TRebuildProgress& AProgress, DbConnection& AConnection)>;

// Runs the routine in place (the default one unless replaced).
Result<void> RebuildAllStats(const TRebuildProgress& AProgress, DbConnection& AConnection);

// Replaces the routine; an empty one puts the default back.
void SetRebuildAllStatsRoutine(TRebuildAllStatsRoutine ARoutine);

}  // namespace qov
