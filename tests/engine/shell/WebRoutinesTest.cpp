/*
 * Runs the download, text and update routines against a local HTTP server whose answers can be
 * whole, cut short, stalled or endless. The common rule is all or nothing: an incomplete answer
 * gives no data and leaves no file behind. The update case joins the parts: the host comes from
 * the settings, the list names a version and a file, the versions are compared, and the installer
 * is then fetched into a folder. Parsing and version comparison are also checked on their own,
 * without the server.
 */
#include "engine/shell/WebRoutines.h"

#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"

#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

using namespace qov;
using qov::test::FakeHttpServer;
using namespace std::chrono_literals;

namespace {

class WebRoutinesTest : public test::TestEnvironment {
protected:
    // The program's client with a bound short enough that a stalled answer
    // ends the test at once.
    static HttpOptions QuickClient()
    {
        // Starts from the program's own options and changes one field, so the other settings are
        // tested as the program uses them.
        HttpOptions client = CreateHttpClient();
        client.TransferTimeout = 300ms;
        return client;
    }

    FakeHttpServer FServer;
};

// 5003 bytes with a different ending, so a body that lost its tail cannot compare equal.
const QByteArray Archive = QByteArray(5000, 'z') + "end";

TEST_F(WebRoutinesTest, DownloadGivesOnlyAWholeAnswerWithStatus200)
{
    struct Case {
        const char* Name;
        FakeHttpServer::Reply Reply;
        std::optional<QByteArray> Expected;
    };
    const Case cases[] = {
        {"complete", {200, Archive, FakeHttpServer::Delivery::Whole}, Archive},
        {"cut short", {200, Archive, FakeHttpServer::Delivery::CutShort}, std::nullopt},
        {"timed out", {200, Archive, FakeHttpServer::Delivery::Stall}, std::nullopt},
        {"404", {404, "gone", FakeHttpServer::Delivery::Whole}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own path, made from its name: "cut short" is served at
        // /download/db/cut_short.
        const QString path = QStringLiteral("/download/db/") + QString::fromLatin1(c.Name).replace(QLatin1Char(' '), QLatin1Char('_'));
        FServer.Serve(path, c.Reply);
        // The comparison is between optionals: a failed download must give nullopt, not an empty
        // or partial array.
        EXPECT_EQ(DownloadToStream(FServer.BaseUrl(), path, false, QuickClient()), c.Expected);
    }
}

TEST_F(WebRoutinesTest, DownloadCompletesPathAndSchemeAndCanDiscardTheBody)
{
    FServer.Serve(QStringLiteral("/Youth/a.zip"), {200, Archive, FakeHttpServer::Delivery::Whole});
    // Drops the scheme from the address, and the paths below lack their leading slash; the
    // download has to supply both.
    const QString host = FServer.BaseUrl().mid(QStringLiteral("http://").size());

    EXPECT_EQ(DownloadToStream(host, QStringLiteral("Youth/a.zip"), false, QuickClient()), Archive);
    // Discarded: read whole, nothing kept.
    EXPECT_EQ(DownloadToStream(host, QStringLiteral("Youth/a.zip"), true, QuickClient()), QByteArray());
    // Both calls reached the server with the completed path, so discarding the body does not skip
    // the request.
    EXPECT_EQ(FServer.RequestedPaths(), (QStringList{QStringLiteral("/Youth/a.zip"), QStringLiteral("/Youth/a.zip")}));
}

// An archive may pass the page limit: the download takes it whole.
TEST_F(WebRoutinesTest, AnArchiveLargerThanAPageIsDownloadedWhole)
{
    // Three bytes over the page limit: a download held to that limit would lose at least the
    // ending.
    const QByteArray large = QByteArray(HttpPageLimit, 'z') + "end";
    FServer.Serve(QStringLiteral("/download/db/large.zip"), {200, large, FakeHttpServer::Delivery::Whole});
    EXPECT_EQ(DownloadToStream(FServer.BaseUrl(), QStringLiteral("/download/db/large.zip"), false), large);
}

TEST_F(WebRoutinesTest, GetStringTakesTextOnlyWith200AndFailsOnErrors)
{
    FServer.Serve(QStringLiteral("/Divisions.xml"), {200, "<divisions/>", FakeHttpServer::Delivery::Whole});
    // An answer of 204 has no body but is no failure: the result is ok and holds an empty text,
    // unlike the 404 below.
    FServer.Serve(QStringLiteral("/empty"), {204, {}, FakeHttpServer::Delivery::Whole});
    FServer.Serve(QStringLiteral("/cut"), {200, Archive, FakeHttpServer::Delivery::CutShort});

    const Result<QString> text = HttpGetString(FServer.BaseUrl() + QStringLiteral("/Divisions.xml"), QuickClient());
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(), QStringLiteral("<divisions/>"));

    const Result<QString> empty = HttpGetString(FServer.BaseUrl() + QStringLiteral("/empty"), QuickClient());
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().isEmpty());

    // Nothing is served at this path. The status has to appear in the error text, since the caller
    // gets no separate code.
    const Result<QString> missing = HttpGetString(FServer.BaseUrl() + QStringLiteral("/nothing"), QuickClient());
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(QStringLiteral("404")));

    EXPECT_FALSE(HttpGetString(FServer.BaseUrl() + QStringLiteral("/cut"), QuickClient()).ok());
}

TEST(UpdateInfoTest, ReadsVersionAndPlainFileName)
{
    // Holds what a reader of the list must cope with: a comment line, spaces around the equals
    // sign, CRLF line ends, and a second file entry in another section that must not replace the
    // first.
    const std::optional<TUpdateInfo> info =
        ParseUpdateInfo("; Tolvane\r\n[update]\r\nversion = 1.2.0.7\r\nfile=tolvane-1.2.0.7.msi\r\n[other]\r\nfile=x\r\n");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->Version.Major, 1);
    EXPECT_EQ(info->Version.Minor, 2);
    EXPECT_EQ(info->Version.Release, 0);
    EXPECT_EQ(info->Version.Build, 7);
    EXPECT_EQ(info->File, QStringLiteral("tolvane-1.2.0.7.msi"));

    // In order: no version, three parts instead of four, a part of 70000 that does not fit in 16
    // bits, no file, two names with a folder in them, and entries outside the section. The name is
    // later joined to the download folder, so a path in it could lead elsewhere.
    for (const char* bad : {"[update]\nfile=a.msi\n", "[update]\nversion=1.2.3\nfile=a.msi\n",
                            "[update]\nversion=1.2.3.70000\nfile=a.msi\n", "[update]\nversion=1.2.3.4\n",
                            "[update]\nversion=1.2.3.4\nfile=../../.bashrc\n",
                            "[update]\nversion=1.2.3.4\nfile=..\\evil.msi\n", "version=1.2.3.4\nfile=a.msi\n"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ParseUpdateInfo(bad).has_value());
    }

    // The first part that differs decides: 2 beats 1 in the second place, whatever the 9s after it
    // say. Equal versions are not newer, and without a known version any listed one is.
    EXPECT_TRUE(IsNewerVersion({1, 2, 0, 7}, FileVersion{1, 1, 9, 9}));
    EXPECT_FALSE(IsNewerVersion({1, 2, 0, 7}, FileVersion{1, 2, 0, 7}));
    EXPECT_FALSE(IsNewerVersion({1, 2, 0, 7}, FileVersion{2, 0, 0, 0}));
    EXPECT_TRUE(IsNewerVersion({0, 0, 0, 1}, std::nullopt));
}

TEST_F(WebRoutinesTest, AnEndlessUpdateListIsRefusedAfterAFewKilobytes)
{
    NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreHostKey), FServer.BaseUrl());
    const QString folder = TempPath(QStringLiteral("download"));
    QDir().mkpath(folder);
    FServer.Serve(QStringLiteral("/update2.inf"),
                  {200, "[update]\nversion=9.9.9.9\n" + QByteArray(16 * 1024, ';'), FakeHttpServer::Delivery::Endless});
    const Result<TUpdateRun> run = RunWebUpdate(GetWebServiceHost(), FileVersion{1, 0, 0, 0}, folder, true);
    EXPECT_FALSE(run.ok());
    // What the server could push before the client hung up: the list's limit
    // and what the connection buffers, far from a page's limit.
    EXPECT_LT(FServer.EndlessBytesSent(), HttpPageLimit);
    // A refused list leads to no download, so the folder stays as empty as it was made.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(WebRoutinesTest, UpdateDownloadsANewerVersionWholeOrNotAtAll)
{
    // The host is the one of the settings.
    NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreHostKey), FServer.BaseUrl() + QLatin1Char('/'));
    // The address was stored with a slash at its end and comes back without it, so joining it with
    // /update2.inf does not double the slash.
    ASSERT_EQ(GetWebServiceHost(), FServer.BaseUrl());
    const QString folder = TempPath(QStringLiteral("download"));
    QDir().mkpath(folder);
    const QByteArray installer(20000, 'm');
    FServer.Serve(QStringLiteral("/update2.inf"),
                  {200, "[update]\nversion=1.2.0.0\nfile=tolvane 1.2.msi\n", FakeHttpServer::Delivery::Whole});
    // The space in the listed name is sent as %20, while the saved file keeps the plain name with
    // the space.
    FServer.Serve(QStringLiteral("/tolvane%201.2.msi"), {200, installer, FakeHttpServer::Delivery::Whole});

    // Equal versions without force: the run succeeds, and the empty DownloadedFile is how the
    // caller sees that nothing was fetched.
    const Result<TUpdateRun> upToDate = RunWebUpdate(GetWebServiceHost(), FileVersion{1, 2, 0, 0}, folder, false);
    ASSERT_TRUE(upToDate.ok());
    EXPECT_TRUE(upToDate.value().DownloadedFile.isEmpty());
    EXPECT_TRUE(QDir(folder).isEmpty());

    // The last argument forces the download although the versions are equal.
    const Result<TUpdateRun> forced = RunWebUpdate(GetWebServiceHost(), FileVersion{1, 2, 0, 0}, folder, true);
    ASSERT_TRUE(forced.ok()) << forced.error().toStdString();
    EXPECT_EQ(forced.value().DownloadedFile, QDir(folder).filePath(QStringLiteral("tolvane 1.2.msi")));
    QFile file(forced.value().DownloadedFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    file.close();
    // Clears the folder, so that the check after the cut download sees only what that run left.
    ASSERT_TRUE(file.remove());

    FServer.Serve(QStringLiteral("/tolvane%201.2.msi"), {200, installer, FakeHttpServer::Delivery::CutShort});
    const Result<TUpdateRun> cut = RunWebUpdate(GetWebServiceHost(), FileVersion{1, 1, 0, 0}, folder, false);
    EXPECT_FALSE(cut.ok());
    EXPECT_TRUE(QDir(folder).isEmpty());

    FServer.Serve(QStringLiteral("/update2.inf"), {404, {}, FakeHttpServer::Delivery::Whole});
    // Force skips the comparison of versions but not the list itself: without it there is no file
    // name, and the run fails.
    EXPECT_FALSE(RunWebUpdate(GetWebServiceHost(), FileVersion{1, 1, 0, 0}, folder, true).ok());
}

}  // namespace
