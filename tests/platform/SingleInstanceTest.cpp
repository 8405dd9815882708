#include "platform/SingleInstance.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>

using namespace qov;

namespace {

class SingleInstanceTest : public test::TestEnvironment {};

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
    EXPECT_TRUE(second.TryAcquire());
    EXPECT_FALSE(first.TryAcquire());
}

TEST_F(SingleInstanceTest, LockOfADeadProcessIsTakenOver)
{
    const QString file = TempPath(QStringLiteral("Tolvane.lock"));
    // A lock file as a lock holder writes it (pid, application, host; an
    // empty host means this one). The pid lies above the system's limit, so
    // no running process has it.
    QFile stale(file);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("99999999\ntolvane\n\n");
    stale.close();

    SingleInstance instance(file);
    EXPECT_TRUE(instance.TryAcquire());
}

TEST_F(SingleInstanceTest, DefaultLockFileLiesInAFolderThatCanBeMade)
{
    const QString file = SingleInstance::DefaultLockFile(QStringLiteral("Tolvane"));
    EXPECT_TRUE(file.endsWith(QLatin1String("/Tolvane.lock")));
    EXPECT_FALSE(QFileInfo(file).absolutePath().isEmpty());
}

}  // namespace
