// The draw exchange file of a played tournament of 2048 places: the export
// writes the file, the import reads it into a database whose register holds
// 10,000 other players and half of the draw's players. Each is measured
// beside a plain program that does the same reads and writes with prepared
// statements stepped on the bare engine, in one transaction, and leaves the
// same file or the same rows: the program's own steps should cost at most
// half as much again. Both sides count the statements of every connection
// they open.

#include "bench/support/BenchTournament.h"
#include "bench/support/PlainSql.h"
#include "bench/support/StatementCount.h"
#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawExchange.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

using namespace qov;
using namespace qov::bench;

namespace {

constexpr int kOtherPlayers = 10000;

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

sqlite3* OpenPlain(const QString& AFile, int AFlags)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(AFile).constData(), &db, AFlags, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Steps AInsert once with the columns of the row ARead stands on bound from
// AFirst on (1: the first place).
bool InsertReadRow(sqlite3_stmt* ARead, sqlite3_stmt* AInsert, int AFirst)
{
    for (int column = 0; column < sqlite3_column_count(ARead); ++column)
        sqlite3_bind_value(AInsert, AFirst + column, sqlite3_column_value(ARead, column));
    const bool done = sqlite3_step(AInsert) == SQLITE_DONE;
    sqlite3_reset(AInsert);
    return done;
}

void BM_ExportDrawFile(benchmark::State& AState)
{
    TPlayedTournament played;
    const QString file = played.Dir.filePath(QStringLiteral("draw.dre"));
    StatementCount count;
    count.Watch(*played.Connection);
    count.WatchOpened();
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

// What a draw file of the program declares: its mark, the statements of its
// tables and those of their indexes. A plain program holds them as
// constants; here they are read once from a file the program wrote.
struct TFileSchema {
    int Mark = 0;
    std::vector<std::string> Tables;
    std::vector<std::string> Indexes;
};

TFileSchema SchemaOf(const QString& AFile)
{
    TFileSchema schema;
    sqlite3* db = OpenPlain(AFile, SQLITE_OPEN_READONLY);
    if (!db)
        return schema;
    sqlite3_stmt* mark = Prepare(db, "PRAGMA application_id");
    if (sqlite3_step(mark) == SQLITE_ROW)
        schema.Mark = sqlite3_column_int(mark, 0);
    sqlite3_finalize(mark);
    sqlite3_stmt* read =
        Prepare(db, "SELECT type,sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' "
                    "ESCAPE '\\' ORDER BY rowid");
    while (sqlite3_step(read) == SQLITE_ROW) {
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
        (type == "index" ? schema.Indexes : schema.Tables)
            .emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)));
    }
    sqlite3_finalize(read);
    sqlite3_close(db);
    return schema;
}

// The rows of a singles tournament copied into the file, each table read
// with the columns the file keeps in the order it declares them: a missing
// number as its default, a flag as -1 or 0, a date as the date alone where
// the file keeps one; the rows of the tournament's formats and draw
// numbered from 1.
struct TFileCopy {
    const char* Read;
    const char* Insert;
    bool Numbered;
};

const TFileCopy kFileCopies[] = {
    {"SELECT Id,Name,Description,IFNULL(Playertype,0),MatchType,Drawtype,TheDate,IFNULL(Groups,1),"
     "IFNULL(Sessions,1),Header,Footer,IFNULL(Seeds,0),IFNULL(Startfrom,501) FROM Tournament WHERE Id=?1",
     "INSERT INTO Tournament (Id,Name,Description,Playertype,MatchType,Drawtype,TheDate,Groups,Sessions,Header,"
     "Footer,Seeds,Startfrom) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)",
     false},
    {"SELECT TournamentId,IFNULL(FormatFrom,0),IFNULL(FormatTo,0),IFNULL(Startfrom,0),IFNULL(BestOfLegs,0),"
     "IFNULL(BestOfSets,0) FROM Tourformat WHERE TournamentId=?1 ORDER BY Id",
     "INSERT INTO Tourformat (Id,TournamentId,FormatFrom,FormatTo,Startfrom,BestOfLegs,BestOfSets) "
     "VALUES (?,?,?,?,?,?,?)",
     true},
    {"SELECT TournamentId,0,Matchnum,CASE WHEN Playerpos<>0 THEN -1 ELSE 0 END,PlayerId,IFNULL(Legswon,0),BTime,"
     "Board,NULLIF(TRIM(TheDate),''),CASE WHEN IFNULL(Paid,0)<>0 THEN -1 ELSE 0 END,IFNULL(Start,0),Marker,"
     "IFNULL(Seed,0) FROM Draw WHERE TournamentId=?1 ORDER BY Matchnum,Playerpos",
     "INSERT INTO Draw (Id,TournamentId,MatchId,Matchnum,Playerpos,PlayerId,Legswon,BTime,Board,TheDate,Paid,Start,"
     "Marker,Seed) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
     true},
    {"SELECT Id,TRIM(Name),ShortName,IFNULL(County,0),IFNULL(iDiv,0),IFNULL(Flagid,0) FROM Teams ORDER BY Id",
     "INSERT INTO Teams (Id,Name,ShortName,County,iDiv,Flagid) VALUES (?,?,?,?,?,?)", false},
    {"SELECT Id,Name,Firstname,Lastname,IFNULL(Team,0),CASE WHEN TRIM(IFNULL(BirthDate,''))='' THEN NULL ELSE "
     "substr(BirthDate,1,10)||' 00:00:00' END,IFNULL(Playertype,0),Player,Soundfile,Suf,"
     "CASE WHEN IFNULL(Paid,-1)<>0 THEN -1 ELSE 0 END FROM Players WHERE Id IN (SELECT PlayerId FROM Draw WHERE "
     "TournamentId=?1 AND PlayerId<>?2) ORDER BY Id",
     "INSERT INTO Players (Id,Name,Firstname,Lastname,Team,BirthDate,Playertype,Player,Soundfile,Suf,Paid) "
     "VALUES (?,?,?,?,?,?,?,?,?,?,?)",
     false},
};

// The file written from the source's rows; false when it could not be made.
bool ExportPlain(sqlite3* ASource, int ATournament, const TFileSchema& ASchema, const QString& AFile,
                 StatementCount& AFileCount)
{
    QFile::remove(AFile);
    sqlite3* file = OpenPlain(AFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!file)
        return false;
    AFileCount.Watch(file);
    const std::string pragmas = "PRAGMA application_id=" + std::to_string(ASchema.Mark) + ";PRAGMA synchronous=NORMAL";
    bool written = sqlite3_exec(file, pragmas.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
                   && sqlite3_exec(file, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const std::string& table : ASchema.Tables)
        written = written && sqlite3_exec(file, table.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const TFileCopy& copy : kFileCopies) {
        sqlite3_stmt* read = Prepare(ASource, copy.Read);
        sqlite3_stmt* insert = Prepare(file, copy.Insert);
        sqlite3_bind_int(read, 1, ATournament);
        if (sqlite3_bind_parameter_count(read) == 2)
            sqlite3_bind_int(read, 2, ByeId);
        for (int row = 1; written && sqlite3_step(read) == SQLITE_ROW; ++row) {
            if (copy.Numbered)
                sqlite3_bind_int(insert, 1, row);
            written = InsertReadRow(read, insert, copy.Numbered ? 2 : 1);
        }
        sqlite3_finalize(read);
        sqlite3_finalize(insert);
    }
    for (const std::string& index : ASchema.Indexes)
        written = written && sqlite3_exec(file, index.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    written = written && sqlite3_exec(file, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    AFileCount.Stop();
    return sqlite3_close(file) == SQLITE_OK && written;
}

// Every row of every table of a file, table by table as declared and in
// the order stored, each value with its type (the time a format row was
// written, which the file's table gives it, left out).
std::vector<std::string> FileRows(const QString& AFile)
{
    std::vector<std::string> rows;
    sqlite3* db = OpenPlain(AFile, SQLITE_OPEN_READONLY);
    if (!db)
        return rows;
    std::vector<std::string> tables;
    sqlite3_stmt* names = Prepare(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid");
    while (sqlite3_step(names) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
    sqlite3_finalize(names);
    for (const std::string& table : tables) {
        sqlite3_stmt* read = Prepare(db, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
        while (sqlite3_step(read) == SQLITE_ROW) {
            std::string row = table;
            for (int column = 0; column < sqlite3_column_count(read); ++column) {
                if (table == "Tourformat" && sqlite3_stricmp(sqlite3_column_name(read, column), "TheDate") == 0)
                    continue;
                row += '|' + std::to_string(sqlite3_column_type(read, column)) + ':';
                if (const unsigned char* text = sqlite3_column_text(read, column))
                    row += reinterpret_cast<const char*>(text);
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(read);
    }
    sqlite3_close(db);
    return rows;
}

// The export's reads and writes as bare statements: the tournament's rows,
// every team and the draw's players read, and a new file of the program's
// tables written with them. At set-up the bare file must hold the rows of
// the program's, value for value and type for type.
void BM_ExportDrawFilePlain(benchmark::State& AState)
{
    TPlayedTournament played;
    const QString reference = played.Dir.filePath(QStringLiteral("draw.dre"));
    if (!ExportDrawToFile(*played.Connection, played.Id, reference)) {
        AState.SkipWithError("export failed");
        return;
    }
    const TFileSchema schema = SchemaOf(reference);
    sqlite3* source = OpenPlain(played.Connection->FileName(), SQLITE_OPEN_READONLY);
    if (!source || schema.Tables.empty()) {
        sqlite3_close(source);
        AState.SkipWithError("no source");
        return;
    }
    const QString file = played.Dir.filePath(QStringLiteral("plain.dre"));
    StatementCount setUpCount;
    const bool made = ExportPlain(source, played.Id, schema, file, setUpCount);
    const std::vector<std::string> bare = FileRows(file);
    if (!made || bare.empty() || bare != FileRows(reference)) {
        sqlite3_close(source);
        AState.SkipWithError("the bare file differs from the program's");
        return;
    }
    StatementCount count;
    StatementCount fileCount;
    count.Watch(source);
    for (auto _ : AState) {
        if (!ExportPlain(source, played.Id, schema, file, fileCount)) {
            AState.SkipWithError("no file");
            break;
        }
    }
    count.Stop();
    sqlite3_close(source);
    count.Add(fileCount);
    count.Report(AState);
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
        if (target) {
            count.Watch(*target);
            count.WatchOpened();
        }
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
    // What the import runs for each place of the draw, the index of name
    // keys' own statements included.
    AState.counters["statements_a_place"] =
        benchmark::Counter(double(count.Statements) / TournamentPlaces, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ImportDrawFile)->Unit(benchmark::kMillisecond)->Iterations(5);

// A row of the file kept after its statement moved on.
class KeptRow {
public:
    explicit KeptRow(sqlite3_stmt* ARead)
    {
        for (int column = 0; column < sqlite3_column_count(ARead); ++column)
            FValues.push_back(sqlite3_value_dup(sqlite3_column_value(ARead, column)));
    }
    KeptRow(KeptRow&& AOther) noexcept : FValues(std::move(AOther.FValues)) {}
    KeptRow(const KeptRow&) = delete;
    KeptRow& operator=(const KeptRow&) = delete;
    KeptRow& operator=(KeptRow&&) = delete;
    ~KeptRow()
    {
        for (sqlite3_value* value : FValues)
            sqlite3_value_free(value);
    }

    sqlite3_value* operator[](int AColumn) const { return FValues[std::size_t(AColumn)]; }
    int Int(int AColumn) const { return sqlite3_value_int(FValues[std::size_t(AColumn)]); }
    QString Text(int AColumn) const
    {
        sqlite3_value* value = FValues[std::size_t(AColumn)];
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    }

private:
    std::vector<sqlite3_value*> FValues;
};

// Every row that ASql selects from the file, by the id in its first column.
std::map<int, KeptRow> KeptRows(sqlite3* AFile, const char* ASql)
{
    std::map<int, KeptRow> rows;
    sqlite3_stmt* read = Prepare(AFile, ASql);
    while (sqlite3_step(read) == SQLITE_ROW)
        rows.emplace(sqlite3_column_int(read, 0), KeptRow(read));
    sqlite3_finalize(read);
    return rows;
}

struct TStoredPlayer {
    int Id = 0;
    int Entry = 0;
};

// The import of a singles draw file on bare statements; false when a step
// failed.
bool ImportPlain(sqlite3* AFile, sqlite3* ATarget)
{
    bool written = sqlite3_exec(ATarget, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;

    // The tournament, its date as the date alone.
    sqlite3_stmt* read = Prepare(AFile, "SELECT Name,Description,IFNULL(Playertype,0),MatchType,"
                                        "CASE WHEN TRIM(IFNULL(TheDate,''))='' THEN date('now','localtime') "
                                        "ELSE substr(TheDate,1,10) END||' 00:00:00',Drawtype,IFNULL(Groups,1),"
                                        "IFNULL(Sessions,1),Header,Footer,0,IFNULL(Seeds,0),IFNULL(Startfrom,501) "
                                        "FROM Tournament");
    sqlite3_stmt* insert = Prepare(ATarget, "INSERT INTO Tournament (Name,Description,Playertype,MatchType,TheDate,"
                                            "Drawtype,Groups,Sessions,Header,Footer,Wdftable,Seeds,Startfrom) "
                                            "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    written = written && sqlite3_step(read) == SQLITE_ROW && InsertReadRow(read, insert, 1);
    sqlite3_finalize(read);
    sqlite3_finalize(insert);
    const int tournament = int(sqlite3_last_insert_rowid(ATarget));

    // Its formats, first round first, each with the start score of the last.
    read = Prepare(AFile, "SELECT FormatFrom,FormatTo,IFNULL(BestOfLegs,0),IFNULL(BestOfSets,0),"
                          "IFNULL(Startfrom,0) FROM Tourformat ORDER BY FormatTo,FormatFrom");
    std::vector<KeptRow> formats;
    while (sqlite3_step(read) == SQLITE_ROW)
        formats.emplace_back(read);
    sqlite3_finalize(read);
    insert = Prepare(ATarget, "INSERT INTO Tourformat (TournamentId,Startfrom,FormatFrom,FormatTo,BestOfLegs,"
                              "BestOfSets) VALUES (?,?,?,?,?,?)");
    for (const KeptRow& format : formats) {
        sqlite3_bind_int(insert, 1, tournament);
        sqlite3_bind_value(insert, 2, formats.back()[4]);
        for (int column = 0; column < 4; ++column)
            sqlite3_bind_value(insert, 3 + column, format[column]);
        written = written && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);

    // The register's names: the first row of a name (by id) is the one
    // taken, and a new player gets the next entry number of his type.
    QHash<QString, int> teams;
    read = Prepare(ATarget, "SELECT Id,Name FROM Teams ORDER BY Id");
    while (sqlite3_step(read) == SQLITE_ROW) {
        const QString name = ColumnText(read, 1).toCaseFolded();
        if (!teams.contains(name))
            teams.insert(name, sqlite3_column_int(read, 0));
    }
    sqlite3_finalize(read);
    QHash<QString, TStoredPlayer> players;
    std::map<int, int> lastEntry;
    read = Prepare(ATarget, "SELECT Id,Name,Entry,Playertype FROM Players ORDER BY Id");
    while (sqlite3_step(read) == SQLITE_ROW) {
        const int entry = sqlite3_column_int(read, 2);
        int& last = lastEntry[sqlite3_column_int(read, 3)];
        last = std::max(last, entry);
        const QString name = ColumnText(read, 1).toCaseFolded();
        if (!players.contains(name))
            players.insert(name, TStoredPlayer{sqlite3_column_int(read, 0), entry});
    }
    sqlite3_finalize(read);

    // The file's teams and players, taken as the draw comes to them.
    const std::map<int, KeptRow> fileTeams =
        KeptRows(AFile, "SELECT Id,TRIM(Name),ShortName,IFNULL(County,0),IFNULL(iDiv,0),IFNULL(Flagid,0) FROM Teams");
    const std::map<int, KeptRow> filePlayers =
        KeptRows(AFile, "SELECT Id,Firstname,Lastname,IFNULL(Team,0),CASE WHEN TRIM(IFNULL(BirthDate,''))='' THEN "
                        "NULL ELSE substr(BirthDate,1,10)||' 00:00:00' END,IFNULL(Playertype,0),Player,Soundfile,"
                        "Suf,CASE WHEN IFNULL(Paid,-1)<>0 THEN -1 ELSE 0 END FROM Players");
    sqlite3_stmt* addTeam =
        Prepare(ATarget, "INSERT INTO Teams (County,Name,ShortName,iDiv,Flagid) VALUES (?,?,?,?,?)");
    sqlite3_stmt* addPlayer = Prepare(ATarget, "INSERT INTO Players (Name,Firstname,Lastname,Team,Playertype,Player,"
                                               "Suf,BirthDate,Entry,Soundfile,Paid,Tourfilter) "
                                               "VALUES (?,?,?,?,?,?,?,?,?,?,?,0)");
    sqlite3_stmt* updatePlayer = Prepare(ATarget, "UPDATE Players SET Name=?,Firstname=?,Lastname=?,Playertype=?,"
                                                  "Entry=?,Team=?,Soundfile=?,Paid=?,Suf=?,Player=?,BirthDate=? "
                                                  "WHERE Id=?");
    std::map<int, int> teamIds;
    const auto teamId = [&](int AFileId) {
        if (AFileId == 0)
            return 0;
        if (const auto found = teamIds.find(AFileId); found != teamIds.end())
            return found->second;
        const KeptRow& team = fileTeams.at(AFileId);
        int id = teams.value(team.Text(1).toCaseFolded());
        if (id == 0) {
            const int places[] = {4, 2, 3, 5, 6};
            for (int column = 1; column < 6; ++column)
                sqlite3_bind_value(addTeam, places[column - 1], team[column]);
            written = written && sqlite3_step(addTeam) == SQLITE_DONE;
            sqlite3_reset(addTeam);
            id = int(sqlite3_last_insert_rowid(ATarget));
        }
        teamIds.emplace(AFileId, id);
        return id;
    };
    std::map<int, int> playerIds;
    const auto playerId = [&](int AFileId) {
        if (const auto found = playerIds.find(AFileId); found != playerIds.end())
            return found->second;
        const KeptRow& player = filePlayers.at(AFileId);
        const QString name = player.Text(1) + u' ' + player.Text(2);
        const QByteArray nameText = name.toUtf8();
        const int team = teamId(player.Int(3));
        const int playertype = player.Int(5);
        const auto stored = players.constFind(name.toCaseFolded());
        sqlite3_stmt* write = stored == players.cend() ? addPlayer : updatePlayer;
        const int entry = stored == players.cend() || stored->Entry == 0 ? ++lastEntry[playertype] : stored->Entry;
        sqlite3_bind_text(write, 1, nameText.constData(), int(nameText.size()), SQLITE_STATIC);
        sqlite3_bind_value(write, 2, player[1]);
        sqlite3_bind_value(write, 3, player[2]);
        if (write == addPlayer) {
            sqlite3_bind_int(write, 4, team);
            sqlite3_bind_int(write, 5, playertype);
            sqlite3_bind_value(write, 6, player[6]);
            sqlite3_bind_value(write, 7, player[8]);
            sqlite3_bind_value(write, 8, player[4]);
            sqlite3_bind_int(write, 9, entry);
            sqlite3_bind_value(write, 10, player[7]);
            sqlite3_bind_value(write, 11, player[9]);
        } else {
            sqlite3_bind_int(write, 4, playertype);
            sqlite3_bind_int(write, 5, entry);
            sqlite3_bind_int(write, 6, team);
            sqlite3_bind_value(write, 7, player[7]);
            sqlite3_bind_value(write, 8, player[9]);
            sqlite3_bind_value(write, 9, player[8]);
            sqlite3_bind_value(write, 10, player[6]);
            sqlite3_bind_value(write, 11, player[4]);
            sqlite3_bind_int(write, 12, stored->Id);
        }
        written = written && sqlite3_step(write) == SQLITE_DONE;
        sqlite3_reset(write);
        const int id = write == addPlayer ? int(sqlite3_last_insert_rowid(ATarget)) : stored->Id;
        if (write == addPlayer)
            players.insert(name.toCaseFolded(), TStoredPlayer{id, entry});
        playerIds.emplace(AFileId, id);
        return id;
    };

    // The draw in the file's order, each row with the entry it holds here
    // and today where it has no date.
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    read = Prepare(AFile, "SELECT Matchnum,CASE WHEN Playerpos<>0 THEN -1 ELSE 0 END,PlayerId,IFNULL(Legswon,0),"
                          "BTime,Board,NULLIF(TRIM(TheDate),''),CASE WHEN IFNULL(Paid,0)<>0 THEN -1 ELSE 0 END,"
                          "IFNULL(Start,0),Marker,IFNULL(Seed,0) FROM Draw ORDER BY rowid");
    insert = Prepare(ATarget, "INSERT INTO Draw (TournamentId,MatchId,Matchnum,Playerpos,PlayerId,Legswon,BTime,"
                              "Board,TheDate,Paid,Start,Marker,Seed) VALUES (?,0,?,?,?,?,?,?,?,?,?,?,?)");
    while (written && sqlite3_step(read) == SQLITE_ROW) {
        const int entry = sqlite3_column_int(read, 2);
        sqlite3_bind_int(insert, 1, tournament);
        for (int column = 0; column < sqlite3_column_count(read); ++column)
            sqlite3_bind_value(insert, 2 + column, sqlite3_column_value(read, column));
        sqlite3_bind_int(insert, 4, entry == 0 || entry == ByeId ? entry : playerId(entry));
        if (sqlite3_column_type(read, 6) == SQLITE_NULL)
            sqlite3_bind_text(insert, 8, now.constData(), int(now.size()), SQLITE_STATIC);
        written = written && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    for (sqlite3_stmt* statement : {read, insert, addTeam, addPlayer, updatePlayer})
        sqlite3_finalize(statement);
    return sqlite3_exec(ATarget, written ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && written;
}

// The import's reads and writes as bare statements: the file's tournament,
// formats, teams, players and draw read, the register's names read once,
// then the tournament, its formats, the team and the players not yet
// stored and the draw rows inserted, the stored players updated.
void BM_ImportDrawFilePlain(benchmark::State& AState)
{
    TPlayedTournament played;
    const QString file = ExportedFile(played, AState);
    if (file.isEmpty())
        return;
    const QString targetFile = played.Dir.filePath(QStringLiteral("target.qov"));
    StatementCount count;
    StatementCount fileCount;
    for (auto _ : AState) {
        AState.PauseTiming();
        // The target as the program opens it: logged ahead, synchronised at
        // checkpoints.
        TargetDatabase(targetFile);
        sqlite3* target = OpenPlain(targetFile, SQLITE_OPEN_READWRITE);
        sqlite3_exec(target, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        count.Watch(target);
        AState.ResumeTiming();
        sqlite3* source = OpenPlain(file, SQLITE_OPEN_READONLY);
        fileCount.Watch(source);
        const bool opened = source && target;
        const bool imported = opened && ImportPlain(source, target);
        fileCount.Stop();
        sqlite3_close(source);
        AState.PauseTiming();
        count.Stop();
        sqlite3_close(target);
        AState.ResumeTiming();
        if (!imported) {
            AState.SkipWithError(opened ? "import failed" : "no file");
            return;
        }
    }
    count.Add(fileCount);
    count.Report(AState);
}
BENCHMARK(BM_ImportDrawFilePlain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
