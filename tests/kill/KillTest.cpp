// A match is played into a database file by a program of its own
// (tolvane_kill_driver), which is killed with SIGKILL after a random number
// of visits, again and again on the same file. Afterwards the file must be
// whole and every committed visit complete: the statistics of each player
// equal his saved legs plus the leg in play, and a leg has both of its
// Savedlegs rows or none.

#include "core/play/QovRestore.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <cstdio>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using qov::test::TestEnvironment;

constexpr int kKills = 30;
constexpr unsigned kSeed = 4711;

// A running driver whose standard output is read line by line.
class Driver {
public:
    Driver(const QString& AFile, unsigned ASeed)
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const QByteArray program =
            QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/tolvane_kill_driver"));
        const QByteArray file = QFile::encodeName(AFile);
        const QByteArray seed = QByteArray::number(ASeed);
        char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(file.constData()),
                              const_cast<char*>(seed.constData()), nullptr};
        if (posix_spawn(&FPid, program.constData(), &actions, nullptr, argv, environ) != 0)
            FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        FOutput = fdopen(pipeEnds[0], "r");
    }
    ~Driver()
    {
        if (FPid > 0) {
            kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        if (FOutput)
            std::fclose(FOutput);
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    bool Started() const { return FPid > 0 && FOutput; }

    // Waits for the driver to report AVisits committed visits; false when it
    // stopped before.
    bool WaitForVisits(int AVisits)
    {
        char line[64];
        for (int seen = 0; seen < AVisits;) {
            if (!std::fgets(line, sizeof line, FOutput))
                return false;
            if (std::strncmp(line, "visit ", 6) == 0)
                ++seen;
        }
        return true;
    }

    // Kills the driver wherever it is; true when the kill ended it.
    bool Kill()
    {
        kill(FPid, SIGKILL);
        int status = 0;
        const bool killed = waitpid(FPid, &status, 0) == FPid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        FPid = -1;
        return killed;
    }

private:
    pid_t FPid = -1;
    FILE* FOutput = nullptr;
};

class KillTest : public TestEnvironment {
protected:
    // Every failure found in the file, one per line; empty when it is sound.
    static QStringList FileProblems(const QString& AFile)
    {
        QStringList problems;
        const std::unique_ptr<qov::DbConnection> connection = qov::NewConnection();
        connection->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
        if (!connection->Open())
            return {QStringLiteral("does not open: ") + connection->LastError()};
        const QString integrity = connection->ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok"))
            problems << QStringLiteral("integrity_check: ") + integrity;

        qov::DbQuery halves(connection.get());
        if (!halves.Open(QStringLiteral("SELECT FMatchId, FLegnum, COUNT(*) AS Sides FROM Savedlegs "
                                        "GROUP BY FMatchId, FLegnum HAVING COUNT(*) <> 2")))
            problems << halves.LastError();
        for (halves.First(); !halves.Eof(); halves.Next())
            problems << QStringLiteral("match %1 leg %2 has %3 Savedlegs rows")
                            .arg(halves.AsInteger(QStringLiteral("FMatchId")))
                            .arg(halves.AsInteger(QStringLiteral("FLegnum")))
                            .arg(halves.AsInteger(QStringLiteral("Sides")));

        qov::DbQuery stats(connection.get());
        if (!stats.Open(QStringLiteral(
                "SELECT S.MatchId, S.PlayerId, S.Points, S.Darts, S.LegsPlayed, S.Legswon, "
                "COALESCE(SUM(L.FTotalInLeg), 0) AS LegPoints, COALESCE(SUM(L.FDartsUsed), 0) AS LegDarts, "
                "COUNT(L.FMatchId) AS Legs, COALESCE(SUM(L.FPointsleft = 0), 0) AS Won FROM SingleStats AS S "
                "LEFT JOIN Savedlegs AS L ON L.FMatchId = S.MatchId AND L.FPlayerId = S.PlayerId GROUP BY S.ID")))
            problems << stats.LastError();
        for (stats.First(); !stats.Eof(); stats.Next()) {
            const int match = stats.AsInteger(QStringLiteral("MatchId"));
            const int player = stats.AsInteger(QStringLiteral("PlayerId"));
            qov::TQovRestore restore;
            if (!restore.Load(match, *connection)) {
                problems << QStringLiteral("match %1 has statistics but no leg in play").arg(match);
                continue;
            }
            const qov::TQovRestoreData& inPlay =
                restore.Leftside.PlayerId == player ? restore.Leftside : restore.Rightside;
            const auto expect = [&](const char* AWhat, int AStats, int ALegs) {
                if (AStats != ALegs)
                    problems << QStringLiteral("match %1 player %2: %3 %4 in the statistics, %5 in the legs")
                                    .arg(match)
                                    .arg(player)
                                    .arg(QString::fromUtf8(AWhat))
                                    .arg(AStats)
                                    .arg(ALegs);
            };
            expect("points", stats.AsInteger(QStringLiteral("Points")),
                   stats.AsInteger(QStringLiteral("LegPoints")) + inPlay.Totalinleg);
            expect("darts", stats.AsInteger(QStringLiteral("Darts")),
                   stats.AsInteger(QStringLiteral("LegDarts")) + inPlay.Dartsused);
            expect("legs played", stats.AsInteger(QStringLiteral("LegsPlayed")),
                   stats.AsInteger(QStringLiteral("Legs")));
            expect("legs won", stats.AsInteger(QStringLiteral("Legswon")), stats.AsInteger(QStringLiteral("Won")));
        }
        return problems;
    }
};

TEST_F(KillTest, AFileKilledAtRandomMomentsKeepsEveryCommittedVisitWhole)
{
    const QString file = TempPath(QStringLiteral("killed.qov"));
    std::mt19937 random(kSeed);
    int visits = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int after = std::uniform_int_distribution<int>(1, 120)(random);
        Driver driver(file, kSeed + unsigned(kill));
        ASSERT_TRUE(driver.Started());
        ASSERT_TRUE(driver.WaitForVisits(after)) << "the driver stopped before visit " << after << " of run " << kill;
        ASSERT_TRUE(driver.Kill()) << "run " << kill;
        visits += after;

        const QStringList problems = FileProblems(file);
        ASSERT_TRUE(problems.isEmpty()) << "after run " << kill << ":\n" << problems.join(u'\n').toStdString();
    }

    // The runs really played: legs stored and statistics written.
    const std::unique_ptr<qov::DbConnection> connection = qov::NewConnection();
    connection->SetConnectionString(QStringLiteral("Data Source=") + file + u';');
    ASSERT_TRUE(connection->Open());
    EXPECT_GT(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Savedlegs")).toInt(), 2 * kKills);
    EXPECT_GE(connection->ScalarValue(QStringLiteral("SELECT SUM(Darts) FROM SingleStats")).toInt(), 3 * visits);
}

TEST_F(KillTest, TheCheckFindsAStatisticsRowWithoutItsLeg)
{
    const QString file = TempPath(QStringLiteral("planted.qov"));
    {
        Driver driver(file, kSeed);
        ASSERT_TRUE(driver.Started());
        ASSERT_TRUE(driver.WaitForVisits(40));
        ASSERT_TRUE(driver.Kill());
    }
    ASSERT_EQ(FileProblems(file), QStringList());
    const std::unique_ptr<qov::DbConnection> connection = qov::NewConnection();
    connection->SetConnectionString(QStringLiteral("Data Source=") + file + u';');
    ASSERT_TRUE(connection->Open());
    ASSERT_TRUE(connection->Execute(QStringLiteral(
        "DELETE FROM Savedlegs WHERE Id=(SELECT MAX(Id) FROM Savedlegs)")));
    connection->Close();
    EXPECT_GE(FileProblems(file).size(), 2) << "one side of a leg gone: its pair and its points";
}

}  // namespace
