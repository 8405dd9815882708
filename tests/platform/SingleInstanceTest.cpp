#include "platform/SingleInstance.h"

#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <csignal>
#include <functional>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

using namespace qov;

namespace {

class SingleInstanceTest : public test::TestEnvironment {
protected:
    void TearDown() override
    {
        for (const pid_t child : FChildren) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        test::TestEnvironment::TearDown();
    }

    // A process of this test program that waits until it is killed.
    pid_t WaitingCopy()
    {
        const pid_t child = ::fork();
        if (child == 0)
            for (;;)
                ::pause();
        FChildren.push_back(child);
        return child;
    }

    // A process of this test program that takes the lock of AFile and holds
    // it until it is killed; -1 when it could not take it.
    pid_t HoldingCopy(const QString& AFile)
    {
        int took[2];
        if (::pipe(took) != 0)
            return -1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(took[0]);
            SingleInstance instance(AFile);
            const char said = instance.TryAcquire() ? '1' : '0';
            if (::write(took[1], &said, 1) != 1 || said != '1')
                ::_exit(1);
            for (;;)
                ::pause();
        }
        ::close(took[1]);
        FChildren.push_back(child);
        char said = '0';
        const bool held = ::read(took[0], &said, 1) == 1 && said == '1';
        ::close(took[0]);
        return held ? child : -1;
    }

    // The lock file that a copy of this program with the process id APid
    // leaves when it dies: what a QLockFile writes.
    QString LeftLockFile(qint64 APid)
    {
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        return TempFile(QStringLiteral("Tolvane.lock"),
                        QByteArray::number(APid) + '\n' + program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8()
                            + '\n' + QSysInfo::machineUniqueId() + '\n' + QSysInfo::bootUniqueId() + '\n');
    }

    static QByteArray FirstLine(const QString& AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
    }

    std::vector<pid_t> FChildren;
};

TEST_F(SingleInstanceTest, SecondHolderIsRefusedUntilTheFirstReleases)
{
    const QString file = TempPath(QStringLiteral("run/Tolvane.lock"));
    SingleInstance first(file);
    SingleInstance second(file);

    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.Held());
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_FALSE(second.Held());

    first.Release();
    EXPECT_FALSE(first.Held());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(second.TryAcquire());
    EXPECT_FALSE(first.TryAcquire());
}

// A lock file that nobody holds is taken, whatever process it names: the id
// of the start itself (a copy before in a process-id namespace of its own),
// or of another running copy (under another profile), of a process that is
// gone, or none at all (a start killed while it made the file).
TEST_F(SingleInstanceTest, ALockFileThatNobodyHoldsIsTaken)
{
    const struct {
        const char* left;
        std::function<QString()> file;
    } cases[] = {
        {"by a copy with this start's id", [this] { return LeftLockFile(::getpid()); }},
        {"by a copy whose id another running copy has now", [this] { return LeftLockFile(WaitingCopy()); }},
        {"by a process that is gone", [this] { return LeftLockFile(99999999); }},
        {"empty", [this] { return TempFile(QStringLiteral("Tolvane.lock"), QByteArray()); }},
        {"holding something else", [this] { return TempFile(QStringLiteral("Tolvane.lock"), "Tolvane\n\n"); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.left);
        const QString file = each.file();
        {
            SingleInstance instance(file);
            ASSERT_TRUE(instance.TryAcquire());
            EXPECT_EQ(FirstLine(file), QByteArray::number(::getpid()));
            SingleInstance second(file);
            EXPECT_FALSE(second.TryAcquire());
        }
        EXPECT_FALSE(QFile::exists(file));
    }
}

// A copy that runs refuses the lock to every other, whatever its id; once it
// is killed, the next start takes the file it left.
TEST_F(SingleInstanceTest, ALiveHolderRefusesTheLockUntilItIsKilled)
{
    const QString file = TempPath(QStringLiteral("Tolvane.lock"));
    const pid_t holder = HoldingCopy(file);
    ASSERT_GT(holder, 0);
    EXPECT_EQ(FirstLine(file), QByteArray::number(holder));

    SingleInstance instance(file);
    EXPECT_FALSE(instance.TryAcquire());
    // Written as by this start itself, it is held all the same.
    LeftLockFile(::getpid());
    EXPECT_FALSE(instance.TryAcquire());

    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(instance.TryAcquire());
}

TEST_F(SingleInstanceTest, ALinkOrAFolderInTheLockFilesPlaceIsNeverTaken)
{
    const QString target = TempFile(QStringLiteral("notes.txt"), "kept\n");
    const QString link = TempPath(QStringLiteral("link.lock"));
    ASSERT_TRUE(QFile::link(target, link));
    const QString folder = TempPath(QStringLiteral("folder.lock"));
    ASSERT_TRUE(QDir().mkpath(folder));

    for (const QString& file : {link, folder}) {
        SingleInstance instance(file);
        EXPECT_FALSE(instance.TryAcquire()) << file.toStdString();
    }
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept\n");
}

TEST_F(SingleInstanceTest, DefaultLockFileLiesInAFolderThatCanBeMade)
{
    const QString file = SingleInstance::DefaultLockFile(QStringLiteral("Tolvane"));
    EXPECT_TRUE(file.endsWith(QLatin1String("/Tolvane.lock")));
    EXPECT_FALSE(QFileInfo(file).absolutePath().isEmpty());
}

}  // namespace
