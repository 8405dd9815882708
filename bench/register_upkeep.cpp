// The register's upkeep on large files: the players maintenance grid of
// 10,000 players opened (all types) and filtered by a team, and a player
// deleted from a file of 50,000 stored legs with their checkouts and
// statistics rows.

#include "bench/support/BenchMatchFile.h"
#include "bench/support/BenchRegister.h"
#include "storage/records/QovPlayer.h"
#include "ui/players/MaintenanceWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>

using namespace qov;
using qov::bench::FillRegister;
using qov::bench::MatchFile;
using namespace Qt::StringLiterals;

namespace {

// Times two things on a match file that each benchmark fills for itself before its timed loop: the
// maintenance grid and the removal of players. The grid benchmarks compare the row count after
// each fill with the count the register must give, so an empty or unfiltered grid cannot pass as a
// fast one. The delete benchmark first adds stored legs in one transaction, then relies on the
// result of each delete. A failed step ends the run with an error instead of a time.
constexpr int kLegs = 50000;

void BM_MaintenanceGridOpens(benchmark::State& AState)
{
    MatchFile file;
    if (!FillRegister(file.Db())) {
        AState.SkipWithError("no register");
        return;
    }
    for (auto _ : AState) {
        // Built and destroyed inside the loop, so each pass pays for the window itself as well as
        // for the filling.
        TfrmMaintenance window(file.Db(), nullptr);
        window.cmbPlayertype->setCurrentIndex(0);
        window.FillGrid();
        if (window.strGrid->rowCount() != qov::bench::kRegisterPlayers) {
            AState.SkipWithError("grid not filled");
            return;
        }
    }
}
BENCHMARK(BM_MaintenanceGridOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MaintenanceGridFilters(benchmark::State& AState)
{
    MatchFile file;
    if (!FillRegister(file.Db())) {
        AState.SkipWithError("no register");
        return;
    }
    TfrmMaintenance window(file.Db(), nullptr);
    window.cmbPlayertype->setCurrentIndex(0);
    window.FillGrid();
    window.cmbTeamf->setCurrentIndex(window.cmbTeamf->findText(u"Club 7"_s));
    for (auto _ : AState) {
        window.FillGrid();
        // The count holds only if the players are spread evenly over the teams. A team name that
        // is not found also ends up here, as a wrong count.
        if (window.strGrid->rowCount() != qov::bench::kRegisterPlayers / qov::bench::kRegisterTeams) {
            AState.SkipWithError("grid not filtered");
            return;
        }
    }
}
BENCHMARK(BM_MaintenanceGridFilters)->Unit(benchmark::kMillisecond)->Iterations(10);

// 50,000 won legs of 500 players (checkouts and statistics rows) in 5,000
// matches of every match type.
bool FillLegs(DbConnection& ADb)
{
    DbTransaction transaction(ADb);
    // The && chain stops at the first statement that fails, so Commit is reached only when all the
    // rows are in. Leg i = 49,999 gives player 500, match 5,000, match type 4 and leg 9.
    return transaction.Active()
        && ADb.Execute(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<4999) "
                       "INSERT INTO Matchlog (MatchType) SELECT i % 5 FROM n"_s)
        && ADb.Execute(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<?) "
                       "INSERT INTO DartsOut (PlayerId,MatchId,MatchType,Darts,Outshot,Legnum) "
                       "SELECT 1 + i % 500, 1 + i / 10, (i / 10) % 5, 18, 40, i % 10 FROM n"_s,
                       {kLegs - 1})
        && ADb.Execute(u"WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i+1 FROM n WHERE i<?) "
                       "INSERT INTO SingleStats (PlayerId,MatchId,Points,Darts) SELECT 1 + i % 500, 1 + i / 10, 501, 18 "
                       "FROM n"_s,
                       {kLegs - 1})
        && transaction.Commit();
}

void BM_DeletePlayerFromLargeFile(benchmark::State& AState)
{
    MatchFile file;
    if (!FillRegister(file.Db()) || !FillLegs(file.Db())) {
        AState.SkipWithError("no file");
        return;
    }
    int player = file.Db().ScalarValue(u"SELECT MIN(Id) FROM Players"_s).toInt();
    // Each pass needs a player who still exists, so the id moves up by one from the lowest. This
    // expects the first ids to follow each other without gaps.
    for (auto _ : AState)
        if (!TQovPlayerSmall::DeletePlayer(player++, file.Db())) {
            AState.SkipWithError("delete failed");
            return;
        }
}
BENCHMARK(BM_DeletePlayerFromLargeFile)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
