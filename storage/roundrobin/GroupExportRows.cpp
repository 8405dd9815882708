/*
 * Reads the entries that take part in a group's fixtures and turns an entry id into its name for
 * the exports, picking the source of the name by draw type. A failed read comes back as a Failure,
 * while an entry without a row gives an empty name and no error.
 */
#include "storage/roundrobin/GroupExportRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/records/QovTeamData.h"

namespace qov {

namespace {

// The text of the first row's first column; empty without a row.
Result<QString> FirstText(DbConnection& AConnection, const QString& ASql, int AId)
{
    DbQuery query(&AConnection);
    if (!query.Open(ASql, {AId}))
        return Failure{query.LastError()};
    return query.IsEmpty() ? QString() : query.AsString(0);
}

}  // namespace

Result<std::vector<int>> LoadGroupFixtureEntries(DbConnection& AConnection, int ARRId, int AGroup)
{
    DbQuery query(&AConnection);
    // UNION drops duplicates across both halves, so the rows 3 v 5 and 5 v 3 give 3 and 5 once
    // each. ORDER BY 1 sorts by position, as the halves name their column differently.
    if (!query.Open(QStringLiteral("SELECT Player FROM RoundRobinpoints WHERE RRId=? AND Groupnum=? UNION "
                                   "SELECT Opponent FROM RoundRobinpoints WHERE RRId=? AND Groupnum=? ORDER BY 1"),
                    {ARRId, AGroup, ARRId, AGroup}))
        return Failure{query.LastError()};
    std::vector<int> ids;
    for (query.First(); !query.Eof(); query.Next())
        ids.push_back(query.AsInteger(0));
    return ids;
}

Result<QString> GroupExportEntryName(DbConnection& AConnection, int ADrawtype, int AEntry, TPairformat ATriplesFormat)
{
    switch (ADrawtype) {
    case 0:
        return FirstText(AConnection, QStringLiteral("SELECT Name FROM Players WHERE Id=?"), AEntry);
    case 4: {
        TQovTeamData triple;
        triple.SetConnection(AConnection);
        if (const Result<void> filled = triple.FillTheTeam(AEntry, TSaveTeamtype::stTriples, true); !filled)
            return Failure{filled.error()};
        // The fill can succeed without a stored team, which shows here as Id 0.
        return triple.Id() == 0 ? QString() : triple.GetPlayerNamesFormated(ATriplesFormat);
    }
    case 7:
        return FirstText(AConnection, QStringLiteral("SELECT Name FROM Teams WHERE Id=?"), AEntry);
    default:
        return QString();
    }
}

}  // namespace qov
