// How the imports of players and pairs grow: a source of 100, 5,000 and
// 50,000 lines (or players) imported into a register of 1,000 and of 100,000
// players in 200 teams (every other one with a date of birth), each round in
// a transaction rolled back afterwards, so that every round meets the same
// register. The arguments are the lines
// of the source and the players of the register; each import should cost
// about a hundredth of a line more per line, whatever the register's size,
// and a small source should not pay for a large register:
//   - a players file whose every line is a new player of a new team, the
//     first 17,576 of a short name of their own, the rest alike;
//   - a players file whose every other line is a stored player (each one
//     once, while the register holds more), each line in one of the stored
//     teams, with a league player id and a date of birth (a stored player's
//     own where he holds one);
//   - a pairs file of stored and new players in the stored teams, a third of
//     its lines a pair's team line;
//   - a BDO Super League player file of teams of ten, the first 200 teams
//     stored, every other player stored (each one once, as above).
// A BDO file of 50,000 players stays below the largest file the import reads.
// The rounds of one import are a function of their own for callgrind
// (`--toggle-collect='*ImportRound*'`).

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchRegister.h"
#include "engine/files/PairsFile.h"
#include "engine/files/PlayersFile.h"
#include "engine/files/RegisterTransfer.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <array>
#include <map>
#include <memory>
#include <type_traits>

using namespace qov;
using namespace qov::bench;
using namespace Qt::StringLiterals;

namespace {

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The register of APlayers players, made once for each size, its indexes of
// name keys filled as the program fills them once its window is idle.
DbConnection* GrowthRegister(int APlayers)
{
    static std::map<int, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[APlayers];
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!FillRegister(file->Db(), APlayers)
            || !file->Db().Execute(QStringLiteral("UPDATE Players SET BirthDate='19'||(50+Id%50)||'-0'||(1+Id%9)||'-1'"
                                                  "||(Id%9)||' 00:00:00' WHERE Id%2=0"))
            || !FillNameKeys(file->Db()))
            return nullptr;
    }
    return &file->Db();
}

// The first and last name FillRegister gives the player AIndex of a
// register of APlayers.
std::pair<QString, QString> StoredName(int AIndex, int APlayers)
{
    return {u"First%1"_s.arg(AIndex), QChar(u'A' + AIndex % 20) + u"last%1"_s.arg(AIndex * 7919 % APlayers)};
}

// The register's index of the player AIndex of a source of a register of
// APlayers: a stored player on every even place, each once while the
// register holds more, none (-1) on every odd place and beyond. A stored
// player named twice, with other fields, would be two persons, and the
// import would add rows where the build before updated one.
int StoredIndex(int AIndex, int APlayers)
{
    return AIndex % 2 == 0 && AIndex / 2 < APlayers ? AIndex / 2 * 3 % APlayers : -1;
}

// The names of the player AIndex of a source (StoredIndex).
std::pair<QString, QString> SourceName(int AIndex, int APlayers)
{
    if (const int stored = StoredIndex(AIndex, APlayers); stored >= 0)
        return StoredName(stored, APlayers);
    return {u"Nu%1"_s.arg(AIndex), u"Pl%1"_s.arg(AIndex)};
}

// The date of birth, as day, month and year of the century, a players file
// gives the player AIndex of a source: the stored player's where he holds
// one (GrowthRegister), else one of its own.
std::array<int, 3> SourceBirth(int AIndex, int APlayers)
{
    if (const int stored = StoredIndex(AIndex, APlayers); stored >= 0 && (stored + 1) % 2 == 0) {
        const int id = stored + 1;
        return {10 + id % 9, 1 + id % 9, 50 + id % 50};
    }
    return {1 + AIndex % 28, 1 + AIndex % 12, 50 + AIndex % 50};
}

// The file AName written once with the lines ALineOf gives for 0 to
// ALines - 1, in the Latin-1 of the exchange files.
template <typename LineOf>
QString SourceFile(const QString& AName, int ALines, LineOf ALineOf)
{
    const QString path = Folder().filePath(AName);
    if (QFile::exists(path))
        return path;
    QByteArray bytes;
    for (int i = 0; i < ALines; ++i)
        bytes += ALineOf(i).toLatin1() + "\r\n";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Whether the import gave a value; its failure is written out.
template <typename Value>
bool Imported(const Result<Value>& AResult)
{
    if (!AResult)
        qWarning("%s", qPrintable(AResult.error()));
    return bool(AResult);
}

// Runs AImport, which tells whether it stored what it should, on the
// register of the benchmark's second argument.
template <typename Import>
void RunGrowth(benchmark::State& AState, Import AImport)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    RunImportRounds(AState, GrowthRegister(int(AState.range(1))), AImport);
    AState.counters["lines"] = double(AState.range(0));
}

void GrowthArguments(benchmark::internal::Benchmark* ABenchmark)
{
    ABenchmark->ArgNames({"lines", "register"});
    for (const int players : {1000, 100000})
        for (const int lines : {100, 5000, 50000})
            ABenchmark->Args({lines, players});
    ABenchmark->Unit(benchmark::kMillisecond);
}

void BM_GrowthPlayersFileNewTeams(benchmark::State& AState)
{
    const int lines = int(AState.range(0));
    // The first three letters of each team's name, which make its short
    // name, spell the line's number: a short name of its own for each of the
    // first 17,576 lines.
    const QString file = SourceFile(u"teams%1.csv"_s.arg(lines), lines, [](int AIndex) {
        const QChar letters[] = {QChar(u'A' + AIndex / 676 % 26), QChar(u'a' + AIndex / 26 % 26),
                                 QChar(u'a' + AIndex % 26)};
        return u"%1;Newer%2;Teamed%2;%3 Harbour %2;;"_s.arg(AIndex % 4).arg(AIndex).arg(QString(letters, 3));
    });
    RunGrowth(AState, [&file, lines](DbConnection& ADb) {
        const Result<TImportCounts> counts = ImportPlayers(ADb, file);
        return Imported(counts) && counts.value().Imported == lines;
    });
}
BENCHMARK(BM_GrowthPlayersFileNewTeams)->Apply(GrowthArguments);

void BM_GrowthPlayersFile(benchmark::State& AState)
{
    const int lines = int(AState.range(0));
    const int players = int(AState.range(1));
    const QString file = SourceFile(u"players%1_%2.csv"_s.arg(lines).arg(players), lines, [players](int AIndex) {
        const auto [first, last] = SourceName(AIndex, players);
        const auto [day, month, year] = SourceBirth(AIndex, players);
        return u"%1;%2;%3;Club %4;;;L%5;%6/%7/19%8"_s.arg(AIndex % 4)
            .arg(first, last)
            .arg(AIndex % kRegisterTeams)
            .arg(AIndex)
            .arg(day, 2, 10, QLatin1Char('0'))
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(year);
    });
    RunGrowth(AState, [&file, lines](DbConnection& ADb) {
        const Result<TImportCounts> counts = ImportPlayers(ADb, file);
        return Imported(counts) && counts.value().Imported == lines;
    });
}
BENCHMARK(BM_GrowthPlayersFile)->Apply(GrowthArguments);

void BM_GrowthPairsFile(benchmark::State& AState)
{
    const int lines = int(AState.range(0));
    const int players = int(AState.range(1));
    // Three lines a pair: its team line, then its two players, each in the
    // pair's team.
    const QString file = SourceFile(u"pairs%1_%2.csv"_s.arg(lines).arg(players), lines, [players](int AIndex) {
        const int pair = AIndex / 3;
        const QString team = u"Club %1"_s.arg(pair % kRegisterTeams);
        if (AIndex % 3 == 0)
            return u"0;0;%1;Pair %2;C%3;"_s.arg(team).arg(pair).arg(pair % kRegisterTeams % 100);
        const auto [first, last] = SourceName(AIndex - pair - 1, players);
        return u"%1;0;%2;%3;%4;C%5;"_s.arg(AIndex % 3).arg(first, last, team).arg(pair % kRegisterTeams % 100);
    });
    RunGrowth(AState, [&file, lines](DbConnection& ADb) {
        const Result<TPairsImportCounts> counts = ImportPairs(ADb, file);
        return Imported(counts) && counts.value().Lines == lines && counts.value().Skipped == 0;
    });
}
BENCHMARK(BM_GrowthPairsFile)->Apply(GrowthArguments);

// The count of an import of a BDO file, as the import gives it.
template <typename Stored>
int StoredCount(const Stored& AStored)
{
    if constexpr (std::is_same_v<Stored, int>)
        return AStored;
    else
        return AStored.Count;
}

void BM_GrowthBdoFile(benchmark::State& AState)
{
    const int count = int(AState.range(0));
    const int players = int(AState.range(1));
    const QString path = Folder().filePath(u"bdo%1_%2.xml"_s.arg(count).arg(players));
    if (!QFile::exists(path)) {
        QByteArray bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Players><Division>\n";
        for (int team = 0; team * 10 < count; ++team) {
            bytes += u"<Team Teamname=\"Club %1\">\n"_s.arg(team).toUtf8();
            for (int i = team * 10; i < std::min(count, team * 10 + 10); ++i) {
                const auto [first, last] = SourceName(i, players);
                bytes += u"<Player Firstname=\"%1\" Lastname=\"%2\" iSex=\"0\" PlayerId=\"%3\"/>"_s.arg(first, last)
                             .arg(i)
                             .toUtf8();
            }
            bytes += "</Team>\n";
        }
        bytes += "</Division></Players>\n";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            AState.SkipWithError("no file");
            return;
        }
    }
    RunGrowth(AState, [&path, count](DbConnection& ADb) {
        const Result<TBdoXmlPlayers> read = LoadBdoXmlPlayers(path);
        if (!Imported(read) || int(read.value().Players.size()) != count)
            return false;
        const auto stored = ImportBdoXmlPlayers(read.value().Players, ADb);
        return Imported(stored) && StoredCount(stored.value()) == count;
    });
}
BENCHMARK(BM_GrowthBdoFile)->Apply(GrowthArguments);

}  // namespace
