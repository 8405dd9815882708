// Matches imported from another database file: 100 singles matches of 20
// legs each (with their statistics, checkouts and throws at doubles) between
// 40 players, copied one by one, each in a transaction of its own, into a
// database whose register holds half of those players. Goal: under 2 s for
// the 100.

#include "bench/support/BenchMatchFile.h"
#include "engine/files/MatchTransfer.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qov;
using namespace qov::bench;

namespace {

constexpr int kTransferMatches = 100;
constexpr int kTransferLegs = 20;
constexpr int kTransferPlayers = 40;

void BM_ImportMatchesFromDatabase(benchmark::State& AState)
{
    MatchFile source;
    if (!source.FillOtherMatches(AState, 0))
        return;
    for (int player = 1; player <= kTransferPlayers; ++player)
        source.Db().Execute(
            QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (?,?,?,?)"),
            {player, QStringLiteral("Player %1").arg(player), QStringLiteral("Player"), QString::number(player)});
    std::vector<int> matches;
    for (int match = 0; match < kTransferMatches; ++match)
        matches.push_back(
            source.PlayedMatch(kTransferLegs, 1 + match % kTransferPlayers, 1 + (match + 7) % kTransferPlayers));
    const QString sourceFile = source.Db().FileName();
    source.Db().Close();

    QTemporaryDir folder;
    int round = 0;
    for (auto _ : AState) {
        AState.PauseTiming();
        const QString file = folder.filePath(QStringLiteral("target%1.qov").arg(++round));
        {
            TQovDatabase database;
            if (!database.CreateDatabase(file, false) || !database.CreateAllTables(true)) {
                AState.SkipWithError("no target file");
                return;
            }
        }
        DbConnection target;
        target.SetConnectionString(QStringLiteral("Data Source=") + file + u';');
        target.Open();
        for (int player = 1; player <= kTransferPlayers; player += 2)
            target.Execute(
                QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname) VALUES (?,?,?)"),
                {QStringLiteral("Player %1").arg(player), QStringLiteral("Player"), QString::number(player)});
        AState.ResumeTiming();

        Result<std::unique_ptr<ReadOnlyDatabase>> opened = OpenMatchSource(sourceFile, file);
        if (!opened) {
            AState.SkipWithError(opened.error().toStdString().c_str());
            return;
        }
        for (const int match : matches) {
            const Result<int> copied = ImportMatchFromDatabase(match, false, opened.value()->Connection(), target);
            if (!copied) {
                AState.SkipWithError(copied.error().toStdString().c_str());
                return;
            }
        }
    }
    AState.counters["matches"] = kTransferMatches;
}
BENCHMARK(BM_ImportMatchesFromDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
