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
#include <QTest>

#include <gtest/gtest.h>

namespace qov {
namespace {

// A loaded machine keeps this; the sound library's time-out is far beyond.
constexpr qint64 kBound = 5000;

// Starts tolvane_sound_exit_driver on the files of the test, with a runtime
// folder of the test's own (which holds the single-instance lock).
class ExitTest : public test::TestEnvironment {
protected:
    // The driver's environment: the test's as it is now (with the sound
    // service the test set up) and the runtime folder.
    bool PrepareRuntime()
    {
        const QString runtime = TempPath(QStringLiteral("runtime"));
        FEnvironment = QProcessEnvironment::systemEnvironment();
        FEnvironment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        FEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return QDir().mkpath(runtime)
               && QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString DatabaseFile() { return TempPath(QStringLiteral("club.qov")); }
    QString SettingsFile() { return TempPath(QStringLiteral("settings.ini")); }

    bool StartDriver(QProcess& AProcess, const QStringList& AMore)
    {
        AProcess.setProcessEnvironment(FEnvironment);
        AProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        AProcess.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tolvane_sound_exit_driver"),
                       QStringList{DatabaseFile(), TempPath(QStringLiteral("program")), SettingsFile()} + AMore);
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

    QProcessEnvironment FEnvironment;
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
// The program's single-instance lock goes only with the process: a second
// copy started while the first ends is refused, or opens the database once
// the first has gone.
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
            ASSERT_TRUE(StartDriver(copy, {QStringLiteral("--second"), QString::number(first.processId())}));
            ASSERT_TRUE(copy.waitForFinished(30000));
            const QByteArray said = copy.readAllStandardOutput();
            EXPECT_TRUE(said == "refused\n" || said == "opened\nfirst gone\n") << said.constData();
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

}  // namespace
}  // namespace qov
