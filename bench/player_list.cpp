// Filling the player picking list of a register of 10,000 players, sorted by
// last and first name, with a typed filter on the last name: one letter
// (about a twentieth of the register) and the start of a team name that
// every player's team shares (the whole register).

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchRegister.h"
#include "storage/records/QovList.h"

using namespace qov;
using qov::bench::FillRegister;
using qov::bench::MatchFile;
using namespace Qt::StringLiterals;

namespace {

constexpr int kPlayers = qov::bench::kRegisterPlayers;

void FillPlayerList(benchmark::State& AState, TQovFilter AFilterType, const QString& AFilter, std::size_t AExpected)
{
    MatchFile file;
    if (!FillRegister(file.Db())) {
        AState.SkipWithError("no register");
        return;
    }
    TQovStringList items;
    TQovList list(&items, file.Db());
    for (auto _ : AState) {
        const Result<void> filled =
            list.FillPlayerList(TPlayerlisttype::ptlAll, 0, AFilterType, AFilter, TTeamlisttype::tltAll, false);
        if (!filled || items.size() != AExpected) {
            AState.SkipWithError("list not filled");
            return;
        }
    }
}

void BM_PlayerListByLastName(benchmark::State& AState)
{
    FillPlayerList(AState, TQovFilter::flPlayername, u"c"_s, kPlayers / 20);
}
BENCHMARK(BM_PlayerListByLastName)->Unit(benchmark::kMillisecond);

void BM_PlayerListByTeam(benchmark::State& AState)
{
    FillPlayerList(AState, TQovFilter::flTeam, u"Club"_s, kPlayers);
}
BENCHMARK(BM_PlayerListByTeam)->Unit(benchmark::kMillisecond);

}  // namespace
