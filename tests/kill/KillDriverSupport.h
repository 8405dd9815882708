#pragma once

#include "domain/scoring/ScoreSheet.h"
#include "platform/DbConnection.h"
#include "storage/db/QovDatabase.h"
#include "storage/records/QovSetupGame.h"

#include <QFileInfo>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>

// What the kill drivers share: how they stop on an error, their database
// file and the visits they throw.
namespace qov::kill {

[[noreturn]] inline void Die(const char* AWhat, const QString& ADetail = QString())
{
    std::fprintf(stderr, "kill driver: %s %s\n", AWhat, qPrintable(ADetail));
    std::exit(2);
}

// The driver's database file, with a connection open on it.
struct TDriverDatabase {
    std::unique_ptr<qov::DbConnection> Connection;
    // Whether this run made the file (the first run of a series).
    bool Made = false;
};

// The database file AFile, made with all its tables where it is missing,
// and a connection open on it.
inline TDriverDatabase OpenDriverDatabase(const QString& AFile)
{
    TDriverDatabase opened;
    opened.Made = !QFileInfo::exists(AFile);
    if (opened.Made) {
        qov::TQovDatabase database;
        if (!database.CreateDatabase(AFile, false) || !database.CreateAllTables(true))
            Die("cannot make", AFile);
    }
    opened.Connection = qov::NewConnection();
    opened.Connection->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
    if (!opened.Connection->Open())
        Die("cannot open", opened.Connection->LastError());
    return opened;
}

// The players 1 (Ann Lee) and 2 (Bob Hart) of the score-window drivers,
// added to a file the run made.
inline void AddDriverPlayers(qov::DbConnection& AConnection)
{
    if (!AConnection.Execute(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname) "
                                            "VALUES (1,'Ann Lee','Ann','Lee'),(2,'Bob Hart','Bob','Hart')")))
        Die("cannot add the players", AConnection.LastError());
}

// A best of three legs of 501 between those two players.
inline qov::TQovSetupGame DriverMatchSetup()
{
    qov::TQovSetupGame setup;
    setup.GameFormat = 501;
    setup.BestOfLegs = 3;
    setup.PlayerLeft = 1;
    setup.PlayerRight = 2;
    setup.Matchtitle = QStringLiteral("Ann v Bob");
    return setup;
}

// A score that keeps the leg going: the checkout when it is one, else a
// random visit that leaves at least 2 (60 or what leaves 2 when the random
// one would not).
inline int NextScore(const qov::ScoreSheet& ASheet, std::mt19937& ARandom)
{
    const int left = ASheet.PointsLeft();
    if (left <= 170 && qov::ScoreSheet::IsOutShotLegal(left, true))
        return left;
    static constexpr std::array<int, 8> visits = {26, 41, 45, 60, 81, 100, 140, 180};
    const int score = visits[std::uniform_int_distribution<std::size_t>(0, visits.size() - 1)(ARandom)];
    if (left - score >= 2)
        return score;
    return left > 61 ? 60 : left - 2;
}

}  // namespace qov::kill
