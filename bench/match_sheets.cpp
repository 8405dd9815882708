// A stored team-of-four match of 17 legs saved as a PDF file in each printer
// layout of a stored match: the large-print match sheet (a page a leg and the
// totals page), the detailed score sheet with its statistics tables, and the
// team totals alone. The leg records are read in every run.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchTeamMatch.h"
#include "storage/stats/MatchLegRecords.h"
#include "ui/reports/DartsReport.h"

#include <QPdfWriter>
#include <QTemporaryDir>

#include <functional>

using namespace qov;

namespace {

using TLayoutCall = std::function<Result<void>(TDartsReport&, const std::vector<TStreamRec>&, int, DbConnection&)>;

void SaveTeamMatch(benchmark::State& AState, bool APlainNames, const TLayoutCall& ALayout)
{
    bench::MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    const bench::TeamMatch stored = bench::AddTeamMatch(file.Db());
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("match.pdf"));
    for (auto _ : AState) {
        const Result<std::vector<TStreamRec>> legs =
            ReadMatchLegRecords(stored.Match, TLegRecordsFor::PdfFile, APlainNames, file.Db());
        if (!legs || legs.value().size() != 2 * bench::kTeamLegs) {
            AState.SkipWithError("the legs could not be read");
            return;
        }
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        TDartsReport report(&writer);
        report.SetTitle(QStringLiteral("Home v Away"));
        report.SetFooter(QStringLiteral("Tolvane"));
        if (!ALayout(report, legs.value(), stored.Match, file.Db())) {
            AState.SkipWithError("the layout failed");
            return;
        }
    }
}

void BM_MatchSheetOfTeamMatchToPdf(benchmark::State& AState)
{
    SaveTeamMatch(AState, true,
                  [](TDartsReport& AReport, const std::vector<TStreamRec>& ALegs, int AMatch, DbConnection& ADb) {
                      return AReport.PrintAMatch(ALegs, AMatch, 2, ADb);
                  });
}
BENCHMARK(BM_MatchSheetOfTeamMatchToPdf)->Unit(benchmark::kMillisecond);

void BM_ScoreSheetOfTeamMatchToPdf(benchmark::State& AState)
{
    SaveTeamMatch(AState, false,
                  [](TDartsReport& AReport, const std::vector<TStreamRec>& ALegs, int AMatch, DbConnection& ADb) {
                      return AReport.PrintAMatchBDOstyle2(AMatch, ALegs, ADb);
                  });
}
BENCHMARK(BM_ScoreSheetOfTeamMatchToPdf)->Unit(benchmark::kMillisecond);

void BM_TeamTotalsOfTeamMatchToPdf(benchmark::State& AState)
{
    SaveTeamMatch(AState, false,
                  [](TDartsReport& AReport, const std::vector<TStreamRec>&, int AMatch, DbConnection& ADb) {
                      return AReport.PrintTeamData(AMatch, ADb);
                  });
}
BENCHMARK(BM_TeamTotalsOfTeamMatchToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
