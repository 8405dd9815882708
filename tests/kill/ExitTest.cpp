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

class ExitTest : public test::TestEnvironment {};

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
    const QString runtime = TempPath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString driverProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/tolvane_sound_exit_driver");
    const QStringList arguments{TempPath(QStringLiteral("club.qov")), TempPath(QStringLiteral("program")),
                                TempPath(QStringLiteral("settings.ini"))};
    const auto start = [&](QProcess& AProcess, const QStringList& AMore) {
        AProcess.setProcessEnvironment(environment);
        AProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        AProcess.start(driverProgram, arguments + AMore);
        return AProcess.waitForStarted(30000);
    };
    const auto waitForLine = [](QProcess& AProcess, const QByteArray& ALine) {
        while (AProcess.state() == QProcess::Running || AProcess.canReadLine()) {
            while (AProcess.canReadLine())
                if (AProcess.readLine().trimmed() == ALine)
                    return true;
            if (!AProcess.waitForReadyRead(30000))
                break;
        }
        return false;
    };

    // A loaded machine keeps this; the sound library's time-out is far beyond.
    constexpr qint64 kBound = 5000;
    for (int run = 1; run <= 20; ++run) {
        SCOPED_TRACE(run);
        const int connections = service.Connections();
        QProcess first;
        ASSERT_TRUE(start(first, {}));
        ASSERT_TRUE(waitForLine(first, "announced"));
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
            ASSERT_TRUE(start(copy, {QStringLiteral("--second"), QString::number(first.processId())}));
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

}  // namespace
}  // namespace qov
