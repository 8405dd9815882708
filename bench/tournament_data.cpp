// Speed of a tournament's stored data: a played 2048-place singles
// tournament read from its rows into the main sheet and "The Finals", every
// entry named; a result stored and its winner carried into the next round
// (rows written, sheet updated).

#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "platform/SettingsStore.h"
#include "storage/db/QovDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qov;

namespace {

constexpr int TournamentPlaces = 2048;

// A database of 2048 players and their tournament of 2048 places, every
// place filled; gives the tournament id, 0 when it could not be made.
int MakePlayedTournament(DbConnection& AConnection)
{
    {
        DbTransaction transaction(AConnection);
        AConnection.Execute(QStringLiteral("INSERT INTO Teams (Name,ShortName) VALUES ('Kent','KEN')"));
        for (int i = 1; i <= TournamentPlaces; ++i)
            AConnection.Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team,Entry) VALUES (?,?,?,1,?)"),
                                {QStringLiteral("First%1 Last%1").arg(i), QStringLiteral("First%1").arg(i),
                                 QStringLiteral("Last%1").arg(i), i});
        transaction.Commit();
    }
    TNewTournament settings;
    settings.Name = QStringLiteral("Kent Open");
    settings.Description = QStringLiteral("Singles");
    settings.Drawtype = 8;
    settings.Groups = 64;
    for (int round = 0; round < 11; ++round)
        settings.Rounds.push_back({3, 0});
    DrawSheet sheet;
    StoreSheetPlacements(sheet, AConnection);
    const Result<int> id = CreateTournament(AConnection, settings, sheet);
    if (!id)
        return 0;
    DbTransaction transaction(AConnection);
    for (int player = 1; player <= TournamentPlaces; ++player)
        sheet.InsertIntoFirstAvailable(player);
    // Half of the first round played.
    for (int index = 0; index < TournamentPlaces / 4; ++index) {
        const TDrawLabel& box = *sheet.GetDrawlabel(index);
        sheet.SetSaveResult(box.PlayerId1(), box.PlayerId2(), 2, 1, index);
    }
    transaction.Commit();
    return id.value();
}

std::unique_ptr<DbConnection> OpenBenchDatabase(const QString& AFile)
{
    {
        TQovDatabase database;
        if (!database.CreateDatabase(AFile, false) || !database.CreateAllTables(true))
            return nullptr;
    }
    auto connection = NewConnection();
    connection->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
    if (!connection->Open())
        return nullptr;
    return connection;
}

// The played tournament in a database of its own, with its settings file.
struct TPlayedTournament {
    TPlayedTournament()
    {
        UseSettingsFile(Dir.filePath(QStringLiteral("settings.ini")));
        Connection = OpenBenchDatabase(Dir.filePath(QStringLiteral("bench.qov")));
        Id = Connection ? MakePlayedTournament(*Connection) : 0;
    }
    ~TPlayedTournament()
    {
        if (Connection)
            Connection->Close();
        UseSettingsFile(QString());
    }
    TPlayedTournament(const TPlayedTournament&) = delete;
    TPlayedTournament& operator=(const TPlayedTournament&) = delete;

    QTemporaryDir Dir;
    std::unique_ptr<DbConnection> Connection;
    int Id = 0;
};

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
        const TDrawLabel& box = *main.GetDrawlabel(index);
        main.SetSaveResult(box.PlayerId1(), box.PlayerId2(), upperWins ? 2 : 0, upperWins ? 0 : 2, index);
        if (++index == TournamentPlaces / 2) {
            index = TournamentPlaces / 4;
            upperWins = !upperWins;
        }
    }
}
BENCHMARK(BM_StoreResultAndCarryWinner)->Unit(benchmark::kMicrosecond);

}  // namespace
