// What a score window writes after every visit (the players' statistics rows
// and the restore state, in one transaction), on a small file and on one of
// 50,000 legs, and deleting a played match with everything that refers to it.

#include "bench/support/BenchMatchFile.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/play/PlayStats.h"
#include "platform/DbQuery.h"
#include "storage/records/QovRestore.h"

using namespace qov;
using qov::bench::MatchFile;

namespace {

// The argument: the played matches already in the file (1: 50 legs, 1000:
// 50,000 legs).
void BM_VisitRecords(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, int(AState.range(0))))
        return;
    const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 1,
                                          false, file.Db()).value();
    ScoreSheet sheet;
    sheet.SetMatchID(match);
    TQovRestore state;
    state.Title = QStringLiteral("Ann v Bob");
    state.MatchId = match;
    state.BestOfLegs = 11;
    state.Startfrom = 501;
    state.Leftside.PlayerId = 11;
    state.Rightside.PlayerId = 12;

    int visit = 0;
    for (auto _ : AState) {
        const bool left = visit % 2 == 0;
        TQovRestoreData& side = left ? state.Leftside : state.Rightside;
        side.Scorestext += QStringLiteral("60;%1;").arg(501 - 60 * (visit / 2 % 8 + 1));
        side.Points += 60;
        side.Darts += 3;
        state.Side = !left;

        qov::DbTransaction transaction(file.Db());
        const bool ok = AddScoreToStats(sheet, left ? 11 : 12, 60, 3, 0, 0, 0, file.Db())
            && state.Save(match, file.Db()) && transaction.Commit();
        if (!ok) {
            AState.SkipWithError("writing a visit failed");
            break;
        }
        if (++visit % 16 == 0) {
            state.Leftside.Scorestext.clear();
            state.Rightside.Scorestext.clear();
        }
    }
}
BENCHMARK(BM_VisitRecords)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_DeleteMatch(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    for (auto _ : AState) {
        AState.PauseTiming();
        const int match = file.PlayedMatch();
        AState.ResumeTiming();
        if (!TQovMatchlog::DeleteMatch(match, file.Db())) {
            AState.SkipWithError("delete failed");
            break;
        }
    }
}
BENCHMARK(BM_DeleteMatch)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
