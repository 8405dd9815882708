/*
 * Checks the list of recently opened files through AddToRecentFiles and RecentFiles, and once
 * through the registry key beneath them. Each test creates real files first, because a path that
 * does not exist is not taken into the list. The order of the calls is what is tested: the latest
 * file added stands first.
 */
#include "shell/RecentFiles.h"

#include "core/db/QovRegistry.h"

#include "tests/support/TestEnvironment.h"

#include <QFile>

using namespace qov;

namespace {

class RecentFilesTest : public test::TestEnvironment {
protected:
    QString MakeFile(const QString& AName) const
    {
        const QString file = TempPath(AName);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        return file;
    }
};

TEST_F(RecentFilesTest, NewestFirstAndARepeatedFileMovesUp)
{
    const QString a = MakeFile(QStringLiteral("a.qov"));
    const QString b = MakeFile(QStringLiteral("b.qov"));
    const QString c = MakeFile(QStringLiteral("c.qov"));
    AddToRecentFiles(a);
    AddToRecentFiles(b);
    AddToRecentFiles(c);
    EXPECT_EQ(RecentFiles(), (QStringList{c, b, a}));

    AddToRecentFiles(a);
    EXPECT_EQ(RecentFiles(), (QStringList{a, c, b}));

    // Stored under the recent-files key with the names beside the paths.
    const TQovRegistry registry(QStringLiteral("Software\\Darts\\MRUList"));
    // After the second adding of a the order is a, c, b, so index 0 is a and index 2 is b.
    EXPECT_EQ(registry.Read(QStringLiteral("File0"), QString()), a);
    EXPECT_EQ(registry.Read(QStringLiteral("Name0"), QString()), QStringLiteral("a.qov"));
    EXPECT_EQ(registry.Read(QStringLiteral("Name2"), QString()), QStringLiteral("b.qov"));
}

TEST_F(RecentFilesTest, AFullListDropsItsOldestEntry)
{
    QStringList added;
    for (int i = 1; i <= 7; ++i) {
        // Prepending keeps the expected list newest first too: of db7 to db1 the first six remain
        // and db1 drops out.
        added.prepend(MakeFile(QStringLiteral("db%1.qov").arg(i)));
        AddToRecentFiles(added.front());
    }
    EXPECT_EQ(RecentFiles(), added.mid(0, 6));
}

TEST_F(RecentFilesTest, MissingFilesAndEmptyNamesAreIgnoredAndCaseCounts)
{
    const QString lower = MakeFile(QStringLiteral("club.qov"));
    const QString upper = MakeFile(QStringLiteral("CLUB.qov"));
    AddToRecentFiles(QString());
    AddToRecentFiles(TempPath(QStringLiteral("missing.qov")));
    AddToRecentFiles(TempPath(QString()));
    EXPECT_TRUE(RecentFiles().isEmpty());

    AddToRecentFiles(lower);
    AddToRecentFiles(upper);
    EXPECT_EQ(RecentFiles(), (QStringList{upper, lower}));
}

}  // namespace
