// The statistics of a stored team-of-four match of 17 legs for both teams:
// every member's figures, first nine and leg texts, and the team totals, in
// a file that holds other matches too.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchTeamMatch.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeamData.h"
#include "storage/stats/QovPlayerStats.h"

using namespace qov;
using qov::bench::AddTeamMatch;
using qov::bench::MatchFile;
using qov::bench::TeamMatch;

namespace {

void BM_TeamMatchStatsOfBothTeams(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    const TeamMatch stored = AddTeamMatch(file.Db());
    for (auto _ : AState) {
        for (const int team : stored.Teams) {
            const Result<std::unique_ptr<TQovTeamData>> loaded =
                LoadTeamData(team, TSaveTeamtype::stFourFiveplayers, file.Db());
            if (!loaded) {
                AState.SkipWithError("the team could not be read");
                return;
            }
            TQovTeamData* entry = loaded.value().get();
            if (!entry->FillAllPlayerStats(stored.Match)) {
                AState.SkipWithError("statistics failed");
                return;
            }
            for (int i = 0; i < entry->Players(); ++i) {
                if (!entry->Player(i)->FillExtraStats(stored.Match)) {
                    AState.SkipWithError("statistics failed");
                    return;
                }
            }
            entry->FillTeamStats();
            benchmark::DoNotOptimize(entry->Stats().Points9());
        }
    }
}
BENCHMARK(BM_TeamMatchStatsOfBothTeams)->Unit(benchmark::kMillisecond);

}  // namespace
