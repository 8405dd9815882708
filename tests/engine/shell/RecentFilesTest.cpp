/*
 * Exercises the list of recently used files together with its stored form, the numbered File and
 * Name values under a registry path. Real files are made in the temporary folder, because the list
 * takes and loads just the entries that exist on disk. Some cases go through the list and look at
 * the stored values, others write the values first and then load them, so both directions are
 * covered.
 */
#include "engine/shell/RecentFiles.h"

#include "storage/db/QovRegistry.h"

#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

using namespace qov;

namespace {

class RecentFilesTest : public test::TestEnvironment {
protected:
    QString MakeFile(const QString& AName) const
    {
        // The file is empty but exists on disk, which is what Add looks for; the QFile closes it
        // when it goes out of scope.
        const QString file = TempPath(AName);
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        return file;
    }

    // Opens the place where a default-constructed list keeps its values, so that a test can look
    // at them or plant them without going through the list.
    static TQovRegistry Stored() { return TQovRegistry(QStringLiteral("Software\\Darts\\MRUList")); }
};

TEST_F(RecentFilesTest, NewestFirstARepeatedFileMovesUpAndTheListIsStoredAtOnce)
{
    const QString a = MakeFile(QStringLiteral("a.qov"));
    const QString b = MakeFile(QStringLiteral("b.qov"));
    const QString c = MakeFile(QStringLiteral("c.qov"));
    TRecentFiles list;
    int changes = 0;
    list.OnChange = [&changes] { ++changes; };
    list.Add(a);
    list.Add(b);
    list.Add(c);
    EXPECT_EQ(list.Files(), (QStringList{c, b, a}));

    // Adding a again moves it from the end to the front instead of making a fourth entry: c, b, a
    // becomes a, c, b.
    list.Add(a);
    EXPECT_EQ(list.Files(), (QStringList{a, c, b}));
    // Four calls of Add give four notifications; the move of a known file counts as a change too.
    EXPECT_EQ(changes, 4);

    // Save is not called here, so the values can only be there because Add stored them itself.
    EXPECT_EQ(RecentFiles(), (QStringList{a, c, b}));
    EXPECT_EQ(Stored().Read(QStringLiteral("File0"), QString()), a);
    EXPECT_EQ(Stored().Read(QStringLiteral("Name0"), QString()), QStringLiteral("a.qov"));
    EXPECT_EQ(Stored().Read(QStringLiteral("Name2"), QString()), QStringLiteral("b.qov"));
}

TEST_F(RecentFilesTest, AFullListDropsItsOldestEntry)
{
    TRecentFiles list;
    QStringList added;
    // The expected list grows at the front like the real one: db7 down to db1. With room for six,
    // db1 falls out and the first six, db7 to db2, remain.
    for (int i = 1; i <= 7; ++i) {
        added.prepend(MakeFile(QStringLiteral("db%1.qov").arg(i)));
        list.Add(added.front());
    }
    EXPECT_EQ(list.Files(), added.mid(0, 6));
    EXPECT_EQ(RecentFiles(), added.mid(0, 6));

    // A smaller maximum drops the oldest; nothing at or below 0.
    list.SetMaxItems(0);
    // A maximum of 0 is ignored rather than emptying the list, so the six entries are still there.
    EXPECT_EQ(list.Count(), 6);
    list.SetMaxItems(2);
    EXPECT_EQ(list.Files(), added.mid(0, 2));
}

TEST_F(RecentFilesTest, MissingFilesFoldersAndEmptyNamesAreIgnoredAndCaseCounts)
{
    const QString lower = MakeFile(QStringLiteral("club.qov"));
    const QString upper = MakeFile(QStringLiteral("CLUB.qov"));
    ASSERT_TRUE(QDir().mkpath(TempPath(QStringLiteral("folder.qov"))));
    TRecentFiles list;
    list.Add(QString());
    list.Add(TempPath(QStringLiteral("missing.qov")));
    list.Add(TempPath(QStringLiteral("folder.qov")));
    EXPECT_TRUE(list.Files().isEmpty());
    EXPECT_TRUE(RecentFiles().isEmpty());

    list.Add(lower);
    list.Add(upper);
    // The two names differ just in case and stay two entries, the later one first.
    EXPECT_EQ(list.Files(), (QStringList{upper, lower}));

    // A list of folders takes folders only.
    TRecentFiles folders(QStringLiteral("Darts"), QStringLiteral("Folders"), 6, true);
    // With the last argument true the test on disk is turned round: the existing file is refused
    // and the folder, refused by the list above, is taken.
    folders.Add(lower);
    folders.Add(TempPath(QStringLiteral("folder.qov")));
    EXPECT_EQ(folders.Files(), QStringList{TempPath(QStringLiteral("folder.qov"))});
}

TEST_F(RecentFilesTest, LoadingSkipsGoneFilesAndTheNextSaveDeletesTheStaleValues)
{
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files << MakeFile(QStringLiteral("f%1.qov").arg(i));
    // The values are planted directly, so the list under test starts without entries and must get
    // them from Load.
    TQovRegistry registry = Stored();
    for (int i = 0; i < 4; ++i) {
        registry.Write(QStringLiteral("File%1").arg(i), files.at(i));
        registry.Write(QStringLiteral("Name%1").arg(i), QStringLiteral("f%1.qov").arg(i));
    }
    ASSERT_TRUE(QFile::remove(files.at(1)));

    TRecentFiles list;
    list.Load();
    EXPECT_EQ(list.Files(), (QStringList{files.at(0), files.at(2), files.at(3)}));
    list.Save();
    // Without f1 the others move up: f2 goes from File2 to File1 and f3 from File3 to File2. The
    // old fourth pair would then repeat f3, so Save has to delete File3 and Name3.
    EXPECT_EQ(registry.Read(QStringLiteral("File1"), QString()), files.at(2));
    EXPECT_EQ(registry.Read(QStringLiteral("Name2"), QString()), QStringLiteral("f3.qov"));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("File3")));
    EXPECT_FALSE(registry.ValueExists(QStringLiteral("Name3")));

    // Loading happens once.
    ASSERT_TRUE(QFile::remove(files.at(0)));
    // A second reading would miss the file just removed and give 2; the count of 3 shows that the
    // entries in memory were kept.
    list.Load();
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(RecentFilesTest, AListWithoutItsPathNeverTouchesTheSettingsAndAnEmptyListWritesNothing)
{
    const QString file = MakeFile(QStringLiteral("club.qov"));
    TQovRegistry(QStringLiteral("Software\\Qov\\Qov2005\\MRUList")).Write(QStringLiteral("File0"), file);
    TQovRegistry(QStringLiteral("Software\\Qov\\Qov2005\\MRUList")).Write(QStringLiteral("Name0"), file);

    // This path counts as not set. Load therefore ignores the planted value although its file
    // exists, and the Add below leaves File0 as it was.
    TRecentFiles unset(QStringLiteral("Qov\\Qov2005"), QStringLiteral("MRUList"), 6, false);
    unset.Load();
    EXPECT_TRUE(unset.Files().isEmpty());
    const QString other = MakeFile(QStringLiteral("other.qov"));
    unset.Add(other);
    EXPECT_EQ(TQovRegistry(QStringLiteral("Software\\Qov\\Qov2005\\MRUList")).Read(QStringLiteral("File0"), QString()),
              file);

    Stored().Write(QStringLiteral("File0"), file);
    TRecentFiles empty;
    // Saving an empty list leaves the stored value alone, so a list that was never loaded does not
    // wipe the entries.
    empty.Save();
    EXPECT_EQ(Stored().Read(QStringLiteral("File0"), QString()), file);
}

}  // namespace
