// Speed of the computer opponent: one visit chosen from a template, over the
// points left of a whole range of legs.

#include "domain/games/AutoplayThrow.h"

#include <benchmark/benchmark.h>

using namespace qov;

namespace {

void BM_OneComputerVisit(benchmark::State& AState)
{
    TAutoplaybase computer(std::make_unique<TAutoplayRandom>(42));
    computer.FillRandomscore({26, 41, 59, 45, 55, 45, 60, 66, 60, 81, 85, 81, 95, 100});
    computer.SetHighestOut(60);
    int left = 501;
    for (auto _ : AState) {
        const int score = computer.ChooseVisit(left);
        benchmark::DoNotOptimize(score);
        // Walk through the points of a leg, near and far from a finish.
        left = left - score >= 2 ? left - score : 501;
    }
}
BENCHMARK(BM_OneComputerVisit);

}  // namespace
