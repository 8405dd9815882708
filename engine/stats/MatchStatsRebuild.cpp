#include "engine/stats/MatchStatsRebuild.h"

#include "storage/db/DatabaseFile.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovStats.h"

namespace qov {

bool RebuildMatchPlayerStats(int AMatchId, int APlayerId)
{
    DbConnection* connection = SharedConnection();
    if (APlayerId <= 0 || !connection)
        return false;
    return TQovStats().RebuildSingleStats(AMatchId, APlayerId, *connection);
}

std::vector<int> PairPlayers(int APairId)
{
    if (APairId <= 0)
        return {};
    TQovPairs pair;
    pair.SetConnection(qov::SharedConnection());
    pair.FillPair(APairId, 0);
    if (pair.Id() <= 0)
        return {};
    return {pair.Player(0)->PlayerId(), pair.Player(1)->PlayerId()};
}

std::vector<int> TriplePlayers(int ATriplesId)
{
    if (ATriplesId <= 0)
        return {};
    TQovTeamData triple;
    triple.SetConnection(qov::SharedConnection());
    triple.FillTheTeam(ATriplesId, TSaveTeamtype::stTriples, true);
    if (triple.Id() <= 0)
        return {};
    return {triple.Player(0)->PlayerId(), triple.Player(1)->PlayerId(), triple.Player(2)->PlayerId()};
}

bool RebuildMatchPairsStats(int AMatchId, int APairId)
{
    const std::vector<int> players = PairPlayers(APairId);
    DbConnection* connection = SharedConnection();
    if (players.empty() || !connection)
        return false;
    return TQovStats().RebuildPairsStats(AMatchId, APairId, players[0], players[1], *connection);
}

bool RebuildMatchTriplesStats(int AMatchId, int ATriplesId)
{
    const std::vector<int> players = TriplePlayers(ATriplesId);
    DbConnection* connection = SharedConnection();
    if (players.empty() || !connection)
        return false;
    return TQovStats().RebuildTriplesStats(AMatchId, ATriplesId, players[0], players[1], players[2], *connection);
}

}  // namespace qov
