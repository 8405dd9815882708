#include "platform/Zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

using namespace qov;

namespace {

class ZipTest : public ::testing::Test {
protected:
    QString Path(const QString& AName) const { return FDir.filePath(AName); }
    QString Write(const QString& AName, const QByteArray& AContent) const
    {
        QDir().mkpath(QFileInfo(Path(AName)).absolutePath());
        QFile file(Path(AName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
        return Path(AName);
    }
    static QByteArray Read(const QString& AFile)
    {
        QFile file(AFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir FDir;
};

TEST_F(ZipTest, FilesGoInUnderTheirBareNamesAndComeOutWhole)
{
    QByteArray big;
    for (int i = 0; i < 100000; ++i)
        big += QByteArray::number(i % 97);
    const QString a = Write(QStringLiteral("data/sub/club.qov"), big);
    const QString b = Write(QStringLiteral("data/note.txt"), QByteArray("hello"));
    const QString archive = Path(QStringLiteral("backup.zip"));
    QString error;
    ASSERT_TRUE(ZipFiles(archive, {a, b}, &error)) << error.toStdString();
    EXPECT_EQ(ZipEntryNames(archive), (QStringList{QStringLiteral("club.qov"), QStringLiteral("note.txt")}));

    QStringList extracted;
    ASSERT_TRUE(Unzip(archive, Path(QStringLiteral("out")), &extracted, &error)) << error.toStdString();
    EXPECT_EQ(extracted.size(), 2);
    EXPECT_EQ(Read(Path(QStringLiteral("out/club.qov"))), big);
    EXPECT_EQ(Read(Path(QStringLiteral("out/note.txt"))), QByteArray("hello"));
}

TEST_F(ZipTest, AddingAnEntryOfTheSameNameReplacesIt)
{
    const QString archive = Path(QStringLiteral("a.zip"));
    ASSERT_TRUE(ZipAddFile(archive, Write(QStringLiteral("x.txt"), "one"), QStringLiteral("x.txt")));
    ASSERT_TRUE(ZipAddFile(archive, Write(QStringLiteral("y/x.txt"), "two"), QStringLiteral("x.txt")));
    EXPECT_EQ(ZipEntryNames(archive), QStringList{QStringLiteral("x.txt")});
    ASSERT_TRUE(Unzip(archive, Path(QStringLiteral("out"))));
    EXPECT_EQ(Read(Path(QStringLiteral("out/x.txt"))), QByteArray("two"));
}

TEST_F(ZipTest, FailuresAreReportedNotThrown)
{
    QString error;
    EXPECT_FALSE(ZipAddFile(Path(QStringLiteral("a.zip")), Path(QStringLiteral("missing.txt")),
                            QStringLiteral("m.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("a.zip"))));

    const QString notZip = Write(QStringLiteral("not.zip"), "this is no archive at all");
    error.clear();
    EXPECT_FALSE(ZipAddFile(notZip, Write(QStringLiteral("f.txt"), "f"), QStringLiteral("f.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(notZip), QByteArray("this is no archive at all"));
    error.clear();
    EXPECT_TRUE(ZipEntryNames(notZip, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(Unzip(Path(QStringLiteral("none.zip")), Path(QStringLiteral("out")), nullptr, &error));

    const QString intoFile = Write(QStringLiteral("plain"), "x");
    error.clear();
    EXPECT_FALSE(ZipAddFile(intoFile + QStringLiteral("/a.zip"), Write(QStringLiteral("g.txt"), "g"),
                            QStringLiteral("g.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(ZipTest, EntriesThatWouldLeaveTheTargetFolderAreRefused)
{
    for (const char* name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt"}) {
        const QString archive = Path(QStringLiteral("evil.zip"));
        QFile::remove(archive);
        int code = 0;
        zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE, &code);
        ASSERT_NE(zip, nullptr);
        static const char content[] = "boo";
        zip_source_t* source = zip_source_buffer(zip, content, 3, 0);
        ASSERT_GE(zip_file_add(zip, name, source, ZIP_FL_ENC_UTF_8), 0);
        ASSERT_EQ(zip_close(zip), 0);

        QString error;
        EXPECT_FALSE(Unzip(archive, Path(QStringLiteral("target/inner")), nullptr, &error)) << name;
        EXPECT_TRUE(error.contains(QLatin1String("Unsafe"))) << name;
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("target/evil.txt"))));
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("evil.txt"))));
    }
}

}  // namespace
