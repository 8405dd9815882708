/*
 * Checks the upload of a score page by FTP, from the saved settings to the file on the server.
 * TQovFTP fills, saves and checks the settings and turns them into a request, FtpUpload carries
 * out the request and reports a NetReply, and UploadFileFtp does both in the background and
 * answers through a callback. Local test servers record the commands they receive, so the tests
 * can check their order and what was held back, above all the password when TLS is required but
 * not offered.
 */
#include "engine/publishing/FtpPublishing.h"
#include "engine/publishing/QovFTP.h"

#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/LivePublisher.h"
#include "platform/SettingsStore.h"
#include "platform/net/NetWorker.h"
#include "platform/net/CurlTransfer.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/engine/publishing/FtpTestSettings.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace qov {
namespace {

using test::FakeFtpServer;

class FtpPublishingTest : public test::TestEnvironment {
protected:
    // Writes the page as score.html into the same folder that Settings gives as the local path, so
    // a request built from those settings finds it. The file is closed when the function returns,
    // before an upload reads it.
    QString LocalFile(const QByteArray& AContent)
    {
        const QString name = TempPath(QStringLiteral("score.html"));
        QFile file(name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AContent);
        return name;
    }
    TQovFTP Settings(int APort) const { return FtpTestSettings(APort, TempPath(QString()) + QLatin1Char('/')); }
};

// The stored file name is blanked first, so the name score.html must come from the fallback for a
// blank value.
TEST_F(FtpPublishingTest, FillOnEmptySettingsGivesTheDefaults)
{
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("FTPFilename"), QString());
    TQovFTP ftp;
    ftp.FillFTPsettings();
    EXPECT_EQ(ftp.Header, QStringLiteral("Tolvane Live Scoring"));
    EXPECT_EQ(ftp.Filename, QStringLiteral("score.html"));
    EXPECT_EQ(ftp.Localpath, GetTempDirectory());
    EXPECT_TRUE(ftp.Host.isEmpty() && ftp.UserName.isEmpty() && ftp.Password.isEmpty() && ftp.Path.isEmpty()
                && ftp.Text.isEmpty());
}

// The password must come back through FillFTPsettings although the settings file does not contain
// it.
TEST_F(FtpPublishingTest, SavedSettingsReadBackWithThePasswordKeptOutOfTheSettingsFile)
{
    TQovFTP saved = Settings(21);
    saved.Text = QStringLiteral("Board 1");
    saved.Header = QStringLiteral("Open");
    saved.Filename = QStringLiteral("live.html");
    saved.SaveFTPsettings();
    TQovFTP read;
    read.FillFTPsettings();
    EXPECT_EQ(read.Host, saved.Host);
    EXPECT_EQ(read.Password, QStringLiteral("ftp-secret"));
    EXPECT_EQ(read.Text, QStringLiteral("Board 1"));
    EXPECT_EQ(read.Filename, QStringLiteral("live.html"));
    // Writes pending changes to disk, as the file itself is searched below.
    SettingsStore().sync();
    QFile settings(SettingsStore().fileName());
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("ftp-secret"));
}

// Password and file name are both missing at first, and the log-in is reported first. Filling them
// in one by one brings up the next message and at last a request, with the blank name argument
// replaced by the configured file name.
TEST_F(FtpPublishingTest, IncompleteLoginOrNoFileNameStopsBeforeAnyTransfer)
{
    TQovFTP ftp = Settings(21);
    ftp.Password.clear();
    ftp.Filename.clear();
    EXPECT_EQ(ftp.UploadRequest(QString(), true).error(), QStringLiteral("FTP login data is not complete!"));
    ftp.Password = QStringLiteral("x");
    EXPECT_EQ(ftp.UploadRequest(QString(), true).error(), QStringLiteral("Filename is blank, aborting upload!"));
    ftp.Filename = QStringLiteral("score.html");
    const Result<FtpUploadRequest> request = ftp.UploadRequest(QString(), true);
    ASSERT_TRUE(request.ok());
    EXPECT_EQ(request.value().RemoteName, QStringLiteral("score.html"));
    EXPECT_EQ(request.value().LocalFile, ftp.Localpath + QStringLiteral("score.html"));
    EXPECT_EQ(request.value().Port, 21);
}

// The page is sent as score.html.tmp and renamed when it is complete, so a visitor never gets half
// a page under the final name.
TEST_F(FtpPublishingTest, FileLandsUnderItsFinalNameOnlyOnceComplete)
{
    FakeFtpServer server;
    const QByteArray content = QByteArray("<html>") + QByteArray(100000, 'x') + "</html>";
    LocalFile(content);
    const Result<FtpUploadRequest> request = Settings(server.Port()).UploadRequest(QStringLiteral("score.html"), true);
    ASSERT_TRUE(request.ok());
    const NetReply reply = FtpUpload(request.value());
    ASSERT_TRUE(reply.Ok) << reply.Error.toStdString();
    EXPECT_EQ(server.Files().value("score.html"), content);
    EXPECT_FALSE(server.Files().contains("score.html.tmp"));
    const QList<QByteArray> commands = server.Commands.Items();
    const auto at = [&](const QByteArray& ACommand) { return commands.indexOf(ACommand); };
    // indexOf gives -1 for a command that was not sent, so the upload command is required before
    // positions are compared with it.
    ASSERT_GE(at("STOR score.html.tmp"), 0);
    // The folder change comes three commands before the upload, and the two rename commands follow
    // each other directly.
    EXPECT_EQ(at("CWD htdocs/live"), at("STOR score.html.tmp") - 3);
    EXPECT_GT(at("RNFR score.html.tmp"), at("STOR score.html.tmp"));
    EXPECT_EQ(at("RNTO score.html"), at("RNFR score.html.tmp") + 1);
    EXPECT_GE(at("TYPE I"), 0);
}

// The test server knows no TLS. With Secure set the client must ask for it, take the refusal as
// the end and send neither user name nor password in the clear.
TEST_F(FtpPublishingTest, RequiredTlsAgainstAServerWithoutItFailsBeforeThePassword)
{
    FakeFtpServer server;
    LocalFile("page");
    TQovFTP ftp = Settings(server.Port());
    ftp.Secure = true;
    const NetReply reply = FtpUpload(ftp.UploadRequest(QStringLiteral("score.html"), true).value());
    EXPECT_FALSE(reply.Ok);
    EXPECT_TRUE(reply.TlsRefused);
    EXPECT_EQ(reply.Error, QStringLiteral("The server 127.0.0.1 offers no secure connection (TLS)."));
    const QList<QByteArray> commands = server.Commands.Items();
    EXPECT_TRUE(commands.contains("AUTH TLS"));
    for (const QByteArray& command : commands) {
        EXPECT_FALSE(command.startsWith("USER")) << command.constData();
        EXPECT_FALSE(command.startsWith("PASS")) << command.constData();
    }
    EXPECT_TRUE(server.Files().isEmpty());
}

TEST_F(FtpPublishingTest, RequiredTlsProtectsTheLoginAndTheFileAndLandsUnderTheFinalName)
{
    // A server that takes the log-in only after AUTH TLS and the file only on
    // an encrypted data connection (PROT P).
    if (const QString why = test::TlsScriptServer::Unavailable(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    const QString folder = TempPath(QStringLiteral("ftps"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Held in an optional so that the server can be shut down in the middle of the test, before
    // its files are read.
    std::optional<test::TlsScriptServer> server(std::in_place, QStringLiteral("ftps"), folder);
    ASSERT_GT(server->Port(), 0) << server->Error().toStdString();
    const QByteArray content = QByteArray("<html>") + QByteArray(200000, 'x') + "</html>";
    LocalFile(content);
    TQovFTP ftp = Settings(server->Port());
    ftp.UserName = QStringLiteral("user");
    ftp.Password = QStringLiteral("secret");
    ftp.Secure = true;
    const Result<FtpUploadRequest> request = ftp.UploadRequest(QStringLiteral("score.html"), true);
    ASSERT_TRUE(request.ok());
    FtpUploadRequest upload = request.value();
    // Gives the upload the test server's own CA file, against which its certificate can be
    // checked.
    upload.CaFile = server->CaFile();
    const NetReply reply = FtpUpload(upload);
    server.reset();
    ASSERT_TRUE(reply.Ok) << reply.Error.toStdString();

    QFile stored(folder + QStringLiteral("/files/live/score.html"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), content);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/files/live/score.html.tmp")));
    QFile log(folder + QStringLiteral("/commands.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> commands = log.readAll().split('\n');
    const auto at = [&](const QByteArray& ACommand) { return commands.indexOf(ACommand); };
    // The mark for the start of encryption must be there at all before its place ahead of the user
    // name means anything.
    ASSERT_GE(at("<TLS>"), 0);
    EXPECT_LT(at("<TLS>"), at("USER user"));
    EXPECT_LT(at("PROT P"), at("STOR score.html.tmp"));
    EXPECT_GT(at("RNTO score.html"), at("STOR score.html.tmp"));
}

// Runs the routine once against a live server and once against a port that refuses connections.
// The outcome must match what happened: a success with the file on the server, or an error and no
// file.
TEST_F(FtpPublishingTest, UploadRoutineReportsTheRealOutcome)
{
    struct Case {
        const char* name;
        bool serverUp;
        bool expectOk;
    };
    for (const Case c : {Case{"server up", true, true}, Case{"server down", false, false}}) {
        SCOPED_TRACE(c.name);
        FakeFtpServer server;
        const int port = c.serverUp ? server.Port() : test::RefusingPort();
        TQovFTP ftp = Settings(port);
        ftp.SaveFTPsettings();
        // The fake server offers no TLS, so the requirement has to be off for the plain upload to
        // work.
        Setting::SecureFTP.Write(false);
        const QString file = LocalFile("page");
        std::optional<Result<void>> outcome;
        UploadFileFtp(file, [&](const Result<void>& AResult) { outcome = AResult; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
        EXPECT_EQ(outcome->ok(), c.expectOk) << outcome->error().toStdString();
        EXPECT_EQ(server.Files().contains("score.html"), c.expectOk);
    }
}

// A setting that was never written must act like one switched on: the upload fails at a server
// without TLS, and the password goes out only after an explicit false.
TEST_F(FtpPublishingTest, TheUploadRoutineRequiresTlsUntilTheOperatorTurnsItOff)
{
    struct Case {
        const char* name;
        std::optional<bool> secure;  // nothing: never set
        bool expectPlainLogin;
    };
    for (const Case c : {Case{"fresh installation", std::nullopt, false}, Case{"switched on", true, false},
                         Case{"switched off", false, true}}) {
        SCOPED_TRACE(c.name);
        // Removes the value left by the pass before, so that the first case really finds the
        // setting unset.
        SettingsStore().remove(QStringLiteral("Qov/Settings/SecureFTP"));
        if (c.secure)
            Setting::SecureFTP.Write(*c.secure);
        FakeFtpServer server;
        Settings(server.Port()).SaveFTPsettings();
        std::optional<Result<void>> outcome;
        UploadFileFtp(LocalFile("page"), [&](const Result<void>& AResult) { outcome = AResult; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
        EXPECT_EQ(outcome->ok(), c.expectPlainLogin);
        // The refusal says why and where the operator turns FTPS off.
        if (!c.expectPlainLogin) {
            EXPECT_EQ(outcome->error(),
                      QStringLiteral("The server 127.0.0.1 offers no secure connection (TLS). To upload without it, "
                                     "turn off \"Use FTPS\" in the tournament window (Tournaments, Ctrl+T): page "
                                     "\"Tournaments\", tab \"Draw sheet settings\"."));
        }
        // The two commands exclude each other: either TLS is asked for and no password sent, or
        // the plain log-in takes place.
        const QList<QByteArray> commands = server.Commands.Items();
        EXPECT_EQ(commands.contains("AUTH TLS"), !c.expectPlainLogin);
        EXPECT_EQ(commands.contains("PASS ftp-secret"), c.expectPlainLogin);
    }
}

// Live scores go to a server that never answers, while a page goes out by FTP. The page must
// arrive although the live uploads are stuck, which needs a queue of its own for each.
TEST_F(FtpPublishingTest, AnUploadNeverWaitsBehindLiveSnapshotsToASilentServer)
{
    test::RecordingHttpServer silent(test::RecordingHttpServer::Mode::NeverAnswer);
    NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreHostKey), silent.Address());
    for (int visit = 0; visit < 3; ++visit) {
        TQovLivescore snapshot;
        snapshot.MatchId = QStringLiteral("4711SMI");
        snapshot.Left1 = 501 - 60 * visit;
        LivePublishing().StartLiveUpload(snapshot);
    }
    // The FTP upload starts once the silent server holds a request, so the live side is known to
    // be blocked.
    ASSERT_TRUE(silent.Requests.WaitFor(1));

    FakeFtpServer server;
    Settings(server.Port()).SaveFTPsettings();
    Setting::SecureFTP.Write(false);
    std::optional<Result<void>> outcome;
    UploadFileFtp(LocalFile("page"), [&](const Result<void>& AResult) { outcome = AResult; });
    // Well within the live upload's own time-out of 30 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 20000));
    EXPECT_TRUE(outcome->ok()) << outcome->error().toStdString();
    // Live work is still waiting after the page has arrived, so the upload did not get through
    // just because the live queue had emptied.
    EXPECT_GE(LiveWorker().Pending(), 1);
    SetLivePublishing(nullptr);
}

// The callback itself looks for the file, so the test fails if the file is deleted after the
// callback and not before it. This holds for a failed upload too.
TEST_F(FtpPublishingTest, AFileWrittenForTheUploadIsGoneBeforeTheOutcomeArrives)
{
    for (const bool serverUp : {true, false}) {
        SCOPED_TRACE(serverUp ? "server up" : "server down");
        FakeFtpServer server;
        Settings(serverUp ? server.Port() : test::RefusingPort()).SaveFTPsettings();
        Setting::SecureFTP.Write(false);
        const QString file = LocalFile("page");
        std::optional<bool> existedAtTheEnd;
        UploadFileFtpAndRemove(file, [&](const Result<void>&) { existedAtTheEnd = QFile::exists(file); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return existedAtTheEnd.has_value(); }, 30000));
        EXPECT_FALSE(*existedAtTheEnd);
        EXPECT_EQ(server.Files().contains("score.html"), serverUp);
    }
    EXPECT_TRUE(Script().Shown().empty());
}

// The name is replaced on the finished request, so FtpUpload itself has to refuse it. The first
// and last names contain a folder, and the line break in the second would start a further FTP
// command.
TEST_F(FtpPublishingTest, NamesThatWouldLeaveTheFolderOrBreakACommandAreRefused)
{
    LocalFile("page");
    for (const char* name : {"../score.html", "a\r\nDELE x", "dir/score.html"}) {
        FtpUploadRequest request = Settings(21).UploadRequest(QStringLiteral("score.html"), true).value();
        request.RemoteName = QString::fromLatin1(name);
        EXPECT_FALSE(FtpUpload(request).Ok) << name;
    }
}

}  // namespace
}  // namespace qov
