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

Result<std::vector<int>> PairPlayers(int APairId, DbConnection& AConnection)
{
    if (APairId <= 0)
        return std::vector<int>();
    TQovPairs pair;
    pair.SetConnection(AConnection);
    if (const Result<void> filled = pair.FillPair(APairId, 0); !filled)
        return Failure{filled.error()};
    if (pair.Id() <= 0)
        return std::vector<int>();
    return std::vector<int>{pair.Player(0)->PlayerId(), pair.Player(1)->PlayerId()};
}

Result<std::vector<int>> TriplePlayers(int ATriplesId, DbConnection& AConnection)
{
    if (ATriplesId <= 0)
        return std::vector<int>();
    TQovTeamData triple;
    triple.SetConnection(AConnection);
    if (const Result<void> filled = triple.FillTheTeam(ATriplesId, TSaveTeamtype::stTriples, true); !filled)
        return Failure{filled.error()};
    if (triple.Id() <= 0)
        return std::vector<int>();
    return std::vector<int>{triple.Player(0)->PlayerId(), triple.Player(1)->PlayerId(), triple.Player(2)->PlayerId()};
}

Result<void> RebuildMatchPairsStats(int AMatchId, int APairId, DbConnection& AConnection)
{
    const Result<std::vector<int>> players = PairPlayers(APairId, AConnection);
    if (!players)
        return Failure{players.error()};
    if (players.value().empty())
        return Failure{};
    const std::vector<int>& ids = players.value();
    return TQovStats().RebuildPairsStats(AMatchId, APairId, ids[0], ids[1], AConnection);
}

Result<void> RebuildMatchTriplesStats(int AMatchId, int ATriplesId, DbConnection& AConnection)
{
    const Result<std::vector<int>> players = TriplePlayers(ATriplesId, AConnection);
    if (!players)
        return Failure{players.error()};
    if (players.value().empty())
        return Failure{};
    const std::vector<int>& ids = players.value();
    return TQovStats().RebuildTriplesStats(AMatchId, ATriplesId, ids[0], ids[1], ids[2], AConnection);
}

}  // namespace qov
