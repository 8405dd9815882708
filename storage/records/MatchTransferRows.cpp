#include "storage/records/MatchTransferRows.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/knockout/DrawExchangeFile.h"

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

const QLatin1StringView kMatchTables[] = {tables::Matchlog, tables::Savedlegs,   tables::DartsOut,
                                          tables::Hits,     tables::SingleStats, tables::TeamMatchLog};

}  // namespace

Result<QString> MissingMatchTable(DbConnection& AConnection)
{
    // Only tables count: a view of a table's name is not that table.
    const std::optional<QStringList> present = AConnection.TableNames();
    if (!present)
        return Failure{AConnection.LastError()};
    for (const QLatin1StringView table : kMatchTables)
        if (!present->contains(table, Qt::CaseInsensitive))
            return QString(table);
    return QString();
}

Result<TMatchTransferRows> ReadMatchTransferRows(DbConnection& AConnection, int AMatchId, int AMaxRows)
{
    const Result<QString> missing = MissingMatchTable(AConnection);
    if (!missing)
        return Failure{missing.error()};
    if (!missing.value().isEmpty())
        return Failure{u"The database file has no table %1; it holds no matches to import."_s.arg(missing.value())};
    TMatchTransferRows rows;
    const struct {
        TExchangeTable* Rows;
        QLatin1StringView Table;
        QString MatchColumn;
        QString Order;
    } reads[] = {
        {&rows.Matchlog, tables::Matchlog, u"Id"_s, u"Id"_s},
        {&rows.Savedlegs, tables::Savedlegs, u"FMatchId"_s, u"FLegnum,FScoreside,Id"_s},
        {&rows.DartsOut, tables::DartsOut, u"MatchId"_s, u"rowid"_s},
        {&rows.Hits, tables::Hits, u"MatchId"_s, u"rowid"_s},
        {&rows.SingleStats, tables::SingleStats, u"MatchId"_s, u"rowid"_s},
        {&rows.TeamMatchLog, tables::TeamMatchLog, u"MatchId"_s, u"rowid"_s},
    };
    for (const auto& read : reads) {
        // One row beyond the bound tells that the table holds too many.
        Result<TExchangeTable> table = SelectTable(
            AConnection, read.Table,
            u"SELECT * FROM %1 WHERE %2=? ORDER BY %3 LIMIT ?"_s.arg(read.Table, read.MatchColumn, read.Order),
            {AMatchId, AMaxRows + 1});
        if (!table)
            return Failure{table.error()};
        if (table.value().Rows.size() > std::size_t(AMaxRows))
            return Failure{u"The match %1 has more than %2 rows in the table %3; it was not imported."_s.arg(AMatchId)
                               .arg(AMaxRows)
                               .arg(read.Table)};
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
    // The rows in as few statements as the engine's bound values allow:
    // each statement inserts the next rows, all their cells bound.
    constexpr qsizetype kMaxBoundValues = 32766;
    const std::size_t perStatement = std::size_t(std::max<qsizetype>(1, kMaxBoundValues / columns.size()));
    const QString rowMarks = u"("_s + QStringList(columns.size(), u"?"_s).join(u',') + u')';
    for (std::size_t first = 0; first < ARows.Rows.size(); first += perStatement) {
        const std::size_t last = std::min(ARows.Rows.size(), first + perStatement);
        DbParams values;
        values.positional.reserve(qsizetype((last - first) * std::size_t(sources.size())));
        for (std::size_t row = first; row < last; ++row)
            for (int source : sources)
                values.positional << ARows.Rows[row][source];
        const QString sql = u"INSERT INTO %1 (%2) VALUES %3"_s.arg(
            ARows.Name, columns.join(u','), QStringList(qsizetype(last - first), rowMarks).join(u','));
        if (!AConnection.Execute(sql, values))
            return WriteFailed(AConnection.LastError());
    }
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
