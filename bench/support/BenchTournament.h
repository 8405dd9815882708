// A played knockout tournament of 2048 places in a database of its own, for
// the benchmarks of the tournament's data and of its window.

#pragma once

#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/KnockoutResult.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "platform/SettingsStore.h"
#include "storage/db/QovDatabase.h"

#include <QTemporaryDir>

#include <memory>

namespace qov::bench {

inline constexpr int TournamentPlaces = 2048;

// A database of 2048 players and their tournament of 2048 places, every
// place filled; gives the tournament id, 0 when it could not be made.
inline int MakePlayedTournament(DbConnection& AConnection)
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
        if (!ApplyKnockoutResult(AConnection, sheet, {index, 0, 2, 1}))
            return 0;
    }
    transaction.Commit();
    return id.value();
}

inline std::unique_ptr<DbConnection> OpenBenchDatabase(const QString& AFile)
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

}  // namespace qov::bench
