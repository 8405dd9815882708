// One visit through the match recorder, as a score window enters it: the
// sheet takes it, the thrower's statistics row is credited and both sheets
// are backed up, committed together. On a small file and on one of 50,000
// legs.

#include "bench/support/BenchMatchFile.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/MatchRecorder.h"

using namespace qov;
using qov::bench::MatchFile;

namespace {

// The argument: the played matches already in the file (1: 50 legs, 1000:
// 50,000 legs).
void BM_RecordedVisit(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, int(AState.range(0))))
        return;
    const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 0,
                                          false, file.Db()).value();
    ScoreSheet left;
    ScoreSheet right;
    left.SetOpponentGrid(&right);
    right.SetOpponentGrid(&left);
    right.SetSidePos(TScoreside::ssRight);
    for (ScoreSheet* sheet : {&left, &right}) {
        sheet->InitMatch(501, 0, 0, 0, 11, 0, false, false, sheet == &left);
        sheet->SetMatchID(match);
        sheet->SetPlayerId(sheet == &left ? 11 : 12);
        sheet->InitNewLeg();
    }
    TMatchRecorder recorder(left, right, file.Db());
    if (!recorder.StartMatch()) {
        AState.SkipWithError("the match could not start");
        return;
    }

    int visits = 0;
    for (auto _ : AState) {
        // Visits of 20 never finish a leg; a leg of 48 of them starts over.
        if (visits == 48) {
            AState.PauseTiming();
            left.InitNewLeg();
            right.InitNewLeg();
            visits = 0;
            AState.ResumeTiming();
        }
        const Result<bool> taken = recorder.EnterScore(20);
        if (!taken || !taken.value()) {
            AState.SkipWithError("a visit was not recorded");
            break;
        }
        ++visits;
    }
}
BENCHMARK(BM_RecordedVisit)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
