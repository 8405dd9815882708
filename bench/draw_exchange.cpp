// The draw exchange file of a played tournament of 2048 places: the export
// writes the file, the import reads it into a database whose register holds
// 10,000 other players and half of the draw's players. Each is measured
// beside a plain program that does the same reads and writes with bare
// statements on the same tables, in one transaction: the program's own
// steps should cost at most half as much again.

#include "bench/support/BenchTournament.h"
#include "bench/support/StatementCount.h"
#include "engine/knockout/DrawExchange.h"
#include "platform/DbQuery.h"

#include <QFile>
#include <QHash>

#include <map>

#include <benchmark/benchmark.h>

using namespace qov;
using namespace qov::bench;

namespace {

constexpr int kOtherPlayers = 10000;

const QStringList& ExchangeTables()
{
    static const QStringList names{QStringLiteral("Tournament"), QStringLiteral("Tourformat"),  QStringLiteral("Draw"),
                                   QStringLiteral("Teams"),      QStringLiteral("Players"),     QStringLiteral("Pairs"),
                                   QStringLiteral("Triples"),    QStringLiteral("FourPersTeam")};
    return names;
}

struct TRows {
    QStringList Columns;
    std::vector<QVector<QVariant>> Values;
};

TRows ReadRows(DbConnection& AConnection, const QString& ASql, const DbParams& AParams = {})
{
    TRows rows;
    DbQuery query(&AConnection);
    if (!query.Open(ASql, AParams))
        return rows;
    for (int column = 0; column < query.FieldCount(); ++column)
        rows.Columns << query.FieldName(column);
    for (query.First(); !query.Eof(); query.Next()) {
        QVector<QVariant> row;
        for (int column = 0; column < query.FieldCount(); ++column)
            row << query.Value(column);
        rows.Values.push_back(row);
    }
    return rows;
}

qsizetype ColumnOf(const TRows& ARows, const QString& AName)
{
    for (qsizetype i = 0; i < ARows.Columns.size(); ++i) {
        if (ARows.Columns[i].compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool InsertRows(DbConnection& AConnection, const QString& ATable, const TRows& ARows)
{
    if (ARows.Columns.isEmpty())
        return true;
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(ATable, ARows.Columns.join(u','), QStringList(ARows.Columns.size(), QStringLiteral("?")).join(u','));
    for (const QVector<QVariant>& row : ARows.Values) {
        DbParams params;
        params.positional = row;
        if (!AConnection.Execute(sql, params))
            return false;
    }
    return true;
}

// A database for the import: 10,000 players of other names and the first
// half of the tournament's players, by name.
std::unique_ptr<DbConnection> TargetDatabase(const QString& AFile)
{
    QFile::remove(AFile);
    auto target = OpenBenchDatabase(AFile);
    if (!target)
        return nullptr;
    DbTransaction transaction(*target);
    for (int i = 1; i <= kOtherPlayers; ++i)
        target->Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team,Entry) VALUES (?,?,?,0,?)"),
                        {QStringLiteral("Other%1 Name%1").arg(i), QStringLiteral("Other%1").arg(i),
                         QStringLiteral("Name%1").arg(i), i});
    for (int i = 1; i <= TournamentPlaces / 2; ++i)
        target->Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team,Entry) VALUES (?,?,?,0,?)"),
                        {QStringLiteral("First%1 Last%1").arg(i), QStringLiteral("First%1").arg(i),
                         QStringLiteral("Last%1").arg(i), kOtherPlayers + i});
    transaction.Commit();
    return target;
}

void BM_ExportDrawFile(benchmark::State& AState)
{
    TPlayedTournament played;
    const QString file = played.Dir.filePath(QStringLiteral("draw.dre"));
    StatementCount count;
    count.Watch(*played.Connection);
    for (auto _ : AState) {
        if (!ExportDrawToFile(*played.Connection, played.Id, file)) {
            AState.SkipWithError("export failed");
            return;
        }
    }
    count.Stop();
    count.Report(AState);
}
BENCHMARK(BM_ExportDrawFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The export's reads and writes as bare statements: the tournament's rows,
// every team and the draw's players read, a new file with the tables of the
// program's schema written.
void BM_ExportDrawFilePlain(benchmark::State& AState)
{
    TPlayedTournament played;
    DbConnection& source = *played.Connection;
    const QString file = played.Dir.filePath(QStringLiteral("plain.dre"));
    std::vector<QString> schema;
    DbQuery query(&source);
    query.Open(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='table' AND name IN ('Tournament',"
                              "'Tourformat','Draw','Teams','Players','Pairs','Triples','FourPersTeam')"));
    for (query.First(); !query.Eof(); query.Next())
        schema.push_back(query.AsString(0));
    const DbParams id{played.Id};
    for (auto _ : AState) {
        const std::pair<QString, TRows> rows[] = {
            {QStringLiteral("Tournament"), ReadRows(source, QStringLiteral("SELECT * FROM Tournament WHERE Id=?"), id)},
            {QStringLiteral("Tourformat"),
             ReadRows(source, QStringLiteral("SELECT * FROM Tourformat WHERE TournamentId=? ORDER BY Id"), id)},
            {QStringLiteral("Draw"),
             ReadRows(source, QStringLiteral("SELECT * FROM Draw WHERE TournamentId=? ORDER BY Matchnum,Playerpos"),
                      id)},
            {QStringLiteral("Teams"), ReadRows(source, QStringLiteral("SELECT * FROM Teams ORDER BY Id"))},
            {QStringLiteral("Players"),
             ReadRows(source,
                      QStringLiteral("SELECT * FROM Players WHERE Id IN (SELECT PlayerId FROM Draw WHERE "
                                     "TournamentId=? AND PlayerId<>999999) ORDER BY Id"),
                      id)},
        };
        QFile::remove(file);
        DbConnection target;
        target.SetConnectionString(QString(), file);
        if (!DbConnection::CreateFile(file) || !target.Open()) {
            AState.SkipWithError("no file");
            return;
        }
        DbTransaction transaction(target);
        for (QString sql : schema)
            target.Execute(sql.replace(QStringLiteral("AUTOINCREMENT"), QString()));
        for (const auto& [table, values] : rows)
            InsertRows(target, table, values);
        transaction.Commit();
        target.Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        target.Close();
    }
}
BENCHMARK(BM_ExportDrawFilePlain)->Unit(benchmark::kMillisecond)->Iterations(5);

// The file of the played tournament; empty, with the benchmark skipped,
// when it could not be written.
QString ExportedFile(const TPlayedTournament& APlayed, benchmark::State& AState)
{
    const QString file = APlayed.Dir.filePath(QStringLiteral("draw.dre"));
    if (ExportDrawToFile(*APlayed.Connection, APlayed.Id, file))
        return file;
    AState.SkipWithError("export failed");
    return {};
}

void BM_ImportDrawFile(benchmark::State& AState)
{
    TPlayedTournament played;
    const QString file = ExportedFile(played, AState);
    if (file.isEmpty())
        return;
    StatementCount count;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto target = TargetDatabase(played.Dir.filePath(QStringLiteral("target.qov")));
        AState.ResumeTiming();
        if (target)
            count.Watch(*target);
        if (!target || !ImportDrawFile(*target, file)) {
            AState.SkipWithError("import failed");
            return;
        }
        AState.PauseTiming();
        count.Stop();
        target->Close();
        AState.ResumeTiming();
    }
    count.Report(AState);
}
BENCHMARK(BM_ImportDrawFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// The import's reads and writes as bare statements: every table of the file
// read, the register's names read once, then the tournament, its formats, the
// players not yet stored and the draw rows inserted, the others updated.
void BM_ImportDrawFilePlain(benchmark::State& AState)
{
    TPlayedTournament played;
    const QString file = ExportedFile(played, AState);
    if (file.isEmpty())
        return;
    StatementCount count;
    for (auto _ : AState) {
        AState.PauseTiming();
        auto target = TargetDatabase(played.Dir.filePath(QStringLiteral("target.qov")));
        AState.ResumeTiming();
        if (target)
            count.Watch(*target);
        DbConnection source;
        source.SetConnectionString(QString(), file);
        if (!target || !source.OpenReadOnly()) {
            AState.SkipWithError("no file");
            return;
        }
        std::map<QString, TRows> tables;
        for (const QString& table : ExchangeTables())
            tables[table] = ReadRows(source, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        source.Close();
        const TRows names =
            ReadRows(*target, QStringLiteral("SELECT Id,Name,Firstname,Lastname,Playertype FROM Players"));
        QHash<QString, QVector<QVariant>> byName;
        for (const QVector<QVariant>& row : names.Values)
            byName.insert(row[1].toString().toLower(), row);
        DbTransaction transaction(*target);
        target->Execute(QStringLiteral("INSERT INTO Tournament (Name,Drawtype,MatchType) VALUES ('Kent Open',8,0)"));
        const qint64 tournament = target->LastInsertId();
        for (int range = 0; range < 11; ++range)
            target->Execute(QStringLiteral("INSERT INTO Tourformat (TournamentId,FormatFrom,FormatTo,BestOfLegs) "
                                           "VALUES (?,?,?,3)"),
                            {tournament, range, range});
        QHash<int, int> playerIds;
        const TRows& players = tables[QStringLiteral("Players")];
        const qsizetype idColumn = ColumnOf(players, QStringLiteral("Id"));
        const qsizetype firstColumn = ColumnOf(players, QStringLiteral("Firstname"));
        const qsizetype lastColumn = ColumnOf(players, QStringLiteral("Lastname"));
        for (const QVector<QVariant>& row : players.Values) {
            const QString first = row.value(firstColumn).toString();
            const QString last = row.value(lastColumn).toString();
            const QString name = first + u' ' + last;
            if (const auto found = byName.constFind(name.toLower()); found != byName.cend()) {
                // A stored player is written only where the file changes him.
                const QVector<QVariant>& stored = *found;
                const int id = stored[0].toInt();
                if (stored[1].toString() != name || stored[2].toString() != first || stored[3].toString() != last
                    || stored[4].toInt() != 0)
                    target->Execute(QStringLiteral("UPDATE Players SET Name=?,Firstname=?,Lastname=?,Playertype=? "
                                                   "WHERE Id=?"),
                                    {name, first, last, 0, id});
                playerIds.insert(row.value(idColumn).toInt(), id);
            } else {
                target->Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team,Entry) "
                                               "VALUES (?,?,?,0,?)"),
                                {name, first, last, static_cast<int>(playerIds.size())});
                playerIds.insert(row.value(idColumn).toInt(), static_cast<int>(target->LastInsertId()));
            }
        }
        const TRows& draw = tables[QStringLiteral("Draw")];
        std::vector<qsizetype> columns;
        for (const char* name : {"Matchnum", "Playerpos", "PlayerId", "Legswon", "BTime", "Board", "TheDate", "Paid",
                                 "Start", "Marker", "Seed"})
            columns.push_back(ColumnOf(draw, QString::fromLatin1(name)));
        for (const QVector<QVariant>& row : draw.Values) {
            DbParams params{tournament};
            for (const qsizetype column : columns)
                params.positional << row.value(column);
            params.positional[3] = playerIds.value(params.positional[3].toInt(), params.positional[3].toInt());
            target->Execute(QStringLiteral("INSERT INTO Draw (TournamentId,MatchId,Matchnum,Playerpos,PlayerId,"
                                           "Legswon,BTime,Board,TheDate,Paid,Start,Marker,Seed) "
                                           "VALUES (?,0,?,?,?,?,?,?,?,?,?,?,?)"),
                            params);
        }
        transaction.Commit();
        AState.PauseTiming();
        count.Stop();
        target->Close();
        AState.ResumeTiming();
    }
    count.Report(AState);
}
BENCHMARK(BM_ImportDrawFilePlain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
