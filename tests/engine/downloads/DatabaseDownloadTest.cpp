#include "engine/downloads/DatabaseDownload.h"

#include "platform/DbConnection.h"
#include "platform/Zip.h"
#include "storage/db/DatabaseFile.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

using namespace qov;
using qov::test::FakeHttpServer;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QByteArray DatabaseBytes = QByteArrayLiteral("SQLite format 3\0") + QByteArray(2000, '\1');

class DatabaseDownloadTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        test::TestEnvironment::SetUp();
        Folder = TempPath(u"database"_s);
        QDir().mkpath(Folder);
    }

    static HttpOptions QuickClient()
    {
        HttpOptions client;
        client.TransferTimeout = 500ms;
        return client;
    }

    // A zip archive of the named entries, each holding its bytes.
    QByteArray Archive(const QList<QPair<QString, QByteArray>>& AEntries)
    {
        const QString archive = TempPath(u"made%1.zip"_s.arg(++FMade));
        for (const auto& [name, bytes] : AEntries) {
            const QString file = TempPath(u"entry%1"_s.arg(++FMade));
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            out.close();
            EXPECT_TRUE(ZipAddFile(archive, file, name));
        }
        QFile in(archive);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        return in.readAll();
    }

    // The names in the database folder, hidden ones too.
    QStringList FolderNames() const
    {
        return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    static TDownloadEntry Entry(const QString& AFile, int ANumber = 1)
    {
        TDownloadEntry entry;
        entry.File = AFile;
        entry.Title = u"Kent v Essex"_s;
        entry.Number = ANumber;
        return entry;
    }

    FakeHttpServer Server;
    QString Folder;
    int FMade = 0;
};

TEST_F(DatabaseDownloadTest, AWholeArchiveIsStagedThenPlacedWithItsDatabaseByBaseName)
{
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
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const Result<QString> placed = InstallStagedDownload(staged.value(), Folder, true);
    ASSERT_TRUE(placed.ok()) << placed.error().toStdString();
    EXPECT_EQ(placed.value(), QDir(Folder).filePath(u"kent.qov"_s));
    QFile database(placed.value());
    ASSERT_TRUE(database.open(QIODevice::ReadOnly));
    EXPECT_EQ(database.readAll(), DatabaseBytes);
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
    for (const QString& suffix : {QString(), u"-wal"_s, u"-shm"_s, u"-journal"_s})
        test::WriteFileBytes(database + suffix, "old");

    const Result<QString> placed = InstallStagedDownload(staged.value(), Folder, false);
    ASSERT_TRUE(placed.ok()) << placed.error().toStdString();
    EXPECT_EQ(test::FileBytes(database), DatabaseBytes);
    EXPECT_EQ(FolderNames(), QStringList{u"kent.qov"_s});
}

// An install that cannot take place leaves the old database whole: one held
// by an open connection, and one whose staged copy has gone.
TEST_F(DatabaseDownloadTest, ARefusedInstallLeavesTheOldDatabaseAsItWas)
{
    Server.Serve(u"/download/db/kent.zip"_s, {200, Archive({{u"kent.qov"_s, DatabaseBytes}})});
    const QString database = QDir(Folder).filePath(u"kent.qov"_s);
    ASSERT_TRUE(CreateNewDatabaseFile(database));
    const QByteArray before = test::FileBytes(database);
    const auto stage = [&] {
        const Result<TStagedDownload> staged =
            StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"kent.zip"_s), Folder, QuickClient());
        EXPECT_TRUE(staged.ok()) << staged.error().toStdString();
        return staged.valueOr(TStagedDownload{});
    };

    {
        DbConnection open;
        open.SetConnectionString(DatabaseConnectionString(database), database);
        ASSERT_TRUE(open.Open());
        const Result<QString> held = InstallStagedDownload(stage(), Folder, false);
        ASSERT_FALSE(held.ok());
        EXPECT_TRUE(held.error().contains(u"in use"_s)) << held.error().toStdString();
        EXPECT_TRUE(open.ScalarValue(u"SELECT COUNT(*) FROM Players"_s).isValid());
    }
    EXPECT_EQ(test::FileBytes(database), before);

    TStagedDownload gone = stage();
    ASSERT_TRUE(QFile::remove(gone.Database));
    ASSERT_FALSE(InstallStagedDownload(gone, Folder, false).ok());
    EXPECT_EQ(test::FileBytes(database), before);
    EXPECT_EQ(FolderNames(), QStringList{u"kent.qov"_s});
}

// What a download killed half-way left in the database folder goes at the
// next download or start; a staged download still waiting to take its place
// stays, and so does everything of the operator's.
TEST_F(DatabaseDownloadTest, TheLeftoversOfAKilledDownloadAreSweptButNotAWaitingOne)
{
    Server.Serve(u"/download/db/kent.zip"_s, {200, Archive({{u"kent.qov"_s, DatabaseBytes}})});
    const auto stage = [&] {
        const Result<TStagedDownload> staged =
            StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"kent.zip"_s), Folder, QuickClient());
        EXPECT_TRUE(staged.ok()) << staged.error().toStdString();
        return staged.valueOr(TStagedDownload{});
    };
    const auto killed = [this](const QString& AName) {
        test::WriteFileBytes(QDir(Folder).filePath(AName + u"/unpacked/kent.qov"_s), DatabaseBytes);
        test::WriteFileBytes(QDir(Folder).filePath(AName + u"/archive.zip"_s), "zip");
    };
    test::WriteFileBytes(QDir(Folder).filePath(u"club.qov"_s), "ours");
    test::WriteFileBytes(QDir(Folder).filePath(u"downloads/a.zip"_s), "ours");
    killed(u".download-AbC123"_s);
    killed(u".download-xYz789"_s);

    std::optional<TStagedDownload> waiting = stage();
    const QString staging = QFileInfo(waiting->Folder).fileName();
    EXPECT_EQ(FolderNames(), (QStringList{staging, u"club.qov"_s, u"downloads"_s}));

    killed(u".download-Kil1ed"_s);
    RemoveDownloadLeftovers(Folder);
    EXPECT_EQ(FolderNames(), (QStringList{staging, u"club.qov"_s, u"downloads"_s}));

    // Dropped without its install, as by a window closed meanwhile.
    waiting.reset();
    RemoveDownloadLeftovers(Folder);
    EXPECT_EQ(FolderNames(), (QStringList{u"club.qov"_s, u"downloads"_s}));
}

TEST_F(DatabaseDownloadTest, HostileAndBrokenAnswersAreRefusedAndLeaveNothingBehind)
{
    struct Case {
        const char* name;
        FakeHttpServer::Reply reply;
        const char* says;
    };
    const QByteArray good = Archive({{u"a.qov"_s, DatabaseBytes}});
    const Case cases[] = {
        {"missing", {404, "gone", FakeHttpServer::Delivery::Whole}, "404"},
        {"cut", {200, good, FakeHttpServer::Delivery::CutShort}, "could not be downloaded"},
        {"stalled", {200, good, FakeHttpServer::Delivery::Stall}, "could not be downloaded"},
        {"endless", {200, good, FakeHttpServer::Delivery::Endless}, "could not be downloaded"},
        {"not a zip", {200, "<html>sorry</html>", FakeHttpServer::Delivery::Whole}, "no zip archive"},
        {"climbs out", {200, Archive({{u"../escape.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "cannot be unpacked"},
        {"absolute", {200, Archive({{u"/tmp/abs.qov"_s, DatabaseBytes}}), FakeHttpServer::Delivery::Whole},
         "cannot be unpacked"},
        {"no database", {200, Archive({{u"notes.txt"_s, "x"}}), FakeHttpServer::Delivery::Whole},
         "holds no database"},
        {"fake database", {200, Archive({{u"a.qov"_s, "MZ not sqlite"}}), FakeHttpServer::Delivery::Whole},
         "is no database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromLatin1(c.name).replace(u' ', u'_') + u".zip"_s;
        Server.Serve(u"/download/db/"_s + file, c.reply);
        HttpOptions client = QuickClient();
        client.MaxBytes = 1 << 20;
        const Result<TStagedDownload> staged = StageDatabaseDownload(Server.BaseUrl(), 1, Entry(file), Folder, client);
        ASSERT_FALSE(staged.ok());
        EXPECT_TRUE(staged.error().contains(QLatin1StringView(c.says))) << staged.error().toStdString();
        EXPECT_TRUE(FolderNames().isEmpty()) << FolderNames().join(u' ').toStdString();
    }
    EXPECT_FALSE(QFile::exists(TempPath(u"escape.qov"_s)));
}

TEST_F(DatabaseDownloadTest, AnAnswerBeyondItsBoundAndAnEntryWithoutAFolderAreRefused)
{
    Server.Serve(u"/download/db/big.zip"_s, {200, QByteArray(300000, 'x'), FakeHttpServer::Delivery::Whole});
    HttpOptions client = QuickClient();
    client.MaxBytes = 100000;
    EXPECT_FALSE(StageDatabaseDownload(Server.BaseUrl(), 1, Entry(u"big.zip"_s), Folder, client).ok());
    const Result<TStagedDownload> nowhere =
        StageDatabaseDownload(Server.BaseUrl(), 5, Entry(u"kent.zip"_s, 9), Folder, QuickClient());
    ASSERT_FALSE(nowhere.ok());
    EXPECT_TRUE(nowhere.error().contains(u"no download folder"_s));
    EXPECT_TRUE(FolderNames().isEmpty());
    EXPECT_EQ(Server.RequestedPaths(), QStringList{u"/download/db/big.zip"_s});
}

TEST_F(DatabaseDownloadTest, TheListOfACategoryIsReadFromItsFileOrItsFailureTold)
{
    Server.Serve(u"/sl.csv"_s, {200, "<START>\nsl1.zip;League 1;2025;1\nsl2.zip;League 2;2026;1\n",
                                FakeHttpServer::Delivery::Whole});
    const Result<std::vector<TDownloadEntry>> list = FetchDownloadList(Server.BaseUrl(), 3, QuickClient());
    ASSERT_TRUE(list.ok()) << list.error().toStdString();
    ASSERT_EQ(list.value().size(), 2u);
    EXPECT_EQ(list.value()[1].File, u"sl2.zip"_s);

    const Result<std::vector<TDownloadEntry>> missing = FetchDownloadList(Server.BaseUrl(), 4, QuickClient());
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(u"404"_s));
}

}  // namespace
