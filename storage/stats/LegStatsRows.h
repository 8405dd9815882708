#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// The rows of the leg statistics window: the fastest legs or the highest
// checkouts stored in the database (DartsOut), for singles and teams, pairs
// and triples alike.

enum class TLegStatsKind {
    Legs = 0,  // fewest darts first, legs of one start score
    Checkouts = 1,  // highest checkout first, every start score
};

// One stored checkout row of the list.
struct TLegStatsRow {
    int DartsOutId = 0;
    int MatchId = 0;
    // The darts of the leg, or the checkout.
    int Value = 0;
    // The player, or the pair's or triple's names joined by "-".
    QString Name;
    // The player's team, or the pair's team or the triple's display name.
    QString Team;
    int MatchType = 0;
    QDateTime Date;
    int LegFormat = 0;
    int Legnum = 0;
};

// The rows of player type APlayerType with a value above 0, ordered by the
// value (legs ascending, checkouts descending) and then by date. Legs are
// those of start score AStartScore; a valid ADate keeps only the matches of
// that day.
Result<std::vector<TLegStatsRow>> ReadLegStats(DbConnection& AConnection, int AStartScore, int APlayerType,
                                               TLegStatsKind AKind, const QDate& ADate);

}  // namespace qov
