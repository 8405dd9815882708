/*
 * Rebuilds the statistics of one match for one player, pair or triple. The pair and triple
 * versions first load the record to learn its player ids, then pass these on together with the
 * record's own id. An id of 0 or below gives false before any database work, and so does a record
 * that could not be found.
 */
#include "stats/MatchStatsRebuild.h"

#include "core/db/DatabaseFile.h"
#include "core/records/QovPairs.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovTeamData.h"
#include "platform/DbQuery.h"
#include "stats/records/QovStats.h"

namespace qov {

bool RebuildMatchPlayerStats(int AMatchId, int APlayerId)
{
    if (APlayerId <= 0)
        return false;
    return TQovStats().RebuildSingleStats(AMatchId, APlayerId, qov::NewQuery());
}

bool RebuildMatchPairsStats(int AMatchId, int APairId)
{
    if (APairId <= 0)
        return false;
    TQovPairs pair;
    pair.SetConnection(qov::SharedConnection());
    pair.FillPair(APairId, 0);
    // The id is tested after the fill and before Player(0) and Player(1) are dereferenced.
    if (pair.Id() <= 0)
        return false;
    return TQovStats().RebuildPairsStats(AMatchId, pair.Id(), pair.Player(0)->PlayerId(), pair.Player(1)->PlayerId(),
                                         qov::NewQuery());
}

bool RebuildMatchTriplesStats(int AMatchId, int ATriplesId)
{
    if (ATriplesId <= 0)
        return false;
    TQovTeamData triple;
    triple.SetConnection(qov::SharedConnection());
    triple.FillTheTeam(ATriplesId, TSaveTeamtype::stTriples, true);
    // As with pairs, a triple without an id ends here, before its three players are read.
    if (triple.Id() <= 0)
        return false;
    return TQovStats().RebuildTriplesStats(AMatchId, triple.Id(), triple.Player(0)->PlayerId(),
                                           triple.Player(1)->PlayerId(), triple.Player(2)->PlayerId(),
                                           qov::NewQuery());
}

}  // namespace qov
