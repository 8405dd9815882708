// Speed of a tournament's stored data: a played 2048-place singles
// tournament read from its rows into the main sheet and "The Finals", every
// entry named; a result stored and its winner carried into the next round
// (rows written, sheet updated).

#include "bench/support/BenchTournament.h"

#include <benchmark/benchmark.h>

using namespace qov;
using qov::bench::TournamentPlaces;
using qov::bench::TPlayedTournament;

namespace {

void BM_Load2048TournamentIntoBothSheets(benchmark::State& AState)
{
    TPlayedTournament played;
    if (played.Id == 0) {
        AState.SkipWithError("no tournament");
        return;
    }
    DbConnection& connection = *played.Connection;
    DrawSheet main;
    DrawSheet finals;
    main.SetAdoConnection(connection);
    for (auto _ : AState) {
        if (!LoadTournamentIntoSheets(connection, played.Id, main, finals))
            AState.SkipWithError("not loaded");
    }
    AState.counters["named"] = main.GetDrawlabel(0)->Player1().isEmpty() ? 0 : 1;
}
BENCHMARK(BM_Load2048TournamentIntoBothSheets)->Unit(benchmark::kMillisecond);

// One result a time into the next first-round box of the loaded draw: both
// legs written and the winner carried into his next place (row and box).
void BM_StoreResultAndCarryWinner(benchmark::State& AState)
{
    TPlayedTournament played;
    if (played.Id == 0) {
        AState.SkipWithError("no tournament");
        return;
    }
    DbConnection& connection = *played.Connection;
    DrawSheet main;
    DrawSheet finals;
    main.SetAdoConnection(connection);
    StoreSheetPlacements(main, connection);
    if (!LoadTournamentIntoSheets(connection, played.Id, main, finals)) {
        AState.SkipWithError("not loaded");
        return;
    }
    int index = TournamentPlaces / 4;
    bool upperWins = true;
    for (auto _ : AState) {
        if (!ApplyKnockoutResult(connection, main, {index, 0, upperWins ? 2 : 0, upperWins ? 0 : 2})) {
            AState.SkipWithError("refused");
            return;
        }
        if (++index == TournamentPlaces / 2) {
            index = TournamentPlaces / 4;
            upperWins = !upperWins;
        }
    }
}
BENCHMARK(BM_StoreResultAndCarryWinner)->Unit(benchmark::kMicrosecond);

}  // namespace
