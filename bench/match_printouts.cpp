// A stored team-of-four match of 17 legs saved as a PDF file in each layout
// the preview draws: the compact match sheet and the large-print leg report.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchTeamMatch.h"
#include "ui/print/MatchPdf.h"

#include <QTemporaryDir>

using namespace qov;
using qov::bench::AddTeamMatch;
using qov::bench::MatchFile;

namespace {

void SaveTeamMatchPdf(benchmark::State& AState, TMatchPdfMode AMode)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    const int match = AddTeamMatch(file.Db()).Match;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("match.pdf"));
    for (auto _ : AState) {
        const Result<bool> written = WriteMatchPdf(match, QStringLiteral("Home v Away"), QStringLiteral("9-8"), AMode,
                                                   pdf, nullptr, file.Db());
        if (!written || !written.value()) {
            AState.SkipWithError("the match could not be saved");
            return;
        }
    }
}

void BM_TeamMatchSheetPdf(benchmark::State& AState)
{
    SaveTeamMatchPdf(AState, TMatchPdfMode::MatchSheet);
}
BENCHMARK(BM_TeamMatchSheetPdf)->Unit(benchmark::kMillisecond);

void BM_TeamLegReportPdf(benchmark::State& AState)
{
    SaveTeamMatchPdf(AState, TMatchPdfMode::LegReport);
}
BENCHMARK(BM_TeamLegReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
