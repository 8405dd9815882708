// Importing a players file of 10,000 lines into an empty register, in one
// transaction: each line finds or adds its team and adds its player.

#include "bench/support/BenchMatchFile.h"
#include "engine/files/PlayersFile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

using namespace qov;
using qov::bench::MatchFile;

namespace {

constexpr int kLines = 10000;

QString WritePlayersFile(const QTemporaryDir& ADir)
{
    const QString path = ADir.filePath(QStringLiteral("players.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The values cycle so that 200 team names share the lines and the dates exist in any month, as
    // days stop at 28. Line i = 201 reads 1;First201;Last201;Club 1;;;L201;06/10/1951.
    for (int i = 0; i < kLines; ++i)
        file.write(QStringLiteral("%1;First%2;Last%2;Club %3;;;L%2;%4/%5/19%6\r\n")
                       .arg(i % 4)
                       .arg(i)
                       .arg(i % 200)
                       .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                       .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                       .arg(50 + i % 50)
                       .toLatin1());
    // The QFile closes as the function returns, so the whole text is on disk before the import
    // opens this path.
    return path;
}

void BM_ImportPlayersFile(benchmark::State& AState)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QTemporaryDir dir;
    const QString players = WritePlayersFile(dir);
    for (auto _ : AState) {
        // Each iteration needs a file of its own, since a second import into the same one would
        // find the teams and players already there. Making it stays outside the measured time.
        AState.PauseTiming();
        MatchFile file;
        AState.ResumeTiming();
        const Result<TImportCounts> counts = ImportPlayers(file.Db(), players);
        if (!counts || counts.value().Imported != kLines) {
            AState.SkipWithError("import failed");
            return;
        }
    }
}
BENCHMARK(BM_ImportPlayersFile)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
