// The averages window over a file of 50,000 legs (5,000 matches of 10 legs)
// whose 10,000 players each played one match: all players ranked.

#include "bench/support/BenchMatchFile.h"
#include "ui/stats/AveragesWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>

using namespace qov;
using qov::bench::MatchFile;

namespace {

constexpr int kAverageMatches = 5000;
// Two players for each match, so that nobody plays twice and the number of players to rank is as
// large as the matches allow.
constexpr int kAveragePlayers = 2 * kAverageMatches;

MatchFile* AveragesFile(benchmark::State& AState)
{
    static std::unique_ptr<MatchFile> file;
    // Built on the first call and kept for later ones; the static owns the file and the caller
    // borrows it.
    if (!file) {
        file = std::make_unique<MatchFile>();
        if (!file->FillOtherMatches(AState, 0))
            return nullptr;
        // Match 0 has the players 1 and 2, match 4999 the players 9999 and 10000, the same ids
        // that get their Players rows below.
        for (int match = 0; match < kAverageMatches; ++match)
            file->PlayedMatch(10, 2 * match + 1, 2 * match + 2);
        DbConnection& db = file->Db();
        DbTransaction transaction(db);
        db.Execute(QStringLiteral("INSERT INTO Teams (Id,Name,ShortName) VALUES (501,'Club','CLB')"));
        for (int player = 1; player <= kAveragePlayers; ++player)
            db.Execute(QStringLiteral("INSERT INTO Players (Id,Name,Team,Playertype) VALUES (?,?,501,0)"),
                       {player, QStringLiteral("Player %1").arg(player)});
        // This runs after all matches are stored, so it reaches every statistics row. Points go
        // from 450 to 749 over 150 darts, which spreads the three-dart averages from 9.00 to
        // 14.98.
        db.Execute(QStringLiteral("UPDATE SingleStats SET Points=450+PlayerId%300,Darts=150,LegsPlayed=10,"
                                  "Legswon=5,Tons=2"));
        db.Execute(QStringLiteral("UPDATE Hits SET ThrowsOnDouble=10,Hits=5"));
        transaction.Commit();
    }
    return file.get();
}

void BM_AveragesWindowAllPlayers(benchmark::State& AState)
{
    MatchFile* file = AveragesFile(AState);
    if (!file)
        return;
    TfrmAve window(file->Db());
    window.PlayerType().setCurrentIndex(5);
    for (auto _ : AState) {
        window.RunQuery();
        // Every player has a match and a statistics row, so a different row count shows that the
        // ranking left some out.
        if (window.Grid().RowCount() != kAveragePlayers + 1) {
            AState.SkipWithError("wrong number of players");
            break;
        }
    }
}
BENCHMARK(BM_AveragesWindowAllPlayers)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
