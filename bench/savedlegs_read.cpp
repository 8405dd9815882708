// Reading stored legs by column name into records: 10,000 Savedlegs rows of
// played matches, each filled into a TQovSavedlegs (its values, its visits
// split from the score-sheet text).

#include "bench/support/BenchMatchFile.h"
#include "platform/DbQuery.h"
#include "storage/records/QovSavedlegs.h"

using namespace qov;
using qov::bench::MatchFile;

namespace {

constexpr int kRows = 10000;

void BM_ReadSavedlegsByName(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState, kRows / (2 * qov::bench::kLegs)))
        return;
    TQovSavedlegs record;
    for (auto _ : AState) {
        DbQuery legs(&file.Db());
        if (!legs.Open(QStringLiteral("SELECT * FROM Savedlegs ORDER BY ID"))
            || legs.RecordCount() != kRows) {
            AState.SkipWithError("the legs could not be read");
            break;
        }
        int checkouts = 0;
        bool read = true;
        for (legs.First(); read && !legs.Eof(); legs.Next()) {
            read = record.FillData(legs).ok();
            checkouts += record.Checkout;
        }
        if (!read) {
            AState.SkipWithError("a leg could not be read");
            break;
        }
        benchmark::DoNotOptimize(checkouts);
    }
    AState.counters["rows"] = kRows;
}
BENCHMARK(BM_ReadSavedlegsByName)->Unit(benchmark::kMillisecond);

}  // namespace
