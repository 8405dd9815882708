// The statistics of a whole file: rebuilding every match, listing a player's
// matches, and deleting a played match, on a small file and on one of 50,000
// legs (10 legs a match).

#include "bench/support/BenchMatchFile.h"
#include "engine/stats/AllStatsRebuild.h"
#include "platform/DbQuery.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/stats/QovPlayerStats.h"


#include <algorithm>
#include <map>

using namespace qov;
using qov::bench::MatchFile;

namespace {

constexpr int kLegsPerMatch = 10;
// The player whose matches are listed plays the first 600 matches of a file.
constexpr int kListedPlayer = 11;
constexpr int kListedMatches = 600;

// One generated file per size (matches of kLegsPerMatch legs), made once and
// shared by the benchmarks; 5,000 matches make 50,000 legs.
MatchFile* GeneratedFile(benchmark::State& AState, int AMatches)
{
    static std::map<int, std::unique_ptr<MatchFile>> files;
    std::unique_ptr<MatchFile>& file = files[AMatches];
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!file->FillOtherMatches(AState, 0))
            return nullptr;
        for (int match = 0; match < AMatches; ++match)
            file->PlayedMatch(kLegsPerMatch, match < kListedMatches ? kListedPlayer : 20 + match % 40,
                              30 + match % 40);
    }
    qov::SetSharedConnection(&file->Db());
    return file.get();
}

void BM_DeleteTenLegMatch(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    for (auto _ : AState) {
        AState.PauseTiming();
        const int match = file->PlayedMatch(kLegsPerMatch, 11, 12);
        AState.ResumeTiming();
        if (!TQovMatchlog::DeleteMatch(match, file->Db())) {
            AState.SkipWithError("delete failed");
            break;
        }
    }
}
BENCHMARK(BM_DeleteTenLegMatch)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ListPlayerMatchStats(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    for (auto _ : AState) {
        const auto list = ListPlayerMatchStats(kListedPlayer, -1, QDate(), file->Db());
        if (!list || list.value().size() != size_t(std::min<int64_t>(AState.range(0), kListedMatches))) {
            AState.SkipWithError("wrong number of matches");
            break;
        }
        benchmark::DoNotOptimize(list.value().data());
    }
}
BENCHMARK(BM_ListPlayerMatchStats)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_RebuildAllMatchStats(benchmark::State& AState)
{
    MatchFile* file = GeneratedFile(AState, int(AState.range(0)));
    if (!file)
        return;
    int reported = 0;
    for (auto _ : AState) {
        const Result<TRebuildAllResult> result =
            RebuildAllMatchStats([&reported](int ADone, int) { reported = ADone; }, file->Db());
        if (!result || !result.value().Ok() || reported != result.value().Matches) {
            AState.SkipWithError("rebuild failed");
            break;
        }
    }
    AState.counters["matches"] = reported;
}
BENCHMARK(BM_RebuildAllMatchStats)->Arg(60)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
