#pragma once

#include "domain/util/QovItemList.h"
#include "storage/records/QovTeamData.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace qov {

class DbConnection;
class TQovCounties;
class TQovFinalTeamleg;
class TQovMatchlog;
class TQovPairs;
class TQovPlayer;
class TQovPlayerStats;
class TQovStats;
class TQovTeamOrder;
class TTeam;

// One-call ways to a filled record: each makes a new record on the
// connection given, fills it only for an id above 0 and hands it to the
// caller. They fail when the record cannot be read; a missing row is no
// failure and leaves the record empty.

Result<std::unique_ptr<TQovPlayer>> LoadPlayer(int APlayerId, DbConnection& AConnection);
Result<std::unique_ptr<TQovPairs>> LoadPair(int APairId, DbConnection& AConnection);
Result<std::unique_ptr<TTeam>> LoadTeamRecord(int ATeamId, DbConnection& AConnection);
// The entry of the kind with its members.
Result<std::unique_ptr<TQovTeamData>> LoadTeamData(int ATeamId, TSaveTeamtype ATeamType, DbConnection& AConnection);
// The entry of the kind, filled whatever its id; its members only with
// ALoadPlayers.
Result<std::unique_ptr<TQovTeamData>> FillTeamData(int ATeamId, bool ALoadPlayers, TSaveTeamtype ATeamType,
                                                   DbConnection& AConnection);
// The match, with the best-of of its first leg when AFillBestof, found by
// the column AIdField (the id when empty); a failure when it cannot be read.
Result<std::unique_ptr<TQovMatchlog>> LoadMatchlog(int AMatchId, DbConnection& AConnection,
                                                   bool AFillBestof = false, const QString& AIdField = QString());
// The players chosen for the deciding leg of the match.
Result<std::unique_ptr<TQovFinalTeamleg>> LoadFinalTeamLeg(int AMatchId, DbConnection& AConnection);
// A playing order of a team match, not filled.
std::unique_ptr<TQovTeamOrder> NewTeamOrder(DbConnection& AConnection);
// The two team entries of a stored county or Super League match with the
// players who played it (TQovCounties::FillWhoPlayedTheMatch).
Result<std::unique_ptr<TQovCounties>> LoadMatchCounties(int AMatchId, DbConnection& AConnection);
// The player's figures of the match (with his best leg and highest checkout
// when AAll) when both ids are above 0.
Result<std::unique_ptr<TQovPlayerStats>> LoadPlayerStats(int AMatchId, int APlayerId, bool AAll,
                                                         DbConnection& AConnection);
// The player's figures summed over his matches (of one match type unless
// -1, of one day when ADate is valid).
Result<std::unique_ptr<TQovPlayerStats>> LoadPlayerAllStats(int APlayerId, int AMatchtype, const QDate& ADate,
                                                            DbConnection& AConnection);
// The player's statistics row of the match when both ids are above 0.
Result<std::unique_ptr<TQovStats>> LoadStats(int AMatchId, int APlayerId, DbConnection& AConnection);

// One TQovPlayerStats per match of the player (LoadPlayerStats of each of
// his SingleStats rows, in match order). With a
// match type other than -1 only the matches of that type, and of the day
// ADate when it is valid. A failure when any of them cannot be read.
Result<std::vector<std::unique_ptr<TQovPlayerStats>>> ListPlayerMatchStats(int APlayerId, int AMatchtype,
                                                                           const QDate& ADate,
                                                                           DbConnection& AConnection);

// The stored pentathlons, newest first, their ids as objects; first the
// entry "<select from list>" (0) when asked.
Result<void> ListPentathlons(TQovItemList& AList, bool AWithSelect, DbConnection& AConnection);

}  // namespace qov
