// Scores 501 matches in the classic score window, as an operator types them,
// until it is killed. At its start it resumes the newest unfinished match of
// the file from its backup, as the program's start does after a crash; else
// it starts a new best of three. After each visit the window has taken it
// prints "visit <match id> <points of both sides in the match>".
//   tolvane_window_kill_driver <file> <seed>
// The file is made with every table and two players when it does not exist.

#include "bench/support/OperatorAnswers.h"
#include "domain/scoring/ScoreSheet.h"
#include "platform/DbConnection.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovSetupGame.h"
#include "tests/kill/KillDriverSupport.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowResume.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>

using namespace qov;
using qov::kill::Die;
using qov::kill::NextScore;

namespace {

bool MatchOver(int AMatchId, DbConnection& AConnection)
{
    const QVariant left = AConnection.ScalarValue(QStringLiteral("SELECT LegSetL FROM Matchlog WHERE Id=?"), {AMatchId});
    const QVariant right = AConnection.ScalarValue(QStringLiteral("SELECT LegSetR FROM Matchlog WHERE Id=?"), {AMatchId});
    return std::max(left.toInt(), right.toInt()) >= 2;
}

// The newest backed-up match when it has not ended, in a window; else a new
// match.
TfrmMain* OpenMatch(DbConnection& AConnection)
{
    // Backups written within one second carry the same date: the match
    // started last is the newest.
    const int newest = AConnection.ScalarValue(QStringLiteral("SELECT MAX(MatchId) FROM Restore")).toInt();
    if (newest > 0 && !MatchOver(newest, AConnection)) {
        auto* window = qobject_cast<TfrmMain*>(ResumeInClassicWindow(newest, nullptr));
        if (!window)
            Die("cannot resume", QString::number(newest));
        std::printf("resumed %d\n", newest);
        return window;
    }
    TQovSetupGame setup = kill::DriverMatchSetup();
    TfrmMain* window = OpenClassicScoreWindow(setup, nullptr, AConnection);
    if (!window)
        Die("cannot start a match", AConnection.LastError());
    return window;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3)
        Die("usage: tolvane_window_kill_driver <file> <seed>");
    const QString file = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir settings;
    UseSettingsFile(settings.filePath(QStringLiteral("settings.ini")));
    Setting::ShowStats.Write(false);
    SetDialogLayer(std::make_unique<bench::OperatorAnswers>());
    const auto [connection, made] = kill::OpenDriverDatabase(file);
    if (made)
        kill::AddDriverPlayers(*connection);
    SetSharedConnection(connection.get());

    std::mt19937 random(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    QPointer<TfrmMain> window = OpenMatch(*connection);
    for (;;) {
        ScoreSheet& left = window->strScore1->Sheet();
        ScoreSheet& right = window->strScore2->Sheet();
        const int match = left.MatchID();
        const int before = left.TotalPoints() + right.TotalPoints();
        const int score = NextScore(window->Side() ? right : left, random);
        QTest::keyClicks(window->txtInput, QString::number(score));
        QTest::keyClick(window->txtInput, Qt::Key_Return);
        if (left.TotalPoints() + right.TotalPoints() != before + score && score > 0)
            Die("visit not taken", QString::number(score));
        std::printf("visit %d %d\n", match, left.TotalPoints() + right.TotalPoints());
        std::fflush(stdout);
        if (MatchOver(match, *connection)) {
            delete window.data();
            window = OpenMatch(*connection);
        }
    }
}
