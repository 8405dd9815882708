// The database file taken out of a zipped database to play against.

#include "engine/setup/OpponentDatabase.h"
#include "platform/Zip.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class OpponentDatabaseTest : public test::TestEnvironment {
protected:
    // A file of AText at APath, for the archive.
    QString Source(const QString& AName, const QByteArray& AText)
    {
        return TempFile(u"src-"_s + AName, AText);
    }
    // Entries go in one call at a time, in list order, which the test of the first database relies
    // on. The source files are numbered instead of taking the entry names, because those may hold
    // folders or "..".
    QString Archive(const QString& AName, const QList<std::pair<QString, QByteArray>>& AEntries)
    {
        const QString archive = TempPath(AName);
        int i = 0;
        for (const auto& [entry, text] : AEntries)
            EXPECT_TRUE(ZipAddFile(archive, Source(QString::number(i++), text), entry));
        return archive;
    }
};

TEST_F(OpponentDatabaseTest, TheFirstDatabaseOfTheArchiveIsUnpackedIntoTheProgramsFolder)
{
    // The ending is matched without regard to case: readme.txt is passed over, and data/Club.QOV
    // wins over second.qov because it comes earlier.
    const QString archive = Archive(
        u"club.zip"_s, {{u"readme.txt"_s, "hello"}, {u"data/Club.QOV"_s, "first"}, {u"second.qov"_s, "second"}});
    const QString target = TempPath(u"unpacked"_s);
    const Result<QString> database = ExtractDatabaseFromZip(archive, target);
    ASSERT_TRUE(database) << database.error().toStdString();
    // The folder inside the archive is kept below the target.
    EXPECT_EQ(database.value(), QDir(target).filePath(u"data/Club.QOV"_s));
    QFile file(database.value());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "first");
    EXPECT_FALSE(QFile::exists(TempPath(u"data/Club.QOV"_s))) << "nothing lands beside the archive";
}

TEST_F(OpponentDatabaseTest, AnArchiveWithoutADatabaseOrWithAPathOutOfTheFolderIsRefused)
{
    const QString target = TempPath(u"unpacked"_s);
    const Result<QString> none = ExtractDatabaseFromZip(Archive(u"none.zip"_s, {{u"club.txt"_s, "x"}}), target);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), u"No *.qov database file in ZIP archive !"_s);
    EXPECT_FALSE(QDir(target).exists()) << "nothing is unpacked";

    // From the folder "unpacked" the entry would resolve to evil.qov one level up, directly in the
    // temporary folder, so that is the path checked below.
    const Result<QString> escaping = ExtractDatabaseFromZip(Archive(u"evil.zip"_s, {{u"../evil.qov"_s, "x"}}), target);
    EXPECT_FALSE(escaping);
    EXPECT_FALSE(QFile::exists(TempPath(u"evil.qov"_s)));

    // An archive that does not exist gives a failed result too.
    EXPECT_FALSE(ExtractDatabaseFromZip(TempPath(u"missing.zip"_s), target));
}

}  // namespace
