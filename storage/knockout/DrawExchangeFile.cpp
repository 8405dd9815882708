#include "storage/knockout/DrawExchangeFile.h"

#include "domain/util/EntryIds.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"
#include "platform/DbRowWriter.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableSchema.h"

#include <QFileInfo>

#include <algorithm>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// What a draw exchange file may be at most: a draw of 2048 places of teams
// of four with all their players needs well under a megabyte.
constexpr qint64 kMaxExchangeFileBytes = 64 * 1024 * 1024;

// The tables a file holds, in the order they are read.
const QStringList& ExchangeTableNames()
{
    static const QStringList names{u"Tournament"_s, u"Tourformat"_s,   u"Draw"_s,    u"Teams"_s,
                                   u"Players"_s,    u"Pairs"_s,        u"Triples"_s, u"FourPersTeam"_s};
    return names;
}

// The rows a table of a file may hold at most: one tournament with its 11
// ranges of formats, a row for each place of a draw of 2048 places, that
// many entries of up to five players each, and the teams of a register.
qint64 MaxExchangeRows(const QString& ATable)
{
    constexpr qint64 places = 2048;
    if (ATable == u"Tournament"_s)
        return 1;
    if (ATable == u"Tourformat"_s)
        return 11;
    if (ATable == u"Draw"_s)
        return 2 * (places - 1);
    if (ATable == u"Teams"_s)
        return 20000;
    if (ATable == u"Players"_s)
        return 5 * places;
    return places;
}

// The statement that selects the entries of the tournament's draw from
// ATable: the ids of ATable's column AColumn in the rows of the draw's
// entries (AColumn "Id": the entries themselves).
QString DrawEntriesIn(const QString& ATable, const QString& AColumn)
{
    return u"SELECT %2 FROM %1 WHERE Id IN (SELECT DISTINCT PlayerId FROM Draw WHERE PlayerId<>:Bye"
           " AND TournamentId=:Tournament)"_s.arg(ATable, AColumn);
}

Result<void> CreateFileTables(TQovDatabase& ADatabase)
{
    const std::function<Result<void>()> steps[] = {
        [&] { return ADatabase.CreateTableTournament(false); },
        [&] { return ADatabase.CreateTableTourFormat(false); },
        [&] { return ADatabase.CreateTableDraw(false); },
        [&] { return ADatabase.CreateTableTeams(false, false, true); },
        [&] { return ADatabase.CreateTablePlayers(false); },
        [&] { return ADatabase.CreateTablePairs(false); },
        [&] { return ADatabase.CreateTableTriples(false); },
        [&] { return ADatabase.CreateTableFourPersTeam(false); },
    };
    for (const auto& step : steps) {
        if (Result<void> made = step(); !made)
            return made;
    }
    return {};
}

Result<void> InsertRows(DbConnection& AConnection, const TExchangeTable& ATable)
{
    QStringList marks;
    for (qsizetype i = 0; i < ATable.Columns.size(); ++i)
        marks << u"?"_s;
    const QString sql =
        u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(ATable.Name, ATable.Columns.join(u','), marks.join(u','));
    DbRowWriter insert(AConnection, sql);
    const int width = int(ATable.Columns.size());
    for (const QVariantList& row : ATable.Rows) {
        for (int column = 0; column < width; ++column)
            insert.Bind(column + 1, column < row.size() ? row[column] : QVariant());
        if (!insert.Execute())
            return WriteFailed(AConnection.LastError());
    }
    return {};
}

// Makes the file AFilename (which must not exist) with the tables and rows.
Result<void> BuildFile(const QString& AFilename, const TExchangeTables& ATables)
{
    // One file without a log beside it, so that it can be carried and read
    // where nothing may be written; its mark, tables and rows go in with one
    // commit.
    TQovDatabase database;
    if (Result<void> made = database.OpenNewDatabase(AFilename); !made)
        return made;
    DbConnection& connection = *database.Connection();
    {
        DbTransaction transaction(connection);
        if (!transaction.Active())
            return TransactionNotBegun(connection);
        if (!connection.WriteMark())
            return WriteFailed(connection.LastError());
        database.DeferIndexes();
        if (Result<void> made = database.DeclareTogether([&database] { return CreateFileTables(database); }); !made)
            return made;
        for (const TExchangeTable& table : ATables) {
            if (Result<void> inserted = InsertRows(connection, table); !inserted)
                return inserted;
        }
        if (Result<void> indexed = database.CreateDeferredIndexes(); !indexed)
            return indexed;
        if (!transaction.Commit())
            return WriteFailed(connection.LastError());
    }
    database.Close();
    return {};
}

}  // namespace

Result<TExchangeTable> SelectTable(DbConnection& AConnection, const QString& AName, const QString& ASql,
                                   const DbParams& AParams)
{
    // The rows are read one after another straight from the engine into the
    // table.
    DbRowStream rows(AConnection, ASql, AParams);
    TExchangeTable table{AName, {}, {}};
    while (rows.Next()) {
        const qsizetype width = rows.ColumnNames().size();
        QVariantList& row = table.Rows.emplace_back();
        row.reserve(width);
        for (qsizetype column = 0; column < width; ++column)
            row << rows.Value(int(column));
    }
    if (!rows.Error().isEmpty())
        return Failure{rows.Error()};
    table.Columns = rows.ColumnNames();
    return table;
}

Result<TExchangeTables> ReadTournamentExchangeRows(DbConnection& AConnection, int ATournamentId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    const DbParams tournament{ATournamentId};
    TExchangeTables tables;
    const std::pair<QString, QString> own[] = {
        {u"Tournament"_s, u"SELECT * FROM Tournament WHERE Id=?"_s},
        {u"Tourformat"_s, u"SELECT * FROM Tourformat WHERE TournamentId=? ORDER BY Id"_s},
        {u"Draw"_s, u"SELECT * FROM Draw WHERE TournamentId=? ORDER BY Matchnum,Playerpos"_s},
    };
    for (const auto& [name, sql] : own) {
        Result<TExchangeTable> table = SelectTable(AConnection, name, sql, tournament);
        if (!table)
            return Failure{table.error()};
        tables.push_back(table.take());
    }
    if (tables.front().Rows.empty())
        return Failure{u"Tournament not found !"_s};
    Result<TExchangeTable> teams = SelectTable(AConnection, u"Teams"_s, u"SELECT * FROM Teams ORDER BY Id"_s);
    if (!teams)
        return Failure{teams.error()};
    tables.push_back(teams.take());

    const TExchangeTable& row = tables.front();
    const auto matchType = std::find_if(row.Columns.begin(), row.Columns.end(), [](const QString& AColumn) {
        return AColumn.compare(u"MatchType"_s, Qt::CaseInsensitive) == 0;
    });
    const TDrawEntryKind kind = EntryKindOf(
        matchType == row.Columns.end() ? 0 : row.Rows.front()[std::distance(row.Columns.begin(), matchType)].toInt());
    DbParams entries;
    entries.bind(u"Bye"_s, ByeId).bind(u"Tournament"_s, ATournamentId);
    QString players;
    if (kind == TDrawEntryKind::Single) {
        players = DrawEntriesIn(u"Players"_s, u"*"_s) + u" ORDER BY Id"_s;
    } else if (MemberPlacesOf(kind) > 0) {
        const QString table = EntryTableOf(kind);
        Result<TExchangeTable> rows =
            SelectTable(AConnection, table, DrawEntriesIn(table, u"*"_s) + u" ORDER BY Id"_s, entries);
        if (!rows)
            return Failure{rows.error()};
        tables.push_back(rows.take());
        QStringList members;
        for (int place = 1; place <= MemberPlacesOf(kind); ++place)
            members << DrawEntriesIn(table, u"Player%1"_s.arg(place));
        players = u"SELECT * FROM Players WHERE Id IN (%1) ORDER BY Id"_s.arg(members.join(u" UNION "_s));
    }
    if (!players.isEmpty()) {
        Result<TExchangeTable> rows = SelectTable(AConnection, u"Players"_s, players, entries);
        if (!rows)
            return Failure{rows.error()};
        tables.push_back(rows.take());
    }
    return tables;
}

Result<void> WriteExchangeFile(const QString& AFilename, const TExchangeTables& ATables)
{
    return WriteFileWhole(AFilename, [&ATables](const QString& ABuilding) { return BuildFile(ABuilding, ATables); });
}

Result<TExchangeTables> ReadExchangeFile(const QString& AFilename)
{
    const QFileInfo info(AFilename);
    if (!info.isFile())
        return Failure{u"The file %1 does not exist."_s.arg(AFilename)};
    if (info.size() > kMaxExchangeFileBytes)
        return Failure{u"The file %1 is larger than %2 bytes."_s.arg(AFilename).arg(kMaxExchangeFileBytes)};
    DbConnection connection;
    connection.SetConnectionString(OpenConnectionString(AFilename, QString()), AFilename);
    if (!connection.OpenReadOnly())
        return Failure{u"The file %1 cannot be read as a draw file: %2"_s.arg(AFilename, connection.LastError())};
    const std::optional<QStringList> present = connection.TableNames();
    if (!present)
        return Failure{connection.LastError()};
    // Counted before anything is read, so that a file padded with rows is
    // refused at once.
    for (const QString& name : ExchangeTableNames()) {
        if (!present->contains(name, Qt::CaseInsensitive))
            continue;
        const Result<QVariant> count = ReadScalar(connection, u"SELECT COUNT(*) FROM %1"_s.arg(name));
        if (!count)
            return Failure{count.error()};
        if (const qint64 rows = count.value().toLongLong(); rows > MaxExchangeRows(name))
            return Failure{u"The file %1 is no draw file: its table %2 holds %3 rows, a draw file at most %4."_s
                               .arg(AFilename, name)
                               .arg(rows)
                               .arg(MaxExchangeRows(name))};
    }
    TExchangeTables tables;
    for (const QString& name : ExchangeTableNames()) {
        if (!present->contains(name, Qt::CaseInsensitive))
            continue;
        Result<TExchangeTable> table = SelectTable(connection, name, u"SELECT * FROM %1 ORDER BY rowid"_s.arg(name));
        if (!table)
            return Failure{table.error()};
        tables.push_back(table.take());
    }
    return tables;
}

int ExchangeTextLimit(const QString& ATable, const QString& AColumn)
{
    const QByteArray table = ATable.toLatin1();
    const QByteArray column = AColumn.toLatin1();
    return RegisterTextLength(QLatin1StringView(table), QLatin1StringView(column));
}

Result<void> AppendExchangeDrawRows(DbConnection& AConnection, int ATournamentId,
                                    const std::vector<TExchangeDrawRow>& ARows,
                                    const std::function<int(int)>& AEntryIdOf)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    DbRowWriter insert(AConnection, u"INSERT INTO Draw (TournamentId,MatchId,Matchnum,Playerpos,PlayerId,Legswon,BTime,"
                                    "Board,TheDate,Paid,Start,Marker,Seed) VALUES (?,0,?,?,?,?,?,?,?,?,?,?,?)"_s);
    const QString now = DbDateTimeText(QDateTime::currentDateTime());
    insert.Bind(1, ATournamentId);
    for (const TExchangeDrawRow& row : ARows) {
        const int entry = row.PlayerId == 0 || row.PlayerId == ByeId ? row.PlayerId : AEntryIdOf(row.PlayerId);
        insert.Bind(2, row.Matchnum).BindFlag(3, row.Upper).Bind(4, entry).Bind(5, row.Legswon);
        insert.Bind(6, row.BTime).Bind(7, row.Board).Bind(8, row.TheDate.isEmpty() ? now : row.TheDate);
        insert.BindFlag(9, row.Paid).Bind(10, row.Start).Bind(11, row.Marker).Bind(12, row.Seed);
        if (!insert.Execute())
            return WriteFailed(AConnection.LastError());
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace qov
