// What a score window writes after every visit (the players' statistics rows
// and the restore state, in one transaction), and deleting a played match with
// everything that refers to it.

#include "core/db/DatabaseFile.h"
#include "core/play/PlayStats.h"
#include "core/db/QovDatabase.h"
#include "core/records/QovMatchlog.h"
#include "core/play/QovRestore.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "scoring/sheet/ScoreSheet.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace qov;

namespace {

constexpr int kLegs = 50;
constexpr int kVisitsPerSide = 15;
constexpr int kOtherMatches = 40;

// A database file with every table, open on the shared connection.
class MatchFile {
public:
    MatchFile()
    {
        const QString file = FDir.filePath(QStringLiteral("bench.qov"));
        {
            qov::TQovDatabase database;
            if (!database.CreateDatabase(file, false) || !database.CreateAllTables(true))
                return;
        }
        FConnection = qov::NewConnection();
        FConnection->SetConnectionString(QStringLiteral("Data Source=") + file + u';');
        if (FConnection->Open())
            qov::SetSharedConnection(FConnection.get());
    }

    ~MatchFile() { qov::SetSharedConnection(nullptr); }

    // Fills the file with kOtherMatches played matches; false, with the
    // benchmark skipped, when the file could not be made.
    bool FillOtherMatches(benchmark::State& AState)
    {
        if (!FConnection || !FConnection->Connected()) {
            AState.SkipWithError("no database file");
            return false;
        }
        for (int other = 0; other < kOtherMatches; ++other)
            PlayedMatch();
        return true;
    }
    qov::DbConnection& Db() { return *FConnection; }

    // A logged match of kLegs legs with every row a played match leaves.
    int PlayedMatch()
    {
        qov::DbTransaction transaction(*FConnection);
        const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 1,
                                              false);
        QString gridtext;
        for (int visit = 0; visit < kVisitsPerSide; ++visit)
            gridtext += QStringLiteral("45;%1;").arg(501 - 45 * (visit + 1));
        for (int leg = 1; leg <= kLegs; ++leg) {
            for (int side = 0; side <= 1; ++side) {
                FConnection->Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,"
                                                    "Gridtext,FDartsUsed,FTotalInLeg) VALUES(?,?,?,?,?,45,501)"),
                                     {match, leg, side, 11 + side, gridtext});
                for (int visit = 1; visit <= kVisitsPerSide; ++visit)
                    FConnection->Execute(QStringLiteral("INSERT INTO Scores (MatchId,PlayerId,Points,Row,Legnum) "
                                                        "VALUES(?,?,45,?,?)"),
                                         {match, 11 + side, visit, leg});
            }
            FConnection->Execute(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Outshot,Darts,Legnum) "
                                                "VALUES(?,11,36,45,?)"),
                                 {match, leg});
        }
        for (const int player : {11, 12}) {
            FConnection->Execute(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId) VALUES(?,?)"),
                                 {match, player});
            FConnection->Execute(QStringLiteral("INSERT INTO Hits (MatchId,PlayerId,Legnum) VALUES(?,?,1)"),
                                 {match, player});
            FConnection->Execute(QStringLiteral("INSERT INTO Draw (MatchId,PlayerId) VALUES(?,?)"), {match, player});
        }
        FConnection->Execute(QStringLiteral("INSERT INTO TeamMatchLog (MatchId) VALUES(?)"), {match});
        FConnection->Execute(QStringLiteral("INSERT INTO Restore (MatchId) VALUES(?)"), {match});
        transaction.Commit();
        return match;
    }

private:
    QTemporaryDir FDir;
    std::unique_ptr<qov::DbConnection> FConnection;
};

void BM_VisitRecords(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 1,
                                          false);
    ScoreSheet sheet;
    sheet.MatchID = match;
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
        const bool ok = AddScoreToStats(sheet, left ? 11 : 12, 60, 3, 0, 0, 0)
            && state.Save(match, qov::NewQuery()) && transaction.Commit();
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
BENCHMARK(BM_VisitRecords)->Unit(benchmark::kMillisecond);

void BM_DeleteMatch(benchmark::State& AState)
{
    MatchFile file;
    if (!file.FillOtherMatches(AState))
        return;
    for (auto _ : AState) {
        AState.PauseTiming();
        const int match = file.PlayedMatch();
        AState.ResumeTiming();
        if (!TQovMatchlog::DeleteMatch(match, qov::NewQuery())) {
            AState.SkipWithError("delete failed");
            break;
        }
    }
}
BENCHMARK(BM_DeleteMatch)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
