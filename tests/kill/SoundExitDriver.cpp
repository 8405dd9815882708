// The program's end while the caller waits on the sound service. Holding
// the program's single-instance lock as the program does, it opens the
// database file, starts a match in the classic score window with the caller
// on, types a visit and prints "announced" once the visit is taken; when a
// line arrives on its standard input it closes the window and ends as the
// program ends (EndProgram). A copy that finds the lock held prints
// "refused" and ends.
//   tolvane_sound_exit_driver <file> <program folder> <settings file>
// With --held <where> after the arguments the caller speaks through a device
// of the driver's own that says each sound ended at once, and something
// holds the process's end after the sound worker has stopped, as a sound
// library may: "thread-end", a handler of the end of the worker's thread
// that never returns; "application-end", a routine of the application
// object's end that never returns. It prints "announced" once the worker
// has played the visit's sound.
// With --second after the arguments it is a second copy started while the
// first ends: once it holds the lock it opens the file, prints "opened" and
// whether another process held the file when the lock was taken ("file held"
// or "file free"), and ends.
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
#include "ui/scoring/QtSoundPlayer.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/shell/ProgramStart.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QSocketNotifier>
#include <QTest>

#include <atomic>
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

// Never returns.
[[noreturn]] void HoldForever()
{
    for (;;)
        ::pause();
}

// Holds the end of the thread it was made on.
struct TThreadEndHold {
    ~TThreadEndHold() { HoldForever(); }
};

// A device that says each sound ended at once; with AHoldThreadEnd, the end
// of the thread that played it is held.
class TEndingOutput final : public TSoundOutput {
public:
    TEndingOutput(std::atomic<bool>& APlayed, bool AHoldThreadEnd) : FPlayed(APlayed), FHoldThreadEnd(AHoldThreadEnd)
    {
    }

    void Start(const TWaveSamples&, std::function<void()> AStarted, std::function<void()> AEnded,
               std::function<void()>) override
    {
        if (FHoldThreadEnd) {
            thread_local TThreadEndHold hold;
        }
        if (AStarted)
            AStarted();
        if (AEnded)
            AEnded();
        FPlayed = true;
    }
    void Stop() override {}

private:
    std::atomic<bool>& FPlayed;
    const bool FHoldThreadEnd;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool second = argc == 5 && QByteArray(argv[4]) == "--second";
    const QByteArray held = argc == 6 && QByteArray(argv[4]) == "--held" ? QByteArray(argv[5]) : QByteArray();
    if ((argc != 4 && !second && held.isEmpty()) || (!held.isEmpty() && held != "thread-end" && held != "application-end"))
        Die("usage: tolvane_sound_exit_driver <file> <program folder> <settings file> "
            "[--second | --held thread-end|application-end]");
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
        const bool held = IsDatabaseFileHeld(file);
        const auto opened = kill::OpenDriverDatabase(file);
        Say("opened");
        Say(held ? "file held" : "file free");
        return 0;
    }

    // Outlives the device, which the worker frees after the window.
    std::atomic<bool> played = false;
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
        if (!held.isEmpty()) {
            window->SetSoundPlayer(
                std::make_unique<TQtSoundPlayer>(std::make_unique<TEndingOutput>(played, held == "thread-end")));
            if (held == "application-end")
                qAddPostRoutine(HoldForever);
        }
        window->show();
        const ScoreSheet& left = window->strScore1->Sheet();
        QTest::keyClicks(window->txtInput, QStringLiteral("100"));
        QTest::keyClick(window->txtInput, Qt::Key_Return);
        if (left.TotalPoints() != 100)
            Die("visit not taken");
        if (!held.isEmpty() && !QTest::qWaitFor([&played] { return played.load(); }, 30000))
            Die("the visit's sound was not played");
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
    EndProgram(instance, 0);
    return 0;
}
