// The program's end during an upload to a server that took the file and then
// stalls: the process ends at once, not at the exchange's deadline of 15
// minutes, and the archive of the upload is gone.

#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace qov {
namespace {

class ExitTest : public test::TestEnvironment {};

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

}  // namespace
}  // namespace qov
