/*
 * Maintains the ranking-points tables: Wdf holds a row per table, WdfLines a row per country with
 * its point columns. Simple writes go through Run, which executes one statement; renumbering lines
 * and saving a ranking take several and use a transaction. For a ranking, SaveRankingPointsToWdf
 * reads the table's kind, resolves each entry to a country with WdfEntryCountry, has
 * WdfRankingWrites work out the values and then updates the lines. Loading the lines can write
 * too, because it closes gaps in their numbering.
 */
#include "storage/knockout/WdfTables.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"

namespace qov {

namespace {

// Decides which names may be placed into SQL text as a column. The comparison is case-sensitive,
// so "rr" is refused. ClearWdfPoints resets the same ten columns, so a new point column belongs in
// both places.
bool IsWdfPointField(const QString& AField)
{
    static const QStringList fields{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                                    QStringLiteral("S4"), QStringLiteral("P1"), QStringLiteral("P2"),
                                    QStringLiteral("RR"), QStringLiteral("RRBonus"), QStringLiteral("TKo"),
                                    QStringLiteral("Bonus")};
    return fields.contains(AField);
}

// Checks the connection and executes one statement. The number of rows changed is not looked at,
// so an update or delete that matches no row still succeeds.
Result<void> Run(DbConnection& AConnection, const QString& ASql, const DbParams& AParams)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    if (!AConnection.Execute(ASql, AParams))
        return WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace

Result<std::vector<TWdfTableInfo>> ListWdfTables(DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    // Latest date first; tables of the same date are ordered by the higher id.
    if (!query.Open(QStringLiteral("SELECT Id,Title,Playertype FROM Wdf ORDER BY TheDate DESC,Id DESC")))
        return Failure{query.LastError()};
    std::vector<TWdfTableInfo> tables;
    for (query.First(); !query.Eof(); query.Next())
        tables.push_back({query.AsInteger(0), query.AsString(1), query.AsInteger(2)});
    return tables;
}

// Has three outcomes: a failure when the query can't run, an empty optional when the table does
// not exist, and the table otherwise. SaveRankingPointsToWdf relies on this to report a missing
// table in its own words.
Result<std::optional<TWdfTableInfo>> ReadWdfTable(DbConnection& AConnection, int ATableId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Id,Title,Playertype FROM Wdf WHERE Id=?"), {ATableId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return std::optional<TWdfTableInfo>{};
    return std::optional<TWdfTableInfo>{TWdfTableInfo{query.AsInteger(0), query.AsString(1), query.AsInteger(2)}};
}

Result<int> CreateWdfTable(DbConnection& AConnection, int AKind, const QString& ATitle)
{
    // The kind is stored as Playertype, the column ReadWdfTable returns as the third member. RRId
    // starts at 0, the value AssignRoundRobinToWdfTable also resets it to.
    if (const Result<void> written =
            Run(AConnection, QStringLiteral("INSERT INTO Wdf (Title,Playertype,RRId) VALUES (?,?,0)"), {ATitle, AKind});
        !written)
        return Failure{written.error()};
    // Must come straight after the insert, before another insert on this connection changes the
    // value.
    return static_cast<int>(AConnection.LastInsertId());
}

Result<void> RenameWdfTable(DbConnection& AConnection, int ATableId, const QString& ATitle)
{
    return Run(AConnection, QStringLiteral("UPDATE Wdf SET Title=? WHERE Id=?"), {ATitle, ATableId});
}

Result<void> DeleteWdfTable(DbConnection& AConnection, int ATableId)
{
    return Run(AConnection, QStringLiteral("DELETE FROM Wdf WHERE Id=?"), {ATableId});
}

// Returns the lines in order and makes their stored numbers run 1, 2, 3 without gaps or repeats.
// If that renumbering fails, the call fails and the rows read are not returned.
Result<std::vector<TWdfTableRow>> LoadWdfLines(DbConnection& AConnection, int ATableId, int AKind)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    const std::vector<TWdfColumn> columns = WdfPointColumns(AKind);
    QString sql = QStringLiteral("SELECT L.Id,L.Team,L.Line,T.Name");
    // The point columns depend on the kind of table. They follow the four fixed columns, so column
    // c is read back at index 4 + c.
    for (const TWdfColumn& column : columns)
        sql += QStringLiteral(",L.") + column.Field;
    sql += QStringLiteral(" FROM WdfLines AS L LEFT JOIN Teams AS T ON T.Id=L.Team WHERE L.WdfId=? ORDER BY L.Line,L.Id");
    DbQuery query(&AConnection);
    if (!query.Open(sql, {ATableId}))
        return Failure{query.LastError()};
    std::vector<TWdfTableRow> rows;
    std::vector<std::pair<int, int>> renumber;
    for (query.First(); !query.Eof(); query.Next()) {
        TWdfTableRow row;
        row.Team = query.AsInteger(1);
        row.Country = query.AsString(3);
        for (int c = 0; c < static_cast<int>(columns.size()); ++c)
            row.Points.push_back(query.AsInteger(4 + c));
        const int line = static_cast<int>(rows.size()) + 1;
        if (query.AsInteger(2) != line)
            renumber.emplace_back(query.AsInteger(0), line);
        rows.push_back(std::move(row));
    }
    // The changes were only collected in the loop, so the updates run after the reading is done,
    // and a table already in order opens no transaction.
    if (!renumber.empty()) {
        DbTransaction transaction(AConnection);
        if (!transaction.Active())
            return TransactionNotBegun(AConnection);
        for (const auto& [id, line] : renumber) {
            if (!AConnection.Execute(QStringLiteral("UPDATE WdfLines SET Line=? WHERE Id=?"), {line, id}))
                return WriteFailed(AConnection.LastError());
        }
        if (!transaction.Commit())
            return WriteFailed(AConnection.LastError());
    }
    return rows;
}

Result<void> ClearWdfPoints(DbConnection& AConnection, int ATableId)
{
    // The lines and their countries stay; only their points go back to 0.
    return Run(AConnection,
               QStringLiteral("UPDATE WdfLines SET S1=0,S2=0,S3=0,S4=0,P1=0,P2=0,RR=0,RRBonus=0,TKo=0,Bonus=0 "
                              "WHERE WdfId=?"),
               {ATableId});
}

Result<std::vector<std::pair<int, QString>>> ListTeamsNotInWdfTable(DbConnection& AConnection, int ATableId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    // Offers only teams with County 0 that have no line in this table yet, and leaves out the
    // entry named 'NO TEAM'.
    if (!query.Open(QStringLiteral("SELECT Id,Name FROM Teams WHERE County=0 AND Id NOT IN "
                                   "(SELECT Team FROM WdfLines WHERE WdfId=?) AND Name<>'NO TEAM' ORDER BY Name"),
                    {ATableId}))
        return Failure{query.LastError()};
    std::vector<std::pair<int, QString>> teams;
    for (query.First(); !query.Eof(); query.Next())
        teams.emplace_back(query.AsInteger(0), query.AsString(1));
    return teams;
}

// Treats ALine as a slot: an empty one gets a new row, an occupied one has its team replaced. In
// the second case only Team is written, so the other columns of that row keep their values. If
// several rows share the line, the one with the lowest id is used.
Result<void> AddTeamToWdfTable(DbConnection& AConnection, int ATableId, int ATeam, int ALine)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery existing(&AConnection);
    if (!existing.Open(QStringLiteral("SELECT Id FROM WdfLines WHERE WdfId=? AND Line=? ORDER BY Id LIMIT 1"),
                       {ATableId, ALine}))
        return Failure{existing.LastError()};
    if (existing.IsEmpty())
        return Run(AConnection, QStringLiteral("INSERT INTO WdfLines (WdfId,Team,Line) VALUES (?,?,?)"),
                   {ATableId, ATeam, ALine});
    return Run(AConnection, QStringLiteral("UPDATE WdfLines SET Team=? WHERE Id=?"), {ATeam, existing.AsInteger(0)});
}

Result<void> SaveWdfPoints(DbConnection& AConnection, int ATableId, int ATeam, const QString& AField, int AValue)
{
    // Has to come before the statement is built, since the name becomes part of the SQL text and
    // can't be bound as a value.
    if (!IsWdfPointField(AField))
        return Failure{QStringLiteral("Unknown points column %1 !").arg(AField)};
    return Run(AConnection, QStringLiteral("UPDATE WdfLines SET %1=? WHERE WdfId=? AND Team=?").arg(AField),
               {AValue, ATableId, ATeam});
}

Result<void> DeleteWdfTableLine(DbConnection& AConnection, int ATableId, int ATeam)
{
    return Run(AConnection, QStringLiteral("DELETE FROM WdfLines WHERE WdfId=? AND Team=?"), {ATableId, ATeam});
}

// The type decides which table the entry id belongs to: a team of four, a pair or a player.
// Country 0 stands for an unknown type or an entry without a row, and in both cases ASuffix is
// left unchanged.
Result<int> WdfEntryCountry(DbConnection& AConnection, int AType, int AEntryId, QString* ASuffix)
{
    QString sql;
    switch (AType) {
    case 1:
    case 7:
    case 9:
        // The empty second column keeps the suffix at index 1 for each of the three queries; only
        // players have one of their own.
        sql = QStringLiteral("SELECT TeamID,'' FROM FourPersTeam WHERE Id=?");
        break;
    case 2:
    case 5:
    case 6:
        sql = QStringLiteral("SELECT TeamId,'' FROM Pairs WHERE Id=?");
        break;
    case 3:
    case 4:
    case 8:
        sql = QStringLiteral("SELECT Team,Suf FROM Players WHERE Id=?");
        break;
    default:
        return 0;
    }
    DbQuery query(&AConnection);
    if (!query.Open(sql, {AEntryId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return 0;
    // The suffix is optional; a caller that doesn't need it may pass null.
    if (ASuffix)
        *ASuffix = query.AsString(1);
    return query.AsInteger(0);
}

Result<bool> SaveRankingPointsToWdf(DbConnection& AConnection, int ATableId, int AType,
                                    const std::vector<TWdfRankedEntry>& ARanking, int APlayersThrough)
{
    const Result<std::optional<TWdfTableInfo>> table = ReadWdfTable(AConnection, ATableId);
    if (!table)
        return Failure{table.error()};
    if (!table.value())
        return Failure{QStringLiteral("WDF table not found !")};
    std::vector<TWdfRankingRow> rows;
    // The rows keep the order of the ranking. An entry that can't be found stays in with country
    // 0, so that those after it don't move up.
    for (const TWdfRankedEntry& entry : ARanking) {
        TWdfRankingRow row;
        row.Wins = entry.Wins;
        const Result<int> country = WdfEntryCountry(AConnection, AType, entry.EntryId, &row.Suffix);
        if (!country)
            return Failure{country.error()};
        row.Country = country.value();
        rows.push_back(row);
    }
    // All reading and calculating is finished at this point; the transaction covers only the
    // updates.
    const std::vector<TWdfRankingWrite> writes = WdfRankingWrites(AType, table.value()->Kind, rows, APlayersThrough);
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // Becomes true once an update reaches at least one line, so false tells the caller that no
    // line of the table was touched.
    bool written = false;
    for (const TWdfRankingWrite& write : writes) {
        if (!AConnection.Execute(QStringLiteral("UPDATE WdfLines SET %1=? WHERE WdfId=? AND Team=?").arg(write.Field),
                                 {write.Value, ATableId, write.Country}))
            return WriteFailed(AConnection.LastError());
        // Read before the next statement, which would replace the count with its own.
        written = written || AConnection.RowsAffected() > 0;
        // Only a TKo of exactly 2 is set back to 0; a line with another value keeps it.
        if (write.ResetTeamKo &&
            !AConnection.Execute(QStringLiteral("UPDATE WdfLines SET TKo=0 WHERE WdfId=? AND Team=? AND TKo=2"),
                                 {ATableId, write.Country}))
            return WriteFailed(AConnection.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return written;
}

}  // namespace qov
