// A generated database file for the benchmarks: every table, made by the
// program's own schema code, filled with played matches that leave every row
// a played match leaves.

#pragma once

#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/records/QovMatchlog.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace qov::bench {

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

    // Fills the file with AMatches played matches of kLegs legs; false, with
    // the benchmark skipped, when the file could not be made.
    bool FillOtherMatches(benchmark::State& AState, int AMatches = kOtherMatches)
    {
        if (!FConnection || !FConnection->Connected()) {
            AState.SkipWithError("no database file");
            return false;
        }
        for (int other = 0; other < AMatches; ++other)
            PlayedMatch();
        return true;
    }
    qov::DbConnection& Db() { return *FConnection; }

    // A logged match of kLegs legs with every row a played match leaves.
    int PlayedMatch() { return PlayedMatch(kLegs, 11, 12); }

    // The same with ALegs legs between the players ALeft and ARight.
    int PlayedMatch(int ALegs, int ALeft, int ARight)
    {
        qov::DbTransaction transaction(*FConnection);
        const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 1,
                                              false, *FConnection).value();
        QString gridtext;
        for (int visit = 0; visit < kVisitsPerSide; ++visit)
            gridtext += QStringLiteral("45;%1;").arg(501 - 45 * (visit + 1));
        for (int leg = 1; leg <= ALegs; ++leg) {
            for (int side = 0; side <= 1; ++side) {
                FConnection->Execute(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,"
                                                    "Gridtext,FDartsUsed,FTotalInLeg) VALUES(?,?,?,?,?,45,501)"),
                                     {match, leg, side, side == 0 ? ALeft : ARight, gridtext});
                for (int visit = 1; visit <= kVisitsPerSide; ++visit)
                    FConnection->Execute(QStringLiteral("INSERT INTO Scores (MatchId,PlayerId,Points,Row,Legnum) "
                                                        "VALUES(?,?,45,?,?)"),
                                         {match, side == 0 ? ALeft : ARight, visit, leg});
            }
            FConnection->Execute(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Outshot,Darts,Legnum) "
                                                "VALUES(?,?,36,45,?)"),
                                 {match, ALeft, leg});
        }
        for (const int player : {ALeft, ARight}) {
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

    // A logged match with no visits yet, as the classic window's benchmarks
    // log theirs, with its backup row.
    int NewMatch()
    {
        const int match = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 0,
                                              false, *FConnection)
                              .value();
        FConnection->Execute(QStringLiteral("INSERT INTO Restore (MatchId) VALUES(?)"), {match});
        return match;
    }

private:
    QTemporaryDir FDir;
    std::unique_ptr<qov::DbConnection> FConnection;
};

}  // namespace qov::bench
