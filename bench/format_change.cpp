// Changing the format of a running 20-leg match with all its stored rows: its
// legs recounted, its Matchlog and Restore rows, in a file of other matches.

#include "bench/support/BenchMatchFile.h"
#include "engine/play/FormatChange.h"


using namespace qov;
using qov::bench::MatchFile;

namespace {

void BM_ChangeRunningMatchFormat(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    const int match = file.PlayedMatch(20, 11, 12);
    // The sides win the legs in turn: ten legs each.
    file.Db().Execute(QStringLiteral("UPDATE Savedlegs SET FPointsleft=CASE WHEN FScoreside=FLegnum % 2 THEN 40 "
                                     "ELSE 0 END WHERE FMatchId=?"),
                      {match});
    // Unlimited legs to sets of three legs and back, in turn.
    TMatchFormat current{false, 0, 0};
    for (auto _ : AState) {
        const TMatchFormat next = current.Sets ? TMatchFormat{false, 0, 0} : TMatchFormat{true, 3, 0};
        const Result<TFormatChanged> changed = ChangeRunningMatchFormat({match, current.Sets ? 1 : 0, 0, current, next},
                                                                        file.Db());
        if (!changed) {
            AState.SkipWithError("format change failed");
            break;
        }
        current = next;
    }
}
BENCHMARK(BM_ChangeRunningMatchFormat)->Unit(benchmark::kMillisecond);

}  // namespace
