// Names looked up in a register of 20,000 players: the same-name check of a
// player save (100 names), a text draw of 64 lines and a draw file of 128
// players imported into it (half of the names stored, half new). Each import
// runs in a transaction rolled back afterwards, so that every round meets the
// same register: with the argument 0 on the register's connection, with 1 as
// the first import after a start, on a new connection whose indexes of name
// keys were filled as the program fills them once its window is idle. The
// first same-name check after a start (BM_FirstLookupByName) at 1,000, 20,000
// and 100,000 players, ASCII or beyond, with that filling run or before it,
// and the filling itself (BM_IdleNameKeysFilling), also beside another
// program that commits every 50 ms (BM_IdleNameKeysFillingBesideAWriter,
// within twice its time alone). The plain sides do the
// same work through bare sqlite3 and bare Qt: the name found through an
// indexed key column and ranked as the program ranks rows
// (PlainRegister.h), a missing player inserted with the next entry number of
// his type, the tournament and its draw rows inserted; after a start on a new
// connection with its statements prepared. One lookup by name, as the
// same-name check of a save runs it, in registers of 1,000 and 20,000
// players of ASCII names and of names beyond it. A team renamed in a file of
// 40,000 saved legs of 100 teams, one of them of a like name: the plain side
// reads the old name and runs the same rules through bare sqlite3, the legs
// found through the index of their team id and its own indexes of their name
// columns. A new player saved in the register of 20,000 players, and the
// plain program's save.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchRegister.h"
#include "bench/support/PlainRegister.h"
#include "bench/support/PlainSql.h"
#include "domain/knockout/TextToDraw.h"
#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawExchange.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TextDrawImport.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace qov;
using namespace qov::bench;

namespace {

constexpr int kLookupPlayers = 20000;
constexpr int kSameNameLookups = 100;
constexpr int kTextDrawLines = 64;
constexpr int kSavedLegs = 40000;
constexpr int kRenameTeams = 100;

// The full name FillRegister gives the player AIndex.
QString StoredName(int AIndex)
{
    return QStringLiteral("First%1 ").arg(AIndex) + QChar(u'A' + AIndex % 20)
           + QStringLiteral("last%1").arg(AIndex * 7919 % kLookupPlayers);
}

// A name of letters only, as a text draw reads it: digits at a name's end
// would be read as legs.
QString LetterName(const QString& AFirst, int AIndex, const QString& ALast)
{
    QString letters;
    for (int rest = AIndex;; rest /= 26) {
        letters.prepend(QChar(u'a' + rest % 26));
        if (rest < 26)
            break;
    }
    return AFirst + letters + u' ' + ALast;
}

// The names of the draws: every even one stored, every odd one new.
QStringList DrawNames()
{
    QStringList names;
    for (int i = 0; i < 2 * kTextDrawLines; ++i)
        names << (i % 2 == 0 ? LetterName(QStringLiteral("Drawn"), i, QStringLiteral("Member"))
                             : LetterName(QStringLiteral("New"), i, QStringLiteral("Player")));
    return names;
}

// A register of kLookupPlayers players, made once for each side.
DbConnection* Register(bool APlain)
{
    static std::map<bool, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[APlain];
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!FillRegister(file->Db(), kLookupPlayers))
            return nullptr;
        // The stored names of the draws.
        for (int i = 0; i < 2 * kTextDrawLines; i += 2)
            file->Db().Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,?,'Member')"),
                               {LetterName(QStringLiteral("Drawn"), i, QStringLiteral("Member")),
                                LetterName(QStringLiteral("Drawn"), i, QString()).trimmed()});
        if (APlain ? !AddPlainKeysToFile(file->Db().FileName(), {"Players"}) : !FillNameKeys(file->Db()))
            return nullptr;
    }
    return &file->Db();
}

TNewTournament DrawSettings()
{
    TNewTournament settings;
    settings.Name = QStringLiteral("Kent Open");
    settings.Drawtype = 4;
    const TGroupChoice groups = GroupChoicesOfSize(settings.Drawtype);
    settings.Groups = groups.Counts.empty() ? 1 : groups.Preselected;
    for (int round = 0; round < settings.Drawtype + 3; ++round)
        settings.Rounds.push_back({3, 0});
    return settings;
}

Result<TTextDraw> TextDraw()
{
    const QStringList names = DrawNames();
    QString text;
    for (int line = 0; line < kTextDrawLines; ++line)
        text += names[2 * line] + QStringLiteral(" v ") + names[2 * line + 1] + u'\n';
    return ParseDrawText(text, TTextImportKind::Draw);
}

// The draw file of the text draw, made in a register of its own.
QString DrawFile()
{
    static QTemporaryDir folder;
    static QString file;
    if (file.isEmpty()) {
        MatchFile source;
        DrawSheet sheet;
        sheet.SetAdoConnection(source.Db());
        StoreSheetPlacements(sheet, source.Db());
        const Result<TTextDraw> draw = TextDraw();
        const Result<int> id = draw ? ImportTextDraw(source.Db(), draw.value(), DrawSettings(), sheet) : Result<int>(0);
        if (id && ExportDrawToFile(source.Db(), id.value(), folder.filePath(QStringLiteral("draw.dre"))))
            file = folder.filePath(QStringLiteral("draw.dre"));
    }
    return file;
}

// The bare side of an import: each name found through the key column or
// added with the next entry number of its type (the highest read once), a
// tournament row and a draw row for each place.
class PlainImport {
public:
    explicit PlainImport(sqlite3* ADb)
        : FDb(ADb), FNames(ADb, "Players"),
          FHighest(Prepare(ADb, "SELECT IFNULL(MAX(Entry),0) FROM Players WHERE IFNULL(Playertype,0)=0")),
          FAdd(Prepare(ADb, "INSERT INTO Players (Name,Firstname,Lastname,Entry,PlainKey) VALUES (?1,?2,?3,?4,?5)")),
          FDraw(Prepare(ADb, "INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (?1,?2,?3,?4)"))
    {
    }
    ~PlainImport()
    {
        for (sqlite3_stmt* statement : {FHighest, FAdd, FDraw})
            sqlite3_finalize(statement);
    }

    int Find(const QString& AName) { return FNames.Find(AName, PlainKey(AName).toUtf8()); }

    int Store(const QString& AFirst, const QString& ALast)
    {
        const QString name = AFirst + u' ' + ALast;
        const QByteArray key = PlainKey(name).toUtf8();
        if (const int id = FNames.Find(name, key); id > 0)
            return id;
        if (FEntry == 0) {
            sqlite3_step(FHighest);
            FEntry = sqlite3_column_int(FHighest, 0);
            sqlite3_reset(FHighest);
        }
        BindText(FAdd, 1, name);
        BindText(FAdd, 2, AFirst);
        BindText(FAdd, 3, ALast);
        sqlite3_bind_int(FAdd, 4, ++FEntry);
        sqlite3_bind_text(FAdd, 5, key.constData(), int(key.size()), SQLITE_STATIC);
        StepOnce(FAdd);
        return int(sqlite3_last_insert_rowid(FDb));
    }

    // A new import: a tournament row.
    int Tournament()
    {
        FEntry = 0;
        sqlite3_exec(FDb, "INSERT INTO Tournament (Tournamentname,Drawtype) VALUES ('Kent Open',4)", nullptr, nullptr,
                     nullptr);
        return int(sqlite3_last_insert_rowid(FDb));
    }

    void Place(int ATournament, int AMatchnum, int APlayerpos, int APlayer)
    {
        for (const auto& [index, value] : {std::pair{1, ATournament}, {2, AMatchnum}, {3, APlayerpos}, {4, APlayer}})
            sqlite3_bind_int(FDraw, index, value);
        StepOnce(FDraw);
    }

private:
    sqlite3* FDb;
    PlainNames FNames;
    sqlite3_stmt* FHighest;
    sqlite3_stmt* FAdd;
    sqlite3_stmt* FDraw;
    int FEntry = 0;
};

sqlite3* OpenPlain(benchmark::State& AState)
{
    DbConnection* db = Register(true);
    sqlite3* plain = nullptr;
    if (!db
        || sqlite3_open_v2(db->FileName().toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        AState.SkipWithError("no register");
    return plain;
}

void BM_SameNameCheck(benchmark::State& AState)
{
    DbConnection* db = Register(false);
    if (!db) {
        AState.SkipWithError("no register");
        return;
    }
    for (auto _ : AState)
        for (int i = 0; i < kSameNameLookups; ++i)
            benchmark::DoNotOptimize(PlayerIdByName(*db, StoredName(i * 191)).valueOr(0));
    AState.SetItemsProcessed(AState.iterations() * kSameNameLookups);
}
BENCHMARK(BM_SameNameCheck)->Unit(benchmark::kMillisecond);

void BM_SameNameCheckPlain(benchmark::State& AState)
{
    sqlite3* plain = OpenPlain(AState);
    if (!plain)
        return;
    {
        PlainImport import(plain);
        for (auto _ : AState)
            for (int i = 0; i < kSameNameLookups; ++i)
                benchmark::DoNotOptimize(import.Find(StoredName(i * 191)));
    }
    sqlite3_close(plain);
    AState.SetItemsProcessed(AState.iterations() * kSameNameLookups);
}
BENCHMARK(BM_SameNameCheckPlain)->Unit(benchmark::kMillisecond);

// A new player saved in the register, as the player dialog saves one: the
// same-name check, the next entry number of his type and the row; in a
// transaction rolled back afterwards. The save alone is a function of its
// own for callgrind (`--toggle-collect='*SaveNewPlayer*'`).
[[gnu::noinline]] bool SaveNewPlayer(DbConnection& ADb)
{
    TQovPlayer player;
    player.SetConnection(ADb);
    player.SetFirstName(QStringLiteral("Newly"));
    player.SetLastName(QStringLiteral("Saved"));
    player.SetPlayertype(1);
    return player.SavePlayer(TSameName::New, false).valueOr(0) > 0;
}

void BM_NewPlayerSave(benchmark::State& AState)
{
    DbConnection* db = Register(false);
    if (!db) {
        AState.SkipWithError("no register");
        return;
    }
    for (auto _ : AState) {
        DbTransaction undone(*db);
        if (!SaveNewPlayer(*db)) {
            AState.SkipWithError("save failed");
            return;
        }
    }
}
BENCHMARK(BM_NewPlayerSave)->Unit(benchmark::kMillisecond);

// The plain program's save of a new player: the name's rows read through the
// key column, the highest entry of his type read, and the row with its key;
// in a transaction rolled back afterwards, a function of its own for
// callgrind (`--toggle-collect='*SavePlainPlayer*'`).
[[gnu::noinline]] bool SavePlainPlayer(sqlite3* APlain)
{
    const QString name = QStringLiteral("Newly Saved");
    const QByteArray key = PlainKey(name).toUtf8();
    sqlite3_exec(APlain, "BEGIN", nullptr, nullptr, nullptr);
    PlainNames names(APlain, "Players");
    bool saved = names.Find(name, key) == 0;
    sqlite3_stmt* highest = Prepare(APlain, "SELECT IFNULL(MAX(Entry),0) FROM Players WHERE IFNULL(Playertype,0)=1");
    const int entry = sqlite3_step(highest) == SQLITE_ROW ? sqlite3_column_int(highest, 0) + 1 : 0;
    sqlite3_finalize(highest);
    sqlite3_stmt* add = Prepare(APlain, "INSERT INTO Players (Name,Firstname,Lastname,Playertype,Entry,PlainKey)"
                                        " VALUES (?1,'Newly','Saved',1,?2,?3)");
    BindText(add, 1, name);
    sqlite3_bind_int(add, 2, entry);
    sqlite3_bind_text(add, 3, key.constData(), int(key.size()), SQLITE_STATIC);
    saved = saved && entry > 0 && sqlite3_step(add) == SQLITE_DONE;
    sqlite3_finalize(add);
    sqlite3_exec(APlain, "ROLLBACK", nullptr, nullptr, nullptr);
    return saved;
}

void BM_NewPlayerSavePlain(benchmark::State& AState)
{
    sqlite3* plain = OpenPlain(AState);
    if (!plain)
        return;
    for (auto _ : AState)
        if (!SavePlainPlayer(plain)) {
            AState.SkipWithError("save failed");
            break;
        }
    sqlite3_close(plain);
}
BENCHMARK(BM_NewPlayerSavePlain)->Unit(benchmark::kMillisecond);

// A register of APlayers players for the one-lookup rows, its names ASCII or,
// with ABeyondAscii, every one beyond it ("Jürgen12 Amüller345"); made once
// for each side. The plain side's file keeps each name's key in an indexed
// column of its own, made with bare Qt.
DbConnection* LookupRegister(bool APlain, int APlayers, bool ABeyondAscii)
{
    static std::map<std::tuple<bool, int, bool>, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[{APlain, APlayers, ABeyondAscii}];
    if (!file) {
        file = std::make_unique<MatchFile>();
        DbConnection& db = file->Db();
        if (!FillRegister(db, APlayers))
            return nullptr;
        if (ABeyondAscii
            && !db.Execute(QStringLiteral("UPDATE Players SET Name=REPLACE(REPLACE(Name,'First','J\u00FCrgen'),"
                                          "'last','m\u00FCller')")))
            return nullptr;
        if (APlain && !AddPlainKeysToFile(db.FileName(), {"Players"}))
            return nullptr;
    }
    return &file->Db();
}

// The name of the register's middle player, as the same-name check of a
// new player of that name asks it.
QString MiddleName(DbConnection& ADb)
{
    return ADb.ScalarValue(QStringLiteral("SELECT Name FROM Players WHERE Id=(SELECT MIN(Id)+COUNT(*)/2 FROM Players)"))
        .toString();
}

// The same-name check of one player save: one lookup by name. Args: players,
// names beyond ASCII (0/1). The connection's index is made before the timing,
// once as the connection's first lookup makes it.
void BM_SameNameLookup(benchmark::State& AState)
{
    DbConnection* db = LookupRegister(false, int(AState.range(0)), AState.range(1) != 0);
    if (!db) {
        AState.SkipWithError("no register");
        return;
    }
    const QString name = MiddleName(*db);
    if (PlayerIdByName(*db, name).valueOr(0) <= 0) {
        AState.SkipWithError("the name is not found");
        return;
    }
    for (auto _ : AState)
        benchmark::DoNotOptimize(PlayerIdByName(*db, name).valueOr(0));
}
BENCHMARK(BM_SameNameLookup)->ArgsProduct({{1000, 20000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The same through bare sqlite3: the asked name's key made with bare Qt, the
// rows of that key read through the index of the key column, and ranked as
// the program ranks them (the same text, the same but for case, the same
// key; the lowest id within a level).
// One plain lookup, the key made as the program makes it for each: a
// function of its own that a profiler can count.
[[gnu::noinline]] int PlainLookup(PlainNames& ANames, const QString& AName)
{
    return ANames.Find(AName, PlainKey(AName).toUtf8());
}

void BM_SameNameLookupPlain(benchmark::State& AState)
{
    DbConnection* db = LookupRegister(true, int(AState.range(0)), AState.range(1) != 0);
    sqlite3* plain = nullptr;
    if (!db
        || sqlite3_open_v2(db->FileName().toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        AState.SkipWithError("no register");
        return;
    }
    const QString name = MiddleName(*db);
    int found = 0;
    {
        PlainNames names(plain, "Players");
        for (auto _ : AState) {
            found = PlainLookup(names, name);
            benchmark::DoNotOptimize(found);
        }
    }
    if (found <= 0)
        AState.SkipWithError("the name is not found");
    sqlite3_close(plain);
}
BENCHMARK(BM_SameNameLookupPlain)->ArgsProduct({{1000, 20000}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The first same-name check after a start: one lookup by name on a new
// connection, a function of its own for callgrind
// (`--toggle-collect='*FirstSameNameCheck*'`).
[[gnu::noinline]] int FirstSameNameCheck(DbConnection& ADb, const QString& AName)
{
    return PlayerIdByName(ADb, AName).valueOr(0);
}

// The first same-name check after a start, on a new connection each round.
// Args: players, names beyond ASCII (0/1), and whether the connection's
// indexes were filled first as the program fills them once its window is
// idle (1), or the check comes before that filling began (0) and keys the
// whole table.
void BM_FirstLookupByName(benchmark::State& AState)
{
    DbConnection* db = LookupRegister(false, int(AState.range(0)), AState.range(1) != 0);
    if (!db) {
        AState.SkipWithError("no register");
        return;
    }
    const QString name = MiddleName(*db);
    if (!RunAfterStarts(AState, db->FileName(), AState.range(2) != 0,
                        [&name](DbConnection& ADb) { return FirstSameNameCheck(ADb, name) > 0; }))
        AState.SkipWithError("the name is not found");
}
BENCHMARK(BM_FirstLookupByName)
    ->ArgsProduct({{1000, 20000, 100000}, {0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The filling of a new connection's indexes of name keys that the program
// runs once its window is idle, all its parts: a function of its own for
// callgrind (`--toggle-collect='*IdleFilling*'`). Args: players, names
// beyond ASCII.
[[gnu::noinline]] bool IdleFilling(DbConnection& ADb)
{
    return FillNameKeys(ADb);
}

void BM_IdleNameKeysFilling(benchmark::State& AState)
{
    DbConnection* db = LookupRegister(false, int(AState.range(0)), AState.range(1) != 0);
    if (!db) {
        AState.SkipWithError("no register");
        return;
    }
    if (!RunAfterStarts(AState, db->FileName(), false, IdleFilling))
        AState.SkipWithError("no filling");
}
BENCHMARK(BM_IdleNameKeysFilling)
    ->ArgsProduct({{1000, 20000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Another program on the file that commits every 50 ms on a connection and
// a thread of its own, through bare sqlite3: a score row mostly and, every
// fourth commit, a player's entry rewritten, so that the players' pages are
// written too.
class CommittingWriter {
public:
    explicit CommittingWriter(const QString& AFile)
    {
        if (sqlite3_open_v2(AFile.toUtf8().constData(), &FDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        sqlite3_busy_timeout(FDb, 5000);
        FThread = std::thread([this] { Run(); });
    }
    ~CommittingWriter()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
        sqlite3_close(FDb);
    }
    CommittingWriter(const CommittingWriter&) = delete;
    CommittingWriter& operator=(const CommittingWriter&) = delete;

    bool Running() const { return FThread.joinable() && !FFailed; }
    int Commits() const { return FCommits; }

private:
    void Run()
    {
        sqlite3_stmt* score = nullptr;
        sqlite3_stmt* entry = nullptr;
        FFailed =
            sqlite3_prepare_v2(FDb, "INSERT INTO Scores (MatchId,Legnum) VALUES (1,?1)", -1, &score, nullptr)
                != SQLITE_OK
            || sqlite3_prepare_v2(FDb, "UPDATE Players SET Entry=Entry WHERE Id=?1", -1, &entry, nullptr) != SQLITE_OK;
        for (int commit = 0; !FFailed && !FStop; ++commit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            sqlite3_stmt* statement = commit % 4 == 3 ? entry : score;
            sqlite3_bind_int(statement, 1, commit % 4 == 3 ? 1 + commit * 37 % 1000 : commit);
            FFailed = sqlite3_step(statement) != SQLITE_DONE;
            sqlite3_reset(statement);
            ++FCommits;
        }
        sqlite3_finalize(score);
        sqlite3_finalize(entry);
    }

    sqlite3* FDb = nullptr;
    std::thread FThread;
    std::atomic<bool> FStop = false;
    std::atomic<bool> FFailed = false;
    std::atomic<int> FCommits = 0;
};

// The idle filling of a new connection's indexes beside another program
// that commits every 50 ms (CommittingWriter), in a register of its own;
// BM_IdleNameKeysFilling is the same filling alone.
void BM_IdleNameKeysFillingBesideAWriter(benchmark::State& AState)
{
    static std::map<int, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[int(AState.range(0))];
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!FillRegister(file->Db(), int(AState.range(0)))) {
            AState.SkipWithError("no register");
            return;
        }
    }
    CommittingWriter writer(file->Db().FileName());
    if (!RunAfterStarts(AState, file->Db().FileName(), false, IdleFilling) || !writer.Running())
        AState.SkipWithError("no filling beside the writer");
    AState.counters["commits"] = writer.Commits();
}
BENCHMARK(BM_IdleNameKeysFillingBesideAWriter)
    ->Arg(20000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

// The first check of the plain program after a start: its statement
// prepared on a new connection and the name's rows read through the key
// column.
[[gnu::noinline]] int PlainFirstCheck(sqlite3* APlain, const QString& AName)
{
    PlainNames names(APlain, "Players");
    return PlainLookup(names, AName);
}

void BM_FirstLookupByNamePlain(benchmark::State& AState)
{
    DbConnection* db = LookupRegister(true, int(AState.range(0)), AState.range(1) != 0);
    if (!db) {
        AState.SkipWithError("no register");
        return;
    }
    const QString name = MiddleName(*db);
    for (auto _ : AState) {
        AState.PauseTiming();
        sqlite3* plain = OpenStartedPlain(db->FileName());
        AState.ResumeTiming();
        const bool found = plain && PlainFirstCheck(plain, name) > 0;
        AState.PauseTiming();
        sqlite3_close(plain);
        AState.ResumeTiming();
        if (!found) {
            AState.SkipWithError("the name is not found");
            return;
        }
    }
}
BENCHMARK(BM_FirstLookupByNamePlain)
    ->ArgsProduct({{1000, 20000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The plain program's first import after a start: its statements prepared
// and ARound run, a function of its own for callgrind
// (`--toggle-collect='*PlainRoundAfterStart*'`).
template <typename Round>
[[gnu::noinline]] void PlainRoundAfterStart(sqlite3* APlain, Round& ARound)
{
    PlainImport import(APlain);
    ARound(APlain, import);
}

// Runs ARound on the plain register: with the argument 1 on a new
// connection each round, its statements prepared in the round.
template <typename Round>
void RunOnPlainRegister(benchmark::State& AState, Round ARound)
{
    sqlite3* plain = OpenPlain(AState);
    if (!plain)
        return;
    if (AState.range(0) != 0) {
        const QString file = QString::fromUtf8(sqlite3_db_filename(plain, "main"));
        for (auto _ : AState) {
            AState.PauseTiming();
            sqlite3* started = OpenStartedPlain(file);
            AState.ResumeTiming();
            if (!started) {
                AState.SkipWithError("no register");
                break;
            }
            PlainRoundAfterStart(started, ARound);
            AState.PauseTiming();
            sqlite3_close(started);
            AState.ResumeTiming();
        }
    } else {
        PlainImport import(plain);
        for (auto _ : AState)
            ARound(plain, import);
    }
    sqlite3_close(plain);
}

void BM_TextDrawImport(benchmark::State& AState)
{
    const Result<TTextDraw> parsed = TextDraw();
    if (!parsed) {
        AState.SkipWithError(parsed.error().toStdString().c_str());
        return;
    }
    const TTextDraw& draw = parsed.value();
    const TNewTournament settings = DrawSettings();
    RunImportRounds(AState, Register(false), [&](DbConnection& ADb) {
        DrawSheet sheet;
        sheet.SetAdoConnection(ADb);
        StoreSheetPlacements(sheet, ADb);
        return ImportTextDraw(ADb, draw, settings, sheet).ok();
    });
}
BENCHMARK(BM_TextDrawImport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One round of the plain text draw, a function of its own so that a
// profiler can count it alone.
[[gnu::noinline]] void PlainTextDrawRound(sqlite3* APlain, PlainImport& AImport, const QStringList& ANames)
{
    sqlite3_exec(APlain, "BEGIN", nullptr, nullptr, nullptr);
    const int tournament = AImport.Tournament();
    for (int i = 0; i < ANames.size(); ++i) {
        const int blank = int(ANames[i].indexOf(u' '));
        const int id = AImport.Store(ANames[i].left(blank), ANames[i].mid(blank + 1));
        AImport.Place(tournament, i / 2, i % 2 == 0 ? 0 : -1, id);
    }
    sqlite3_exec(APlain, "ROLLBACK", nullptr, nullptr, nullptr);
}

void BM_TextDrawImportPlain(benchmark::State& AState)
{
    const QStringList names = DrawNames();
    RunOnPlainRegister(AState,
                       [&](sqlite3* APlain, PlainImport& AImport) { PlainTextDrawRound(APlain, AImport, names); });
}
BENCHMARK(BM_TextDrawImportPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DrawFileImport(benchmark::State& AState)
{
    const QString file = DrawFile();
    if (file.isEmpty()) {
        AState.SkipWithError("no draw file");
        return;
    }
    RunImportRounds(AState, Register(false), [&](DbConnection& ADb) { return ImportDrawFile(ADb, file).ok(); });
}
BENCHMARK(BM_DrawFileImport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One round of the plain draw file import: the file opened and read as the
// program reads it each time.
[[gnu::noinline]] void PlainDrawFileRound(sqlite3* APlain, PlainImport& AImport, const QString& AFile)
{
    sqlite3* source = nullptr;
    sqlite3_open_v2(AFile.toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* players = Prepare(source, "SELECT Id,Firstname,Lastname FROM Players");
    sqlite3_stmt* places = Prepare(source, "SELECT Matchnum,Playerpos,PlayerId FROM Draw");
    sqlite3_exec(APlain, "BEGIN", nullptr, nullptr, nullptr);
    const int tournament = AImport.Tournament();
    std::map<int, int> ids;
    while (sqlite3_step(players) == SQLITE_ROW)
        ids[sqlite3_column_int(players, 0)] = AImport.Store(ColumnText(players, 1), ColumnText(players, 2));
    while (sqlite3_step(places) == SQLITE_ROW)
        AImport.Place(tournament, sqlite3_column_int(places, 0), sqlite3_column_int(places, 1),
                      ids[sqlite3_column_int(places, 2)]);
    sqlite3_exec(APlain, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_finalize(players);
    sqlite3_finalize(places);
    sqlite3_close(source);
}

void BM_DrawFileImportPlain(benchmark::State& AState)
{
    const QString file = DrawFile();
    if (file.isEmpty()) {
        AState.SkipWithError("no draw file");
        return;
    }
    RunOnPlainRegister(AState,
                       [&](sqlite3* APlain, PlainImport& AImport) { PlainDrawFileRound(APlain, AImport, file); });
}
BENCHMARK(BM_DrawFileImportPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A file of kSavedLegs saved legs in matches of 20 legs between the teams
// of kRenameTeams, each team on a hundredth of the legs, as play leaves
// them: in a quarter of the matches a player's side (the team's id in
// FTeamId, its name in FCountry), in a quarter a pair's (the pair's id), in
// a quarter a team of four's in a team match (the entry's id, its name in
// FPlayerName too), and a quarter of legs saved before legs carried an id.
// Each team has two pairs and a team of four; the team renamed has a team
// of a like name beside it. Made once for each side; the id of the team
// renamed is kept in ATeam.
DbConnection* RenameFile(bool APlain, int& ATeam)
{
    static std::map<bool, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[APlain];
    if (!file) {
        file = std::make_unique<MatchFile>();
        DbConnection& db = file->Db();
        const QString teams = QStringLiteral("SELECT Id,Name FROM Teams WHERE ShortName GLOB 'RT*'");
        const bool made =
            db.Execute(QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 0 UNION ALL SELECT k+1 FROM n WHERE k<?-1)"
                                      " INSERT INTO Teams (Name,ShortName) SELECT CASE k WHEN 0 THEN 'Strasse Pair'"
                                      " WHEN 1 THEN 'Stra\u00DFe Pair' ELSE 'Club '||k END,'RT'||k FROM n"),
                       {kRenameTeams})
            && db.Execute(QStringLiteral("INSERT INTO Pairs (TeamName,DisplayName,TeamId) SELECT Name,'Pair '||Id,Id"
                                         " FROM (%1) JOIN (SELECT 1 UNION ALL SELECT 2)")
                              .arg(teams))
            && db.Execute(QStringLiteral("INSERT INTO FourPersTeam (TeamName,Display,TeamId) SELECT Name,Name,Id"
                                         " FROM (%1)")
                              .arg(teams))
            && db.Execute(
                QStringLiteral(
                    "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<?-1),"
                    " legs AS (SELECT i,i/40 AS m,(i/40/50)%4 AS kind,'RT'||((i/40*2+i%2)%?) AS team FROM n)"
                    " INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FMatchType,FGametype,FTeamId,FCountry,"
                    "FPlayerName) SELECT m+1,(i%40)/2+1,i%2,CASE kind WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 0 END,0,"
                    " CASE kind WHEN 0 THEN t.Id WHEN 1 THEN (SELECT MIN(Id) FROM Pairs WHERE TeamId=t.Id)"
                    " WHEN 2 THEN (SELECT Id FROM FourPersTeam WHERE TeamId=t.Id) ELSE 0 END,t.Name,"
                    " CASE kind WHEN 2 THEN t.Name ELSE 'Player'||i END FROM legs JOIN Teams t ON t.ShortName=legs.team"),
                {kSavedLegs, kRenameTeams});
        if (!made)
            return nullptr;
    }
    ATeam = file->Db().ScalarValue(QStringLiteral("SELECT Id FROM Teams WHERE ShortName='RT0'")).toInt();
    return &file->Db();
}

// One rename, the timed part: a function of its own, so that callgrind counts
// it alone (`--toggle-collect='*RenameTeam*'`).
[[gnu::noinline]] bool RenameTeam(DbConnection& ADb, int ATeam)
{
    TTeam renamed;
    renamed.SetConnection(ADb);
    renamed.SetTeamName(QStringLiteral("Strasse Pairs"));
    return bool(renamed.UpdateTeam(ATeam));
}

// Runs a bare statement with the new name, the old name and the team id
// bound as ?1, ?2 and ?3 where it has them; the first column of its first
// row, 0 without one.
int PlainStep(sqlite3* ADb, const std::string& ASql, const std::string& ANew, const std::string& AOld, int ATeam)
{
    sqlite3_stmt* statement = Prepare(ADb, ASql);
    sqlite3_bind_text(statement, 1, ANew.c_str(), int(ANew.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, AOld.c_str(), int(AOld.size()), SQLITE_STATIC);
    sqlite3_bind_int(statement, 3, ATeam);
    const int value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return value;
}

// The bare side of one rename, the timed part (`--toggle-collect='*PlainRename*'`):
// the old name read and whether another team holds it, the saved legs of a
// player's side by their team id, the rows of an entry by its team id (the
// rest by the old name when no other team holds it), and the other legs of
// the old name through the plain side's own indexes of the name columns,
// one column at a time, where the leg's id leads to the team (or to none,
// when no other team holds the name).
[[gnu::noinline]] void PlainRename(sqlite3* ADb, int ATeam)
{
    const std::string newName = "Strasse Pairs";
    sqlite3_stmt* read = Prepare(ADb, "SELECT Name FROM Teams WHERE Id=?1");
    sqlite3_bind_int(read, 1, ATeam);
    sqlite3_step(read);
    const std::string oldName(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)),
                              std::size_t(sqlite3_column_bytes(read, 0)));
    sqlite3_finalize(read);
    const std::string playersSide = "IFNULL(FMatchType,0)=0 AND IFNULL(FGametype,0) NOT IN (3,5,6)";
    const bool byName =
        PlainStep(ADb, "SELECT COUNT(*) FROM Teams WHERE Name=?2 COLLATE BINARY AND Id<>?3", newName, oldName, ATeam)
        == 0;
    const std::string teamName =
        byName ? "TeamId=?3 OR (IFNULL(TeamId,0)=0 AND TeamName=?2 COLLATE BINARY)" : "TeamId=?3";
    const std::string displayName = byName ? "DisplayName=?2 COLLATE BINARY AND IFNULL(TeamId,0) IN (0,?3)"
                                           : "DisplayName=?2 COLLATE BINARY AND TeamId=?3";
    const auto entryTeam = [](const char* ATable) {
        return "(SELECT TeamId FROM " + std::string(ATable) + " WHERE Id=FTeamId)";
    };
    const std::string legTeam =
        "CASE WHEN " + playersSide + " THEN FTeamId WHEN IFNULL(FMatchType,0)=0 OR IFNULL(FGametype,0)=9 THEN "
        + entryTeam("CountyTeam") + " WHEN FMatchType IN (1,5) THEN " + entryTeam("Pairs") + " WHEN FMatchType=2 THEN "
        + entryTeam("FourPersTeam") + " WHEN FMatchType=4 THEN " + entryTeam("Triples") + " END";
    const std::string ownLeg = " AND NOT (" + playersSide + " AND IFNULL(FTeamId,0)<>0) AND "
                               + (byName ? "IFNULL(" + legTeam + ",0) IN (?3,0)" : legTeam + "=?3");
    std::vector<std::string> updates = {
        "UPDATE Savedlegs SET FCountry=?1 WHERE FTeamId=?3 AND " + playersSide,
        "UPDATE CountyTeam SET TeamName=CASE WHEN " + teamName + " THEN ?1 ELSE TeamName END,DisplayName=CASE WHEN "
            + displayName + " THEN ?1 ELSE DisplayName END WHERE " + teamName + " OR (" + displayName + ")"};
    for (const char* table : {"Pairs", "Triples", "FourPersTeam"})
        updates.push_back("UPDATE " + std::string(table) + " SET TeamName=?1 WHERE " + teamName);
    for (const char* column : {"FCountry", "FPlayerName"})
        updates.push_back("UPDATE Savedlegs SET " + std::string(column) + "=?1 WHERE " + column + "=?2 COLLATE BINARY"
                          + ownLeg);
    for (const std::string& sql : updates)
        PlainStep(ADb, sql, newName, oldName, ATeam);
}

// Every saved leg and entry as text, in the order of the rows, as AColumn
// reads the first column of a statement's rows.
template <class Column>
std::vector<std::string> RenamedRows(Column AColumn)
{
    std::vector<std::string> rows;
    for (const char* sql : {"SELECT Id||'|'||IFNULL(FCountry,'')||'|'||IFNULL(FPlayerName,'') FROM Savedlegs",
                            "SELECT Id||'|'||IFNULL(TeamName,'')||'|'||IFNULL(DisplayName,'') FROM Pairs",
                            "SELECT Id||'|'||IFNULL(TeamName,'') FROM FourPersTeam"})
        AColumn(sql, rows);
    return rows;
}

// The plain side's file open on a bare connection, with its own indexes of
// the legs' name columns as stored in place of any the file was made with;
// nullptr, with the benchmark skipped, when it does not open.
sqlite3* BareRenameFile(benchmark::State& AState, int& ATeam)
{
    DbConnection* db = RenameFile(true, ATeam);
    sqlite3* plain = nullptr;
    if (!db || sqlite3_open_v2(db->FileName().toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
        || sqlite3_exec(
               plain,
               "DROP INDEX IF EXISTS idxSavedlegsFCountryText;DROP INDEX IF EXISTS idxSavedlegsFPlayerNameText;"
               "CREATE INDEX IF NOT EXISTS PlainLegCountry ON Savedlegs (FCountry COLLATE BINARY);"
               "CREATE INDEX IF NOT EXISTS PlainLegName ON Savedlegs (FPlayerName COLLATE BINARY)",
               nullptr, nullptr, nullptr)
               != SQLITE_OK) {
        sqlite3_close(plain);
        AState.SkipWithError("no file");
        return nullptr;
    }
    return plain;
}

// Both renames, each in a transaction rolled back, leave the same legs and
// entries; otherwise the benchmark is skipped saying so. Checked once.
bool RenamesAlike(benchmark::State& AState)
{
    static const bool alike = [&AState] {
        int team = 0;
        sqlite3* plain = BareRenameFile(AState, team);
        DbConnection* db = RenameFile(false, team);
        if (!plain || !db)
            return false;
        sqlite3_exec(plain, "BEGIN", nullptr, nullptr, nullptr);
        PlainRename(plain, team);
        const std::vector<std::string> plainRows = RenamedRows([plain](const char* ASql, auto& ARows) {
            sqlite3_stmt* statement = Prepare(plain, ASql);
            while (sqlite3_step(statement) == SQLITE_ROW)
                ARows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        });
        sqlite3_exec(plain, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(plain);
        std::vector<std::string> ourRows;
        {
            DbTransaction undone(*db);
            if (!RenameTeam(*db, team))
                return false;
            ourRows = RenamedRows([db](const char* ASql, auto& ARows) {
                DbQuery query(db);
                query.Open(QString::fromLatin1(ASql));
                for (query.First(); !query.Eof(); query.Next())
                    ARows.push_back(query.Value(0).toString().toStdString());
            });
        }
        return ourRows == plainRows;
    }();
    if (!alike)
        AState.SkipWithError("the renames differ");
    return alike;
}

void BM_TeamRename(benchmark::State& AState)
{
    int team = 0;
    DbConnection* db = RenameFile(false, team);
    if (!db) {
        AState.SkipWithError("no file");
        return;
    }
    if (!RenamesAlike(AState))
        return;
    for (auto _ : AState) {
        DbTransaction undone(*db);
        if (!RenameTeam(*db, team)) {
            AState.SkipWithError("rename failed");
            return;
        }
    }
    AState.counters["saved_legs"] = kSavedLegs;
}
BENCHMARK(BM_TeamRename)->Unit(benchmark::kMillisecond);

void BM_TeamRenamePlain(benchmark::State& AState)
{
    int team = 0;
    if (!RenamesAlike(AState))
        return;
    sqlite3* plain = BareRenameFile(AState, team);
    if (!plain)
        return;
    for (auto _ : AState) {
        sqlite3_exec(plain, "BEGIN", nullptr, nullptr, nullptr);
        PlainRename(plain, team);
        sqlite3_exec(plain, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(plain);
    AState.counters["saved_legs"] = kSavedLegs;
}
BENCHMARK(BM_TeamRenamePlain)->Unit(benchmark::kMillisecond);

}  // namespace
