/*
 * Reads the rows of Matchlog into TMatchlogRow values and writes a match's result back. The four
 * public readers differ in the SQL tail and the parameters they hand to one shared helper, which
 * holds the column list and the mapping to the struct. Nothing is kept between calls: each runs
 * its own statement on the connection it is given.
 */
#include "storage/records/MatchlogRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/RowReads.h"

namespace qov {

namespace {

// AOrderOrWhere is joined straight onto the table name, so it must begin with a space. Values
// belong in AParams, one for each "?" in their order of appearance, not in the text.
Result<std::vector<TMatchlogRow>> ReadMatchlogRows(DbConnection& AConnection, const QString& AOrderOrWhere,
                                                   const DbParams& AParams = {})
{
    return ReadRowsOf<TMatchlogRow>(
        AConnection,
        QStringLiteral("SELECT Id,Title,TheDate,MatchType,Gametype,LegSetL,LegSetR,LegFormat,Playertype"
                       " FROM Matchlog")
            + AOrderOrWhere,
        AParams, [](const DbQuery& AQuery) {
            // Fields are filled by position: a new or moved column must change here, in the SELECT
            // list and in TMatchlogRow together, or values land in the wrong field.
            return TMatchlogRow{AQuery.AsInteger(0), AQuery.AsString(1),  AQuery.AsDateTime(2),
                                AQuery.AsInteger(3), AQuery.AsInteger(4), AQuery.AsInteger(5),
                                AQuery.AsInteger(6), AQuery.AsString(7),  AQuery.AsInteger(8)};
        });
}

}  // namespace

Result<std::vector<TMatchlogRow>> ReadMatchlogRowsNewestFirst(DbConnection& AConnection)
{
    return ReadMatchlogRows(AConnection, QStringLiteral(" ORDER BY TheDate DESC"));
}

Result<std::vector<TMatchlogRow>> ReadMatchlogRowsById(DbConnection& AConnection)
{
    return ReadMatchlogRows(AConnection, QStringLiteral(" ORDER BY Id"));
}

Result<std::vector<TMatchlogRow>> ReadReplayableMatchlogRows(DbConnection& AConnection, int AStartScore)
{
    const std::optional<QStringList> tables = AConnection.TableNames();
    if (!tables)
        return Failure{AConnection.LastError()};
    // Looked up first because a SELECT on a table that does not exist would fail, while such a
    // file should give an empty list.
    if (!tables->contains(QStringLiteral("Matchlog"), Qt::CaseInsensitive))
        return std::vector<TMatchlogRow>();
    // IN keeps a match once however many of its legs fit: with AStartScore 501, three legs stored
    // with FGameFormat 501 still give one row.
    return ReadMatchlogRows(AConnection,
                            QStringLiteral(" WHERE Playertype IN (0,1,2,3) AND Gametype NOT IN (4,6) AND Id IN "
                                           "(SELECT DISTINCT FMatchId FROM Savedlegs WHERE FGameFormat=?) "
                                           "ORDER BY TheDate DESC"),
                            {AStartScore});
}

Result<std::vector<TMatchlogRow>> ReadMatchlogRow(DbConnection& AConnection, int AMatchId)
{
    return ReadMatchlogRows(AConnection, QStringLiteral(" WHERE Id=?"), {AMatchId});
}

Result<void> WriteMatchlogResult(DbConnection& AConnection, int AMatchId, int AGametype, int ALeft, int ARight)
{
    return ExecuteOrFail(AConnection, QStringLiteral("UPDATE Matchlog SET Gametype=?,LegSetL=?,LegSetR=? WHERE Id=?"),
                         {AGametype, ALeft, ARight, AMatchId});
}

}  // namespace qov
