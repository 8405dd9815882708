#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <functional>
#include <vector>

namespace qov {

class DbConnection;

// Recomputing the running statistics of every stored match of the file on
// the connection given: the side counters of tons, ton-plus and 180s in the
// saved legs, the SingleStats rows and the DartsOut checkout rows, from the
// score-sheet texts of the stored legs.
//
// First, in one transaction, the broken SingleStats rows (negative darts or
// points) of every match go, whatever its kind and whether it is still
// logged, and, when the file has matches, the checkouts of singles, pairs
// and team matches (match types 0 to 2) that are no longer in the match log.
//
// The matches are rebuilt in batches of RebuildBatchMatches, each batch in
// one transaction, its rows read and written a table at a time, and each
// match in it on its own: only rows that change are written, a match that
// fails keeps all its rows as they were and the rebuild goes on with the
// next one; a batch that cannot be stored fails each of its matches.
// Beyond that first step only rows of a match that is rebuilt are deleted.
// Singles (also county, Celtic Cup and Super League matches, where players
// take turns), pairs (also Super League pairs), triples, teams of four and
// Six Nations matches get their statistics rows and checkouts, each
// player's row from every leg he threw in the match, as play writes them; a
// team leg is the player's of the playing order, a deciding leg the
// player's chosen for it (a leg whose player is not known gives no row).
// Mixed doubles and other team matches get only their leg counters and keep
// the rest of their rows. No row is written for a player id of 0.

inline constexpr std::size_t RebuildBatchMatches = 500;

struct TRebuildAllResult {
    int Matches = 0;
    std::vector<int> FailedMatches;
    // Why the first of the failed matches failed.
    QString FirstError;

    bool Ok() const { return FailedMatches.empty(); }
};

// Told the matches done so far and the number of matches, once per match.
using TRebuildAllProgress = std::function<void(int ADone, int ACount)>;

// A failure, nothing rebuilt, when the stored matches cannot be listed or
// the first step fails.
Result<TRebuildAllResult> RebuildAllMatchStats(const TRebuildAllProgress& AProgress, DbConnection& AConnection);

}  // namespace qov
