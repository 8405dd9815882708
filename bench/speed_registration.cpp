// Speed registration of a whole plain text file of players into an empty
// register (the team "NO TEAM" chosen), in one transaction: every line is
// looked up by name, numbered and added.

#include "bench/support/BenchMatchFile.h"
#include "engine/players/SpeedRegistration.h"

#include <QStringList>

using namespace qov;
using qov::bench::MatchFile;

namespace {

QStringList SpeedLines(int ACount)
{
    QStringList lines;
    lines.reserve(ACount);
    for (int i = 0; i < ACount; ++i)
        lines << QStringLiteral("First%1 Last%1").arg(i);
    return lines;
}

void BM_SpeedRegistrationFile(benchmark::State& AState)
{
    const int count = static_cast<int>(AState.range(0));
    const QStringList lines = SpeedLines(count);
    for (auto _ : AState) {
        AState.PauseTiming();
        MatchFile file;
        const int team = file.Db().ScalarValue(QStringLiteral("SELECT Id FROM Teams WHERE Name='NO TEAM'")).toInt();
        AState.ResumeTiming();
        const Result<TSpeedImport> imported =
            ImportSpeedEntries(file.Db(), TSpeedKind::skPlayers, lines, sifPlain, 0, team);
        if (!imported || static_cast<int>(imported.value().Saved.size()) != count) {
            AState.SkipWithError("import failed");
            return;
        }
    }
}
BENCHMARK(BM_SpeedRegistrationFile)->Arg(4000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
