#include "platform/FileRead.h"

#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qov;

namespace {

std::optional<QByteArray> ReadFile(const QString& AFile, qint64 AMaxBytes, qint64 ASkip = 0)
{
    QFile file(AFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << AFile.toStdString();
    EXPECT_EQ(file.read(ASkip).size(), ASkip);
    return ReadAtMost(file, AMaxBytes);
}

}  // namespace

// A file of up to the limit is read whole, one byte more is refused; from a
// position on, what follows it counts.
TEST(FileRead, AFileIsReadWholeUpToTheLimit)
{
    QTemporaryDir dir;
    struct Case {
        qint64 size;
        qint64 max;
        qint64 skip;
        bool read;
    };
    const Case cases[] = {
        {0, 10, 0, true},   {10, 10, 0, true},         {11, 10, 0, false},         {14, 10, 4, true},
        {15, 10, 4, false}, {300000, 300000, 0, true}, {300001, 300000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QByteArray content;
        for (qint64 i = 0; i < c.size; ++i)
            content += char('a' + i % 26);
        const QString file = test::WriteFileBytes(dir.filePath(QStringLiteral("f%1").arg(c.size)), content);
        const std::optional<QByteArray> bytes = ReadFile(file, c.max, c.skip);
        ASSERT_EQ(bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(*bytes, content.mid(c.skip));
        }
    }
}

// A file of the system reports no size but holds text: it is read on to its
// end, or refused past the limit.
TEST(FileRead, AFileThatReportsNoSizeIsReadToItsEnd)
{
    const QString status = QStringLiteral("/proc/self/maps");
    QFile probe(status);
    if (!probe.open(QIODevice::ReadOnly) || probe.size() != 0)
        GTEST_SKIP() << "no file that reports no size";
    const QByteArray whole = probe.readAll();
    ASSERT_GT(whole.size(), 100);
    const std::optional<QByteArray> bytes = ReadFile(status, 1024 * 1024);
    ASSERT_TRUE(bytes);
    // The map of the process changes as it runs; its first line stays.
    EXPECT_EQ(bytes->left(bytes->indexOf('\n')), whole.left(whole.indexOf('\n')));
    EXPECT_GT(bytes->size(), 100);
    EXPECT_FALSE(ReadFile(status, 50));
}

// What stands under a name is told without opening it: a regular file (also
// through a link) is read and copied; a pipe, a folder, a device or a socket
// is named for what it is and never read, and a copy of it leaves nothing.
TEST(FileRead, OnlyARegularFileIsReadOrCopied)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("club.qov"));
    test::WriteFileBytes(file, QByteArray("SQLite format 3\0rest", 20));
    const QString link = dir.filePath(QStringLiteral("link.qov"));
    ASSERT_TRUE(QFile::link(file, link));
    for (const QString& regular : {file, link}) {
        EXPECT_EQ(NonFileKind(regular), QString());
        EXPECT_EQ(NonFileProblem(regular), QString());
        EXPECT_EQ(ReadFileStart(regular, 15), QByteArray("SQLite format 3"));
        EXPECT_EQ(ReadFileStart(regular, 100), QByteArray("SQLite format 3\0rest", 20));
    }
    ASSERT_TRUE(CopyRegularFile(link, dir.filePath(QStringLiteral("copy.qov"))));
    EXPECT_EQ(test::FileBytes(dir.filePath(QStringLiteral("copy.qov"))), test::FileBytes(file));
    EXPECT_FALSE(CopyRegularFile(file, dir.filePath(QStringLiteral("copy.qov")))) << "a copy never replaces a file";
    const QString missing = dir.filePath(QStringLiteral("missing.qov"));
    EXPECT_EQ(NonFileKind(missing), QString());
    EXPECT_EQ(ReadFileStart(missing, 15), std::nullopt);

    for (const test::NonFile::Kind kind : test::NonFileKinds) {
        const test::NonFile made(kind, dir.filePath(QStringLiteral("other%1.qov").arg(int(kind))));
        SCOPED_TRACE(made.Path().toStdString());
        EXPECT_EQ(NonFileKind(made.Path()), made.KindName());
        EXPECT_EQ(NonFileProblem(made.Path()),
                  made.Path() + QStringLiteral(" is a %1, not a file.").arg(made.KindName()));
        EXPECT_EQ(ReadFileStart(made.Path(), 15), std::nullopt);
        const QString copy = dir.filePath(QStringLiteral("copy%1.qov").arg(int(kind)));
        EXPECT_FALSE(CopyRegularFile(made.Path(), copy));
        EXPECT_FALSE(QFileInfo::exists(copy));
        EXPECT_TRUE(made.Unchanged());
    }
}
