/*
 * Tests getting a zipped database from a server into a folder, in two steps that are checked
 * apart. StageDatabaseDownload fetches and unpacks into a staging folder whose name starts with
 * ".download-", and InstallStagedDownload takes the value it returned and puts the database in its
 * place. The tests serve bytes under a path, run the client against Server.BaseUrl(), and judge
 * the outcome by the result, the error text and the names left in Folder. Where a database must be
 * held from outside, a forked process keeps an SQLite connection open while the install is tried.
 */
#include "engine/downloads/DatabaseDownload.h"

#include "platform/DbConnection.h"
#include "platform/WorkFolder.h"
#include "platform/Zip.h"
#include "storage/db/DatabaseFile.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/NonFiles.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

using namespace qov;
using qov::test::FakeHttpServer;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The literal keeps its written zero byte, so this is the 16-byte SQLite header followed by 2000
// filler bytes, 2016 in all. The header is enough where a download is expected to pass; the rest
// is no real content, so tests compare these bytes and never open them with SQLite.
const QByteArray DatabaseBytes = QByteArrayLiteral("SQLite format 3\0") + QByteArray(2000, '\1');

class DatabaseDownloadTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        // The base class goes first, because TempPath is used right after it. Folder must exist
        // before a test writes into it or stages there.
        test::TestEnvironment::SetUp();
        Folder = TempPath(u"database"_s);
        QDir().mkpath(Folder);
    }

    // The short timeout bounds how long a reply that stalls can hold up a test; the stalled case
    // below ends through it.
    static HttpOptions QuickClient()
    {
        HttpOptions client;
        client.TransferTimeout = 500ms;
        return client;
    }

    // A zip archive of the named entries, each holding its bytes.
    QByteArray Archive(const QList<QPair<QString, QByteArray>>& AEntries)
    {
        // One counter numbers both archives and entry files, so no name comes twice within a test.
        // With two entries the first call makes made1.zip, entry2 and entry3, and the next call
        // starts at made4.zip.
        const QString archive = TempPath(u"made%1.zip"_s.arg(++FMade));
        // ZipAddFile is called once for each entry on the same archive path, so the entries gather
        // in one file. The bytes are written and closed first, since the zip step reads them from
        // disk by name.
        for (const auto& [name, bytes] : AEntries) {
            const QString file = TempPath(u"entry%1"_s.arg(++FMade));
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            out.close();
            EXPECT_TRUE(ZipAddFile(archive, file, name));
        }
        // An empty entry list would have made no archive, and the open would then fail the test
        // here.
        QFile in(archive);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    // The names in the database folder, hidden ones too.
    QStringList FolderNames() const
    {
        // Hidden entries must be listed because staging folders begin with a dot; without them a
        // forgotten one would go unnoticed. The order by name lets a test compare the whole list.
        return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // The number matters for categories whose files lie in numbered folders: with category 5,
    // number 2 is fetched from /bicc/D1/, while number 9 has no folder.
    static TDownloadEntry Entry(const QString& AFile, int ANumber = 1)
    {
        TDownloadEntry entry;
        entry.File = AFile;
        entry.Title = u"Kent v Essex"_s;
        entry.Number = ANumber;
        return entry;
    }

    // Replies are registered here by path. A path that was not served is answered with 404, which
    // some tests rely on.
    FakeHttpServer Server;
    QString Folder;
    // Last number given to a file made by Archive; raised before each use, so names start at 1.
    int FMade = 0;
};

TEST_F(DatabaseDownloadTest, AWholeArchiveIsStagedThenPlacedWithItsDatabaseByBaseName)
{
    // The database lies in a subfolder of the archive and beside another file, so the test shows
    // that "season/kent.qov" is reduced to "kent.qov" and that readme.txt does not get into the
    // folder.
    Server.Serve(u"/bicc/D1/kent.zip"_s,
                 {200, Archive({{u"season/kent.qov"_s, DatabaseBytes}, {u"readme.txt"_s, "hi"}}),
                  FakeHttpServer::Delivery::Whole});
    const Result<TStagedDownload> staged =
        StageDatabaseDownload(Server.BaseUrl(), 5, Entry(u"kent.zip"_s, 2), Folder, QuickClient());
    ASSERT_TRUE(staged.ok()) << staged.error().toStdString();
    EXPECT_EQ(staged.value().DatabaseName, u"kent.qov"_s);
    // Nothing is in its place yet.
    EXPECT_FALSE(QFile::exists(QDir(Folder).filePath(u"kent.qov"_s)));

    // An older file of that name is replaced.
    QFile old(QDir(Folder).filePath(u"kent.qov"_s));
    // Written after staging, so that the file to be replaced is one the install itself meets.
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The last argument asks for the archive to be kept: with true the folder ends up with
    // kent.qov and kent.zip, with false, as in the next test, with kent.qov alone.
    const Result<QString> placed = InstallStagedDownload(staged.value(), Folder, true);
    ASSERT_TRUE(placed.ok()) << placed.error().toStdString();
    EXPECT_EQ(placed.value(), QDir(Folder).filePath(u"kent.qov"_s));
    QFile database(placed.value());
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.readAll(), DatabaseBytes);
    // The staged value is still alive here, so the list also shows that the install itself cleared
    // the staging folder.
    EXPECT_EQ(FolderNames(), (QStringList{u"kent.qov"_s, u"kent.zip"_s}));
}

// The old database's journal and shared memory file would be read into the
// new one under the same name: they go with it.
TEST_F(DatabaseDownloadTest, AnInstallReplacesTheOldDatabaseWithItsSideFiles)
{
    Server.Serve(u"/download/db/kent.zip"_s, {200, Archive({{u"kent.qov"_s, DatabaseBytes}})});
    const Result<TStagedDownload> staged =
        StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"kent.zip"_s), Folder, QuickClient());
    ASSERT_TRUE(staged.ok()) << staged.error().toStdString();
    const QString database = QDir(Folder).filePath(u"kent.qov"_s);
    // The empty suffix stands for the database itself, so four files are written, each holding
    // "old".
    for (const QString& suffix : {QString(), u"-wal"_s, u"-shm"_s, u"-journal"_s})
        test::WriteFileBytes(database + suffix, "old");

    const Result<QString> placed = InstallStagedDownload(staged.value(), Folder, false);
    ASSERT_TRUE(placed.ok()) << placed.error().toStdString();
    EXPECT_EQ(test::FileBytes(database), DatabaseBytes);
    // A side file that stayed behind, or a staging folder, would appear as a further name.
    EXPECT_EQ(FolderNames(), QStringList{u"kent.qov"_s});
}

// An install that cannot take place leaves the old database whole: one held
// by an open connection, and one whose staged copy has gone.
TEST_F(DatabaseDownloadTest, ARefusedInstallLeavesTheOldDatabaseAsItWas)
{
    Server.Serve(u"/download/db/kent.zip"_s, {200, Archive({{u"kent.qov"_s, DatabaseBytes}})});
    const QString database = QDir(Folder).filePath(u"kent.qov"_s);
    // A real database is needed here, not the filler bytes, because the test opens it and counts
    // its Players table.
    ASSERT_TRUE(CreateNewDatabaseFile(database));
    const QByteArray before = test::FileBytes(database);
    // Each install attempt gets a download of its own. A lambda that returns a value cannot use
    // ASSERT, so a failed stage is recorded and an empty value handed on, which lets the test run
    // to its end.
    const auto stage = [&] {
        const Result<TStagedDownload> staged =
            StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"kent.zip"_s), Folder, QuickClient());
        EXPECT_TRUE(staged.ok()) << staged.error().toStdString();
        return staged.valueOr(TStagedDownload{});
    };

    {
        // The connection lives in this block alone, so the second attempt below is about the
        // missing staged copy and not about a file in use.
        DbConnection open;
        open.SetConnectionString(DatabaseConnectionString(database), database);
        ASSERT_TRUE(open.Open());
        const Result<QString> held = InstallStagedDownload(stage(), Folder, false);
        ASSERT_FALSE(held.ok());
        EXPECT_TRUE(held.error().contains(u"in use"_s)) << held.error().toStdString();
        // After the refusal the open connection must still read its tables; had the file been
        // swapped or cut under it, this query could fail.
        EXPECT_TRUE(open.ScalarValue(u"SELECT COUNT(*) FROM Players"_s).isValid());
    }
    EXPECT_EQ(test::FileBytes(database), before);

    TStagedDownload gone = stage();
    // Staging succeeded, but the unpacked database is taken away before the install. The old file
    // must not be removed before the new one is known to be there.
    ASSERT_TRUE(QFile::remove(gone.Database));
    ASSERT_FALSE(InstallStagedDownload(gone, Folder, false).ok());
    EXPECT_EQ(test::FileBytes(database), before);
    // The value "gone" is still in scope, so an empty staging area here is the work of the failed
    // install and not of the value's end.
    EXPECT_EQ(FolderNames(), QStringList{u"kent.qov"_s});
}

// An install whose database name is taken by a pipe, a folder, a device or a
// socket is refused at once, naming it: what stands there stays, and neither
// the staging folder nor the archive is left behind.
TEST_F(DatabaseDownloadTest, AnInstallOverWhatIsNoRegularFileIsRefusedAndLeavesNothing)
{
    Server.Serve(u"/download/db/kent.zip"_s, {200, Archive({{u"kent.qov"_s, DatabaseBytes}})});
    for (const test::NonFile::Kind kind : test::NonFileKinds) {
        // A folder for each kind keeps the cases apart, so what stands under kent.qov in one
        // cannot disturb the next.
        const QString folder = QDir(Folder).filePath(u"case%1"_s.arg(int(kind)));
        const test::NonFile made(kind, QDir(folder).filePath(u"kent.qov"_s));
        SCOPED_TRACE(made.Path().toStdString());
        const Result<TStagedDownload> staged =
            StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"kent.zip"_s), folder, QuickClient());
        // Staging does not mind that the name is taken; the refusal belongs to the install.
        ASSERT_TRUE(staged.ok()) << staged.error().toStdString();

        // The archive is asked for, yet the list below holds kent.qov alone: a refused install
        // keeps no archive either.
        const Result<QString> placed = InstallStagedDownload(staged.value(), folder, true);
        ASSERT_FALSE(placed.ok());
        EXPECT_EQ(placed.error(), u"%1 is a %2, not a file."_s.arg(made.Path(), made.KindName()));
        EXPECT_TRUE(made.Unchanged());
        EXPECT_EQ(test::NamesIn(folder), QStringList{u"kent.qov"_s});
    }
}

// Another program holding a database: a process of its own (a process
// never sees its own locks) that opens the file with the engine's own
// interface, runs the statements and keeps the connection until it is let go.
class OtherProgram {
public:
    // Two pipes carry one byte each way. The child runs its statements, writes '1' or '0', and
    // then blocks on reading, with its connection and locks still held. The parent waits for that
    // byte, so when the constructor returns the locks are in place and no sleep is needed.
    OtherProgram(const QString& AFile, const QByteArray& AJournal, const std::vector<const char*>& AStatements)
    {
        int toChild[2];
        int fromChild[2];
        // Without pipes no child is started: FChild stays 0, so Ready and LetGo both answer false.
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0)
            return;
        const QByteArray file = QFile::encodeName(AFile);
        FChild = ::fork();
        // Everything in this branch runs in the child and ends in _exit. Each side closes the pipe
        // ends it does not use, so that a read returns end of file once the other process is gone.
        if (FChild == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            sqlite3* other = nullptr;
            // No create flag is given, so a wrong path is reported as a failure and does not
            // become a new empty database.
            bool ran = sqlite3_open_v2(file.constData(), &other, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
            const QByteArray journal = "PRAGMA journal_mode=" + AJournal;
            // Once a step has failed the later ones are skipped, but the child still goes on to
            // report '0', so the parent is not left waiting.
            ran = ran && sqlite3_exec(other, journal.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            for (const char* statement : AStatements)
                ran = ran && sqlite3_exec(other, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
            const char told = ran ? '1' : '0';
            char go = 0;
            // The read blocks until LetGo writes its byte. If the parent ends instead, the read
            // returns 0 bytes, ran becomes false and the child finishes too.
            if (::write(fromChild[1], &told, 1) != 1 || ::read(toChild[0], &go, 1) != 1)
                ran = false;
            // The file is still the one it holds, and readable.
            ran = ran && sqlite3_exec(other, "SELECT COUNT(*) FROM Players", nullptr, nullptr, nullptr) == SQLITE_OK;
            // Closing gives up the locks. The _exit that follows skips destructors and exit
            // handlers, which in this forked copy of the test process would otherwise act on
            // things the parent still uses, such as its temporary folder.
            sqlite3_close(other);
            ::_exit(ran ? 0 : 1);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        // Kept for LetGo, which sends the byte that ends the child and closes this end.
        FToChild = toChild[1];
        char told = 0;
        // Reads '1' when all statements ran. A child that died early gives end of file and a
        // failed fork gives a negative FChild; both leave this false.
        FReady = FChild > 0 && ::read(fromChild[0], &told, 1) == 1 && told == '1';
        ::close(fromChild[0]);
    }

    // An ASSERT may leave a test early; the child is still told to end and is waited for.
    ~OtherProgram() { LetGo(); }
    // Not copyable, because two objects would write to the same pipe and wait for the same
    // process.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Whether the statements ran.
    bool Ready() const { return FReady; }

    // Ends the program; whether it could still read the file before.
    bool LetGo()
    {
        // A second call returns false and does nothing, so the destructor may follow an explicit
        // LetGo.
        if (FChild <= 0)
            return false;
        const char go = '1';
        const bool told = ::write(FToChild, &go, 1) == 1;
        ::close(FToChild);
        // Waiting for the exit makes sure the locks are gone when LetGo returns, so an install
        // right after it does not race with the closing program.
        int status = 0;
        ::waitpid(FChild, &status, 0);
        FChild = 0;
        // True needs all three: the byte was sent, the child ended by itself, and its exit code
        // was 0, which means every step up to its last read succeeded.
        return told && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    // Above 0 while a child runs; 0 before the fork and after LetGo, and -1 if the fork failed.
    pid_t FChild = 0;
    int FToChild = -1;
    bool FReady = false;
};

// Another program (the sqlite3 shell, a viewer) with the database open is
// seen by the locks it holds, as the engine takes them: a transaction of a
// file with a rollback journal, any connection that has read a file with a
// write-ahead log. Such a file stays as it was; once the program has let go
// it is replaced.
TEST_F(DatabaseDownloadTest, ADatabaseThatAnotherProgramHoldsIsNotReplaced)
{
    Server.Serve(u"/download/db/kent.zip"_s, {200, Archive({{u"kent.qov"_s, DatabaseBytes}})});
    const QString database = QDir(Folder).filePath(u"kent.qov"_s);
    struct Case {
        const char* name;
        const char* journal;
        // What the other program runs before the download and then holds.
        std::vector<const char*> statements;
        // Whether the program still holds the file during the install, and so whether a refusal is
        // expected.
        bool held;
    };
    // The rollback journal rows each open a transaction, as there the lock lasts no longer than
    // that. Two of the log rows run a plain statement, and the connection is seen even though no
    // transaction is open. The last two rows end the program first and must let the install
    // through, which shows that the journal mode alone does not block it.
    const Case cases[] = {
        {"read transaction", "DELETE", {"BEGIN", "SELECT COUNT(*) FROM Players"}, true},
        {"write lock", "DELETE", {"BEGIN IMMEDIATE"}, true},
        {"exclusive lock", "DELETE", {"BEGIN EXCLUSIVE"}, true},
        {"log, open after a read", "WAL", {"SELECT COUNT(*) FROM Players"}, true},
        {"log, read transaction", "WAL", {"BEGIN", "SELECT COUNT(*) FROM Players"}, true},
        {"log, written and open", "WAL", {"INSERT INTO Teams (Name) VALUES ('x')"}, true},
        {"let go", "DELETE", {}, false},
        {"log, let go", "WAL", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh file: a replaced one holds only filler bytes, and log mode
        // is stored in the database and would carry over to the next case.
        QFile::remove(database);
        ASSERT_TRUE(CreateNewDatabaseFile(database));
        // Optional, so the program can be started and ended at chosen points within a round.
        std::optional<OtherProgram> other;
        other.emplace(database, QByteArray(c.journal), c.statements);
        ASSERT_TRUE(other->Ready());
        if (!c.held) {
            EXPECT_TRUE(other->LetGo());
            other.reset();
        }
        // Taken after the program has run, because switching to log mode already changes the file.
        // Reading it here disturbs no lock, since the locks belong to the child process.
        const QByteArray before = test::FileBytes(database);

        const Result<TStagedDownload> staged =
            StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"kent.zip"_s), Folder, QuickClient());
        ASSERT_TRUE(staged.ok()) << staged.error().toStdString();
        const Result<QString> placed = InstallStagedDownload(staged.value(), Folder, false);
        if (c.held) {
            ASSERT_FALSE(placed.ok());
            EXPECT_EQ(placed.error(), u"The file %1 is in use and cannot be replaced."_s.arg(database));
            EXPECT_EQ(test::FileBytes(database), before);
            // LetGo reports the child's last query too, so this also proves that the program could
            // go on reading its file after the refusal.
            EXPECT_TRUE(other->LetGo());
        } else {
            ASSERT_TRUE(placed.ok()) << placed.error().toStdString();
            EXPECT_EQ(test::FileBytes(database), DatabaseBytes);
        }
        other.reset();
        // Only the staging prefix is looked for, whether the install went through or was refused.
        EXPECT_FALSE(FolderNames().join(u' ').contains(u".download-"_s)) << FolderNames().join(u' ').toStdString();
    }
}

// What a download killed half-way left in the database folder goes at the
// next download or start; a staged download still waiting to take its place
// stays, and so does everything of the operator's, a folder and a link of the
// staging folders' name too.
TEST_F(DatabaseDownloadTest, TheLeftoversOfAKilledDownloadAreSweptButNotAWaitingOne)
{
    Server.Serve(u"/download/db/kent.zip"_s, {200, Archive({{u"kent.qov"_s, DatabaseBytes}})});
    const auto stage = [&] {
        const Result<TStagedDownload> staged =
            StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"kent.zip"_s), Folder, QuickClient());
        EXPECT_TRUE(staged.ok()) << staged.error().toStdString();
        return staged.valueOr(TStagedDownload{});
    };
    // A staging folder whose download was killed: its marker unlocked.
    const auto killed = [this] {
        // Keep stops the WorkFolder from removing its folder when the lambda ends, so the unpacked
        // database and the archive stay on disk as a dead process would leave them.
        WorkFolder left(Folder, u".download-"_s);
        test::WriteFileBytes(left.filePath(u"unpacked/kent.qov"_s), DatabaseBytes);
        test::WriteFileBytes(left.filePath(u"archive.zip"_s), "zip");
        left.Keep();
    };
    // Sorts both sides the same way, so the comparison does not depend on the order in which the
    // folder is listed.
    const auto names = [this](QStringList ANames) {
        ANames.sort();
        return ANames;
    };
    test::WriteFileBytes(QDir(Folder).filePath(u"club.qov"_s), "ours");
    test::WriteFileBytes(QDir(Folder).filePath(u"downloads/a.zip"_s), "ours");
    // This name begins like a staging folder's but was not made by WorkFolder, so the prefix alone
    // must not be reason enough to delete it.
    test::WriteFileBytes(QDir(Folder).filePath(u".download-mine/a.zip"_s), "ours");
    // The link leads to "downloads"; a sweep that followed it would delete the operator's a.zip
    // there, which is read through the link at the end.
    ASSERT_TRUE(QFile::link(QDir(Folder).filePath(u"downloads"_s), QDir(Folder).filePath(u".download-link"_s)));
    const QStringList operators{u".download-link"_s, u".download-mine"_s, u"club.qov"_s, u"downloads"_s};
    killed();
    killed();

    // Staging sweeps by itself: the two killed folders are gone in the next check, although
    // RemoveDownloadLeftovers has not been called yet.
    std::optional<TStagedDownload> waiting = stage();
    // The staging folder's name is not known beforehand, so it is taken from the staged value.
    const QString staging = QFileInfo(waiting->Folder).fileName();
    EXPECT_EQ(names(FolderNames()), names(operators + QStringList{staging}));

    // A third leftover, made while a download waits, so one sweep has to tell the two apart.
    killed();
    RemoveDownloadLeftovers(Folder);
    EXPECT_EQ(names(FolderNames()), names(operators + QStringList{staging}));

    // Dropped without its install, as by a window closed meanwhile.
    waiting.reset();
    RemoveDownloadLeftovers(Folder);
    EXPECT_EQ(names(FolderNames()), names(operators));
    EXPECT_EQ(test::FileBytes(QDir(Folder).filePath(u".download-link/a.zip"_s)), "ours");
    EXPECT_EQ(test::FileBytes(QDir(Folder).filePath(u".download-mine/a.zip"_s)), "ours");
}

TEST_F(DatabaseDownloadTest, HostileAndBrokenAnswersAreRefusedAndLeaveNothingBehind)
{
    // One reply and a part of the error text it must lead to, so a case cannot pass by failing for
    // another reason.
    struct Case {
        const char* name;
        FakeHttpServer::Reply reply;
        const char* says;
    };
    // A sound archive for the delivery cases, so that the broken transfer is their only fault.
    const QByteArray good = Archive({{u"a.qov"_s, DatabaseBytes}});
    const Case cases[] = {
        {"missing", {404, "gone", FakeHttpServer::Delivery::Whole}, "404"},
        {"cut", {200, good, FakeHttpServer::Delivery::CutShort}, "could not be downloaded"},
        {"stalled", {200, good, FakeHttpServer::Delivery::Stall}, "could not be downloaded"},
        {"endless", {200, good, FakeHttpServer::Delivery::Endless}, "could not be downloaded"},
        {"not a zip", {200, "<html>sorry</html>", FakeHttpServer::Delivery::Whole}, "no zip archive"},
        {"climbs out",
         {200, Archive({{u"../escape.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "cannot be unpacked"},
        {"absolute",
         {200, Archive({{u"/tmp/abs.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "cannot be unpacked"},
        {"no database", {200, Archive({{u"notes.txt"_s, "x"}}), FakeHttpServer::Delivery::Whole}, "holds no database"},
        {"fake database",
         {200, Archive({{u"a.qov"_s, "MZ not sqlite"}}), FakeHttpServer::Delivery::Whole},
         "is no database"},
        {"reversed name",
         {200, Archive({{u"gpj.\u202Eleague.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "has a hidden character: gpj.<U+202E>league.qov"},
        {"hidden folder",
         {200, Archive({{u"a.qov"_s, DatabaseBytes}, {u"notes\u200B/read.txt"_s, "x"}}),
          FakeHttpServer::Delivery::Whole},
         "has a hidden character: notes<U+200B>/read.txt"},
        {"separated name",
         {200, Archive({{u"kent\u2028.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "has a hidden character: kent<U+2028>.qov"},
        {"filler name",
         {200, Archive({{u"\u3164.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "has a hidden character: <U+3164>.qov"},
        {"selector in a name",
         {200, Archive({{u"le\uFE0Fague.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "has a hidden character: le<U+FE0F>ague.qov"},
        {"Khmer mark in a folder",
         {200, Archive({{u"a.qov"_s, DatabaseBytes}, {u"no\u17B4tes/read.txt"_s, "x"}}),
          FakeHttpServer::Delivery::Whole},
         "has a hidden character: no<U+17B4>tes/read.txt"},
        {"ideographic selector",
         {200, Archive({{QString::fromUcs4(U"league\U000E0100.qov"), DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "has a hidden character: league<U+E0100>.qov"},
        {"marks alone",
         {200, Archive({{u"\u0301\u0301.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "whose name shows nothing: <U+0301><U+0301>.qov"},
        {"folder of marks",
         {200, Archive({{u"a.qov"_s, DatabaseBytes}, {u"\u0308/read.txt"_s, "x"}}), FakeHttpServer::Delivery::Whole},
         "whose name shows nothing: <U+0308>/read.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a path of its own, for example "climbs out" becomes climbs_out.zip.
        const QString file = QString::fromLatin1(c.name).replace(u' ', u'_') + u".zip"_s;
        Server.Serve(u"/download/db/"_s + file, c.reply);
        HttpOptions client = QuickClient();
        // The bound of 1048576 bytes gives the endless reply a size at which it has to stop.
        client.MaxBytes = 1 << 20;
        const Result<TStagedDownload> staged = StageDatabaseDownload(Server.BaseUrl(), 1, Entry(file), Folder, client);
        ASSERT_FALSE(staged.ok());
        EXPECT_TRUE(staged.error().contains(QString::fromUtf8(c.says))) << staged.error().toStdString();
        EXPECT_TRUE(FolderNames().isEmpty()) << FolderNames().join(u' ').toStdString();
    }
    // This path lies beside Folder, so the folder list above would not show an entry that had
    // climbed out to it.
    EXPECT_FALSE(QFile::exists(TempPath(u"escape.qov"_s)));
}

TEST_F(DatabaseDownloadTest, AnAnswerBeyondItsBoundAndAnEntryWithoutAFolderAreRefused)
{
    // 300000 bytes are served against a bound of 100000.
    Server.Serve(u"/download/db/big.zip"_s, {200, QByteArray(300000, 'x'), FakeHttpServer::Delivery::Whole});
    HttpOptions client = QuickClient();
    client.MaxBytes = 100000;
    EXPECT_FALSE(StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"big.zip"_s), Folder, client).ok());
    const Result<TStagedDownload> nowhere =
        StageDatabaseDownload(Server.BaseUrl(), 5, Entry(u"kent.zip"_s, 9), Folder, QuickClient());
    ASSERT_FALSE(nowhere.ok());
    EXPECT_TRUE(nowhere.error().contains(u"no download folder"_s));
    EXPECT_TRUE(FolderNames().isEmpty());
    // Only the first download reached the server; the entry without a folder was refused before
    // any request.
    EXPECT_EQ(Server.RequestedPaths(), QStringList{u"/download/db/big.zip"_s});
}

TEST_F(DatabaseDownloadTest, TheListOfACategoryIsReadFromItsFileOrItsFailureTold)
{
    // Category 3 is read from /sl.csv. The "<START>" line is no entry, so the list has two entries
    // and index 1 is sl2.zip.
    Server.Serve(u"/sl.csv"_s, {200, "<START>\nsl1.zip;League 1;2025;1\nsl2.zip;League 2;2026;1\n",
                                FakeHttpServer::Delivery::Whole});
    const Result<std::vector<TDownloadEntry>> list = FetchDownloadList(Server.BaseUrl(), 3, QuickClient());
    ASSERT_TRUE(list.ok()) << list.error().toStdString();
    ASSERT_EQ(list.value().size(), 2u);
    EXPECT_EQ(list.value()[1].File, u"sl2.zip"_s);

    // No list is served for category 4, so the 404 must come back as an error and not as an empty
    // list.
    const Result<std::vector<TDownloadEntry>> missing = FetchDownloadList(Server.BaseUrl(), 4, QuickClient());
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(u"404"_s));
}

}  // namespace
