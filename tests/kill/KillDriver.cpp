// Plays 501 matches into a database file as a score window writes them, until
// it is killed: each visit is one transaction of the score sheet's leg end
// (both Savedlegs rows), the players' SingleStats rows and the Restore row.
// After each committed visit it prints "visit <n>" on its standard output.
//   tolvane_kill_driver <file> <seed>
// The file is made with every table when it does not exist.

#include "domain/scoring/SavedLegState.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/play/PlayStats.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovRestore.h"
#include "storage/records/QovSavedlegs.h"
#include "tests/kill/KillDriverSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace qov;
using qov::kill::Die;
using qov::kill::NextScore;

namespace {

// These ids go straight into the stored rows; this driver adds no Players rows for them.
constexpr int kLeftPlayer = 11;
constexpr int kRightPlayer = 12;

// The sheets point at each other and their callbacks hold this, so a Match must stay at one
// address for its whole life. The connection it refers to must outlive it.
class Match {
public:
    explicit Match(DbConnection& AConnection) : FConnection(AConnection)
    {
        FSheets[1].SetSidePos(TScoreside::ssRight);
        for (int side = 0; side < 2; ++side) {
            ScoreSheet& sheet = FSheets[side];
            sheet.SetOpponentGrid(&FSheets[1 - side]);
            sheet.SetAutoplayOn(true);
            // Fires from within InsertScore, so the leg's rows join the transaction PlayVisit has
            // open. The callback returns nothing, so StoreLeg leaves its outcome in FLegError.
            sheet.SetOnLegEnd([this](ScoreSheet& AWinner, int, int, int, int AOutshot, int, const QDateTime&,
                                     std::unique_ptr<TSavedLegState> AOwn, std::unique_ptr<TSavedLegState> AOpp) {
                StoreLeg(AWinner, AOutshot, std::move(AOwn), std::move(AOpp));
            });
            // Only marks the end: calling Start here would replace FMatchId before PlayVisit has
            // saved the Restore row of the last visit.
            sheet.SetOnMatchEnd([this](ScoreSheet&, int) { FOver = true; });
        }
        Start();
    }

    // One visit of the side to throw, written whole or not at all.
    void PlayVisit(std::mt19937& ARandom)
    {
        // Start comes before the transaction opens, so the new Matchlog row is not part of the
        // visit.
        if (FOver)
            Start();
        ScoreSheet& sheet = FSheets[FTurn];
        // NextScore leaves either 0 or at least 2. With 180 left and 180 drawn it takes 60
        // instead, leaving 120, so a refusal below means an error, not a bust.
        const int score = NextScore(sheet, ARandom);
        DbTransaction transaction(FConnection);
        if (!transaction.Active())
            Die("no transaction", FConnection.LastError());
        FLegError = false;
        // A visit counts as 3 darts here and in the statistics call below, even on a checkout, so
        // that the dart sums KillTest compares can agree.
        if (!sheet.InsertScore(score, 3, -1, false))
            Die("visit refused", QString::number(score));
        // Commit stands last in the chain: the first failure skips it, and Die then ends the
        // process with the visit uncommitted.
        if (FLegError || !AddScoreToStats(sheet, sheet.PlayerId(), score, 3, 0, 0, 0, FConnection) || !SaveRestore()
            || !transaction.Commit())
            Die("visit not written", FConnection.LastError());
        FTurn = 1 - FTurn;
    }

private:
    void Start()
    {
        FMatchId = CreateMatchlogEntry(QStringLiteral("Ann v Bob"), 0, 501, QDateTime::currentDateTime(), 0, 0, false, FConnection).value();
        if (FMatchId == 0)
            Die("no match", FConnection.LastError());
        for (int side = 0; side < 2; ++side) {
            ScoreSheet& sheet = FSheets[side];
            sheet.InitMatch(501, 0, 0, 0, 3, 0, false, false, side == 0);
            sheet.InitNewMatch();
            sheet.SetMatchID(FMatchId);
            sheet.SetPlayerId(side == 0 ? kLeftPlayer : kRightPlayer);
        }
        FOver = false;
        FTurn = 0;
    }

    // Inside the visit's transaction: both sides' rows of the leg and the
    // legs played and won in the statistics.
    void StoreLeg(ScoreSheet& AWinner, int AOutshot, std::unique_ptr<TSavedLegState> AOwn,
                  std::unique_ptr<TSavedLegState> AOpp)
    {
        ScoreSheet& loser = *AWinner.OpponentGrid();
        // Points and darts are 0 because PlayVisit adds them for the visit itself. On a checkout
        // of 100 the winner gets one leg played, one won and the outshot here, then 100 points and
        // 3 darts there.
        FLegError = !AOwn || !AOpp || !TQovSavedlegs(*AOwn).Save(0, FConnection)
            || !TQovSavedlegs(*AOpp).Save(0, FConnection)
            || !AddScoreToStats(AWinner, AWinner.PlayerId(), 0, 0, 1, 1, AOutshot, FConnection)
            || !AddScoreToStats(loser, loser.PlayerId(), 0, 0, 1, 0, 0, FConnection);
    }

    // Runs after InsertScore, so the totals read from the sheets already include the new visit.
    bool SaveRestore()
    {
        TQovRestore state;
        state.Title = QStringLiteral("Ann v Bob");
        state.MatchId = FMatchId;
        state.Startfrom = 501;
        state.BestOfLegs = 3;
        for (int side = 0; side < 2; ++side) {
            const ScoreSheet& sheet = FSheets[side];
            TQovRestoreData& data = side == 0 ? state.Leftside : state.Rightside;
            data.PlayerId = sheet.PlayerId();
            data.Scorestext = sheet.GetTextFromGrid();
            data.Points = sheet.TotalPoints();
            data.Darts = sheet.TotalDarts();
            data.Totalinleg = sheet.TotalInLeg();
            data.Dartsused = sheet.DartsUsed();
            data.Pointsleft = sheet.PointsLeft();
            data.Legs = sheet.LegsWon();
        }
        state.Side = FTurn == 0;
        return state.Save(FMatchId, FConnection).ok();
    }

    DbConnection& FConnection;
    std::array<ScoreSheet, 2> FSheets;
    int FMatchId = 0;
    // Index into FSheets of the side to throw: 0 left, 1 right.
    int FTurn = 0;
    bool FOver = false;
    bool FLegError = false;
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 3)
        Die("usage: tolvane_kill_driver <file> <seed>");
    const QString file = QString::fromLocal8Bit(argv[1]);
    // A kill runs no destructor, so a killed run leaves this folder behind.
    QTemporaryDir settings;
    UseSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    const std::unique_ptr<DbConnection> connection = kill::OpenDriverDatabase(file).Connection;
    SetSharedConnection(connection.get());

    // The seed fixes the sequence of drawn scores; text that is no number gives 0.
    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    Match match(*connection);
    for (long visit = 1;; ++visit) {
        match.PlayVisit(random);
        std::printf("visit %ld\n", visit);
        // Standard output to a pipe is buffered in blocks; without the flush the test would wait
        // for lines, and a kill would lose them.
        std::fflush(stdout);
    }
}
