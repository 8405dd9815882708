// The match log of a file of 50,000 legs: 10,000 matches of 5 legs, of four
// player types, each with every row a played match leaves. The window opened
// and filled with all of them, then a category and a text filter applied.

#include "bench/support/BenchMatchFile.h"
#include "ui/stats/MatchLogWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>
#include <QLineEdit>

using namespace qov;
using qov::bench::MatchFile;

namespace {

constexpr int kLogMatches = 10000;
constexpr int kLogLegs = 5;

MatchFile* MatchLogFile(benchmark::State& AState)
{
    static std::unique_ptr<MatchFile> file;
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!file->FillOtherMatches(AState, 0))
            return nullptr;
        DbConnection& db = file->Db();
        DbTransaction transaction(db);
        for (int match = 0; match < kLogMatches; ++match)
            file->PlayedMatch(kLogLegs, 2 * match + 1, 2 * match + 2);
        // Spread over four player types and a year of days, each its own title.
        db.Execute(QStringLiteral("UPDATE Matchlog SET Playertype=Id%4,Title='Player '||(2*Id-1)||' v Player '||(2*Id),"
                                  "TheDate=datetime('2026-01-01 19:00:00','+'||(Id%365)||' days','+'||Id||' seconds')"));
        transaction.Commit();
    }
    return file.get();
}

void BM_MatchLogOpenAndFill(benchmark::State& AState)
{
    MatchFile* file = MatchLogFile(AState);
    if (!file)
        return;
    for (auto _ : AState) {
        TfrmMatchLog window(file->Db());
        window.Init();
        if (window.Grid().RowCount() != kLogMatches + 1) {
            AState.SkipWithError("wrong number of matches");
            break;
        }
    }
}
BENCHMARK(BM_MatchLogOpenAndFill)->Unit(benchmark::kMillisecond)->Iterations(5);

// Mens Singles: a quarter of the log read again and shown.
void BM_MatchLogCategoryFilter(benchmark::State& AState)
{
    MatchFile* file = MatchLogFile(AState);
    if (!file)
        return;
    TfrmMatchLog window(file->Db());
    window.Init();
    for (auto _ : AState) {
        window.DoFilter(1);
        if (window.Grid().RowCount() != kLogMatches / 4 + 1) {
            AState.SkipWithError("wrong number of men's matches");
            break;
        }
        AState.PauseTiming();
        window.DoFilter(0);
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_MatchLogCategoryFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

// A text typed into the find box over the whole log: "Player 7" is in the
// titles of 1,111 matches.
void BM_MatchLogTextFilter(benchmark::State& AState)
{
    MatchFile* file = MatchLogFile(AState);
    if (!file)
        return;
    TfrmMatchLog window(file->Db());
    window.Init();
    for (auto _ : AState) {
        window.FindText().setText(QStringLiteral("Player 7"));
        if (window.Grid().RowCount() <= 1 || window.Grid().RowCount() > kLogMatches / 2) {
            AState.SkipWithError("the text filter found the wrong matches");
            break;
        }
        AState.PauseTiming();
        window.FindText().clear();
        AState.ResumeTiming();
    }
}
BENCHMARK(BM_MatchLogTextFilter)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
