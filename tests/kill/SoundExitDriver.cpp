// The program's end while the caller waits on the sound service. Holding
// the program's single-instance lock as the program does, it opens the
// database file, starts a match in the classic score window with the caller
// on, types a visit and prints "announced" once the visit is taken; when a
// line arrives on its standard input it closes the window and ends as the
// program ends (EndProgram). A copy that finds the lock held prints
// "refused" and ends.
//   tolvane_sound_exit_driver <file> <program folder> <settings file>
// With --second <pid> after the arguments it is a second copy started while
// the first (process <pid>) ends: once it holds the lock it opens the file,
// prints "opened" and whether that process still runs ("first runs" or
// "first gone"), and ends.
// The file is made with every table and two players when it does not exist,
// the caller's sound in the program folder.

#include "bench/support/OperatorAnswers.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/CallerSounds.h"
#include "platform/DbConnection.h"
#include "platform/SettingsStore.h"
#include "platform/SingleInstance.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/kill/KillDriverSupport.h"
#include "tests/ui/scoring/FakeSoundOutput.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/shell/ProgramStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>

#include <unistd.h>

using namespace qov;
using qov::kill::Die;

namespace {

void Say(const char* ALine)
{
    std::printf("%s\n", ALine);
    std::fflush(stdout);
}

// Whether process APid runs: it is there and has not ended (a process that
// ended stays a zombie until its parent has seen it).
bool ProcessRuns(const QByteArray& APid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(QString::fromLatin1(APid)));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The state follows the name, which is in parentheses.
    const qsizetype end = line.lastIndexOf(')');
    return end >= 0 && end + 2 < line.size() && line.at(end + 2) != 'Z' && line.at(end + 2) != 'X';
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool second = argc == 6 && QByteArray(argv[4]) == "--second";
    if (argc != 4 && !second)
        Die("usage: tolvane_sound_exit_driver <file> <program folder> <settings file> [--second <pid>]");
    const QString file = QString::fromLocal8Bit(argv[1]);
    SetProgramFolder(QString::fromLocal8Bit(argv[2]));
    UseSettingsFile(QString::fromLocal8Bit(argv[3]));
    SetDialogLayer(std::make_unique<bench::OperatorAnswers>());

    SingleInstance instance(SingleInstance::DefaultLockFile(QStringLiteral("Tolvane")));
    if (!AcquireInstanceLock(instance)) {
        Say("refused");
        return 0;
    }
    if (second) {
        const auto opened = kill::OpenDriverDatabase(file);
        Say("opened");
        Say(ProcessRuns(argv[5]) ? "first runs" : "first gone");
        return 0;
    }

    Setting::ShowStats.Write(false);
    SetSoundOn(true);
    QDir().mkpath(SoundFolder());
    if (!WriteSilentWave(SoundFile(QStringLiteral("an_100")), 200))
        Die("cannot write the caller's sound");
    {
        auto [connection, made] = kill::OpenDriverDatabase(file);
        if (made)
            kill::AddDriverPlayers(*connection);
        SetSharedConnection(connection.get());
        TQovSetupGame setup = kill::DriverMatchSetup();
        QPointer<TfrmMain> window = OpenClassicScoreWindow(setup, nullptr, *connection);
        if (!window)
            Die("cannot start a match", connection->LastError());
        window->show();
        const ScoreSheet& left = window->strScore1->Sheet();
        QTest::keyClicks(window->txtInput, QStringLiteral("100"));
        QTest::keyClick(window->txtInput, Qt::Key_Return);
        if (left.TotalPoints() != 100)
            Die("visit not taken");
        Say("announced");

        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, window, [&window, &input] {
            input.setEnabled(false);
            window->close();
        });
        application.exec();
        delete window.data();
        SetSharedConnection(nullptr);
    }
    EndProgram(0);
    return 0;
}
