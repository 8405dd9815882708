#pragma once

#include "domain/stats/AverageRows.h"
#include "domain/util/QovResult.h"

#include <QDate>

#include <vector>

namespace qov {

class DbConnection;

// What the averages table counts: the players of one type (-1 for every
// type) and the matches of one day (a null date for every day).
struct TAverageFilter {
    int PlayerType = 0;
    QDate Day;
};

// Every player with at least one statistics row that has darts and points
// (in the filter's matches), by his own player type, with his figures; a
// player whose team has no row is left out. A few grouped queries per call,
// whatever the number of players; the rows come unordered.
Result<std::vector<TAverageRow>> ReadAverageRows(const TAverageFilter& AFilter, DbConnection& AConnection);
// Whether the file holds any statistics row at all.
Result<bool> HasStatsRows(DbConnection& AConnection);

}  // namespace qov
