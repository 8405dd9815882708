/*
 * Covers the way from the stored name of the last database to an open, upgraded and shared
 * connection. EnsureLastDatabase picks the file and returns notices for the caller to show;
 * ConnectDatabase then upgrades and opens it, publishes the connection and makes the file current.
 * The order matters: a file that fails to open must not replace the stored name. The last cases
 * resume a match from the Restore table of a connected database, steered by the recovery flag.
 */
#include "engine/shell/StartupDatabase.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/SettingsStore.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovRegistry.h"

#include "tests/engine/shell/ShellFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

using namespace qov;

namespace {

// Each text is the fixed beginning of a notice. The tests append the file name, and for a created
// database also the closing bracket.
const QString NotFoundSetTo = QStringLiteral("The last used database was not found.\r\nThe active database is now set to ");
const QString NotFoundCreated =
    QStringLiteral("The last used database was not found.\r\nA new copy of the default database was created (");

class StartupDatabaseTest : public GlobalDatabaseFixture {};

TEST_F(StartupDatabaseTest, FirstStartCreatesTheDefaultDatabaseAndSaysSo)
{
    const TStartupFile start = EnsureLastDatabase();
    const QString file = start.File;

    EXPECT_EQ(file, DefaultFile());
    ASSERT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(start.Notices, NoticeList{InfoNotice(NotFoundCreated + DefaultFile() + QLatin1Char(')'))});
    // The notice is handed back in the result and not shown, so the caller decides when it
    // appears.
    EXPECT_TRUE(Script().Shown().empty());

    // Created with every table: the players table is there at once.
    DbConnection check;
    // A second connection reads the file from disk, independent of whatever EnsureLastDatabase
    // used to create it.
    check.SetConnectionString(DatabaseConnectionString(file));
    ASSERT_TRUE(check.Open());
    EXPECT_TRUE(check.TableNames().value_or(QStringList()).contains(QStringLiteral("Players"), Qt::CaseInsensitive));
}

TEST_F(StartupDatabaseTest, LastDatabaseThatExistsIsUsedWithoutAMessage)
{
    const QString club = TempPath(QStringLiteral("club.qov"));
    ASSERT_TRUE(CreateNewDatabaseFile(club));
    SetDatabaseFilename(club);

    const TStartupFile start = EnsureLastDatabase();
    EXPECT_EQ(start.File, club);
    EXPECT_TRUE(start.Notices.isEmpty());
    // The default database is made only when it is needed, not alongside a last database that
    // exists.
    EXPECT_FALSE(QFileInfo::exists(DefaultFile()));
}

TEST_F(StartupDatabaseTest, MissingLastDatabaseFallsBackToTheExistingDefault)
{
    ASSERT_TRUE(QDir().mkpath(DatabaseFolder()));
    ASSERT_TRUE(CreateNewDatabaseFile(DefaultFile()));
    const QString missing = TempPath(QStringLiteral("gone.qov"));
    // The stored name points to a file that was never made, while the default exists. This
    // separates the fallback from the creation in the first test.
    SetDatabaseFilename(missing);

    const TStartupFile start = EnsureLastDatabase();
    EXPECT_EQ(start.File, DefaultFile());
    EXPECT_EQ(start.Notices, NoticeList{InfoNotice(NotFoundSetTo + DefaultFile())});
    // The default becomes current only once it has been opened.
    EXPECT_EQ(CurrentSetting(), missing);
}

TEST_F(StartupDatabaseTest, ConnectUpgradesTheFileOpensAndPublishesTheConnection)
{
    // A file of an older version: one table with one column.
    const QString file = TempPath(QStringLiteral("old.qov"));
    ASSERT_TRUE(DbConnection::CreateFile(file));
    {
        // The block ends the life of this connection before ConnectDatabase has to open and change
        // the same file.
        DbConnection old;
        old.SetConnectionString(DatabaseConnectionString(file));
        ASSERT_TRUE(old.Open());
        ASSERT_TRUE(old.Execute(QStringLiteral("CREATE TABLE Players (ID INTEGER PRIMARY KEY AUTOINCREMENT)")));
    }

    ASSERT_TRUE(ConnectDatabase(FConnection, file));

    EXPECT_TRUE(FConnection.Connected());
    // The address is compared: the rest of the program gets the caller's own connection, not a
    // copy. It must therefore outlive its use, and the fixture clears the shared pointer
    // afterwards.
    EXPECT_EQ(SharedConnection(), &FConnection);
    EXPECT_EQ(CurrentSetting(), file);
    // Lastname was not in the CREATE TABLE above, so the upgrade must have added it to the
    // existing table. Restore in turn shows that missing tables are made.
    EXPECT_TRUE(FConnection.ColumnNames(QStringLiteral("Players"))
                    .value_or(QStringList())
                    .contains(QStringLiteral("Lastname"), Qt::CaseInsensitive));
    EXPECT_TRUE(
        FConnection.TableNames().value_or(QStringList()).contains(QStringLiteral("Restore"), Qt::CaseInsensitive));
    // The program-wide object let go of the file again.
    EXPECT_FALSE(GlobalDatabase()->Connection()->Connected());
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(StartupDatabaseTest, ConnectOpensTheFileOnceAndUpgradesBeforeTheAfterConnectStep)
{
    // A file of an older version: the players table lacks its columns.
    const QString file = TempPath(QStringLiteral("old.qov"));
    ASSERT_TRUE(DbConnection::CreateFile(file));
    {
        DbConnection old;
        old.SetConnectionString(DatabaseConnectionString(file));
        ASSERT_TRUE(old.Open());
        ASSERT_TRUE(old.Execute(QStringLiteral("CREATE TABLE Players (ID INTEGER PRIMARY KEY AUTOINCREMENT)")));
    }
    int opened = 0;
    QStringList columnsAfterConnect;
    // Counts the openings of this connection; opening it once for the upgrade and again for use
    // would give 2.
    FConnection.BeforeConnect = [&opened](DbConnection&) { ++opened; };
    // Takes down the columns at the moment the handler runs. Looking after ConnectDatabase returns
    // could not tell whether the upgrade came before or after this step.
    FConnection.AfterConnect = [&columnsAfterConnect](DbConnection& AConnection) {
        columnsAfterConnect = AConnection.ColumnNames(QStringLiteral("Players")).value_or(QStringList());
    };

    ASSERT_TRUE(ConnectDatabase(FConnection, file));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(columnsAfterConnect.contains(QStringLiteral("Lastname"))) << "the tables open on the upgraded file";
    EXPECT_EQ(FConnection.SchemaVersion(), TQovDatabase::SchemaVersion);

    // An up-to-date file is opened once more, and a table dropped behind the
    // program's back is made again.
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("DROP TABLE Pics")));
    ASSERT_TRUE(ConnectDatabase(FConnection, file));
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(FConnection.TableNames().value_or(QStringList()).contains(QStringLiteral("Pics")));
}

TEST_F(StartupDatabaseTest, AStartThatChangesNothingWritesNoSettings)
{
    const QString file = TempPath(QStringLiteral("club.qov"));
    ASSERT_TRUE(ConnectDatabase(FConnection, file));
    // Pending settings go to disk first. Written later, they would change the file time set below
    // and look like a write by the second start.
    SettingsStore().sync();
    const QString settings = SettingsStore().fileName();
    // A time long past makes a new write visible; with the present time, a write within the same
    // clock tick could go unnoticed.
    const QDateTime old(QDate(2001, 1, 1), QTime(12, 0));
    {
        // setFileTime works on an open file. ReadWrite keeps the contents, where WriteOnly alone
        // would empty the settings.
        QFile written(settings);
        ASSERT_TRUE(written.open(QIODevice::ReadWrite));
        ASSERT_TRUE(written.setFileTime(old, QFileDevice::FileModificationTime));
    }

    EXPECT_EQ(EnsureLastDatabase().File, file);
    // Connecting the file that is already current must not store its name again, since even an
    // equal value could rewrite the settings file.
    ASSERT_TRUE(ConnectDatabase(FConnection, file));
    SettingsStore().sync();
    EXPECT_EQ(QFileInfo(settings).lastModified(), old);
    EXPECT_EQ(CurrentSetting(), file);
}

TEST_F(StartupDatabaseTest, EmptyNameConnectsTheCurrentFileAndAMissingOneIsCreated)
{
    const QString file = TempPath(QStringLiteral("new.qov"));
    // Just the name is stored; the file does not exist yet. The empty name below leads to this
    // setting, and the connect then creates the file with its tables.
    SetDatabaseFilename(file);

    ASSERT_TRUE(ConnectDatabase(FConnection, QString()));
    // Both sides are made absolute, so a different spelling of the same path does not fail the
    // test.
    EXPECT_EQ(QFileInfo(FConnection.FileName()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    EXPECT_TRUE(
        FConnection.TableNames().value_or(QStringList()).contains(QStringLiteral("Players"), Qt::CaseInsensitive));
}

TEST_F(StartupDatabaseTest, SwitchingClosesTheOldFile)
{
    const QString first = TempPath(QStringLiteral("first.qov"));
    const QString second = TempPath(QStringLiteral("second.qov"));
    ASSERT_TRUE(ConnectDatabase(FConnection, first));
    ASSERT_TRUE(ConnectDatabase(FConnection, second));

    EXPECT_EQ(CurrentSetting(), second);
    // One connection object serves both files, so the switch has to release the first before or
    // while it opens the second.
    EXPECT_FALSE(IsFileInUse(first));
}

TEST_F(StartupDatabaseTest, FileThatCannotBeOpenedIsReportedAndNeverBecomesCurrent)
{
    const QString good = TempPath(QStringLiteral("good.qov"));
    ASSERT_TRUE(ConnectDatabase(FConnection, good));
    // Forgets what the successful connect may have shown, so the check at the end covers the two
    // failures alone.
    Script().ClearShown();

    // Not a database at all: the format check says so.
    const QString text = TempPath(QStringLiteral("text.qov"));
    WriteTextFile(text);
    const Result<void> notADatabase = ConnectDatabase(FConnection, text);
    EXPECT_FALSE(notADatabase);
    EXPECT_EQ(notADatabase.error(), QStringLiteral("Unknown database format!"));

    // A database whose schema cannot be brought up to date: a view stands
    // where a table belongs.
    const QString broken = TempPath(QStringLiteral("broken.qov"));
    ASSERT_TRUE(DbConnection::CreateFile(broken));
    {
        DbConnection raw;
        raw.SetConnectionString(DatabaseConnectionString(broken));
        ASSERT_TRUE(raw.Open());
        // The file is a valid database and passes the format check, but the name Players is taken
        // by a view, so the failure comes later, in the upgrade.
        ASSERT_TRUE(raw.Execute(QStringLiteral("CREATE VIEW Players AS SELECT 1 AS ID")));
    }
    const Result<void> notUpgraded = ConnectDatabase(FConnection, broken);
    EXPECT_FALSE(notUpgraded);
    // The wording comes from the failed step and is not fixed here; it must just not be empty,
    // because the caller has nothing else to show.
    EXPECT_FALSE(notUpgraded.error().isEmpty());

    // The earlier database is not opened again after a failure: the connection stays closed while
    // the setting still names the good file.
    EXPECT_FALSE(FConnection.Connected());
    EXPECT_EQ(CurrentSetting(), good);
    EXPECT_TRUE(Script().Shown().empty()) << "the caller shows the reason";
}

// Starts each case with a connected database and three stored matches. The newest by date is
// neither the first nor the last one inserted and has the middle id, so picking by position or by
// id would give 12 or 56 instead of 34.
class CrashRestoreTest : public StartupDatabaseTest {
protected:
    void SetUp() override
    {
        StartupDatabaseTest::SetUp();
        ASSERT_TRUE(ConnectDatabase(FConnection, TempPath(QStringLiteral("restore.qov"))));
        AddRestoreRow(12, QStringLiteral("2024-03-01 20:00:00"), QStringLiteral("Older match"));
        AddRestoreRow(34, QStringLiteral("2024-03-02 19:30:00"), QStringLiteral("Newest match"));
        AddRestoreRow(56, QStringLiteral("2024-02-28 21:00:00"), QStringLiteral("Oldest match"));
    }

    void AddRestoreRow(int AMatchId, const QString& ADate, const QString& ATitle)
    {
        // The values are bound to the placeholders in the order match, date, title.
        ASSERT_TRUE(FConnection.Execute(QStringLiteral("INSERT INTO Restore (MatchId, Matchdate, Title) VALUES (?, ?, ?)"),
                                        {AMatchId, ADate, ATitle}))
            << FConnection.LastError().toStdString();
    }

    // The callback holds a pointer to the fixture, so it may be called only while the test is
    // running.
    std::function<void(int)> Recorder() { return [this](int AMatchId) { FResumed.push_back(AMatchId); }; }

    std::vector<int> FResumed;
};

TEST_F(CrashRestoreTest, RestoreResumesTheNewestMatchAndClearsTheFlag)
{
    SetRecoveryFlag(true);
    EXPECT_TRUE(ResumeCrashedMatch(Recorder(), FConnection));
    // Comparing the whole vector also shows that the callback ran exactly once.
    EXPECT_EQ(FResumed, std::vector<int>{34});
    EXPECT_FALSE(GetRecoveryFlag());
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(CrashRestoreTest, RestoreWithoutAStoredMatchResumesNothingAndLetsTheStartGoOn)
{
    ASSERT_TRUE(FConnection.Execute(QStringLiteral("DELETE FROM Restore")));
    SetRecoveryFlag(true);
    // False tells the caller that no match was resumed. The flag is cleared all the same, or the
    // next start would try again with nothing to restore.
    EXPECT_FALSE(ResumeCrashedMatch(Recorder(), FConnection));
    EXPECT_TRUE(FResumed.empty());
    EXPECT_FALSE(GetRecoveryFlag());
}

}  // namespace
