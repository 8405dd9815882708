#include "storage/records/MatchTransferRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/knockout/DrawExchangeFile.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The rows of ATable whose column AMatchColumn holds the match, in the
// order AOrder; no rows when the file lacks the table.
Result<TExchangeTable> MatchRowsOf(DbConnection& AConnection, const QStringList& ATables, const QString& ATable,
                                   const QString& AMatchColumn, int AMatchId, const QString& AOrder)
{
    if (!ATables.contains(ATable, Qt::CaseInsensitive))
        return TExchangeTable{ATable, {}, {}};
    return SelectTable(AConnection, ATable,
                       u"SELECT * FROM %1 WHERE %2=? ORDER BY %3"_s.arg(ATable, AMatchColumn, AOrder), {AMatchId});
}

}  // namespace

Result<TMatchTransferRows> ReadMatchTransferRows(DbConnection& AConnection, int AMatchId)
{
    const std::optional<QStringList> tables = AConnection.TableNames();
    if (!tables)
        return Failure{AConnection.LastError()};
    TMatchTransferRows rows;
    const struct {
        TExchangeTable* Rows;
        QLatin1StringView Table;
        QString MatchColumn;
        QString Order;
    } reads[] = {
        {&rows.Savedlegs, tables::Savedlegs, u"FMatchId"_s, u"FLegnum,FScoreside,Id"_s},
        {&rows.DartsOut, tables::DartsOut, u"MatchId"_s, u"rowid"_s},
        {&rows.Hits, tables::Hits, u"MatchId"_s, u"rowid"_s},
        {&rows.SingleStats, tables::SingleStats, u"MatchId"_s, u"rowid"_s},
        {&rows.TeamMatchLog, tables::TeamMatchLog, u"MatchId"_s, u"rowid"_s},
    };
    for (const auto& read : reads) {
        Result<TExchangeTable> table =
            MatchRowsOf(AConnection, *tables, read.Table, read.MatchColumn, AMatchId, read.Order);
        if (!table)
            return Failure{table.error()};
        *read.Rows = table.take();
    }
    return rows;
}

int TransferColumn(const TExchangeTable& ATable, const QString& AColumn)
{
    for (int column = 0; column < ATable.Columns.size(); ++column)
        if (ATable.Columns[column].compare(AColumn, Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

Result<void> AppendTransferRows(DbConnection& AConnection, const TExchangeTable& ARows)
{
    if (ARows.Rows.empty())
        return {};
    const std::optional<QStringList> present = AConnection.ColumnNames(ARows.Name);
    if (!present)
        return Failure{AConnection.LastError()};
    QStringList columns;
    QList<int> sources;
    for (int column = 0; column < ARows.Columns.size(); ++column) {
        const QString& name = ARows.Columns[column];
        if (name.compare(u"Id"_s, Qt::CaseInsensitive) != 0 && present->contains(name, Qt::CaseInsensitive)) {
            columns << name;
            sources << column;
        }
    }
    if (columns.isEmpty())
        return Failure{u"The table %1 of the database has none of the columns to copy."_s.arg(ARows.Name)};
    const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(ARows.Name, columns.join(u','),
                                                                 QStringList(columns.size(), u"?"_s).join(u','));
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    for (const QVariantList& row : ARows.Rows) {
        DbParams values;
        values.positional.reserve(sources.size());
        for (int source : sources)
            values.positional << row[source];
        if (!AConnection.Execute(sql, values))
            return WriteFailed(AConnection.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<bool> EnterMatchIntoOpenDraw(DbConnection& AConnection, int AMatchId, int AFirst, int ASecond, int AFirstLegs,
                                    int ASecondLegs)
{
    if (AFirst <= 0 || ASecond <= 0 || AFirst == ASecond)
        return false;
    DbQuery query(&AConnection);
    // Both rows of the match within one tournament, neither played yet.
    if (!query.Open(u"SELECT TournamentId,Matchnum FROM Draw WHERE IFNULL(MatchId,0)=0 AND PlayerId IN (?,?)"
                    " GROUP BY TournamentId,Matchnum HAVING COUNT(*)=2 AND COUNT(DISTINCT PlayerId)=2"
                    " AND (SELECT COUNT(*) FROM Draw AS D WHERE D.TournamentId=Draw.TournamentId"
                    " AND D.Matchnum=Draw.Matchnum)=2"
                    " ORDER BY Matchnum,TournamentId LIMIT 1"_s,
                    {AFirst, ASecond}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return false;
    const int tournament = query.AsInteger(u"TournamentId"_s);
    const int matchnum = query.AsInteger(u"Matchnum"_s);
    query.Close();
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    for (const auto& [entry, legs] : {std::pair{AFirst, AFirstLegs}, std::pair{ASecond, ASecondLegs}})
        if (!AConnection.Execute(u"UPDATE Draw SET MatchId=?,Legswon=? WHERE TournamentId=? AND Matchnum=?"
                                 " AND PlayerId=? AND IFNULL(MatchId,0)=0"_s,
                                 {AMatchId, legs, tournament, matchnum, entry}))
            return WriteFailed(AConnection.LastError());
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return true;
}

}  // namespace qov
