// A match is played into a database file by a program of its own
// (tolvane_kill_driver), which is killed with SIGKILL after a random number
// of visits, again and again on the same file. Afterwards the file must be
// whole and every committed visit complete: the statistics of each player
// equal his saved legs plus the leg in play, and a leg has both of its
// Savedlegs rows or none. Results entered into a 64-place draw by
// tolvane_draw_kill_driver are killed the same way: every result must be
// whole or absent, its winner in the next round exactly when it has won.
// The statistics rebuild of a whole file (tolvane_rebuild_kill_driver) is
// killed the same way: every match's statistics must be as they were or as
// rebuilt. A file read as an import source (tolvane_source_kill_driver) is
// killed the same way: the start removes the private copies it left.

#include "domain/knockout/BoxNumbering.h"
#include "engine/shell/DatabaseCommands.h"
#include "engine/stats/AllStatsRebuild.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/DatabaseFile.h"
#include "storage/records/QovRestore.h"
#include "storage/stats/MatchStatsRows.h"
#include "tests/kill/KillDriverSupport.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <csignal>
#include <cstring>
#include <cstdio>
#include <optional>
#include <random>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using qov::test::TestEnvironment;

constexpr int kKills = 30;
constexpr int kWindowKills = 20;
constexpr int kDrawKills = 50;
constexpr int kRebuildKills = 8;
constexpr int kSourceKills = 20;
// More matches than one stored batch of the rebuild, so that a kill can fall
// between two batches.
constexpr int kRebuildMatches = 1300;
constexpr unsigned kSeed = 4711;

// A running driver whose standard output is read line by line; AProgram
// beside the test, started with the extra environment AEnvironment.
class Driver {
public:
    Driver(const QString& AFile, unsigned ASeed, const char* AProgram = "tolvane_kill_driver",
           const QStringList& AEnvironment = {})
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const QByteArray program = QFile::encodeName(QCoreApplication::applicationDirPath() + u'/'
                                                     + QString::fromLatin1(AProgram));
        const QByteArray file = QFile::encodeName(AFile);
        const QByteArray seed = QByteArray::number(ASeed);
        char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(file.constData()),
                              const_cast<char*>(seed.constData()), nullptr};
        // The driver's own settings replace those of the test's environment.
        std::vector<QByteArray> variables;
        for (const QString& variable : AEnvironment)
            variables.push_back(variable.toLocal8Bit());
        for (char** variable = environ; *variable; ++variable) {
            const QByteArray inherited(*variable);
            const QByteArray name = inherited.left(inherited.indexOf('=') + 1);
            if (std::none_of(variables.begin(), variables.end(),
                             [&name](const QByteArray& AOwn) { return AOwn.startsWith(name); }))
                variables.push_back(inherited);
        }
        std::vector<char*> envp;
        for (QByteArray& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        if (posix_spawn(&FPid, program.constData(), &actions, nullptr, argv, envp.data()) != 0)
            FPid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(pipeEnds[1]);
        FOutput = fdopen(pipeEnds[0], "r");
    }
    ~Driver()
    {
        if (FPid > 0) {
            ::kill(FPid, SIGKILL);
            waitpid(FPid, nullptr, 0);
        }
        if (FOutput)
            std::fclose(FOutput);
    }
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    bool Started() const { return FPid > 0 && FOutput; }

    // Waits for the driver to report AVisits committed visits; false when it
    // stopped before. LastVisit() is the last report line's text after
    // "visit ", Resumed() the text after "resumed " of the run.
    bool WaitForVisits(int AVisits)
    {
        for (int seen = 0; seen < AVisits;) {
            const std::optional<bool> visit = ReadLine();
            if (!visit)
                return false;
            seen += *visit ? 1 : 0;
        }
        return true;
    }
    const QString& LastVisit() const { return FLastVisit; }
    const QString& Resumed() const { return FResumed; }

    // Kills the driver wherever it is; true when the kill ended it. What it
    // reported before it died is read to the end.
    bool Kill()
    {
        ::kill(FPid, SIGKILL);
        int status = 0;
        const bool killed = waitpid(FPid, &status, 0) == FPid && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        FPid = -1;
        while (ReadLine()) {
        }
        return killed;
    }

private:
    // One line of the driver's output: whether it reported a visit; nullopt
    // at its end.
    std::optional<bool> ReadLine()
    {
        char line[64];
        if (!std::fgets(line, sizeof line, FOutput))
            return std::nullopt;
        const QString text = QString::fromLatin1(line).trimmed();
        if (text.startsWith(u"resumed "))
            FResumed = text.mid(8);
        if (!text.startsWith(u"visit "))
            return false;
        FLastVisit = text.mid(6);
        return true;
    }

    pid_t FPid = -1;
    FILE* FOutput = nullptr;
    QString FLastVisit;
    QString FResumed;
};

// An X server of the test's own for the score window, when the machine has
// Xvfb; its display is known once the server is ready to take clients.
class XServer {
public:
    XServer()
    {
        const char* program = "/usr/bin/Xvfb";
        int pipeEnds[2];
        if (access(program, X_OK) != 0 || pipe(pipeEnds) != 0)
            return;
        const QByteArray fd = QByteArray::number(pipeEnds[1]);
        char* const argv[] = {const_cast<char*>(program), const_cast<char*>("-displayfd"), const_cast<char*>(fd.constData()),
                              const_cast<char*>("-screen"), const_cast<char*>("0"),
                              const_cast<char*>("1280x800x24"), const_cast<char*>("-nolisten"),
                              const_cast<char*>("tcp"), nullptr};
        if (posix_spawn(&FPid, program, nullptr, nullptr, argv, environ) != 0)
            FPid = -1;
        close(pipeEnds[1]);
        FILE* ready = fdopen(pipeEnds[0], "r");
        char display[16] = {};
        if (ready && std::fgets(display, sizeof display, ready))
            FDisplay = QStringLiteral(":") + QString::fromLatin1(display).trimmed();
        if (ready)
            std::fclose(ready);
    }
    ~XServer()
    {
        if (FPid > 0) {
            ::kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // The environment of a program on this server; the offscreen platform
    // without one.
    QStringList Environment() const
    {
        if (FDisplay.isEmpty())
            return {QStringLiteral("QT_QPA_PLATFORM=offscreen")};
        return {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=") + FDisplay};
    }

private:
    pid_t FPid = -1;
    QString FDisplay;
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
            // A finished match keeps no backup: no leg of it is in play.
            qov::TQovRestore restore;
            const bool running = restore.Load(match, *connection).valueOr(false);
            const qov::TQovRestoreData none;
            const qov::TQovRestoreData& inPlay = !running                            ? none
                                                 : restore.Leftside.PlayerId == player ? restore.Leftside
                                                                                       : restore.Rightside;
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

    // Every failure found in the draw of tournament 1 (64 places, every box
    // won by 2 legs), one per line: a place with more than one row, a box
    // that both sides have won, and a next-round place that does not hold
    // exactly the winner of its box.
    static QStringList DrawProblems(const QString& AFile)
    {
        constexpr int places = 64;
        constexpr int wins = 2;
        QStringList problems;
        const std::unique_ptr<qov::DbConnection> connection = qov::NewConnection();
        connection->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
        if (!connection->Open())
            return {QStringLiteral("does not open: ") + connection->LastError()};
        const QString integrity = connection->ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString();
        if (integrity != QLatin1String("ok"))
            problems << QStringLiteral("integrity_check: ") + integrity;
        struct Place {
            int Player = 0;
            int Legs = 0;
        };
        std::map<std::pair<int, bool>, Place> draw;
        qov::DbQuery rows(connection.get());
        if (!rows.Open(QStringLiteral("SELECT Matchnum, Playerpos, PlayerId, Legswon FROM Draw WHERE TournamentId=1")))
            problems << rows.LastError();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const std::pair<int, bool> key{rows.AsInteger(0), rows.AsBoolean(1)};
            if (draw.count(key))
                problems << QStringLiteral("box %1 has two rows of one place").arg(key.first);
            draw[key] = {rows.AsInteger(2), rows.AsInteger(3)};
        }
        for (int box = 0; box < places - 1; ++box) {
            const Place upper = draw[{box, true}];
            const Place lower = draw[{box, false}];
            if (upper.Legs >= wins && lower.Legs >= wins)
                problems << QStringLiteral("box %1 won by both sides").arg(box);
            const int next = qov::NextBoxIndex(places, box);
            if (next < 0)
                continue;
            const int winner = upper.Legs >= wins ? upper.Player : (lower.Legs >= wins ? lower.Player : 0);
            const int holder = draw[{next, qov::GoesToUpperPlace(box)}].Player;
            if (holder != winner)
                problems << QStringLiteral("box %1 (%2-%3) won by %4, its place in box %5 holds %6")
                                .arg(box)
                                .arg(upper.Legs)
                                .arg(lower.Legs)
                                .arg(winner)
                                .arg(next)
                                .arg(holder);
        }
        return problems;
    }

    // A file of kRebuildMatches stored matches of three legs each, of the
    // kinds whose rows the rebuild writes in turn: singles, a county match
    // whose first player comes back for the third leg, pairs and a team of
    // four; every match with a broken statistics row, a stale checkout and
    // wrong leg counters.
    static void MakeRebuildFile(const QString& AFile)
    {
        const QString won = QStringLiteral("100;401;140;261;180;81;81;0;");
        const QString lost = QStringLiteral("60;441;60;381;60;321;");
        const auto opened = qov::kill::OpenDriverDatabase(AFile);
        qov::DbConnection& db = *opened.Connection;
        qov::DbTransaction transaction(db);
        const auto exec = [&db](const QString& ASql, const qov::DbParams& AParams = {}) {
            if (!db.Execute(ASql, AParams))
                ADD_FAILURE() << db.LastError().toStdString();
        };
        for (int player = 1; player <= 30; ++player)
            exec(QStringLiteral("INSERT INTO Players (Id,Name) VALUES (?,?)"),
                 {player, QStringLiteral("P%1").arg(player)});
        exec(QStringLiteral("INSERT INTO Pairs (Id,Player1,Player2) VALUES (100,1,2),(200,3,4)"));
        exec(QStringLiteral("INSERT INTO FourPersTeam (Id,Player1,Player2,Player3,Player4) "
                            "VALUES (1,11,12,13,14),(2,21,22,23,24)"));
        for (int match = 1; match <= kRebuildMatches; ++match) {
            const int kind = match % 4;
            const int matchType = std::array{0, 0, 1, 2}[std::size_t(kind)];
            const int gameType = std::array{0, 3, 0, 2}[std::size_t(kind)];
            exec(QStringLiteral("INSERT INTO Matchlog (Id,MatchType,Gametype,TheDate) VALUES (?,?,?,?)"),
                 {match, matchType, gameType, QStringLiteral("2024-05-04 20:00:00")});
            for (int leg = 1; leg <= 3; ++leg) {
                const std::array<int, 2> entries =
                    std::array{std::array{5, 6}, std::array{leg == 2 ? 8 : 7, 9}, std::array{100, 200},
                               std::array{1, 2}}[std::size_t(kind)];
                for (const int side : {0, 1}) {
                    const bool winner = (leg == 2) == (side == 1);
                    exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,Gridtext,"
                                        "FPointsleft,FDartsUsed,FTotalInLeg,FGameFormat,FTons,FTonplus,FMaximums) "
                                        "VALUES (?,?,?,?,?,?,?,?,501,9,9,9)"),
                         {match, leg, side, entries[std::size_t(side)], winner ? won : lost, winner ? 0 : 321,
                          winner ? 11 : 9, winner ? 501 : 180});
                }
            }
            exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Darts,Points) VALUES (?,5,-3,-60)"),
                 {match});
            exec(QStringLiteral("INSERT INTO DartsOut (MatchId,PlayerId,Outshot,Darts,Legnum) VALUES (?,7,170,9,9)"),
                 {match});
        }
        if (!transaction.Commit())
            ADD_FAILURE() << db.LastError().toStdString();
    }

    // The statistics of every match of the file (its SingleStats rows, its
    // checkouts and its legs' running counters) as one text a match.
    static std::map<int, QString> MatchStatistics(const QString& AFile)
    {
        std::map<int, QString> matches;
        const std::unique_ptr<qov::DbConnection> connection = qov::NewConnection();
        connection->SetConnectionString(QStringLiteral("Data Source=") + AFile + u';');
        if (!connection->Open()) {
            ADD_FAILURE() << "does not open: " << connection->LastError().toStdString();
            return matches;
        }
        const QString integrity = connection->ScalarValue(QStringLiteral("PRAGMA integrity_check")).toString();
        EXPECT_EQ(integrity, QStringLiteral("ok"));
        for (const char* sql :
             {"SELECT MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,Maxs,BestShot FROM SingleStats "
              "ORDER BY MatchId,PlayerId,Id",
              "SELECT MatchId,Legnum,PlayerId,Darts,Outshot,Playertype,MatchType,LegFormat FROM DartsOut "
              "ORDER BY MatchId,Legnum,PlayerId,Id",
              "SELECT FMatchId,FLegnum,FScoreside,FTons,FTonplus,FMaximums FROM Savedlegs "
              "ORDER BY FMatchId,FLegnum,FScoreside"}) {
            qov::DbQuery query(connection.get());
            EXPECT_TRUE(query.Open(QString::fromLatin1(sql))) << query.LastError().toStdString();
            for (query.First(); !query.Eof(); query.Next()) {
                QString& text = matches[query.AsInteger(0)];
                for (int column = 1; column < query.FieldCount(); ++column)
                    text += QString::number(query.AsInt64(column)) + u',';
                text += u';';
            }
        }
        return matches;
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

TEST_F(KillTest, TheScoreWindowKilledAtRandomMomentsResumesEveryAcceptedVisit)
{
    const XServer server;
    const QString file = TempPath(QStringLiteral("window.qov"));
    std::mt19937 random(kSeed);
    QString unfinished;
    int resumed = 0;
    int interrupted = 0;
    for (int kill = 0; kill < kWindowKills; ++kill) {
        const int after = std::uniform_int_distribution<int>(1, 40)(random);
        Driver driver(file, kSeed + unsigned(kill), "tolvane_window_kill_driver", server.Environment());
        ASSERT_TRUE(driver.Started());
        ASSERT_TRUE(driver.WaitForVisits(after)) << "the driver stopped before visit " << after << " of run " << kill;
        ASSERT_TRUE(driver.Kill()) << "run " << kill;
        if (!unfinished.isEmpty()) {
            EXPECT_EQ(driver.Resumed(), unfinished) << "run " << kill << " goes on with the interrupted match";
            resumed += driver.Resumed() == unfinished ? 1 : 0;
            ++interrupted;
        }

        const QStringList problems = FileProblems(file);
        ASSERT_TRUE(problems.isEmpty()) << "after run " << kill << ":\n" << problems.join(u'\n').toStdString();
        // Every visit the window took is stored; at most the one it was
        // taking when it was killed is more.
        const QStringList last = driver.LastVisit().split(u' ');
        ASSERT_EQ(last.size(), 2);
        const std::unique_ptr<qov::DbConnection> connection = qov::NewConnection();
        connection->SetConnectionString(QStringLiteral("Data Source=") + file + u';');
        ASSERT_TRUE(connection->Open());
        const int stored =
            connection->ScalarValue(QStringLiteral("SELECT SUM(Points) FROM SingleStats WHERE MatchId=?"), {last[0].toInt()})
                .toInt();
        EXPECT_GE(stored, last[1].toInt()) << "run " << kill;
        EXPECT_LE(stored, last[1].toInt() + 180) << "run " << kill;
        const int legs = connection->ScalarValue(QStringLiteral("SELECT MAX(LegSetL, LegSetR) FROM Matchlog WHERE Id=?"),
                                                 {last[0].toInt()})
                             .toInt();
        unfinished = legs < 2 ? last[0] : QString();
    }
    // How many kills land before a match's last leg hangs on how many visits
    // a busy machine lets the window take past the count it waited for.
    EXPECT_EQ(resumed, interrupted);
    EXPECT_GE(interrupted, kWindowKills / 4) << "a good share of the runs met an interrupted match";
}

TEST_F(KillTest, ResultsIntoADrawKilledAtRandomMomentsAreWholeOrAbsent)
{
    const QString file = TempPath(QStringLiteral("draw.qov"));
    std::mt19937 random(kSeed);
    for (int kill = 0; kill < kDrawKills; ++kill) {
        const int after = std::uniform_int_distribution<int>(1, 40)(random);
        Driver driver(file, kSeed + unsigned(kill), "tolvane_draw_kill_driver");
        ASSERT_TRUE(driver.Started());
        ASSERT_TRUE(driver.WaitForVisits(after)) << "the driver stopped before result " << after << " of run " << kill;
        ASSERT_TRUE(driver.Kill()) << "run " << kill;
        const QStringList problems = DrawProblems(file);
        ASSERT_TRUE(problems.isEmpty()) << "after run " << kill << ":\n" << problems.join(u'\n').toStdString();
    }

    // The runs really played: results stored and winners beyond the first
    // round.
    const std::unique_ptr<qov::DbConnection> connection = qov::NewConnection();
    connection->SetConnectionString(QStringLiteral("Data Source=") + file + u';');
    ASSERT_TRUE(connection->Open());
    EXPECT_GT(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE Legswon>=2")).toInt(), 16);
    EXPECT_GT(connection->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE Matchnum>=48")).toInt(), 0);
}

TEST_F(KillTest, AStatsRebuildKilledAtRandomMomentsLeavesEachMatchAsItWasOrRebuilt)
{
    const QString before = TempPath(QStringLiteral("rebuild-before.qov"));
    MakeRebuildFile(before);
    ASSERT_FALSE(HasFailure());
    const QString reference = TempPath(QStringLiteral("rebuild-reference.qov"));
    ASSERT_TRUE(QFile::copy(before, reference));
    {
        const auto opened = qov::kill::OpenDriverDatabase(reference);
        const qov::Result<qov::TRebuildAllResult> rebuilt = qov::RebuildAllMatchStats({}, *opened.Connection);
        ASSERT_TRUE(rebuilt && rebuilt.value().Ok());
    }
    // The broken rows of every match go in one step before the first match
    // is rebuilt: a killed run leaves each match as it was without them.
    const QString cleaned = TempPath(QStringLiteral("rebuild-cleaned.qov"));
    ASSERT_TRUE(QFile::copy(before, cleaned));
    {
        const auto opened = qov::kill::OpenDriverDatabase(cleaned);
        ASSERT_TRUE(qov::DeleteBrokenSingleStats(*opened.Connection));
    }
    const std::map<int, QString> old = MatchStatistics(cleaned);
    const std::map<int, QString> rebuilt = MatchStatistics(reference);
    ASSERT_EQ(int(old.size()), kRebuildMatches);
    for (const auto& [match, statistics] : old)
        ASSERT_NE(statistics, rebuilt.at(match)) << "match " << match << " is changed by the rebuild";

    std::mt19937 random(kSeed);
    int partial = 0;
    for (int kill = 0; kill < kRebuildKills; ++kill) {
        const QString file = TempPath(QStringLiteral("rebuild-%1.qov").arg(kill));
        ASSERT_TRUE(QFile::copy(before, file));
        const int after = std::uniform_int_distribution<int>(1, kRebuildMatches)(random);
        Driver driver(file, kSeed, "tolvane_rebuild_kill_driver");
        ASSERT_TRUE(driver.Started());
        ASSERT_TRUE(driver.WaitForVisits(after)) << "the driver stopped before match " << after << " of run " << kill;
        ASSERT_TRUE(driver.Kill()) << "run " << kill;

        int done = 0;
        QStringList problems;
        for (const auto& [match, statistics] : MatchStatistics(file)) {
            if (statistics == rebuilt.at(match))
                ++done;
            else if (statistics != old.at(match))
                problems << QStringLiteral("match %1: %2").arg(match).arg(statistics);
        }
        ASSERT_TRUE(problems.isEmpty()) << "after run " << kill << ":\n" << problems.join(u'\n').toStdString();
        partial += done > 0 && done < kRebuildMatches ? 1 : 0;
    }
    EXPECT_GT(partial, 0) << "a kill fell between two stored batches of matches";
}

// A source opened again and again for an import (tolvane_source_kill_driver)
// and killed while it is read leaves its private copy in the database folder
// beside it; the start's sweep of that folder removes every one. The source
// (a file whose writer was killed, its log and index beside it) keeps every
// byte of its files.
TEST_F(KillTest, PrivateCopiesOfSourcesLeftByKilledRunsGoAtTheNextStart)
{
    const QString folder = TempPath(QStringLiteral("sources"));
    const QString source = folder + QStringLiteral("/played.qov");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        Driver player(source, kSeed);
        ASSERT_TRUE(player.Started());
        ASSERT_TRUE(player.WaitForVisits(40));
        ASSERT_TRUE(player.Kill());
    }
    std::map<QString, QByteArray> files;
    for (const QString& name : qov::test::NamesIn(folder))
        files[name] = qov::test::FileBytes(folder + u'/' + name);
    ASSERT_EQ(files.size(), 3u) << "the file, its log and its index";

    std::mt19937 random(kSeed);
    for (int kill = 0; kill < kSourceKills; ++kill) {
        const int after = std::uniform_int_distribution<int>(1, 20)(random);
        Driver driver(source, kSeed, "tolvane_source_kill_driver");
        ASSERT_TRUE(driver.Started());
        ASSERT_TRUE(driver.WaitForVisits(after)) << "the driver stopped before reading " << after << " of run " << kill;
        ASSERT_TRUE(driver.Kill()) << "run " << kill;
        EXPECT_GT(driver.LastVisit().section(u' ', 1).toInt(), 0) << "the played matches are read, with the log";
    }
    const QString databaseFolder = folder + QStringLiteral("/database");
    const QStringList left = qov::test::NamesIn(databaseFolder);
    EXPECT_GT(left.size(), 0) << "kills fell while a source was read";
    EXPECT_TRUE(std::all_of(left.cbegin(), left.cend(), [](const QString& AName) {
        return AName.startsWith(u".source-");
    })) << left.join(u' ').toStdString();

    qov::RemoveSourceCopyLeftovers(qov::FolderEntries(databaseFolder));
    EXPECT_EQ(qov::test::NamesIn(databaseFolder), QStringList());
    EXPECT_EQ(qov::test::NamesIn(folder),
              (QStringList{QStringLiteral("database"), QStringLiteral("played.qov"), QStringLiteral("played.qov-shm"),
                           QStringLiteral("played.qov-wal")}));
    for (const auto& [name, bytes] : files)
        EXPECT_EQ(qov::test::FileBytes(folder + u'/' + name), bytes) << name.toStdString();
}

TEST_F(KillTest, TheDrawCheckFindsAWinnerMissingFromTheNextRound)
{
    const QString file = TempPath(QStringLiteral("planted-draw.qov"));
    {
        Driver driver(file, kSeed, "tolvane_draw_kill_driver");
        ASSERT_TRUE(driver.Started());
        ASSERT_TRUE(driver.WaitForVisits(60));
        ASSERT_TRUE(driver.Kill());
    }
    ASSERT_EQ(DrawProblems(file), QStringList());
    const std::unique_ptr<qov::DbConnection> connection = qov::NewConnection();
    connection->SetConnectionString(QStringLiteral("Data Source=") + file + u';');
    ASSERT_TRUE(connection->Open());
    ASSERT_TRUE(connection->Execute(QStringLiteral("DELETE FROM Draw WHERE Id=(SELECT MAX(Id) FROM Draw WHERE Matchnum>=32)")));
    connection->Close();
    EXPECT_FALSE(DrawProblems(file).isEmpty()) << "a winner's place in a later round gone";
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
