// The register window's lists refilled after a save, on a register of
// 10,000 players: the player list after a player is saved (every player of
// the men's teams and countries, about a quarter of the register), and the
// saved pairs after a pair is saved (2,500 pairs with full names).

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchRegister.h"
#include "platform/WindowMessages.h"
#include "ui/players/RegisterWindow.h"

#include <QListWidget>

using namespace qov;
using qov::bench::FillRegister;
using qov::bench::MatchFile;
using namespace Qt::StringLiterals;

namespace {

constexpr int kPairs = 2500;

bool FillPairs(DbConnection& ADb)
{
    DbTransaction transaction(ADb);
    if (!transaction.Active())
        return false;
    const int first = ADb.ScalarValue(u"SELECT MIN(Id) FROM Players"_s).toInt();
    for (int i = 0; i < kPairs; ++i)
        if (!ADb.Execute(u"INSERT INTO Pairs (Player1,Player2,Playertype,TeamName,DisplayName) VALUES (?,?,0,?,?)"_s,
                         {first + 8 * i, first + 8 * i + 4, u"Club"_s, u"Pair %1"_s.arg(i)}))
            return false;
    return transaction.Commit();
}

void BM_RegisterRefillPlayersAfterSave(benchmark::State& AState)
{
    MatchFile file;
    if (!FillRegister(file.Db())) {
        AState.SkipWithError("no register");
        return;
    }
    TfrmRegPl window;
    window.Initvals(nullptr, 0, 0, 0);
    for (auto _ : AState) {
        SendMessage(&window, msg::registerwindow::RefillPlayers);
        if (window.lstPlayers->count() != qov::bench::kRegisterPlayers / 4) {
            AState.SkipWithError("list not filled");
            return;
        }
    }
}
BENCHMARK(BM_RegisterRefillPlayersAfterSave)->Unit(benchmark::kMillisecond);

void BM_RegisterRelistPairsAfterSave(benchmark::State& AState)
{
    MatchFile file;
    if (!FillRegister(file.Db()) || !FillPairs(file.Db())) {
        AState.SkipWithError("no register");
        return;
    }
    TfrmRegPl window;
    window.Initvals(nullptr, 0, 1, 0);
    for (auto _ : AState) {
        SendMessage(&window, msg::registerwindow::PairsSaved, 0, 1);
        if (window.lstSavedTeams->count() != kPairs) {
            AState.SkipWithError("list not filled");
            return;
        }
    }
}
BENCHMARK(BM_RegisterRelistPairsAfterSave)->Unit(benchmark::kMillisecond);

}  // namespace
