// The program's end while something it started still waits on a server: the
// process ends at once all the same, not at the server's or the sound
// library's time-outs.

#include "bench/support/SilentSoundService.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTest>

#include <gtest/gtest.h>

namespace qov {
namespace {

// A loaded machine keeps this; the sound library's time-out is far beyond.
constexpr qint64 kBound = 5000;

// The arguments of unshare that start a program as the first process of a
// process-id namespace of its own, with that namespace's process list, as
// sandboxed desktop packages start programs (a user namespace too where only
// that lets one be made); empty where the system allows none.
QStringList NamespaceArguments()
{
    static const QStringList arguments = [] {
        const QStringList pid{QStringLiteral("--pid"), QStringLiteral("--fork"), QStringLiteral("--mount-proc"),
                              QStringLiteral("--kill-child")};
        for (const QStringList& user :
             {QStringList(), QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user")}}) {
            QProcess probe;
            probe.start(QStringLiteral("unshare"), user + pid + QStringList{QStringLiteral("true")});
            if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return user + pid;
        }
        return QStringList();
    }();
    return arguments;
}

// Starts tolvane_sound_exit_driver on the files of the test, with a runtime
// folder of the test's own (which holds the single-instance lock), or on
// those of another user profile of the test's.
class ExitTest : public test::TestEnvironment {
protected:
    // The driver's environment: the test's as it is now (with the sound
    // service the test set up) and the runtime folder.
    bool PrepareRuntime()
    {
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return MakeRuntime(QString()) && MakeRuntime(kOtherProfile);
    }

    // A file of the profile AProfile: the test's own when empty.
    QString ProfilePath(const QString& AProfile, const QString& AName)
    {
        return TempPath(AProfile.isEmpty() ? AName : AProfile + u'/' + AName);
    }
    QString Runtime(const QString& AProfile = QString()) { return ProfilePath(AProfile, QStringLiteral("runtime")); }
    QString DatabaseFile() { return TempPath(QStringLiteral("club.qov")); }
    QString SettingsFile() { return TempPath(QStringLiteral("settings.ini")); }

    bool StartDriver(QProcess& AProcess, const QStringList& AMore) { return StartCopy(AProcess, AMore, false); }

    // Starts the driver as StartDriver does, on the files of the profile
    // AProfile; with AInNamespace as the first process of a process-id
    // namespace of its own, where its id is 1.
    bool StartCopy(QProcess& AProcess, const QStringList& AMore, bool AInNamespace, const QString& AProfile = QString())
    {
        QProcessEnvironment environment = FEnvironment;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime(AProfile));
        AProcess.setProcessEnvironment(environment);
        AProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString driver = QCoreApplication::applicationDirPath() + QStringLiteral("/tolvane_sound_exit_driver");
        const QStringList arguments =
            QStringList{AProfile.isEmpty() ? DatabaseFile() : ProfilePath(AProfile, QStringLiteral("club.qov")),
                        ProfilePath(AProfile, QStringLiteral("program")),
                        AProfile.isEmpty() ? SettingsFile() : ProfilePath(AProfile, QStringLiteral("settings.ini"))}
            + AMore;
        if (AInNamespace)
            AProcess.start(QStringLiteral("unshare"), NamespaceArguments() + QStringList{driver} + arguments);
        else
            AProcess.start(driver, arguments);
        return AProcess.waitForStarted(30000);
    }

    static bool WaitForLine(QProcess& AProcess, const QByteArray& ALine)
    {
        while (AProcess.state() == QProcess::Running || AProcess.canReadLine()) {
            while (AProcess.canReadLine())
                if (AProcess.readLine().trimmed() == ALine)
                    return true;
            if (!AProcess.waitForReadyRead(30000))
                break;
        }
        return false;
    }

    // Closes the window of a copy that announced its visit and waits for
    // its end: at once, with status 0.
    static void CloseAndEnd(QProcess& AProcess)
    {
        AProcess.write("close\n");
        AProcess.closeWriteChannel();
        const bool ended = AProcess.waitForFinished(int(kBound));
        if (!ended)
            AProcess.kill();
        AProcess.waitForFinished(30000);
        ASSERT_TRUE(ended);
        EXPECT_EQ(AProcess.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(AProcess.exitCode(), 0);
    }

    static QByteArray FirstLine(const QString& AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
    }

    static inline const QString kOtherProfile = QStringLiteral("other");

    QProcessEnvironment FEnvironment;

private:
    bool MakeRuntime(const QString& AProfile)
    {
        const QString runtime = Runtime(AProfile);
        return QDir().mkpath(runtime)
               && QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

// During an upload to a server that took the file and then stalls: the
// process ends at once, not at the exchange's deadline of 15 minutes, and the
// archive of the upload is gone.
TEST_F(ExitTest, EndingTheProgramDuringAStalledUploadEndsItAtOnce)
{
    test::Recorded<QByteArray> took;
    test::FakeServer stalling([&took](test::FakeConnection& AConnection) {
        if (!AConnection.ReadLine())
            return;
        AConnection.Send("qovdb\r\n");
        took.Add("senddb");
        AConnection.WaitForStop();
    });
    const QString folder = TempPath(QStringLiteral("files"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + QStringLiteral("/club.qov"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(100000, 'd'));
    file.close();

    QProcess driver;
    driver.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/tolvane_exit_driver"));
    driver.setArguments({QStringLiteral("127.0.0.1"), QString::number(stalling.Port()), file.fileName()});
    driver.start();
    ASSERT_TRUE(driver.waitForStarted(10000));
    ASSERT_TRUE(took.WaitFor(1)) << driver.readAllStandardError().constData();
    driver.write("quit\n");
    driver.closeWriteChannel();
    const bool ended = driver.waitForFinished(10000);
    if (!ended)
        driver.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(driver.exitCode(), 0) << driver.readAllStandardError().constData();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("club.qov")});
}

// Closed while the caller's sound waits on a sound service that never
// answers (the sound library's own time-out is 30 s): 20 times out of 20 the
// process ends within a few seconds of its window's closing, with status 0.
// The program lets its single-instance lock go only once its files are
// closed: a second copy started while the first ends is refused, or opens the
// database when the first no longer holds it.
TEST_F(ExitTest, ClosedWhileTheSoundServiceHoldsTheCallerTheProgramEndsAtOnce)
{
    bench::SilentSoundService service(TempPath(QStringLiteral("pulse-native")).toLocal8Bit());
    ASSERT_TRUE(service.Listening());
    ASSERT_TRUE(PrepareRuntime());
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE(run);
        const int connections = service.Connections();
        QProcess first;
        ASSERT_TRUE(StartDriver(first, {}));
        ASSERT_TRUE(WaitForLine(first, "announced"));
        // The caller's sound is inside the service.
        ASSERT_TRUE(QTest::qWaitFor([&] { return service.Connections() > connections; }, 30000));
        QElapsedTimer clock;
        clock.start();
        first.write("close\n");
        first.closeWriteChannel();

        // Second copies while the first ends: each is refused, or opens the
        // file only once the first has gone.
        QStringList seconds;
        while (!first.waitForFinished(0) && clock.elapsed() < kBound) {
            QProcess copy;
            ASSERT_TRUE(StartDriver(copy, {QStringLiteral("--second")}));
            ASSERT_TRUE(copy.waitForFinished(30000));
            const QByteArray said = copy.readAllStandardOutput();
            EXPECT_TRUE(said == "refused\n" || said == "opened\nfile free\n") << said.constData();
            seconds << QString::fromLatin1(said).trimmed().replace(u'\n', u' ');
        }
        const bool ended = first.state() == QProcess::NotRunning
                           || first.waitForFinished(int(std::max<qint64>(kBound - clock.elapsed(), 1)));
        const qint64 took = clock.elapsed();
        if (!ended)
            first.kill();
        first.waitForFinished(30000);
        ASSERT_TRUE(ended) << "still running after " << took
                           << " ms; second copies: " << seconds.join(QStringLiteral(", ")).toStdString();
        EXPECT_LT(took, kBound);
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_FALSE(seconds.isEmpty()) << "no second copy was started while the first ended";
    }
}

// Held after the sound worker has stopped, by what a sound library leaves
// to the end of the thread it played on or to the application object's end
// (handlers that wait for a sound service that does not answer): the
// process ends at once all the same, with status 0, the window's size
// written to the settings and the database closed, with no -wal or -shm
// file beside it.
TEST_F(ExitTest, HeldAfterTheSoundWorkerStoppedTheProgramEndsAtOnce)
{
    ASSERT_TRUE(PrepareRuntime());
    for (const char* where : {"thread-end", "application-end"}) {
        SCOPED_TRACE(where);
        QFile::remove(SettingsFile());
        QProcess driver;
        ASSERT_TRUE(StartDriver(driver, {QStringLiteral("--held"), QString::fromLatin1(where)}));
        ASSERT_TRUE(WaitForLine(driver, "announced"));
        QElapsedTimer clock;
        clock.start();
        driver.write("close\n");
        driver.closeWriteChannel();
        const bool ended = driver.waitForFinished(int(kBound));
        const qint64 took = clock.elapsed();
        if (!ended)
            driver.kill();
        driver.waitForFinished(30000);
        ASSERT_TRUE(ended) << "still running after " << took << " ms";
        EXPECT_EQ(driver.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(driver.exitCode(), 0);
        QFile settings(SettingsFile());
        ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
        EXPECT_TRUE(settings.readAll().contains("SCwidth=")) << "the window's size was not written";
        EXPECT_FALSE(QFile::exists(DatabaseFile() + QStringLiteral("-wal")));
        EXPECT_FALSE(QFile::exists(DatabaseFile() + QStringLiteral("-shm")));
    }
}

// Started each in a process-id namespace of its own, as a sandboxed desktop
// package starts programs, every copy has the id of the one before (1). A
// copy that starts while another runs is refused; one that starts after a
// copy that ended at once after a sound, or after one that was killed and
// left its lock file naming that id, runs.
TEST_F(ExitTest, StartsInNamespacesOfTheirOwnAreRefusedOnlyWhileACopyRuns)
{
    if (NamespaceArguments().isEmpty())
        GTEST_SKIP() << "this system makes no process-id namespace for a test";
    ASSERT_TRUE(PrepareRuntime());
    const QString lock = Runtime() + QStringLiteral("/Tolvane.lock");
    const QStringList announcing{QStringLiteral("--held"), QStringLiteral("application-end")};

    QProcess first;
    ASSERT_TRUE(StartCopy(first, announcing, true));
    ASSERT_TRUE(WaitForLine(first, "announced"));
    ASSERT_EQ(FirstLine(lock), "1") << "the copy runs as the first process of its namespace";
    QProcess beside;
    ASSERT_TRUE(StartCopy(beside, {QStringLiteral("--second")}, true));
    ASSERT_TRUE(beside.waitForFinished(30000));
    EXPECT_EQ(beside.readAllStandardOutput(), "refused\n");
    CloseAndEnd(first);

    QProcess afterTheSound;
    ASSERT_TRUE(StartCopy(afterTheSound, announcing, true));
    ASSERT_TRUE(WaitForLine(afterTheSound, "announced")) << "the start after a sound was refused";
    afterTheSound.kill();
    ASSERT_TRUE(afterTheSound.waitForFinished(30000));
    ASSERT_EQ(FirstLine(lock), "1") << "the killed copy left its lock file";

    QProcess afterTheKill;
    ASSERT_TRUE(StartCopy(afterTheKill, announcing, true));
    ASSERT_TRUE(WaitForLine(afterTheKill, "announced")) << "the start after a killed copy was refused";
    CloseAndEnd(afterTheKill);
}

// A lock file left by a copy that died, naming the id that a copy under
// another user profile (with a runtime folder of its own) runs with now,
// does not refuse a start; the other profile's copy keeps its own lock.
TEST_F(ExitTest, ALockFileNamingAnotherProfilesRunningCopyDoesNotRefuseAStart)
{
    ASSERT_TRUE(PrepareRuntime());
    const QStringList announcing{QStringLiteral("--held"), QStringLiteral("application-end")};
    QProcess other;
    ASSERT_TRUE(StartCopy(other, announcing, false, kOtherProfile));
    ASSERT_TRUE(WaitForLine(other, "announced"));
    ASSERT_TRUE(QFile::exists(Runtime(kOtherProfile) + QStringLiteral("/Tolvane.lock")));
    // What the copy that died wrote: its id, its program, the host, the
    // machine and the boot.
    TempFile(QStringLiteral("runtime/Tolvane.lock"),
             QByteArray::number(other.processId()) + "\ntolvane_sound_exit_driver\n"
                 + QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n'
                 + QSysInfo::bootUniqueId() + '\n');

    QProcess copy;
    ASSERT_TRUE(StartCopy(copy, announcing, false));
    ASSERT_TRUE(WaitForLine(copy, "announced")) << "the start was refused";
    QProcess otherSecond;
    ASSERT_TRUE(StartCopy(otherSecond, {QStringLiteral("--second")}, false, kOtherProfile));
    ASSERT_TRUE(otherSecond.waitForFinished(30000));
    EXPECT_EQ(otherSecond.readAllStandardOutput(), "refused\n");
    CloseAndEnd(copy);
    CloseAndEnd(other);
}

}  // namespace
}  // namespace qov
