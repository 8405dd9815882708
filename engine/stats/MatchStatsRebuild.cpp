#include "engine/stats/MatchStatsRebuild.h"

#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovStats.h"

namespace qov {

Result<void> RebuildMatchPlayerStats(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    if (APlayerId <= 0)
        return Failure{};
    return TQovStats().RebuildSingleStats(AMatchId, APlayerId, AConnection);
}

std::vector<int> PairPlayers(int APairId, DbConnection& AConnection)
{
    if (APairId <= 0)
        return {};
    TQovPairs pair;
    pair.SetConnection(AConnection);
    pair.FillPair(APairId, 0);
    if (pair.Id() <= 0)
        return {};
    return {pair.Player(0)->PlayerId(), pair.Player(1)->PlayerId()};
}

std::vector<int> TriplePlayers(int ATriplesId, DbConnection& AConnection)
{
    if (ATriplesId <= 0)
        return {};
    TQovTeamData triple;
    triple.SetConnection(AConnection);
    triple.FillTheTeam(ATriplesId, TSaveTeamtype::stTriples, true);
    if (triple.Id() <= 0)
        return {};
    return {triple.Player(0)->PlayerId(), triple.Player(1)->PlayerId(), triple.Player(2)->PlayerId()};
}

Result<void> RebuildMatchPairsStats(int AMatchId, int APairId, DbConnection& AConnection)
{
    const std::vector<int> players = PairPlayers(APairId, AConnection);
    if (players.empty())
        return Failure{};
    return TQovStats().RebuildPairsStats(AMatchId, APairId, players[0], players[1], AConnection);
}

Result<void> RebuildMatchTriplesStats(int AMatchId, int ATriplesId, DbConnection& AConnection)
{
    const std::vector<int> players = TriplePlayers(ATriplesId, AConnection);
    if (players.empty())
        return Failure{};
    return TQovStats().RebuildTriplesStats(AMatchId, ATriplesId, players[0], players[1], players[2], AConnection);
}

}  // namespace qov
