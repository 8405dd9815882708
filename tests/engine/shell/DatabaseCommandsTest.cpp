/*
 * Exercises the commands on database files: finding a free name, creating databases from a list,
 * listing a folder, explaining why a file cannot be used, and switching the open database. The
 * tests work on real files in a temporary folder, since the answers depend on what lies on disk.
 * The switching test follows one connection through failed and successful switches and checks it
 * together with the stored setting and the recent files, which have to stay in step.
 */
#include "engine/shell/DatabaseCommands.h"

#include "engine/shell/RecentFiles.h"
#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"

#include "tests/engine/shell/ShellFixture.h"
#include "tests/support/NonFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace qov;

namespace {

class DatabaseCommandsTest : public GlobalDatabaseFixture {
protected:
    // Makes a real database file and returns its full path. A failed creation marks the test as
    // failed but does not stop it.
    QString Database(const QString& AName) const
    {
        const QString file = TempPath(AName);
        EXPECT_TRUE(CreateNewDatabaseFile(file));
        return file;
    }
};

TEST_F(DatabaseCommandsTest, NumberedNamesTakeTheFirstFreeNumber)
{
    const QString folder = TempPath(QStringLiteral("numbered"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Empty files are enough, because only the names are looked at.
    for (int n = 1; n <= 3; ++n)
        QFile(QDir(folder).filePath(QStringLiteral("tolvane%1.qov").arg(n))).open(QIODevice::WriteOnly);
    EXPECT_EQ(NextNumberedDatabaseName(folder), QDir(folder).filePath(QStringLiteral("tolvane4.qov")));
    ASSERT_TRUE(QFile::remove(QDir(folder).filePath(QStringLiteral("tolvane2.qov"))));
    // The gap is filled first: with 1 and 3 taken the answer is 2, not 4.
    EXPECT_EQ(NextNumberedDatabaseName(folder), QDir(folder).filePath(QStringLiteral("tolvane2.qov")));
}

TEST_F(DatabaseCommandsTest, ListLinesNameTheirFileInTheTargetFolder)
{
    // Both kinds of slash end the folder part, which is dropped along with blanks around the name.
    // Only .qov counts as the ending, so club2.txt becomes club2.txt.qov. A line that ends in a
    // slash has no name left and gives an empty one.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("club"), QStringLiteral("club.qov")},
        {QStringLiteral("club.qov"), QStringLiteral("club.qov")},
        {QStringLiteral("C:\\other\\club2.txt"), QStringLiteral("club2.txt.qov")},
        {QStringLiteral("/data/league.qov"), QStringLiteral("league.qov")},
        {QStringLiteral("  padded  "), QStringLiteral("padded.qov")},
        {QString(), QString()},
        {QStringLiteral("C:\\folder\\"), QString()},
    };
    for (const auto& [line, name] : cases)
        EXPECT_EQ(DatabaseNameFromListLine(line), name) << line.toStdString();

    const QString list = TempPath(QStringLiteral("names.txt"));
    QFile out(list);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Four lines, one of them blank and skipped. The first two name the same file, so three are
    // counted but only two files exist afterwards.
    out.write("club\nclub.qov\n\nC:\\other\\club2.txt\n");
    // Closing writes the buffered text out before the list is read.
    out.close();
    const QString folder = TempPath(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const TDatabasesFromList made = CreateDatabasesFromList(list, folder);
    EXPECT_EQ(made.Count, 3);
    EXPECT_TRUE(made.Errors.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("club.qov"), QStringLiteral("club2.txt.qov")}));
    // Opening the file and finding a table shows that it is a working database and not just an
    // empty file.
    DbConnection check;
    check.SetConnectionString(DatabaseConnectionString(QDir(folder).filePath(QStringLiteral("club.qov"))));
    ASSERT_TRUE(check.Open());
    EXPECT_TRUE(check.TableNames().value_or(QStringList()).contains(QStringLiteral("Players"), Qt::CaseInsensitive));
    // A list that cannot be read creates nothing.
    EXPECT_EQ(CreateDatabasesFromList(TempPath(QStringLiteral("missing.txt")), folder).Count, 0);

    // A file that cannot be made (its folder is a file) is counted and its
    // failure handed back.
    const QString notAFolder = TempPath(QStringLiteral("plain.txt"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // Count tells how many lines were tried, not how many succeeded: all three fail here, with one
    // message each.
    const TDatabasesFromList failed = CreateDatabasesFromList(list, notAFolder);
    EXPECT_EQ(failed.Count, 3);
    ASSERT_EQ(failed.Errors.size(), 3);
    EXPECT_EQ(failed.Errors.at(0), QDir(notAFolder).filePath(QStringLiteral("club.qov")) + QStringLiteral(" could not be created!"));
}

TEST_F(DatabaseCommandsTest, DatabasesOfAFolderIncludeFoldersNamedLikeThem)
{
    const QString folder = TempPath(QStringLiteral("dbs"));
    // A folder with the ending is listed like a file, as only the name decides.
    // DatabaseFileProblem is what later tells the two apart.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/odd.qov")));
    QFile(folder + QStringLiteral("/a.qov")).open(QIODevice::WriteOnly);
    QFile(folder + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    QStringList found = DatabaseFilesInFolder(folder);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("a.qov"), QStringLiteral("odd.qov")}));
    // This folder was not created, and a missing folder simply gives an empty list.
    EXPECT_TRUE(DatabaseFilesInFolder(TempPath(QStringLiteral("empty"))).isEmpty());
}

TEST_F(DatabaseCommandsTest, ProblemsOfAFileNameTheRealReason)
{
    const QString good = Database(QStringLiteral("good.qov"));
    const QString text = TempPath(QStringLiteral("text.qov"));
    WriteTextFile(text);
    const QString stub = TempPath(QStringLiteral("stub.qov"));
    {
        // The inner scope closes the file, so its bytes are on disk before it is examined.
        QFile file(stub);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // These are the first 15 bytes of the 16-byte SQLite header. The file starts like a
        // database but ends too early, so looking at its beginning alone would not be enough.
        file.write("SQLite format 3");
    }
    const QString folder = TempPath(QStringLiteral("folder.qov"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString held = Database(QStringLiteral("held.qov"));
    // This connection has to stay open until the last check on held.qov. It belongs to the test
    // itself, yet it counts as another process as long as the file is not named as the program's
    // own.
    DbConnection other;
    other.SetConnectionString(DatabaseConnectionString(held));
    ASSERT_TRUE(other.Open());

    const test::NonFile pipe(test::NonFile::Kind::Pipe, TempPath(QStringLiteral("pipe.qov")));
    const std::pair<QString, QString> cases[] = {
        {good, QString()},
        {pipe.Path(), QStringLiteral("It is a pipe, not a database file.")},
        {TempPath(QStringLiteral("gone.qov")), QStringLiteral("The file does not exist.")},
        {QString(), QStringLiteral("The file does not exist.")},
        {folder, QStringLiteral("It is a folder, not a database file.")},
        {text, QStringLiteral("The file is not a Tolvane database.")},
        {stub, QStringLiteral("The file is not a Tolvane database.")},
        {held, QStringLiteral("The file is in use by another process.")},
    };
    // The flag starts out true for each file with a problem, so the call has to clear it; one that
    // left it alone would fail for all but held.qov.
    for (const auto& [file, problem] : cases) {
        // Only the hold of another process is told apart from the others.
        bool heldElsewhere = !problem.isEmpty();
        EXPECT_EQ(DatabaseFileProblem(file, QString(), &heldElsewhere), problem) << file.toStdString();
        EXPECT_EQ(heldElsewhere, file == held) << file.toStdString();
    }
    EXPECT_TRUE(HeldByAnotherProcess(held));
    // The program's own open file is no problem.
    EXPECT_TRUE(DatabaseFileProblem(held, held).isEmpty());
    // The second argument names the file the program has open itself, which turns the same hold
    // into no problem.
    EXPECT_FALSE(HeldByAnotherProcess(held, held));

    // Root may write in spite of the permission bits, so the read-only case cannot be set up for
    // it and is skipped.
    if (QFileInfo(TempPath(QString())).isWritable() && ::geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(good, QFileDevice::ReadOwner));
        EXPECT_EQ(DatabaseFileProblem(good), QStringLiteral("The file or its folder is read-only."));
        // Write permission is given back once the message has been checked.
        QFile::setPermissions(good, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

TEST_F(DatabaseCommandsTest, AFailedSwitchKeepsTheOpenFileAndAGoodOneJoinsTheRecentFiles)
{
    const QString first = Database(QStringLiteral("first.qov"));
    const QString second = Database(QStringLiteral("second.qov"));
    TRecentFiles history;
    // The last argument makes the switch silent. This first one gives the failures below an open
    // file to keep.
    ASSERT_TRUE(SwitchDatabase(first, FConnection, &history, true));

    const QString text = TempPath(QStringLiteral("text.qov"));
    WriteTextFile(text);
    const Result<void> notADatabase = SwitchDatabase(text, FConnection, &history, false);
    EXPECT_FALSE(notADatabase);
    EXPECT_EQ(notADatabase.error(),
              QStringLiteral("Database %1 failed to load!\r\nThe file is not a Tolvane database.").arg(text));
    // The connection, its file name and the stored setting must all still point to the first file,
    // or the program would start next time with a file that failed to load.
    EXPECT_TRUE(FConnection.Connected());
    EXPECT_EQ(FConnection.FileName(), first);
    EXPECT_EQ(CurrentSetting(), first);

    // A gone file fails with its reason, except on a silent switch.
    const QString gone = TempPath(QStringLiteral("gone.qov"));
    // Silent only leaves out the message: the result is still a failure, with an empty error text.
    const Result<void> silent = SwitchDatabase(gone, FConnection, &history, true);
    EXPECT_FALSE(silent);
    EXPECT_TRUE(silent.error().isEmpty());
    const Result<void> told = SwitchDatabase(gone, FConnection, &history, false);
    EXPECT_FALSE(told);
    EXPECT_TRUE(told.error().startsWith(QStringLiteral("Database %1 failed to load!\r\n").arg(gone)));

    EXPECT_TRUE(SwitchDatabase(second, FConnection, &history, false));
    EXPECT_TRUE(Script().Shown().empty()) << "the window tells the operator";
    EXPECT_EQ(FConnection.FileName(), second);
    EXPECT_EQ(CurrentSetting(), second);
    // The newest file comes first, and neither text.qov nor gone.qov got in, because only
    // successful switches are recorded.
    EXPECT_EQ(history.Files(), (QStringList{second, first}));
    // The switch reuses the connection object it was given, so pointers to it stay valid.
    EXPECT_EQ(SharedConnection(), &FConnection);
}

}  // namespace
