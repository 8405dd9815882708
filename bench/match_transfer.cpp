// Matches imported from another database file: 100, 400 and 1,600 singles matches
// of 20 legs each (with their statistics, checkouts and throws at doubles)
// between 40 players, copied in one import (one transaction) into a database
// whose register holds half of those players among 10,000 others, so that
// the growth with the number of matches shows and every name is looked up
// in a register of a club's size. Goal: under 2 s for the 100, and the time linear
// in the matches. The plain side writes the same rows through bare engine
// statements in one transaction: each player looked up (and added when
// missing) once through a key column of the register, each row read and
// inserted with a prepared statement; at set-up both imports are run once and
// must store the same rows. The receiving connection has made its index of
// name keys before the timing, as its first lookup by name makes it.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchRegister.h"
#include "bench/support/PlainCopy.h"
#include "bench/support/PlainRegister.h"
#include "bench/support/PlainSql.h"
#include "bench/support/StatementCount.h"
#include "engine/files/MatchTransfer.h"
#include "platform/DbQuery.h"
#include "storage/db/DatabaseFile.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

using namespace qov;
using namespace qov::bench;

namespace {

constexpr int kTransferLegs = 20;
constexpr int kTransferPlayers = 40;
constexpr int kTargetRegister = 10000;

// The file the matches are imported from, made once for each number of
// matches: that many matches between kTransferPlayers registered players.
struct TransferSource {
    MatchFile File;
    QString FileName;
    std::vector<int> Matches;
};

const TransferSource* SourceFile(benchmark::State& AState)
{
    const int matches = int(AState.range(0));
    static std::map<int, std::unique_ptr<TransferSource>> sources;
    std::unique_ptr<TransferSource>& source = sources[matches];
    if (!source) {
        source = std::make_unique<TransferSource>();
        if (!source->File.FillOtherMatches(AState, 0))
            return nullptr;
        for (int player = 1; player <= kTransferPlayers; ++player)
            source->File.Db().Execute(
                QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (?,?,?,?)"),
                {player, QStringLiteral("Player %1").arg(player), QStringLiteral("Player"), QString::number(player)});
        for (int match = 0; match < matches; ++match)
            source->Matches.push_back(source->File.PlayedMatch(kTransferLegs, 1 + match % kTransferPlayers,
                                                               1 + (match + 7) % kTransferPlayers));
        // Score sheets the import takes, of legs the left side wins: 15
        // visits of 33 each, 6 left, and 14 of them with a checkout of 39.
        QString lost;
        for (int visit = 1; visit <= kVisitsPerSide; ++visit)
            lost += QStringLiteral("33;%1;").arg(501 - 33 * visit);
        const QString won = lost.section(u';', 0, 2 * kVisitsPerSide - 3) + QStringLiteral(";39;0;");
        source->File.Db().Execute(QStringLiteral("UPDATE Savedlegs SET Gridtext=?,FPointsleft=0,FLegStartPoints=501"
                                                 " WHERE FScoreside=0"),
                                  {won});
        source->File.Db().Execute(QStringLiteral("UPDATE Savedlegs SET Gridtext=?,FPointsleft=6,FLegStartPoints=501"
                                                 " WHERE FScoreside=1"),
                                  {lost});
        source->File.Db().Execute(QStringLiteral("UPDATE Matchlog SET LegSetL=?,LegSetR=0"), {kTransferLegs});
        source->FileName = source->File.Db().FileName();
        source->File.Db().Close();
    }
    return source.get();
}

// A new receiving file whose register holds every other player.
bool MakeTarget(const QString& AFile)
{
    {
        TQovDatabase database;
        if (!database.CreateDatabase(AFile, false) || !database.CreateAllTables(true))
            return false;
    }
    DbConnection target;
    target.SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
    if (!target.Open())
        return false;
    for (int player = 1; player <= kTransferPlayers; player += 2)
        target.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,?,?)"),
                       {QStringLiteral("Player %1").arg(player), QStringLiteral("Player"), QString::number(player)});
    // The rest of the club's register, and the indexed key column the
    // plain side finds its players through.
    if (!target.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<?)"
                                       " INSERT INTO Players (Name,Firstname,Lastname) SELECT 'Member'||i||' Club',"
                                       "'Member'||i,'Club' FROM n"),
                        {kTargetRegister}))
        return false;
    target.Close();
    return AddPlainKeysToFile(AFile, {"Players"});
}

// The rounds of one benchmark: a new receiving file each, and the
// statements both files of the imports ran.
struct TransferRounds {
    QTemporaryDir Folder;
    int Round = 0;
    bench::StatementCount SourceCount;
    bench::StatementCount TargetCount;

    // The next receiving file, made with the timing paused; empty, with the
    // benchmark skipped, when it could not be made.
    QString NextTarget(benchmark::State& AState)
    {
        AState.PauseTiming();
        const QString file = Folder.filePath(QStringLiteral("target%1.qov").arg(++Round));
        if (!MakeTarget(file)) {
            AState.SkipWithError("no target file");
            return QString();
        }
        AState.ResumeTiming();
        return file;
    }

    void Report(benchmark::State& AState) const
    {
        bench::StatementCount both;
        both.Add(SourceCount);
        both.Add(TargetCount);
        both.Report(AState);
        AState.counters["matches"] = double(AState.range(0));
    }
};

// Imports the matches of ASource into ATarget through the program's
// layers; the failure, empty when every match landed.
QString ImportThroughLayers(const TransferSource& ASource, DbConnection& ATarget, bench::StatementCount& ASourceCount)
{
    Result<std::unique_ptr<ReadOnlyDatabase>> opened = OpenMatchSource(ASource.FileName, ATarget.FileName());
    if (!opened)
        return opened.error();
    ASourceCount.Watch(opened.value()->Connection());
    const Result<TImportedMatches> copied =
        ImportMatchesFromDatabase(ASource.Matches, false, opened.value()->Connection(), ATarget);
    ASourceCount.Stop();
    return copied ? copied.value().Failure : copied.error();
}

// Copies the rows of AMatch: each cell as read, then ABind sets the ids the
// receiving file gives.
template <class Bind>
void CopyRows(PlainCopy& ACopy, int AMatch, Bind ABind)
{
    sqlite3_bind_int(ACopy.Read, 1, AMatch);
    while (sqlite3_step(ACopy.Read) == SQLITE_ROW) {
        for (std::size_t column = 0; column < ACopy.Columns.size(); ++column)
            sqlite3_bind_value(ACopy.Insert, int(column) + 1, sqlite3_column_value(ACopy.Read, ACopy.Columns[column]));
        ABind(ACopy.Read, ACopy.Insert);
        sqlite3_step(ACopy.Insert);
        sqlite3_reset(ACopy.Insert);
    }
    sqlite3_reset(ACopy.Read);
}

void ImportPlain(const TransferSource& ASource, const QString& AFile, bench::StatementCount& ASourceCount,
                 bench::StatementCount& ATargetCount)
{
    sqlite3* from = nullptr;
    sqlite3* to = nullptr;
    sqlite3_open_v2(ASource.FileName.toUtf8().constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(AFile.toUtf8().constData(), &to, SQLITE_OPEN_READWRITE, nullptr);
    ASourceCount.Watch(from);
    ATargetCount.Watch(to);
    sqlite3_exec(to, "BEGIN", nullptr, nullptr, nullptr);
    PlainCopy matchlog = PrepareCopy(from, to, "Matchlog", "Id");
    PlainCopy legs = PrepareCopy(from, to, "Savedlegs", "FMatchId");
    PlainCopy checkouts = PrepareCopy(from, to, "DartsOut", "MatchId");
    PlainCopy hits = PrepareCopy(from, to, "Hits", "MatchId");
    PlainCopy stats = PrepareCopy(from, to, "SingleStats", "MatchId");
    sqlite3_stmt* sourcePlayer = Prepare(from, "SELECT Firstname,Lastname,Playertype FROM Players WHERE Id=?");
    PlainNames findPlayer(to, "Players");
    // A new player takes the next entry number of his player type.
    sqlite3_stmt* addPlayer =
        Prepare(to, "INSERT INTO Players (Name,Firstname,Lastname,Playertype,Entry,PlainKey) SELECT"
                    " ?1,?2,?3,?4,IFNULL(MAX(Entry),0)+1,?5 FROM Players WHERE Playertype=?4");
    // Old player id to new, each looked up once.
    std::map<int, int> players;
    const auto player = [&](int AOld) {
        if (const auto found = players.find(AOld); found != players.end())
            return found->second;
        sqlite3_bind_int(sourcePlayer, 1, AOld);
        sqlite3_step(sourcePlayer);
        const std::string first = reinterpret_cast<const char*>(sqlite3_column_text(sourcePlayer, 0));
        const std::string last = reinterpret_cast<const char*>(sqlite3_column_text(sourcePlayer, 1));
        const int playertype = sqlite3_column_int(sourcePlayer, 2);
        sqlite3_reset(sourcePlayer);
        const std::string name = first + ' ' + last;
        const QString shown = QString::fromStdString(name);
        const QByteArray key = PlainKey(shown).toUtf8();
        int id = findPlayer.Find(shown, key);
        if (id == 0) {
            sqlite3_bind_text(addPlayer, 5, key.constData(), int(key.size()), SQLITE_STATIC);
            sqlite3_bind_text(addPlayer, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(addPlayer, 2, first.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(addPlayer, 3, last.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(addPlayer, 4, playertype);
            sqlite3_step(addPlayer);
            sqlite3_reset(addPlayer);
            id = int(sqlite3_last_insert_rowid(to));
        }
        players.emplace(AOld, id);
        return id;
    };
    const auto mapPlayer = [&player](PlainCopy& ACopy, const char* AColumn) {
        const int read = ACopy.Columns[std::size_t(ACopy.Bound[AColumn] - 1)];
        const int bound = ACopy.Bound[AColumn];
        return [&player, read, bound](sqlite3_stmt* ARead, sqlite3_stmt* AInsert) {
            sqlite3_bind_int(AInsert, bound, player(sqlite3_column_int(ARead, read)));
        };
    };
    const auto setMatch = [](PlainCopy& ACopy, const char* AColumn, const int& AMatch) {
        const int bound = ACopy.Bound[AColumn];
        return [bound, &AMatch](sqlite3_stmt* AInsert) { sqlite3_bind_int(AInsert, bound, AMatch); };
    };
    int newMatch = 0;
    const auto legPlayer = mapPlayer(legs, "FPlayerId");
    const auto legMatch = setMatch(legs, "FMatchId", newMatch);
    const int legTeam = legs.Bound["FTeamId"];
    const int legRowcount = legs.Bound["FRowcount"];
    const int legText = legs.Columns[std::size_t(legs.Bound["Gridtext"] - 1)];
    const auto checkoutPlayer = mapPlayer(checkouts, "PlayerId");
    const auto checkoutMatch = setMatch(checkouts, "MatchId", newMatch);
    const auto hitPlayer = mapPlayer(hits, "PlayerId");
    const auto hitMatch = setMatch(hits, "MatchId", newMatch);
    const auto statPlayer = mapPlayer(stats, "PlayerId");
    const auto statMatch = setMatch(stats, "MatchId", newMatch);
    for (const int match : ASource.Matches) {
        CopyRows(matchlog, match, [](sqlite3_stmt*, sqlite3_stmt*) {});
        newMatch = int(sqlite3_last_insert_rowid(to));
        CopyRows(legs, match, [&](sqlite3_stmt* ARead, sqlite3_stmt* AInsert) {
            legPlayer(ARead, AInsert);
            legMatch(AInsert);
            sqlite3_bind_int(AInsert, legTeam, 0);
            // The visits of the score sheet, two cells each.
            const unsigned char* text = sqlite3_column_text(ARead, legText);
            int cells = 0;
            for (const unsigned char* cell = text; cell && *cell; ++cell)
                cells += *cell == ';' ? 1 : 0;
            if (cells >= 2)
                sqlite3_bind_int(AInsert, legRowcount, cells / 2);
        });
        CopyRows(checkouts, match, [&](sqlite3_stmt* ARead, sqlite3_stmt* AInsert) {
            checkoutPlayer(ARead, AInsert);
            checkoutMatch(AInsert);
        });
        CopyRows(hits, match, [&](sqlite3_stmt* ARead, sqlite3_stmt* AInsert) {
            hitPlayer(ARead, AInsert);
            hitMatch(AInsert);
        });
        CopyRows(stats, match, [&](sqlite3_stmt* ARead, sqlite3_stmt* AInsert) {
            statPlayer(ARead, AInsert);
            statMatch(AInsert);
        });
    }
    sqlite3_exec(to, "COMMIT", nullptr, nullptr, nullptr);
    for (PlainCopy* copy : {&matchlog, &legs, &checkouts, &hits, &stats}) {
        sqlite3_finalize(copy->Read);
        sqlite3_finalize(copy->Insert);
    }
    for (sqlite3_stmt* statement : {sourcePlayer, addPlayer})
        sqlite3_finalize(statement);
    ASourceCount.Stop();
    ATargetCount.Stop();
    sqlite3_close(from);
    sqlite3_close_v2(to);
}

// Every row of the tables an import writes, in the order written.
QStringList StoredRows(const QString& AFile)
{
    QStringList rows;
    DbConnection file;
    file.SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
    if (!file.Open())
        return rows;
    for (const char* table : {"Matchlog", "Savedlegs", "DartsOut", "Hits", "SingleStats", "Players", "Teams"}) {
        DbQuery query(&file);
        query.Open(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1StringView(table)));
        for (query.First(); !query.Eof(); query.Next()) {
            QString row = QLatin1StringView(table);
            // The plain side's key column is no row of the program's.
            for (int column = 0; column < query.FieldCount(); ++column)
                if (query.FieldName(column) != u"PlainKey")
                    row += u'|' + query.Value(column).toString();
            rows << row;
        }
    }
    return rows;
}

// Both imports of the matches, once for each number of matches, store the
// same rows; otherwise the benchmark is skipped saying where they differ.
bool BothStoreTheSame(benchmark::State& AState, const TransferSource& ASource)
{
    static std::map<int, QString> differences;
    const auto checked = differences.find(int(AState.range(0)));
    QString difference = checked == differences.end() ? QString() : checked->second;
    if (checked == differences.end()) {
        QTemporaryDir folder;
        const QString ours = folder.filePath(QStringLiteral("ours.qov"));
        const QString plain = folder.filePath(QStringLiteral("plain.qov"));
        if (!MakeTarget(ours) || !MakeTarget(plain)) {
            difference = QStringLiteral("no target file");
        } else {
            bench::StatementCount sourceCount;
            bench::StatementCount targetCount;
            {
                DbConnection target;
                target.SetConnectionString(QStringLiteral("Data Source=") + ours + u';');
                difference = target.Open() ? ImportThroughLayers(ASource, target, sourceCount) : target.LastError();
            }
            ImportPlain(ASource, plain, sourceCount, targetCount);
            const QStringList oursRows = StoredRows(ours);
            const QStringList plainRows = StoredRows(plain);
            for (qsizetype row = 0; difference.isEmpty() && row < std::max(oursRows.size(), plainRows.size()); ++row)
                if (oursRows.value(row) != plainRows.value(row))
                    difference = QStringLiteral("row %1 differs: %2 / %3")
                                     .arg(row)
                                     .arg(oursRows.value(row).left(300), plainRows.value(row).left(300));
        }
        differences.emplace(int(AState.range(0)), difference);
    }
    if (!difference.isEmpty())
        AState.SkipWithError(difference.toStdString().c_str());
    return difference.isEmpty();
}

// Runs AImport(source, receiving file, rounds) each round on a new
// receiving file; AImport gives false when it skipped the benchmark.
template <class Import>
void RunTransfer(benchmark::State& AState, Import AImport)
{
    const TransferSource* source = SourceFile(AState);
    if (!source || !BothStoreTheSame(AState, *source))
        return;
    TransferRounds rounds;
    for (auto _ : AState) {
        const QString file = rounds.NextTarget(AState);
        if (file.isEmpty() || !AImport(*source, file, rounds))
            return;
    }
    rounds.Report(AState);
}

// One import through the program's layers, the timed part: a function of
// its own, so that callgrind counts it alone
// (`--toggle-collect='*LayeredImportRound*'`).
[[gnu::noinline]] QString LayeredImportRound(const TransferSource& ASource, DbConnection& ATarget,
                                             bench::StatementCount& ASourceCount)
{
    return ImportThroughLayers(ASource, ATarget, ASourceCount);
}

// One plain import, the timed part (`--toggle-collect='*BareImportRound*'`).
[[gnu::noinline]] void BareImportRound(const TransferSource& ASource, const QString& AFile, TransferRounds& ARounds)
{
    ImportPlain(ASource, AFile, ARounds.SourceCount, ARounds.TargetCount);
}

void BM_ImportMatchesFromDatabase(benchmark::State& AState)
{
    RunTransfer(AState, [&AState](const TransferSource& ASource, const QString& AFile, TransferRounds& ARounds) {
        AState.PauseTiming();
        DbConnection target;
        target.SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
        target.Open();
        FillNameKeys(target);
        ARounds.TargetCount.Watch(target);
        AState.ResumeTiming();
        const QString failure = LayeredImportRound(ASource, target, ARounds.SourceCount);
        ARounds.TargetCount.Stop();
        if (!failure.isEmpty())
            AState.SkipWithError(failure.toStdString().c_str());
        return failure.isEmpty();
    });
}
BENCHMARK(BM_ImportMatchesFromDatabase)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

void BM_ImportMatchesFromDatabasePlain(benchmark::State& AState)
{
    RunTransfer(AState, [](const TransferSource& ASource, const QString& AFile, TransferRounds& ARounds) {
        BareImportRound(ASource, AFile, ARounds);
        return true;
    });
}
BENCHMARK(BM_ImportMatchesFromDatabasePlain)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1600)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

}  // namespace
