#pragma once

#include "domain/util/QovResult.h"
#include "storage/records/PlayersAlphaList.h"

#include <vector>

namespace qov {

class DbConnection;

// One player of a singles round robin's alphabetical list, with his group.
struct TRoundRobinAlphaRow {
    TPlayersAlphaRow Player;
    int Groupnum = 0;
};

// The players of round robin ARRId by last and first name (by entry number
// first with AByEntry); with ANonPaidOnly only those who have not paid.
Result<std::vector<TRoundRobinAlphaRow>> ReadRoundRobinAlphaList(int ARRId, bool AByEntry, bool ANonPaidOnly,
                                                                 DbConnection& AConnection);

}  // namespace qov
