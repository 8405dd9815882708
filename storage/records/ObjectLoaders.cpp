/*
 * Builds record objects for callers: each loader makes the object, gives it the connection, lets
 * the object's own method read the row and passes ownership on in a unique_ptr. When the read
 * fails, the object is dropped and the error text alone goes back. FillTeamData reads without
 * looking at the id, and LoadTeamData relies on it for ids above 0. The two list functions at the
 * end return many entries instead of one record.
 */
#include "storage/records/ObjectLoaders.h"

#include "platform/DbQuery.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/TeamOrders.h"
#include "storage/stats/QovPlayerStats.h"
#include "storage/stats/QovStats.h"

namespace qov {

// The bool inside the result is not looked at, just whether the read failed. An id without a row
// therefore comes back as a success holding an empty record, and the caller must look at the
// record itself to tell.
Result<std::unique_ptr<TQovPlayer>> LoadPlayer(int APlayerId, DbConnection& AConnection)
{
    auto player = std::make_unique<TQovPlayer>();
    // Must come before the load, since LoadStoredPlayer is given the id alone and has no other way
    // to the database.
    player->SetConnection(AConnection);
    if (APlayerId > 0) {
        if (const Result<bool> found = player->LoadStoredPlayer(APlayerId); !found)
            return Failure{found.error()};
    }
    return player;
}

Result<std::unique_ptr<TQovPairs>> LoadPair(int APairId, DbConnection& AConnection)
{
    // An id of 0 or less skips the read and gives a blank pair that already has its connection,
    // ready for entering a new one.
    auto pair = std::make_unique<TQovPairs>();
    pair->SetConnection(AConnection);
    if (APairId > 0) {
        if (const Result<void> filled = pair->FillPair(APairId, 0); !filled)
            return Failure{filled.error()};
    }
    return pair;
}

Result<std::unique_ptr<TTeam>> LoadTeamRecord(int ATeamId, DbConnection& AConnection)
{
    auto team = std::make_unique<TTeam>();
    team->SetConnection(AConnection);
    if (ATeamId > 0) {
        // LoadTeam is told just how to search, not for which team, so the id has to be on the
        // record before the call.
        team->SetId(ATeamId);
        if (const Result<bool> found = team->LoadTeam(TLoadTeamBy::ltLoadById); !found)
            return Failure{found.error()};
    }
    return team;
}

Result<std::unique_ptr<TQovTeamData>> LoadTeamData(int ATeamId, TSaveTeamtype ATeamType, DbConnection& AConnection)
{
    // Ids above 0 are read with their players. Otherwise the entry is blank and ATeamType plays no
    // part in it.
    if (ATeamId > 0)
        return FillTeamData(ATeamId, true, ATeamType, AConnection);
    auto entry = std::make_unique<TQovTeamData>();
    entry->SetConnection(AConnection);
    return entry;
}

// Has no test of the id: 0 or a negative id is passed to FillTheTeam like any other, so callers
// that want a blank entry for such ids use LoadTeamData.
Result<std::unique_ptr<TQovTeamData>> FillTeamData(int ATeamId, bool ALoadPlayers, TSaveTeamtype ATeamType,
                                                   DbConnection& AConnection)
{
    auto entry = std::make_unique<TQovTeamData>();
    entry->SetConnection(AConnection);
    if (const Result<void> filled = entry->FillTheTeam(ATeamId, ATeamType, ALoadPlayers); !filled)
        return Failure{filled.error()};
    return entry;
}

Result<std::unique_ptr<TQovMatchlog>> LoadMatchlog(int AMatchId, DbConnection& AConnection, bool AFillBestof,
                                                   const QString& AIdField)
{
    // This record takes its connection in the constructor, so there is no separate step to forget
    // before FillMatchData.
    auto match = std::make_unique<TQovMatchlog>(AConnection);
    if (AMatchId > 0) {
        if (const Result<bool> found = match->FillMatchData(AMatchId, AFillBestof, AIdField); !found)
            return Failure{found.error()};
    }
    return match;
}

Result<std::unique_ptr<TQovFinalTeamleg>> LoadFinalTeamLeg(int AMatchId, DbConnection& AConnection)
{
    // No connection is set on this record; it is handed one for the length of the Load call, so a
    // blank one has none from here.
    auto finalLeg = std::make_unique<TQovFinalTeamleg>();
    if (AMatchId > 0) {
        if (const Result<void> read = finalLeg->Load(AMatchId, AConnection); !read)
            return Failure{read.error()};
    }
    return finalLeg;
}

std::unique_ptr<TQovTeamOrder> NewTeamOrder(DbConnection& AConnection)
{
    // Nothing is read, so there is no failure to report and the pointer is returned without a
    // Result.
    return std::make_unique<TQovTeamOrder>(AConnection);
}

Result<std::unique_ptr<TQovPlayerStats>> LoadPlayerStats(int AMatchId, int APlayerId, bool AAll,
                                                         DbConnection& AConnection)
{
    auto stats = std::make_unique<TQovPlayerStats>();
    // Both ids are needed to name one player's figures in one match. Match 12 with player 0 reads
    // nothing and returns empty figures as a success.
    if (AMatchId > 0 && APlayerId > 0) {
        if (const Result<void> read = stats->FillPlayerstats(AMatchId, APlayerId, AConnection, AAll); !read)
            return Failure{read.error()};
    }
    return stats;
}

Result<std::unique_ptr<TQovCounties>> LoadMatchCounties(int AMatchId, DbConnection& AConnection)
{
    auto counties = std::make_unique<TQovCounties>();
    // Set even when no match is read, so that the blank record can be filled later on the same
    // connection.
    counties->SetConnection(AConnection);
    if (AMatchId > 0) {
        if (const Result<void> read = counties->FillWhoPlayedTheMatch(AMatchId); !read)
            return Failure{read.error()};
    }
    return counties;
}

Result<std::unique_ptr<TQovPlayerStats>> LoadPlayerAllStats(int APlayerId, int AMatchtype, const QDate& ADate,
                                                            DbConnection& AConnection)
{
    auto stats = std::make_unique<TQovPlayerStats>();
    // One id is enough here because the figures run over many matches; the match type and day
    // merely narrow them and are passed on as they are.
    if (APlayerId > 0) {
        if (const Result<void> read = stats->FillAllStats(APlayerId, AMatchtype, AConnection, ADate); !read)
            return Failure{read.error()};
    }
    return stats;
}

Result<std::unique_ptr<TQovStats>> LoadStats(int AMatchId, int APlayerId, DbConnection& AConnection)
{
    auto stats = std::make_unique<TQovStats>();
    if (AMatchId > 0 && APlayerId > 0) {
        if (const Result<void> read = stats->Load(AMatchId, APlayerId, AConnection); !read)
            return Failure{read.error()};
    }
    return stats;
}

Result<std::vector<std::unique_ptr<TQovPlayerStats>>> ListPlayerMatchStats(int APlayerId, int AMatchtype,
                                                                           const QDate& ADate,
                                                                           DbConnection& AConnection)
{
    return PlayerMatchStats(APlayerId, AMatchtype, ADate, AConnection);
}

Result<void> ListPentathlons(TQovItemList& AList, bool AWithSelect, DbConnection& AConnection)
{
    // Emptied before the query runs, so after a failure the list holds at most the select entry
    // and no rows of an earlier call.
    AList.clear();
    if (AWithSelect)
        AList.append({QStringLiteral("<select from list>"), 0});
    DbQuery query(&AConnection);
    // The order by falling id is what puts the newest first; no date is read.
    if (!query.Open(QStringLiteral("SELECT Id,Title FROM %1 ORDER BY Id DESC").arg(tables::Pent)))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next())
        AList.append({query.AsString(QStringLiteral("Title")), query.AsInteger(QStringLiteral("Id"))});
    return {};
}

}  // namespace qov
