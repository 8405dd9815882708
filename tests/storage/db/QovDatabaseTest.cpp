// The database file: creation, format check, header marker, opening, the
// connection strings and where the current file lies.

#include "storage/db/QovRegistry.h"
#include "tests/storage/db/DatabaseFileFixture.h"
#include "tests/support/NonFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Both markers, "SQLite format 3" and "Foxpro database", are 15 bytes long, so one can overwrite
// the other in place. The zero byte that ends the SQLite header string is not counted.
constexpr int kMarkerLength = 15;

// Builds foreign content of an exact size. The line is 25 bytes long, so 1023 takes 41 lines (1025
// bytes) and the last two bytes are cut off; 100 is four whole lines.
QByteArray TextBytes(int ASize)
{
    QByteArray bytes;
    while (bytes.size() < ASize)
        bytes += "a line of some text file\n";
    return bytes.left(ASize);
}

// Adds to the shared fixture a file that has been created but holds no tables; NewDatabase of the
// base fixture serves the tests that need tables.
class QovDatabaseTest : public DatabaseFileTest {
protected:
    // An empty database file made by CreateDatabase.
    QString EmptyDatabase(const QString& AName)
    {
        const QString file = TempPath(AName);
        TQovDatabase database;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // cannot stand in a function that returns a string. A failure is recorded and the path is
        // returned all the same.
        EXPECT_TRUE(database.CreateDatabase(file, true));
        return file;
    }
};

TEST_F(QovDatabaseTest, ConnectionStringsNameTheFileThatTheLayerOpens)
{
    const QString file = QStringLiteral("/x/a.qov");
    // The whole text is compared, line breaks included, because ExtractDataSource has to find the
    // file name in it again.
    EXPECT_EQ(OpenConnectionString(file, QStringLiteral("12")),
              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;\r\nData Source=/x/a.qov;\r\n"
                             "Jet OLEDB:Database Password=12;\r\nJet OLEDB:Engine Type=5;"));
    // The creation text is the opening text plus one more entry on a line of its own; the shared
    // text below has the same entry without the line break.
    EXPECT_EQ(CreationConnectionString(file, QStringLiteral("12")),
              OpenConnectionString(file, QStringLiteral("12")) + QStringLiteral("\r\nJet OLEDB:New Database Password=12;"));
    EXPECT_EQ(SharedConnectionString(file, QStringLiteral("12")),
              OpenConnectionString(file, QStringLiteral("12")) + QStringLiteral("Jet OLEDB:New Database Password=12;"));
    // A name holding a placeholder of the text is taken as it stands.
    for (const QString& name : {file, QStringLiteral("/x/100%1 club.qov")}) {
        // "100%1 club.qov" would be damaged if the name were put in first and a later arg() call
        // then filled the %1 inside it. The round trip through ExtractDataSource shows that the
        // name survives.
        EXPECT_EQ(ExtractDataSource(DatabaseConnectionString(name)), name);
        EXPECT_EQ(ExtractDataSource(CreationConnectionString(name, QStringLiteral("9"))), name);
    }
}

TEST_F(QovDatabaseTest, NewFileIsWrittenAtOnceAndCarriesTheOpenMarker)
{
    const QString file = EmptyDatabase(QStringLiteral("new.qov"));
    // SQLite by itself leaves a new file at zero bytes until something is written, so a minimum
    // size shows that creation has really put a database on the disk.
    EXPECT_GE(QFileInfo(file).size(), 1024);
    EXPECT_EQ(test::FileBytes(file).left(kMarkerLength), QByteArray("SQLite format 3"));
    EXPECT_EQ(TQovDatabase::DatabaseValidation(file), TDbReturnval::rvOpen);
}

TEST_F(QovDatabaseTest, ClosedMarkerIsRestoredOnlyWhenAsked)
{
    const QString file = NewDatabase(QStringLiteral("club.qov"));
    const QByteArray original = test::FileBytes(file);
    // The flag selects the marker: false writes the closed one, true the SQLite one. SQLite does
    // not accept a file with the closed marker as a database.
    TQovDatabase::WriteDbHeader(file, false);
    const QByteArray closed = test::FileBytes(file);
    EXPECT_EQ(closed.left(kMarkerLength), QByteArray("Foxpro database"));
    // Everything from byte 15 on has to stay, since putting the marker back is all that is done to
    // make the file usable again.
    EXPECT_EQ(closed.mid(kMarkerLength), original.mid(kMarkerLength)) << "only the marker changes";
    EXPECT_EQ(TQovDatabase::DatabaseValidation(file), TDbReturnval::rvClosed);

    TQovDatabase database;
    // With false as the second argument a closed file is refused, and its marker stays closed;
    // with true, further down, the marker is restored and the open succeeds.
    EXPECT_FALSE(database.OpenDatabase(file, false));
    EXPECT_FALSE(database.Connection()->Connected());
    EXPECT_EQ(test::FileBytes(file), closed);

    const Result<void> opened = database.OpenDatabase(file, true);
    ASSERT_TRUE(opened) << opened.error().toStdString();
    EXPECT_EQ(database.Database(), file);
    EXPECT_TRUE(database.TableExist(QStringLiteral("players")).valueOr(false));
    database.Close();
    // Close does not put the closed marker back: once restored, the file stays an ordinary SQLite
    // file.
    EXPECT_EQ(test::FileBytes(file).left(kMarkerLength), QByteArray("SQLite format 3"));

    // The shared connection restores the marker before it connects.
    TQovDatabase::WriteDbHeader(file, false);
    auto shared = NewConnection();
    // The hook gets the connection before the file is opened and takes the path from its
    // connection string. The marker has to be back by then, or SQLite would meet the closed one
    // and reject the file.
    shared->BeforeConnect = [](DbConnection& AConnection) {
        TQovDatabase::WriteDbHeader(ExtractDataSource(AConnection.ConnectionString()), true);
    };
    shared->SetConnectionString(DatabaseConnectionString(file));
    EXPECT_TRUE(shared->Open()) << shared->LastError().toStdString();
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

TEST_F(QovDatabaseTest, ValidationOfFilesThatAreNoOpenDatabase)
{
    const QString database = NewDatabase(QStringLiteral("db.qov"));
    const QString text = TempPath(QStringLiteral("notes.qov"));
    test::WriteFileBytes(text, TextBytes(100));
    const QString tiny = TempPath(QStringLiteral("tiny.qov"));
    test::WriteFileBytes(tiny, QByteArray("SQLite"));
    const QString empty = TempPath(QStringLiteral("empty.qov"));
    test::WriteFileBytes(empty, QByteArray());

    // A missing file gives rvInUse, not rvIllegal. The tiny file holds the first 6 of the 15
    // marker bytes, so a partial match is tested as well as foreign text and an empty file.
    const struct {
        QString file;
        TDbReturnval expected;
    } cases[] = {
        {TempPath(QStringLiteral("missing.qov")), TDbReturnval::rvInUse},
        {text, TDbReturnval::rvIllegal},
        {tiny, TDbReturnval::rvIllegal},
        {empty, TDbReturnval::rvIllegal},
        {database, TDbReturnval::rvOpen},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQovDatabase::DatabaseValidation(c.file), c.expected) << c.file.toStdString();

    // The connection is made only after the table has been checked, because the same file that
    // gave rvOpen there gives rvInUse as soon as a connection holds it.
    auto holder = Connect(database);
    EXPECT_EQ(TQovDatabase::DatabaseValidation(database), TDbReturnval::rvInUse);
}

TEST_F(QovDatabaseTest, HeaderIsNeverWrittenIntoAForeignOrHeldFile)
{
    const QString text = TempPath(QStringLiteral("text.qov"));
    test::WriteFileBytes(text, TextBytes(2000));
    const QString tiny = TempPath(QStringLiteral("tiny.qov"));
    test::WriteFileBytes(tiny, QByteArray("abc"));
    // Both directions are tried on each file: one is longer than a header but has neither marker,
    // the other is shorter than the marker itself.
    for (const QString& file : {text, tiny}) {
        const QByteArray before = test::FileBytes(file);
        TQovDatabase::WriteDbHeader(file, true);
        TQovDatabase::WriteDbHeader(file, false);
        EXPECT_EQ(test::FileBytes(file), before) << file.toStdString();
    }

    const QString held = NewDatabase(QStringLiteral("held.qov"));
    // The holder has to live to the end of the test; it is what keeps the closed marker from being
    // written under an open connection.
    auto holder = Connect(held);
    TQovDatabase::WriteDbHeader(held, false);
    EXPECT_EQ(test::FileBytes(held).left(kMarkerLength), QByteArray("SQLite format 3"));
}

TEST_F(QovDatabaseTest, OpenDatabaseReportsAFileThatIsNoDatabaseAndLeavesIt)
{
    const QString text = TempPath(QStringLiteral("text.qov"));
    test::WriteFileBytes(text, TextBytes(4000));
    const QString truncated = TempPath(QStringLiteral("truncated.qov"));
    // The first 700 bytes of a real database still begin with the right marker, so this file shows
    // that the marker alone is not enough for an open to succeed.
    test::WriteFileBytes(truncated, test::FileBytes(NewDatabase(QStringLiteral("whole.qov"))).left(700));

    for (const QString& file : {text, truncated}) {
        // Messages are cleared in each round, so that the check for no messages speaks only of the
        // file being opened in it.
        Script().ClearShown();
        const QByteArray before = test::FileBytes(file);
        TQovDatabase database;
        const Result<void> opened = database.OpenDatabase(file, true);
        EXPECT_FALSE(opened) << file.toStdString();
        EXPECT_FALSE(database.Connection()->Connected());
        // Reported to the caller, which tells the operator once.
        EXPECT_EQ(opened.error(), QStringLiteral("Unknown database format!"));
        EXPECT_TRUE(Script().MessageTexts().isEmpty());
        EXPECT_EQ(test::FileBytes(file), before);
    }

    Script().ClearShown();
    TQovDatabase database;
    EXPECT_FALSE(database.OpenDatabase(TempPath(QStringLiteral("missing.qov")), true));
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

// A database file, or a side file of one, that is a pipe, a folder, a device
// or a socket is refused at once, naming what it is, when it is opened,
// opened for reading, checked or replaced: nothing is built, and nothing
// changes or is left beside it.
TEST_F(QovDatabaseTest, WhatIsNoRegularFileIsRefusedAtOnce)
{
    // Each kind of non-file is tried twice: in the place of the database itself, and in the place
    // of the "-wal" file beside a proper database.
    for (const test::NonFile::Kind kind : test::NonFileKinds) {
        for (const QString& suffix : {QString(), u"-wal"_s}) {
            // Each case has its own folder, for example "case2" and "case2-wal" for the kind
            // numbered 2, so the list of names taken later shows only what this case leaves
            // behind.
            const QString folder = TempPath(u"case%1%2"_s.arg(int(kind)).arg(suffix));
            ASSERT_TRUE(QDir().mkpath(folder));
            const QString file = folder + u"/club.qov"_s;
            if (!suffix.isEmpty()) {
                // For the side file case a real database is made first, so that the "-wal" entry
                // is the only thing wrong and the refusal can come from nothing else.
                ASSERT_TRUE(CreateNewDatabaseFile(file));
            }
            const test::NonFile made(kind, file + suffix);
            SCOPED_TRACE(made.Path().toStdString());
            const QStringList before = test::NamesIn(folder);
            // The message names the entry that is wrong, so in the second case it gives the path
            // ending in "-wal" and not that of the database.
            const QString expected = u"%1 is a %2, not a file."_s.arg(made.Path(), made.KindName());

            TQovDatabase database;
            EXPECT_EQ(database.OpenDatabase(file, true).error(), expected);
            EXPECT_EQ(database.CheckDatabaseFile(file, true, true).error(), expected);
            EXPECT_EQ(ReadOnlyDatabase::Open(file).error(), expected);
            // Set by the build callback; it has to stay false, because the target is to be checked
            // before any work on a new file starts.
            bool built = false;
            EXPECT_EQ(WriteFileWhole(file,
                                     [&](const QString&) -> Result<void> {
                                         built = true;
                                         return {};
                                     })
                          .error(),
                      expected);
            EXPECT_FALSE(built);
            // The replacement file lies outside the case folder, so it does not appear in the
            // comparison of names below.
            EXPECT_EQ(PutFileInPlace(test::WriteFileBytes(TempPath(u"new.qov"_s), "new"), file).error(), expected);
            // Checked only without a suffix: with "-wal" the path itself is a regular database,
            // whose marker is in order.
            if (suffix.isEmpty()) {
                EXPECT_EQ(TQovDatabase::DatabaseMarker(file), TDbReturnval::rvIllegal);
            }
            EXPECT_TRUE(made.Unchanged());
            EXPECT_EQ(test::NamesIn(folder), before);
        }
    }
}

// A source read through a private copy whose copy (the file with its log)
// needs more room than the database folder has left is refused before
// anything is copied, and the message says that the folder has no room.
TEST_F(QovDatabaseTest, ASourceWhoseCopyFindsNoRoomIsRefusedWithTheReason)
{
    const QString folder = GetDatabaseFolder();
    const QString source = TempPath(u"big.qov"_s);
    ASSERT_TRUE(CreateNewDatabaseFile(source));
    // The source is made 1 GiB longer than the free room: with 10 GiB free it is given a length of
    // 11 GiB, so a full copy cannot fit.
    const qint64 free = QStorageInfo(folder).bytesAvailable();
    ASSERT_GT(free, 0);
    // Sparse: the file takes almost no room of its own.
    ASSERT_TRUE(QFile::resize(source, free + (qint64(1) << 30)));
    // Should a copy start all the same, it stops at a size limit rather than
    // fill the disk.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    // 64 << 20 is 67108864 bytes, or 64 MiB. Only the soft limit is lowered; the hard limit stays,
    // so the process may raise the soft one again afterwards.
    limited.rlim_cur = 64 << 20;
    // A write past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
    // turns into a failed write, so the signal is dealt with before the limit is set.
    const sighandler_t oversize = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and judged only after the limit and the signal handler are back, because
    // a failing ASSERT leaves the function at once and later tests in the process would inherit
    // both.
    const Result<std::unique_ptr<ReadOnlyDatabase>> opened = ReadOnlyDatabase::Open(source);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oversize);

    ASSERT_FALSE(opened.ok());
    // Only the text up to the bracket is compared, so that what follows it may differ from one
    // machine to the next.
    EXPECT_TRUE(opened.error().startsWith(
        u"The file %1 cannot be read: the folder %2 has no room for a copy of it ("_s.arg(source, folder)))
        << opened.error().toStdString();
    // The database folder has to be empty, which shows that no part of a copy was left there.
    EXPECT_EQ(test::NamesIn(folder), QStringList());
}

TEST_F(QovDatabaseTest, OpenDatabaseWithoutANameOpensTheObjectsFile)
{
    const QString file = NewDatabase(QStringLiteral("club.qov"));
    TQovDatabase database;
    // SetDatabase gives the object the name that OpenDatabase falls back on when its own argument
    // is empty.
    database.SetDatabase(file);
    ASSERT_TRUE(database.OpenDatabase(QString(), true));
    EXPECT_TRUE(database.TableExist(QStringLiteral("Matchlog")).valueOr(false));
    // Opening again first closes the connection; the file stays usable.
    ASSERT_TRUE(database.OpenDatabase(file, true));
    EXPECT_TRUE(database.Connection()->Connected());
}

TEST_F(QovDatabaseTest, OpenCreateDatabaseMakesAMissingFileAndLeavesEveryExistingOne)
{
    const QString missing = TempPath(QStringLiteral("sub/new.qov"));
    QDir().mkpath(TempPath(QStringLiteral("sub")));
    TQovDatabase database;
    // The result is true when the file was missing and has been made. For an existing file that
    // nobody holds it is false, even if that file is a proper database, as the loop below shows.
    EXPECT_TRUE(database.OpenCreateDatabase(missing));
    EXPECT_EQ(TQovDatabase::DatabaseValidation(missing), TDbReturnval::rvOpen);
    EXPECT_EQ(database.Database(), missing);

    // Small or foreign files are never deleted or replaced.
    const QString small = TempPath(QStringLiteral("small.qov"));
    // Sizes of 1023 and 1024 bytes lie on either side of the size limit a small-file check might
    // use; neither may lead to the file being replaced.
    test::WriteFileBytes(small, TextBytes(1023));
    const QString exact = TempPath(QStringLiteral("exact.qov"));
    test::WriteFileBytes(exact, TextBytes(1024));
    const QString club = NewDatabase(QStringLiteral("club.qov"));
    for (const QString& file : {small, exact, club}) {
        const QByteArray before = test::FileBytes(file);
        TQovDatabase other;
        EXPECT_FALSE(other.OpenCreateDatabase(file)) << file.toStdString();
        EXPECT_EQ(test::FileBytes(file), before) << file.toStdString();
    }

    // The club file that gave false in the loop gives true now that a connection holds it.
    // Validation answers rvInUse for a held file.
    auto holder = Connect(club);
    TQovDatabase other;
    EXPECT_TRUE(other.OpenCreateDatabase(club)) << "a file in use counts as usable";
}

TEST_F(QovDatabaseTest, CreateDatabaseTakesAnExistingFileAsItIs)
{
    const QString text = TempPath(QStringLiteral("notes.qov"));
    test::WriteFileBytes(text, TextBytes(3000));
    TQovDatabase database;
    // True here says only that a file of that name is there: its content is plain text, and the
    // failure comes later, from CreateAllTables.
    EXPECT_TRUE(database.CreateDatabase(text, true));
    EXPECT_TRUE(database.Exist());
    EXPECT_EQ(database.Database(), text);
    EXPECT_EQ(test::FileBytes(text), TextBytes(3000));
    // Completing the tables of such a file fails without touching it.
    const Result<void> completed = database.CreateAllTables(true);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(completed.error().isEmpty());
    EXPECT_EQ(test::FileBytes(text), TextBytes(3000));
}

TEST_F(QovDatabaseTest, CreateDatabaseWithoutANameMakesNothing)
{
    TQovDatabase database;
    const Result<void> made = database.CreateDatabase(QString(), true);
    EXPECT_FALSE(made);
    // The failure carries no text when no name was given, so a caller cannot count on a message
    // being there to show.
    EXPECT_TRUE(made.error().isEmpty());
    EXPECT_TRUE(database.Database().isEmpty());
}

TEST_F(QovDatabaseTest, InitDirDefaultsToTheDatabaseFolderOfTheProgram)
{
    // The default ends in a slash, while a folder that was set comes back exactly as given,
    // without one.
    EXPECT_EQ(TQovDatabase::GetInitDir(), FProgram + QStringLiteral("database/"));
    TQovDatabase::SetInitDir(QStringLiteral("/data/clubs"));
    EXPECT_EQ(TQovDatabase::GetInitDir(), QStringLiteral("/data/clubs"));
    // An empty name brings the default back. The setting belongs to the class and not to an
    // object, so it would otherwise last beyond this test.
    TQovDatabase::SetInitDir(QString());
    EXPECT_EQ(TQovDatabase::GetInitDir(), FProgram + QStringLiteral("database/"));
}

TEST_F(QovDatabaseTest, IsFileInUse)
{
    const QString file = NewDatabase(QStringLiteral("club.qov"));
    EXPECT_FALSE(IsFileInUse(file));
    // A missing file counts as in use, in line with the rvInUse that DatabaseValidation gives for
    // it.
    EXPECT_TRUE(IsFileInUse(TempPath(QStringLiteral("missing.qov"))));
    {
        // The block ends the life of both connections, the holder and the one opened by the second
        // object, before the file is checked again.
        auto holder = Connect(file);
        EXPECT_TRUE(IsFileInUse(file));
        TQovDatabase other;
        EXPECT_TRUE(other.OpenDatabase(file, true)) << "a file in use still opens";
    }
    EXPECT_FALSE(IsFileInUse(file)) << "closing the connection frees the file";
}

TEST_F(QovDatabaseTest, AFileThatCannotBeWrittenIsInUse)
{
    const QString folder = TempPath(QStringLiteral("locked"));
    QDir().mkpath(folder);
    const QString file = folder + QStringLiteral("/club.qov");
    TQovDatabase database;
    ASSERT_TRUE(database.CreateDatabase(file, true));
    ASSERT_TRUE(database.CreateAllTables(true));
    const QByteArray before = test::FileBytes(file);
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    // access() tells whether the permission really binds this process; root may write regardless,
    // and the expectation would then be wrong.
    const bool fileLocked = access(QFile::encodeName(file).constData(), W_OK) != 0;
    if (fileLocked) {
        EXPECT_TRUE(IsFileInUse(file));
    }
    // The file is made writable again before the folder is locked, so the second part depends on
    // the folder alone. SQLite needs to create its journal beside the database, which a locked
    // folder prevents.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool folderLocked = access(QFile::encodeName(folder).constData(), W_OK) != 0;
    if (folderLocked) {
        EXPECT_TRUE(IsFileInUse(file));
        TQovDatabase other;
        // Such a file counts as in use, so this call gives true; the error shows only when
        // OpenDatabase really tries to open it.
        EXPECT_TRUE(other.OpenCreateDatabase(file));
        const Result<void> opened = other.OpenDatabase(file, true);
        EXPECT_FALSE(opened);
        EXPECT_FALSE(opened.error().isEmpty());
        EXPECT_EQ(test::FileBytes(file), before);
    }
    // The folder has to be writable again, or its content could not be removed during clean-up.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Skipped only if neither lock had an effect; when one of the two did, the test has checked
    // something and counts.
    if (!fileLocked && !folderLocked)
        GTEST_SKIP() << "the test runs with rights that override file permissions";
}

TEST_F(QovDatabaseTest, CurrentFileComesFromTheRegistryWhenItNamesADatabase)
{
    const QString defaultFile = FProgram + QStringLiteral("database/tolvane.qov");
    // The rows run in order and share one registry. The first relies on nothing being stored yet,
    // and the third shows that the extension is compared with case, since ".QOV" is turned down.
    const struct {
        QString stored;
        QString expected;
    } cases[] = {
        {QString(), defaultFile},
        {QStringLiteral("/data/club.mdb"), defaultFile},
        {QStringLiteral("/data/club.QOV"), defaultFile},
        {QStringLiteral("/data/club.qov"), QStringLiteral("/data/club.qov")},
    };
    for (const auto& c : cases) {
        if (!c.stored.isEmpty())
            SetDatabaseFilename(c.stored);
        EXPECT_EQ(GetDatabaseFilename(), c.expected) << c.stored.toStdString();
        // The name in use is also what the registry holds afterwards, so a stored name that was
        // turned down has been replaced by the default.
        EXPECT_EQ(NewRegistry(QStringLiteral("Database"))->Read(QStringLiteral("Filename"), QString()), c.expected);
    }
    EXPECT_TRUE(QFileInfo(GetDatabaseFolder()).isDir());
    // No slash at the end, unlike the default of GetInitDir, so callers add their own before a
    // file name.
    EXPECT_EQ(GetDatabaseFolder(), FProgram + QStringLiteral("database"));
}

TEST_F(QovDatabaseTest, DatabaseFolderThatCannotBeMadeIsReported)
{
    // A regular file takes the place of the program folder. No folder can be made below a file,
    // not even with root rights, so the failure does not depend on permissions.
    test::WriteFileBytes(TempPath(QStringLiteral("blocked")), QByteArray("a file, not a folder"));
    SetProgramFolder(TempPath(QStringLiteral("blocked")) + u'/');
    QString error;
    // The path is returned even though the folder could not be made; only the error text tells the
    // two outcomes apart.
    const QString folder = GetDatabaseFolder(&error);
    EXPECT_EQ(error, QStringLiteral("Cannot create ") + QDir::toNativeSeparators(folder));

    const Result<void> created = CreateNewDatabaseFile(folder + QStringLiteral("/tolvane.qov"));
    EXPECT_FALSE(created);
    EXPECT_EQ(created.error(), folder + QStringLiteral("/tolvane.qov could not be created!"));
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(QovDatabaseTest, CreateNewDatabaseFileCompletesAnExistingDatabase)
{
    const QString file = EmptyDatabase(QStringLiteral("old.qov"));
    {
        // The block closes this connection before the file is completed, so that the file is not
        // held by the test itself.
        auto connection = Connect(file);
        // A table with only two columns stands for an incomplete database: its row has to survive
        // while the absent tables are added.
        ASSERT_TRUE(connection->Execute(QStringLiteral("CREATE TABLE Players (ID INTEGER PRIMARY KEY, Name TEXT)")));
        ASSERT_TRUE(connection->Execute(QStringLiteral("INSERT INTO Players (Name) VALUES ('Ann Smith')")));
    }
    ASSERT_TRUE(CreateNewDatabaseFile(file));
    EXPECT_FALSE(IsFileInUse(file)) << "the file is closed afterwards";
    auto connection = Connect(file);
    EXPECT_EQ(connection->ScalarValue(QStringLiteral("SELECT Name FROM Players")).toString(), QStringLiteral("Ann Smith"));
    EXPECT_TRUE(connection->TableNames().value_or(QStringList()).contains(QStringLiteral("Scoring24Data")));
}

TEST_F(QovDatabaseTest, ChosenDatabaseFileIsMadeOrAnExistingOneUsedUnchanged)
{
    const QString existing = NewDatabase(QStringLiteral("existing.qov"));
    const QByteArray before = test::FileBytes(existing);
    // The result has two levels: whether the call succeeded, and, if so, whether the file was
    // already there. Testing the result alone does not tell a used file from a new one.
    const Result<bool> used = CreateChosenDatabaseFile(existing);
    ASSERT_TRUE(used);
    EXPECT_TRUE(used.value()) << "the file existed";
    EXPECT_EQ(test::FileBytes(existing), before);

    const QString fresh = TempPath(QStringLiteral("fresh.qov"));
    const Result<bool> made = CreateChosenDatabaseFile(fresh);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made.value());
    EXPECT_FALSE(IsFileInUse(fresh));
    // A new file comes with its starting rows and not just with empty tables; here 24 of them are
    // expected.
    EXPECT_EQ(Connect(fresh)->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Fkeys")).toInt(), 24);
    EXPECT_TRUE(Script().Shown().empty()) << "the routine shows nothing";
}

TEST_F(QovDatabaseTest, OpenCreateDatabaseFileOnlyMakesTheFile)
{
    const QString file = TempPath(QStringLiteral("tolvane1.qov"));
    EXPECT_TRUE(OpenCreateDatabaseFile(file));
    // The file has no tables, unlike one from CreateNewDatabaseFile. The temporary connection
    // closes at the end of this statement, so the file is free for the next call.
    EXPECT_TRUE(Connect(file)->TableNames().value_or(QStringList()).isEmpty());
    // The second call finds a file that exists and is not in use, so it makes nothing and answers
    // false.
    EXPECT_FALSE(OpenCreateDatabaseFile(file));
}

TEST_F(QovDatabaseTest, GlobalDatabaseAndSharedConnection)
{
    const QString file = NewDatabase(QStringLiteral("club.qov"));
    EXPECT_EQ(GlobalDatabase(), nullptr);
    CreateGlobalDatabase();
    ASSERT_NE(GlobalDatabase(), nullptr);
    ASSERT_TRUE(GlobalDatabase()->OpenDatabase(file, true));
    EXPECT_TRUE(IsFileInUse(file));
    FreeGlobalDatabase();
    EXPECT_EQ(GlobalDatabase(), nullptr);
    EXPECT_FALSE(IsFileInUse(file)) << "freeing the object closes its connection";

    auto connection = Connect(file);
    // Only the plain pointer is handed over; the local smart pointer still owns the connection.
    SetSharedConnection(connection.get());
    EXPECT_EQ(SharedConnection(), connection.get());
    // Cleared before the local owner destroys the connection, or the global pointer would be left
    // pointing at a dead object.
    SetSharedConnection(nullptr);
}

}  // namespace

namespace {

// A database file of another program: an SQLite file with a table of its own
// and without the program's mark, in the rollback journal mode.
QString ForeignDatabase(const QString& AFile, const QString& ATable)
{
    // The connection is local and closes on return, so a caller reads the bytes of a finished
    // file.
    EXPECT_TRUE(DbConnection::CreateFile(AFile));
    DbConnection connection;
    connection.SetConnectionString(QString(), AFile);
    EXPECT_TRUE(connection.Open());
    // SQLite stores this number in the file header, so the file carries a mark that differs from
    // the program's own.
    EXPECT_TRUE(connection.Execute(QStringLiteral("PRAGMA application_id=1196444237")));
    EXPECT_TRUE(connection.Execute(QStringLiteral("PRAGMA journal_mode=DELETE")));
    // The table name decides how the file is taken later: "Albums" leads to a refusal, "Players"
    // to the file being accepted and marked.
    EXPECT_TRUE(connection.Execute(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, Name TEXT)").arg(ATable)));
    return AFile;
}

}  // namespace

TEST_F(QovDatabaseTest, AFileOfAnotherProgramIsRefusedAndLeftUntouched)
{
    const QString file = ForeignDatabase(TempPath(QStringLiteral("photos.db")), QStringLiteral("Albums"));
    const QByteArray before = test::FileBytes(file);

    TQovDatabase opened;
    const Result<void> refused = opened.OpenDatabase(file, true);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.error(), NotOwnDatabaseText(file));
    EXPECT_FALSE(opened.Connection()->Connected());

    // Completing an existing file is also a way to write into it, so the refusal has to hold here
    // as well as in OpenDatabase.
    EXPECT_FALSE(CreateNewDatabaseFile(file)) << "never upgraded into a database of ours";
    EXPECT_EQ(test::FileBytes(file), before);
}

TEST_F(QovDatabaseTest, AFileWithOurTablesButNoMarkGetsTheMark)
{
    // Same application id as in the test before; only the table name differs, so it is the known
    // table that lets this file in.
    const QString file = ForeignDatabase(TempPath(QStringLiteral("before-mark.qov")), QStringLiteral("Players"));
    TQovDatabase database;
    const Result<void> opened = database.OpenDatabase(file, true);
    ASSERT_TRUE(opened) << opened.error().toStdString();
    EXPECT_TRUE(database.Connection()->HasOwnMark());
    // Closed before the tables are completed, because CreateNewDatabaseFile opens the file itself.
    database.Close();
    ASSERT_TRUE(CreateNewDatabaseFile(file));
    EXPECT_TRUE(Connect(file)->TableNames().value_or(QStringList()).contains(QStringLiteral("Matchlog")));
}

TEST_F(QovDatabaseTest, AFileNameThatAConnectionTextCannotCarryOpensItsFile)
{
    // The first name contains the key "Data Source=" as part of a folder name, the second the
    // semicolon that separates entries. Either would mislead a search through the connection text.
    for (const QString& name : {QStringLiteral("Data Source=x/club.qov"), QStringLiteral("club;2.qov")}) {
        const QString file = TempPath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(CreateNewDatabaseFile(file)) << name.toStdString();
        TQovDatabase database;
        ASSERT_TRUE(database.OpenDatabase(file, true)) << name.toStdString();
        EXPECT_TRUE(database.TableExist(QStringLiteral("Matchlog")).valueOr(false)) << name.toStdString();
        EXPECT_EQ(database.Connection()->FileName(), QFileInfo(file).absoluteFilePath());
    }
    // This is where the first name would lead if the path were read from after the key inside it;
    // no stray file may appear there.
    EXPECT_FALSE(QFileInfo::exists(TempPath(QStringLiteral("x/club.qov"))));
}

TEST_F(QovDatabaseTest, AFileWrittenWholeReplacesTheOldOneOrLeavesItAsItWas)
{
    const QString file = test::WriteFileBytes(TempPath(u"whole/club.qov"_s), "old");
    // Lists what is left of unfinished builds, hidden entries included, by the ".new-" part in
    // their names.
    const auto leftovers = [this] {
        return QDir(TempPath(u"whole"_s)).entryList({u"*.new-*"_s}, QDir::AllEntries | QDir::Hidden);
    };
    const auto build = [](const QByteArray& ABytes) {
        // The bytes are captured by value, because the returned function runs after the reference
        // parameter of the outer one has gone.
        return [ABytes](const QString& ABuilding) -> Result<void> {
            test::WriteFileBytes(ABuilding, ABytes);
            return {};
        };
    };

    // The old file's journal and shared memory file go with it.
    for (const QString& suffix : {u"-wal"_s, u"-shm"_s, u"-journal"_s})
        test::WriteFileBytes(file + suffix, "old");
    // Side files of the old database must not survive: SQLite could take an old log for one
    // belonging to the new file and apply it.
    ASSERT_TRUE(WriteFileWhole(file, build("new")));
    EXPECT_EQ(test::FileBytes(file), "new");
    EXPECT_EQ(QDir(TempPath(u"whole"_s)).entryList(QDir::Files | QDir::Hidden), QStringList{u"club.qov"_s});

    // A build that fails leaves the file of the name as it was.
    const Result<void> failed = WriteFileWhole(file, [](const QString& ABuilding) -> Result<void> {
        // The callback writes to the path it is given, not to the final name, which is why a
        // half-written build cannot harm the old file.
        test::WriteFileBytes(ABuilding, "part");
        return Failure{u"the disk is full"_s};
    });
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error(), u"the disk is full"_s);
    EXPECT_EQ(test::FileBytes(file), "new");
    EXPECT_TRUE(leftovers().isEmpty());

    // A folder in the file's place stays, and the file is said to be
    // irreplaceable; a file in a missing folder cannot be written.
    const QString folder = TempPath(u"whole/taken.qov"_s);
    test::WriteFileBytes(folder + u"/inside.txt"_s, "kept");
    const Result<void> taken = WriteFileWhole(folder, build("new"));
    ASSERT_FALSE(taken);
    EXPECT_EQ(taken.error(), u"%1 is a folder, not a file."_s.arg(folder));
    EXPECT_EQ(test::FileBytes(folder + u"/inside.txt"_s), "kept");
    const QString nowhere = TempPath(u"whole/missing/club.qov"_s);
    // This callback reports success without writing, so the failure comes from the missing folder
    // and not from the build.
    const Result<void> missing = WriteFileWhole(nowhere, [](const QString&) -> Result<void> { return {}; });
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(), u"The file %1 cannot be written."_s.arg(nowhere));
    EXPECT_TRUE(leftovers().isEmpty());

    // A database that a connection holds is not replaced under it.
    const QString held = TempPath(u"whole/held.qov"_s);
    ASSERT_TRUE(CreateNewDatabaseFile(held));
    DbConnection open;
    open.SetConnectionString(DatabaseConnectionString(held), held);
    ASSERT_TRUE(open.Open());
    const Result<void> inUse = WriteFileWhole(held, build("new"));
    ASSERT_FALSE(inUse);
    EXPECT_EQ(inUse.error(), u"The file %1 is in use and cannot be replaced."_s.arg(held));
    // The open connection can still query its tables, so the refused replacement has left the
    // database working for its holder.
    EXPECT_TRUE(open.ScalarValue(u"SELECT COUNT(*) FROM Players"_s).isValid());
    EXPECT_TRUE(leftovers().isEmpty());
}
