// The file imports into a register of 20,000 players in 200 teams, each in a
// transaction rolled back afterwards, so that every round meets the same
// register: a players file of 5,000 lines (every other line a stored player,
// updated, the rest added), a BDO Super League player file of 2,000 players in
// 200 teams (the same), a speed registration file of 4,000 new players, and a
// Super League score file of two teams of seven players (read before the
// timing); and the first lookup by name after the speed registration file,
// right after it (argument 0) or once the program's idle filling took in the
// rows it left (1), beside the plain program's lookup after its import.
// With the argument 1 an import is the first after a start: on a new
// connection whose indexes of name keys were filled as the program fills
// them once its window is idle, and on the plain side a new connection.
// The plain sides do the same work through bare sqlite3 and bare Qt: every
// name found through an indexed key column (PlainRegister.h), a missing row
// added with its key, a found one updated.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchRegister.h"
#include "bench/support/PlainRegister.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"
#include "engine/players/SpeedRegistration.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "platform/DbTransaction.h"
#include "storage/records/QovPlayer.h"

#include <QDate>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace qov;
using namespace qov::bench;
using namespace Qt::StringLiterals;

namespace {

constexpr int kPlayers = 20000;
constexpr int kFileLines = 5000;
constexpr int kBdoPlayers = 2000;
constexpr int kSpeedLines = 4000;
constexpr int kSuperLeagueGames = 7;

// The first and last name FillRegister gives the player AIndex.
QString StoredFirst(int AIndex)
{
    return u"First%1"_s.arg(AIndex);
}

QString StoredLast(int AIndex)
{
    return QChar(u'A' + AIndex % 20) + u"last%1"_s.arg(AIndex * 7919 % kPlayers);
}

// The names of the line AIndex of a file: a stored player on every even
// line, a new one on every odd line.
std::pair<QString, QString> LineName(int AIndex)
{
    if (AIndex % 2 == 0)
        return {StoredFirst(AIndex * 3 % kPlayers), StoredLast(AIndex * 3 % kPlayers)};
    return {u"New%1"_s.arg(AIndex), u"Player%1"_s.arg(AIndex)};
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

QString WriteFile(const QString& AName, const QByteArray& ABytes)
{
    const QString path = Folder().filePath(AName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size())
        return {};
    return path;
}

QString PlayersFile()
{
    static const QString path = [] {
        QByteArray bytes;
        for (int i = 0; i < kFileLines; ++i) {
            const auto [first, last] = LineName(i);
            bytes += u"%1;%2;%3;Club %4;;;L%5;%6/%7/19%8\r\n"_s.arg(i % 4)
                         .arg(first, last)
                         .arg(i % kRegisterTeams)
                         .arg(i)
                         .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                         .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                         .arg(50 + i % 50)
                         .toLatin1();
        }
        return WriteFile(u"players.csv"_s, bytes);
    }();
    return path;
}

QString BdoFile()
{
    static const QString path = [] {
        QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Players><Division>\n";
        const int perTeam = kBdoPlayers / kRegisterTeams;
        for (int team = 0; team < kRegisterTeams; ++team) {
            bytes += u"<Team Teamname=\"Club %1\">\n"_s.arg(team).toUtf8();
            for (int place = 0; place < perTeam; ++place) {
                const int i = team * perTeam + place;
                const auto [first, last] = LineName(i);
                bytes += u"<Player Firstname=\"%1\" Lastname=\"%2\" iSex=\"0\" PlayerId=\"B%3\"/>\n"_s.arg(first, last)
                             .arg(i)
                             .toUtf8();
            }
            bytes += "</Team>\n";
        }
        bytes += "</Division></Players>\n";
        return WriteFile(u"bdo.xml"_s, bytes);
    }();
    return path;
}

QStringList SpeedLines()
{
    QStringList lines;
    for (int i = 0; i < kSpeedLines; ++i)
        lines << u"Speedy%1 Newman%1"_s.arg(i);
    return lines;
}

// A Super League match of two new teams of seven new players, each player
// throwing one game of three legs.
TScoreXmlBody SuperLeagueBody()
{
    TScoreXmlBody body;
    body.Format.PlayerLeft = u"Kent Stars"_s;
    body.Format.PlayerRight = u"Essex Arrows"_s;
    body.Format.GameType = u"SUPER LEAGUE"_s;
    body.Format.BoSets = kSuperLeagueGames;
    body.Format.BoLegs = 3;
    for (int game = 0; game < kSuperLeagueGames; ++game)
        for (int leg = 0; leg < 3; ++leg) {
            TScoreXmlLeg played;
            played.Num = int(body.Legs.size()) + 1;
            played.Left.Player = u"Kent Member%1"_s.arg(game);
            played.Right.Player = u"Essex Member%1"_s.arg(game);
            body.Legs.push_back(played);
        }
    body.Format.Legs = int(body.Legs.size());
    return body;
}

// The register, made once for each side; the plain side's file keeps each
// name's key in an indexed column of its own.
DbConnection* Register(bool APlain)
{
    static std::map<bool, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[APlain];
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!FillRegister(file->Db(), kPlayers))
            return nullptr;
        if (APlain ? !AddPlainKeysToFile(file->Db().FileName(), {"Players", "Teams"}) : !FillNameKeys(file->Db()))
            return nullptr;
    }
    return &file->Db();
}

// The bare side of an import: the names found through the key columns, the
// teams and players added or updated.
class PlainImport {
public:
    explicit PlainImport(sqlite3* ADb)
        : FDb(ADb), FPlayers(ADb, "Players"), FTeams(ADb, "Teams"),
          FAddTeam(Prepare(ADb, "INSERT INTO Teams (Name,ShortName,PlainKey) VALUES (?1,?2,?3)")),
          FAddPlayer(Prepare(ADb, "INSERT INTO Players (Name,Firstname,Lastname,Team,Playertype,Entry,Player,"
                                  "Birthdate,PlainKey) VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)")),
          FUpdatePlayer(Prepare(ADb, "UPDATE Players SET Name=?1,Firstname=?2,Lastname=?3,Team=?4,Playertype=?5,"
                                     "Player=?7,Birthdate=?8 WHERE Id=?10")),
          FAddEntry(Prepare(ADb, "INSERT INTO CountyTeam (TeamId,TeamName,DisplayName,Players,Teamtype,Playertype,"
                                 "Player1,Player2,Player3,Player4,Player5,Player6,Player7) VALUES "
                                 "(?1,?2,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12)"))
    {
    }
    ~PlainImport()
    {
        for (sqlite3_stmt* statement : {FAddTeam, FAddPlayer, FUpdatePlayer, FAddEntry})
            sqlite3_finalize(statement);
    }

    // Whether every statement could be prepared.
    bool Ready() const { return FAddTeam && FAddPlayer && FUpdatePlayer && FAddEntry; }

    void Begin()
    {
        sqlite3_exec(FDb, "BEGIN", nullptr, nullptr, nullptr);
        // The highest entry number of each player type.
        FEntries.clear();
        sqlite3_stmt* entries = Prepare(FDb, "SELECT Playertype,MAX(Entry) FROM Players GROUP BY Playertype");
        while (sqlite3_step(entries) == SQLITE_ROW)
            FEntries[sqlite3_column_int(entries, 0)] = sqlite3_column_int(entries, 1);
        sqlite3_finalize(entries);
    }
    void Rollback() { sqlite3_exec(FDb, "ROLLBACK", nullptr, nullptr, nullptr); }

    int Team(const QString& AName, const QString& AShortName)
    {
        const QByteArray key = PlainKey(AName).toUtf8();
        if (const int id = FTeams.Find(AName, key))
            return id;
        BindText(FAddTeam, 1, AName);
        BindText(FAddTeam, 2, AShortName);
        sqlite3_bind_text(FAddTeam, 3, key.constData(), int(key.size()), SQLITE_STATIC);
        StepOnce(FAddTeam);
        return int(sqlite3_last_insert_rowid(FDb));
    }

    int Player(const QString& AFirst, const QString& ALast, int ATeam, int AType, const QString& APlayer = {},
               const QDate& ABirth = {})
    {
        const QString name = AFirst + u' ' + ALast;
        const QByteArray key = PlainKey(name).toUtf8();
        const int found = FPlayers.Find(name, key);
        sqlite3_stmt* write = found ? FUpdatePlayer : FAddPlayer;
        BindText(write, 1, name);
        BindText(write, 2, AFirst);
        BindText(write, 3, ALast);
        sqlite3_bind_int(write, 4, ATeam);
        sqlite3_bind_int(write, 5, AType);
        BindText(write, 7, APlayer);
        BindText(write, 8, ABirth.toString(Qt::ISODate));
        if (found) {
            sqlite3_bind_int(write, 10, found);
        } else {
            sqlite3_bind_int(write, 6, ++FEntries[AType]);
            sqlite3_bind_text(write, 9, key.constData(), int(key.size()), SQLITE_STATIC);
        }
        StepOnce(write);
        return found ? found : int(sqlite3_last_insert_rowid(FDb));
    }

    void Entry(int ATeam, const QString& AName, const std::vector<int>& AMembers)
    {
        sqlite3_bind_int(FAddEntry, 1, ATeam);
        BindText(FAddEntry, 2, AName);
        sqlite3_bind_int(FAddEntry, 3, kSuperLeagueGames);
        sqlite3_bind_int(FAddEntry, 4, 5);
        sqlite3_bind_int(FAddEntry, 5, 0);
        for (std::size_t place = 0; place < AMembers.size(); ++place)
            sqlite3_bind_int(FAddEntry, 6 + int(place), AMembers[place]);
        StepOnce(FAddEntry);
    }

private:
    sqlite3* FDb;
    PlainNames FPlayers;
    PlainNames FTeams;
    sqlite3_stmt* FAddTeam;
    sqlite3_stmt* FAddPlayer;
    sqlite3_stmt* FUpdatePlayer;
    sqlite3_stmt* FAddEntry;
    std::map<int, int> FEntries;
};

// One round of a plain import in a transaction rolled back afterwards; after
// a start with the statements prepared in the round. A function of its own
// for callgrind (`--toggle-collect='*PlainImportRound*'`).
template <typename Round>
[[gnu::noinline]] bool PlainImportRound(PlainImport& AImport, Round& ARound)
{
    if (!AImport.Ready())
        return false;
    AImport.Begin();
    ARound(AImport);
    AImport.Rollback();
    return true;
}

template <typename Round>
[[gnu::noinline]] bool PlainImportAfterStart(sqlite3* APlain, Round& ARound)
{
    PlainImport import(APlain);
    return PlainImportRound(import, ARound);
}

// Runs ARound on a bare connection to the plain register: with the
// argument 1 on a new connection each round, its statements prepared in the
// round, as the first import after a start.
template <typename Round>
void RunPlain(benchmark::State& AState, Round ARound)
{
    DbConnection* db = Register(true);
    if (!db) {
        AState.SkipWithError("no register");
        return;
    }
    const QString file = db->FileName();
    if (AState.range(0) != 0) {
        for (auto _ : AState) {
            AState.PauseTiming();
            sqlite3* started = OpenStartedPlain(file);
            AState.ResumeTiming();
            const bool imported = started && PlainImportAfterStart(started, ARound);
            AState.PauseTiming();
            sqlite3_close(started);
            AState.ResumeTiming();
            if (!imported) {
                AState.SkipWithError("import failed");
                break;
            }
        }
        return;
    }
    sqlite3* plain = OpenStartedPlain(file);
    {
        PlainImport import(plain);
        for (auto _ : AState)
            if (!PlainImportRound(import, ARound)) {
                AState.SkipWithError("import failed");
                break;
            }
    }
    sqlite3_close(plain);
}

// Runs AImport, which tells whether it stored what it should, on the
// program's register (RunImportRounds).
template <typename Import>
void RunImport(benchmark::State& AState, Import AImport)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    RunImportRounds(AState, Register(false), AImport);
}

void BM_PlayersFileIntoRegister(benchmark::State& AState)
{
    const QString file = PlayersFile();
    RunImport(AState, [&file](DbConnection& ADb) {
        const Result<TImportCounts> counts = ImportPlayers(ADb, file);
        return counts && counts.value().Imported == kFileLines;
    });
}
BENCHMARK(BM_PlayersFileIntoRegister)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlayersFileIntoRegisterPlain(benchmark::State& AState)
{
    const QString file = PlayersFile();
    RunPlain(AState, [&file](PlainImport& AImport) {
        QFile read(file);
        if (!read.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray& line : read.readAll().split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(';');
            if (fields.size() < 8)
                continue;
            const int team = AImport.Team(QString::fromLatin1(fields[3]), QString::fromLatin1(fields[3].left(3)));
            AImport.Player(QString::fromLatin1(fields[1]), QString::fromLatin1(fields[2]), team, fields[0].toInt(),
                           QString::fromLatin1(fields[6]),
                           QDate::fromString(QString::fromLatin1(fields[7]), u"dd/MM/yyyy"_s));
        }
    });
}
BENCHMARK(BM_PlayersFileIntoRegisterPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BdoFileIntoRegister(benchmark::State& AState)
{
    const QString file = BdoFile();
    RunImport(AState, [&file](DbConnection& ADb) {
        const Result<TBdoXmlPlayers> read = LoadBdoXmlPlayers(file);
        return read && int(read.value().Players.size()) == kBdoPlayers
               && ImportBdoXmlPlayers(read.value().Players, ADb).valueOr({}).Count == kBdoPlayers;
    });
}
BENCHMARK(BM_BdoFileIntoRegister)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BdoFileIntoRegisterPlain(benchmark::State& AState)
{
    const QString file = BdoFile();
    RunPlain(AState, [&file](PlainImport& AImport) {
        QFile read(file);
        if (!read.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&read);
        xml.readNextStartElement();
        while (xml.readNextStartElement())
            while (xml.readNextStartElement()) {
                const QString teamName = xml.attributes().value("Teamname"_L1).toString();
                const int team = AImport.Team(teamName, teamName.left(3));
                while (xml.readNextStartElement()) {
                    const QXmlStreamAttributes player = xml.attributes();
                    xml.skipCurrentElement();
                    AImport.Player(player.value("Firstname"_L1).toString(), player.value("Lastname"_L1).toString(),
                                   team, player.value("iSex"_L1).toInt(), player.value("PlayerId"_L1).toString());
                }
            }
    });
}
BENCHMARK(BM_BdoFileIntoRegisterPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SpeedFileIntoRegister(benchmark::State& AState)
{
    const QStringList lines = SpeedLines();
    RunImport(AState, [&lines](DbConnection& ADb) {
        const int team = ADb.ScalarValue(u"SELECT Id FROM Teams WHERE Name='NO TEAM'"_s).toInt();
        const Result<TSpeedImport> imported = ImportSpeedEntries(ADb, TSpeedKind::skPlayers, lines, sifPlain, 0, team);
        return imported && int(imported.value().Saved.size()) == kSpeedLines;
    });
}
BENCHMARK(BM_SpeedFileIntoRegister)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SpeedFileIntoRegisterPlain(benchmark::State& AState)
{
    const QStringList lines = SpeedLines();
    RunPlain(AState, [&lines](PlainImport& AImport) {
        const int team = AImport.Team(u"NO TEAM"_s, QString());
        for (const QString& line : lines) {
            const qsizetype blank = line.lastIndexOf(u' ');
            AImport.Player(line.left(blank), line.mid(blank + 1), team, 0);
        }
    });
}
BENCHMARK(BM_SpeedFileIntoRegisterPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The first lookup by name after a speed registration file of 4,000 new
// players was imported and committed: with the argument 0 right after it,
// taking in the rows the import left to it; with 1 once the filling that
// the import's commit begins again on the event loop took them in, as a
// user meets it. Each round imports into a fresh copy of the register on a
// connection whose index was filled first; the lookup alone is timed, a
// function of its own for callgrind (`--toggle-collect='*LookUpAfterImport*'`).
[[gnu::noinline]] bool LookUpAfterImport(DbConnection& ADb)
{
    return PlayerIdByName(ADb, u"Speedy0 Newman0"_s).valueOr(0) > 0;
}

void BM_LookupAfterSpeedFile(benchmark::State& AState)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    DbConnection* db = Register(false);
    const QString stored = Folder().filePath(u"stored.qov"_s);
    const QString copy = Folder().filePath(u"copy.qov"_s);
    if (!db || !(QFile::exists(stored) || db->Execute(u"VACUUM INTO ?"_s, {stored}))) {
        AState.SkipWithError("no register");
        return;
    }
    const QStringList lines = SpeedLines();
    for (auto _ : AState) {
        AState.PauseTiming();
        QFile::remove(copy);
        auto round = std::make_unique<DbConnection>();
        round->SetConnectionString(u"Data Source="_s + copy + u';');
        const int team = QFile::copy(stored, copy) && round->Open() && FillNameKeys(*round)
                             ? round->ScalarValue(u"SELECT Id FROM Teams WHERE Name='NO TEAM'"_s).toInt()
                             : 0;
        const Result<TSpeedImport> imported =
            ImportSpeedEntries(*round, TSpeedKind::skPlayers, lines, sifPlain, 0, team);
        if (team == 0 || !imported || int(imported.value().Saved.size()) != kSpeedLines
            || (AState.range(0) != 0 && !FillNameKeys(*round))) {
            AState.SkipWithError("import failed");
            return;
        }
        AState.ResumeTiming();
        if (!LookUpAfterImport(*round)) {
            AState.SkipWithError("the name is not found");
            return;
        }
        AState.PauseTiming();
        round.reset();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_LookupAfterSpeedFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The plain program's lookup after its speed registration file: the name's
// rows read through the key column, which the import wrote with each row.
// The lookup alone is a function of its own for callgrind
// (`--toggle-collect='*PlainLookUpAfterImport*'`).
[[gnu::noinline]] int PlainLookUpAfterImport(sqlite3* APlain)
{
    PlainNames names(APlain, "Players");
    const QString name = u"Speedy0 Newman0"_s;
    return names.Find(name, PlainKey(name).toUtf8());
}

void BM_LookupAfterSpeedFilePlain(benchmark::State& AState)
{
    DbConnection* db = Register(true);
    sqlite3* plain = db ? OpenStartedPlain(db->FileName()) : nullptr;
    if (!plain) {
        AState.SkipWithError("no register");
        return;
    }
    const QStringList lines = SpeedLines();
    {
        PlainImport import(plain);
        for (auto _ : AState) {
            AState.PauseTiming();
            import.Begin();
            const int team = import.Team(u"NO TEAM"_s, QString());
            for (const QString& line : lines) {
                const qsizetype blank = line.lastIndexOf(u' ');
                import.Player(line.left(blank), line.mid(blank + 1), team, 0);
            }
            AState.ResumeTiming();
            const bool found = PlainLookUpAfterImport(plain) > 0;
            AState.PauseTiming();
            import.Rollback();
            AState.ResumeTiming();
            if (!found) {
                AState.SkipWithError("the name is not found");
                break;
            }
        }
    }
    sqlite3_close(plain);
}
BENCHMARK(BM_LookupAfterSpeedFilePlain)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SuperLeagueFileIntoRegister(benchmark::State& AState)
{
    const TScoreXmlBody body = SuperLeagueBody();
    RunImport(AState, [&body](DbConnection& ADb) {
        const Result<TScoreXmlTeamsImport> imported = ImportScoreXmlTeams(body, {}, ADb);
        return imported && imported.value().Saved == 2;
    });
}
BENCHMARK(BM_SuperLeagueFileIntoRegister)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SuperLeagueFileIntoRegisterPlain(benchmark::State& AState)
{
    const TScoreXmlBody body = SuperLeagueBody();
    RunPlain(AState, [&body](PlainImport& AImport) {
        for (const bool left : {true, false}) {
            const QString teamName = left ? body.Format.PlayerLeft : body.Format.PlayerRight;
            const int team = AImport.Team(teamName, teamName.left(3));
            std::vector<int> members;
            QString last;
            for (const TScoreXmlLeg& leg : body.Legs) {
                const QString& name = (left ? leg.Left : leg.Right).Player;
                if (name == last)
                    continue;
                last = name;
                const qsizetype blank = name.lastIndexOf(u' ');
                members.push_back(AImport.Player(name.left(blank), name.mid(blank + 1), team, 0));
            }
            AImport.Entry(team, teamName, members);
        }
    });
}
BENCHMARK(BM_SuperLeagueFileIntoRegisterPlain)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
