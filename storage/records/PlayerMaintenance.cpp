/*
 * Reads the players for an editable table and writes single values of them back.
 * ReadMaintenancePlayers turns the filter into conditions with bound values and returns copies of
 * the rows. WriteMaintenanceField picks the column by the field and updates the one row by its id.
 * Rows read earlier do not follow a write, so a caller who needs the stored form, such as a
 * cleaned name, has to read again.
 */
#include "storage/records/PlayerMaintenance.h"

#include "domain/util/FreeRoutines.h"
#include "domain/util/NameText.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace pcol = columns::players;

Result<std::vector<TMaintenancePlayer>> ReadMaintenancePlayers(DbConnection& AConnection,
                                                               const TMaintenanceFilter& AFilter)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    QStringList where;
    DbParams params;
    // A code replaces the other conditions: with Code "AB" and Team 5, players of every team whose
    // code starts with "AB" are found.
    if (!AFilter.Code.isEmpty()) {
        where << u"P.%1 LIKE :Code"_s.arg(pcol::Player) + QString::fromUtf16(LikeEscapeClause);
        params.bind(u"Code"_s, LikePrefixPattern(AFilter.Code));
    } else {
        // -1 means no choice here because 0 is itself a player type; for the named filter and the
        // team, 0 already means none.
        if (AFilter.Playertype != -1) {
            where << u"P.%1=:Type"_s.arg(pcol::Playertype);
            params.bind(u"Type"_s, AFilter.Playertype);
        }
        if (AFilter.Tourfilter > 0) {
            where << u"P.%1=:Filter"_s.arg(pcol::Tourfilter);
            params.bind(u"Filter"_s, AFilter.Tourfilter);
        }
        if (AFilter.Team > 0) {
            where << u"P.%1=:Team"_s.arg(pcol::Team);
            params.bind(u"Team"_s, AFilter.Team);
        }
    }
    // The left join keeps players without a team. The first arg call fills %1 to %9 and the second
    // takes the lowest places left, %10 to %13, so the order of the names in both calls counts.
    // The conditions go in last, and with none the WHERE disappears too.
    const QString sql = u"SELECT P.%1,P.%2,P.%3,P.%4,P.%5,P.%6,P.%7,P.%8,T.%9 AS TeamName FROM %10 AS P "
                        "LEFT JOIN %11 AS T ON T.%12=P.%5%13 ORDER BY P.%2,P.%3"_s.arg(
                            pcol::Id, pcol::Firstname, pcol::Lastname, pcol::Playertype, pcol::Team, pcol::Player,
                            pcol::Tourfilter, pcol::BirthDate, columns::teams::Name)
                            .arg(tables::Players, tables::Teams, columns::teams::Id,
                                 where.isEmpty() ? QString() : u" WHERE "_s + where.join(u" AND "_s));
    DbQuery query(&AConnection);
    if (!query.Open(sql, params))
        return Failure{query.LastError()};
    std::vector<TMaintenancePlayer> players;
    players.reserve(std::size_t(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next()) {
        TMaintenancePlayer player;
        player.Id = query.AsInteger(pcol::Id);
        player.FirstName = query.AsString(pcol::Firstname);
        player.LastName = query.AsString(pcol::Lastname);
        player.Playertype = query.AsInteger(pcol::Playertype);
        player.Team = query.AsInteger(pcol::Team);
        player.TeamName = query.AsString(u"TeamName"_s);
        player.Code = query.AsString(pcol::Player);
        player.Tourfilter = query.AsInteger(pcol::Tourfilter);
        player.BirthDate = query.AsDateTime(pcol::BirthDate).date();
        players.push_back(std::move(player));
    }
    return players;
}

// The switch only prepares the SET text and the value; the single UPDATE at the end serves all
// fields. Each case must use the placeholder :Value, since that is the name bound there.
Result<void> WriteMaintenanceField(DbConnection& AConnection, int AId, TMaintenanceField AField, const QVariant& AValue)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    QString set;
    QVariant value = AValue;
    switch (AField) {
    case TMaintenanceField::mfFirstname:
    case TMaintenanceField::mfLastname: {
        value = CleanedName(AValue.toString());
        // A name with nothing left after cleaning ends here as a success, so neither the name nor
        // the full name is ever blanked by this method.
        if (value.toString().isEmpty())
            return {};
        const bool first = AField == TMaintenanceField::mfFirstname;
        // The full name is rebuilt in the same statement, so the two cannot drift apart. The other
        // half comes from the stored row: the first name "John" written to a player with the last
        // name "Smith" sets the full name to "John Smith". The :Value used twice is bound once.
        set = u"%1=:Value,%2=%3"_s.arg(first ? pcol::Firstname : pcol::Lastname, pcol::Name,
                                       first ? u":Value || ' ' || %1"_s.arg(pcol::Lastname)
                                             : u"%1 || ' ' || :Value"_s.arg(pcol::Firstname));
        break;
    }
    case TMaintenanceField::mfPlayertype:
        set = pcol::Playertype + u"=:Value"_s;
        break;
    case TMaintenanceField::mfTeam:
        set = pcol::Team + u"=:Value"_s;
        break;
    case TMaintenanceField::mfCode:
        set = pcol::Player + u"=:Value"_s;
        // Turned into text whatever type the caller passed, and not tested for being empty, so a
        // code can be removed, unlike a name.
        value = AValue.toString();
        break;
    case TMaintenanceField::mfTourfilter:
        set = pcol::Tourfilter + u"=:Value"_s;
        break;
    case TMaintenanceField::mfBirthDate:
        set = pcol::BirthDate + u"=:Value"_s;
        // An empty QVariant is bound as NULL, which is how an invalid date clears the column.
        value = AValue.toDate().isValid() ? QVariant(AValue.toDate()) : QVariant();
        break;
    }
    // Table and column names are constants and go into the text; the value and the id are always
    // bound.
    if (!AConnection.Execute(u"UPDATE %1 SET %2 WHERE %3=:Id"_s.arg(tables::Players, set, pcol::Id),
                             DbParams().bind(u"Value"_s, value).bind(u"Id"_s, AId)))
        return WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace qov
