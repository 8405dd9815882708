/*
 * Resets the parameters of a new match for the next set-up and looks up a team size in the
 * CountyTeam entries. The reset builds a fresh object, so any field not carried over by name takes
 * its header default.
 */
#include "storage/records/QovSetupGame.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/TableNames.h"

#include <utility>

namespace qov {

void TQovSetupGame::Clear()
{
    // The last names and the flags Playalllegs, IsSetMatch and Showpentpoints
    // stay as they are.
    TQovSetupGame cleared;
    cleared.Lastnameleft = std::move(Lastnameleft);
    cleared.Lastnameright = std::move(Lastnameright);
    cleared.Playalllegs = Playalllegs;
    cleared.IsSetMatch = IsSetMatch;
    cleared.Showpentpoints = Showpentpoints;
    *this = std::move(cleared);
}

Result<int> TQovSetupGame::GetSuperLeagueIndex(int APlayertype, int ATeamtype, DbConnection& AConnection)
{
    namespace col = columns::entries;
    static const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3=:Pt AND %4=:Tt")
                                   .arg(col::Players, tables::CountyTeam, col::Playertype, col::Teamtype);
    DbQuery query(&AConnection);
    if (!query.Open(sql, DbParams().bind(QStringLiteral("Pt"), APlayertype).bind(QStringLiteral("Tt"), ATeamtype)))
        return Failure{query.LastError()};
    // MAX without GROUP BY gives one row even when no entry matches; its NULL then becomes 0.
    query.First();
    return query.Value(0).toInt();
}

}  // namespace qov
