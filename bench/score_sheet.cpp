// Speed of the score sheet: one visit through the rules, and a whole 501 leg
// of two sides with its two Savedlegs rows stored in a database file.

#include "domain/scoring/ScoreSheet.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "platform/SettingsStore.h"
#include "storage/db/QovDatabase.h"
#include "storage/records/QovSavedlegs.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qov;

namespace {

void WireCounters(ScoreSheet& ASheet, int& ACalls)
{
    ASheet.SetOnScoreEntered([&ACalls](ScoreSheet&, int) { ++ACalls; });
    ASheet.SetOnScoreDone([&ACalls](ScoreSheet&, int) { ++ACalls; });
    ASheet.SetOnUpdateData([&ACalls](ScoreSheet&) { ++ACalls; });
}

// Validate, write and count one visit; every eighth visit starts a new leg.
void BM_OneVisit(benchmark::State& AState)
{
    ScoreSheet left;
    ScoreSheet right;
    left.SetOpponentGrid(&right);
    right.SetOpponentGrid(&left);
    int calls = 0;
    WireCounters(left, calls);
    int visit = 0;
    for (auto _ : AState) {
        if (!left.InsertScore(60, 3, -1, false))
            AState.SkipWithError("visit refused");
        if (++visit % 8 == 0)
            left.InitNewLeg();
    }
    benchmark::DoNotOptimize(calls);
    AState.SetItemsProcessed(AState.iterations());
}
BENCHMARK(BM_OneVisit);

// Two sides play a 501 leg (the winner in five visits, the other side four),
// and the leg end stores both sides as Savedlegs rows in one transaction.
void BM_LegWithSavedlegs(benchmark::State& AState)
{
    QTemporaryDir dir;
    qov::UseSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    const QString file = dir.filePath(QStringLiteral("bench.qov"));
    {
        qov::TQovDatabase database;
        if (!database.CreateDatabase(file, false) || !database.CreateAllTables(true)) {
            AState.SkipWithError("no database file");
            return;
        }
    }
    auto connection = qov::NewConnection();
    connection->SetConnectionString(QStringLiteral("Data Source=") + file + u';');
    if (!connection->Open()) {
        AState.SkipWithError("database file does not open");
        return;
    }

    ScoreSheet left;
    ScoreSheet right;
    left.SetOpponentGrid(&right);
    right.SetOpponentGrid(&left);
    right.SetSidePos(TScoreside::ssRight);
    int calls = 0;
    for (ScoreSheet* sheet : {&left, &right}) {
        sheet->InitMatch(501, 0, 0, 0, 0, 0, false, false, sheet == &left);
        sheet->InitNewLeg();
        sheet->SetAutoplayOn(true);
        sheet->SetMatchID(1);
        WireCounters(*sheet, calls);
        sheet->SetOnLegEnd([&connection, &AState](ScoreSheet&, int, int, int, int, int, const QDateTime&,
                                                  std::unique_ptr<TSavedLegState> AOwn,
                                                  std::unique_ptr<TSavedLegState> AOpp) {
            qov::DbTransaction transaction(*connection);
            if (!TQovSavedlegs(*AOwn).Save(0, *connection)
                || !TQovSavedlegs(*AOpp).Save(0, *connection) || !transaction.Commit())
                AState.SkipWithError("leg not stored");
        });
    }

    const int winner[] = {100, 100, 100, 100, 101};
    for (auto _ : AState) {
        for (int i = 0; i < 5; ++i) {
            left.InsertScore(winner[i], 3, -1, false);
            if (i < 4)
                right.InsertScore(60, 3, -1, false);
        }
    }
    benchmark::DoNotOptimize(calls);
    AState.counters["rows"] = static_cast<double>(
        connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Savedlegs")).toLongLong());
    connection->Close();
    qov::UseSettingsFile(QString());
}
BENCHMARK(BM_LegWithSavedlegs)->Unit(benchmark::kMicrosecond);

}  // namespace
