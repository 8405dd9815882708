/*
 * Recomputes the stored statistics of one match for a player, a pair or a triples entry. Pairs and
 * triples first have their member ids looked up, and these go to TQovStats together with the
 * entry's id. The lookups answer an unknown entry with an empty list, which the rebuild functions
 * turn into a failure.
 */
#include "engine/stats/MatchStatsRebuild.h"

#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovStats.h"

namespace qov {

Result<void> RebuildMatchPlayerStats(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    // An id of 0 or less names no player, so it fails here without a query and without error
    // details.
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
    // A read can succeed and still find no pair; the id then shows it, and the answer is an empty
    // list.
    if (pair.Id() <= 0)
        return std::vector<int>();
    return std::vector<int>{pair.Player(0)->PlayerId(), pair.Player(1)->PlayerId()};
}

namespace {

// The player ids of the first ACount members of an entry of the kind, in the
// order of their places; empty for one that is not registered.
Result<std::vector<int>> EntryMembers(int AEntryId, TSaveTeamtype AType, int ACount, DbConnection& AConnection)
{
    if (AEntryId <= 0)
        return std::vector<int>();
    TQovTeamData entry;
    entry.SetConnection(AConnection);
    if (const Result<void> filled = entry.FillTheTeam(AEntryId, AType, true); !filled)
        return Failure{filled.error()};
    if (entry.Id() <= 0)
        return std::vector<int>();
    std::vector<int> players;
    // An empty place gives 0 and is not skipped, so the list has exactly ACount entries and an
    // index still names the place.
    for (int place = 0; place < ACount; ++place)
        players.push_back(entry.Player(place) ? entry.Player(place)->PlayerId() : 0);
    return players;
}

}  // namespace

Result<std::vector<int>> TriplePlayers(int ATriplesId, DbConnection& AConnection)
{
    return EntryMembers(ATriplesId, TSaveTeamtype::stTriples, 3, AConnection);
}

Result<std::vector<int>> TeamPlayers(int ATeamId, DbConnection& AConnection)
{
    return EntryMembers(ATeamId, TSaveTeamtype::stFourFiveplayers, 5, AConnection);
}

Result<void> RebuildMatchPairsStats(int AMatchId, int APairId, DbConnection& AConnection)
{
    const Result<std::vector<int>> players = PairPlayers(APairId, AConnection);
    if (!players)
        return Failure{players.error()};
    if (players.value().empty())
        return Failure{};
    // A list that is not empty holds exactly two ids, so both indexes are valid.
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
    // EntryMembers was asked for three places, so ids[2] exists, though an id can be 0.
    const std::vector<int>& ids = players.value();
    return TQovStats().RebuildTriplesStats(AMatchId, ATriplesId, ids[0], ids[1], ids[2], AConnection);
}

}  // namespace qov
