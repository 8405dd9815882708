/*
 * Runs the HTTP client against a fake server on this machine that can answer whole, cut short,
 * stall or send without end. A table of answers goes through two parameterized tests, one that
 * keeps the body in memory and one that downloads over an existing file. The single tests after
 * them cover a closed port, the size limits, refused protocols, passwords sent in clear and
 * aborting through the progress callback. Throughout, the status the server sent is kept apart
 * from the failure of the transfer itself.
 */
#include "platform/net/HttpClient.h"

#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qov;
using qov::test::FakeHttpServer;
using namespace std::chrono_literals;

namespace {

// The numbers 0 to 90 repeated, 37,800 bytes in all, so that a partial answer is clearly shorter
// than the whole.
QByteArray Payload()
{
    QByteArray body;
    for (int i = 0; i < 20000; ++i)
        body += QByteArray::number(i % 91);
    return body;
}

// Short bounds: a stalled answer ends the request within a fraction of a
// second instead of the minute a real download gets.
HttpOptions ShortTimeouts()
{
    HttpOptions options;
    options.ConnectTimeout = 1000ms;
    options.TransferTimeout = 300ms;
    return options;
}

// What the server sends and what the client must report. Status and Failure are independent: an
// answer cut short still has status 200, as its header arrived, and a complete 404 counts as no
// failure of the transfer.
struct DownloadCase {
    const char* Name;
    FakeHttpServer::Reply Reply;
    int Status;
    HttpFailure Failure;
};

class HttpClientTest : public ::testing::TestWithParam<DownloadCase> {
protected:
    FakeHttpServer FServer;
    QTemporaryDir FDir;
};

const DownloadCase Cases[] = {
    {"Complete", {200, Payload(), FakeHttpServer::Delivery::Whole}, 200, HttpFailure::None},
    {"CutShort", {200, Payload(), FakeHttpServer::Delivery::CutShort}, 200, HttpFailure::Truncated},
    {"TimedOut", {200, Payload(), FakeHttpServer::Delivery::Stall}, 200, HttpFailure::Timeout},
    {"NotFound", {404, "missing", FakeHttpServer::Delivery::Whole}, 404, HttpFailure::None},
};

TEST_P(HttpClientTest, GetGivesTheWholeBodyOrSaysWhatFailed)
{
    const DownloadCase& c = GetParam();
    FServer.Serve(QStringLiteral("/file.bin"), c.Reply);

    const HttpResponse response = HttpGet(FServer.BaseUrl() + QStringLiteral("/file.bin"), ShortTimeouts());

    EXPECT_EQ(response.Status, c.Status);
    EXPECT_EQ(response.Failure, c.Failure) << response.Error.toStdString();
    EXPECT_EQ(response.Ok(), c.Failure == HttpFailure::None && c.Status == 200);
    // Complete asks only whether the answer arrived whole, Ok also for status 200. The 404 case is
    // complete, has its body and no error text, yet is not Ok.
    EXPECT_EQ(response.Error.isEmpty(), response.Complete());
    if (response.Complete())
        EXPECT_EQ(response.Body, c.Reply.Body);
    else
        EXPECT_LT(response.Body.size(), c.Reply.Body.size());
}

TEST_P(HttpClientTest, OnlyAWholeAnswerWithStatus200ReplacesTheFile)
{
    const DownloadCase& c = GetParam();
    FServer.Serve(QStringLiteral("/file.bin"), c.Reply);
    const QString target = FDir.filePath(QStringLiteral("file.bin"));
    {
        // The block closes the file before the download, so its content is on disk and can be told
        // from the new one.
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the copy from before");
    }

    const HttpResponse response = HttpDownloadFile(FServer.BaseUrl() + QStringLiteral("/file.bin"), target,
                                                   ShortTimeouts());

    EXPECT_EQ(response.Failure, c.Failure);
    // The bytes go to the file only, for failed downloads too, so the result is judged at the
    // target.
    EXPECT_TRUE(response.Body.isEmpty());
    EXPECT_EQ(test::FileBytes(target), response.Ok() ? c.Reply.Body : QByteArray("the copy from before"));
    // No half-written temporary file stays behind.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("file.bin")});
}

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique in the table.
INSTANTIATE_TEST_SUITE_P(Answers, HttpClientTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<DownloadCase>& AInfo) { return AInfo.param.Name; });

TEST(HttpClientFailures, ClosedPortIsAConnectFailure)
{
    QString url;
    {
        // Lives only for this block. Afterwards its port is closed again, and the address kept in
        // url leads to nothing that listens.
        FakeHttpServer server;
        url = server.BaseUrl() + QStringLiteral("/x");
    }
    const HttpResponse response = HttpGet(url, ShortTimeouts());
    EXPECT_EQ(response.Status, 0);
    EXPECT_EQ(response.Failure, HttpFailure::Connect);
    EXPECT_FALSE(response.Error.isEmpty());
}

TEST(HttpClientFailures, BodyPastTheLimitAndOtherProtocolsAreRefused)
{
    FakeHttpServer server;
    server.Serve(QStringLiteral("/big"), {200, QByteArray(100000, 'x'), FakeHttpServer::Delivery::Whole});
    HttpOptions options = ShortTimeouts();
    options.MaxBytes = 1000;
    EXPECT_EQ(HttpGet(server.BaseUrl() + QStringLiteral("/big"), options).Failure, HttpFailure::TooLarge);

    QTemporaryDir dir;
    // The file exists and can be read, so only the protocol can be the reason for the refusal.
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("local");
    secret.close();
    const HttpResponse local = HttpGet(QStringLiteral("file://") + secret.fileName(), options);
    EXPECT_FALSE(local.Complete());
    EXPECT_TRUE(local.Body.isEmpty());
}

TEST(HttpClientFailures, APasswordNeverGoesOverPlainHttpToAnotherMachine)
{
    const struct {
        const char* url;
        bool inClear;
    } cases[] = {
        {"http://live.example.org", true},      {"HTTP://live.example.org:8080/liveup", true},
        {"http://127.0.0.1.example.org", true}, {"ftp://live.example.org", true},
        {"https://live.example.org", false},    {"HTTPS://live.example.org/liveup", false},
        {"http://127.0.0.1:8080", false},       {"http://127.3.2.1", false},
        {"http://localhost/liveup", false},     {"http://[::1]:8080", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SendsPasswordInClear(QString::fromLatin1(c.url)), c.inClear) << c.url;

    HttpOptions options = ShortTimeouts();
    options.User = QStringLiteral("liveupdate");
    options.Password = QStringLiteral("s3cret-pwd");
    // Refused before any connection: a lookup of the name would fail as a
    // connect failure.
    const HttpResponse refused = HttpPost(QStringLiteral("http://live.example.invalid/liveup/uploadlive.php"), "a=1",
                                          "application/x-www-form-urlencoded", options);
    EXPECT_EQ(refused.Failure, HttpFailure::Insecure);
    EXPECT_FALSE(refused.Error.contains(options.Password));

    FakeHttpServer server;
    server.Serve(QStringLiteral("/liveup/uploadlive.php"), {200, "ok", FakeHttpServer::Delivery::Whole});
    const HttpResponse local = HttpPost(server.BaseUrl() + QStringLiteral("/liveup/uploadlive.php"), "a=1",
                                        "application/x-www-form-urlencoded", options);
    EXPECT_TRUE(local.Accepted()) << "this machine is no other machine";
}

TEST(HttpClientFailures, AnEndlessAnswerStopsAtTheLimitOfItsKind)
{
    FakeHttpServer server;
    server.Serve(QStringLiteral("/endless"), {200, QByteArray(64 * 1024, 'e'), FakeHttpServer::Delivery::Endless});
    const QString url = server.BaseUrl() + QStringLiteral("/endless");
    // The error names the limit, not the library's failed write, which
    // reads like a full disk.
    const std::pair<qint64, const char*> limits[] = {{HttpSmallTextLimit, "64 kB"}, {HttpPageLimit, "4 MB"}};
    for (const auto& [limit, named] : limits) {
        SCOPED_TRACE(limit);
        HttpOptions options;
        options.MaxBytes = limit;
        const HttpResponse response = HttpGet(url, options);
        EXPECT_EQ(response.Failure, HttpFailure::TooLarge);
        // What was received before the stop may be kept, but not a byte beyond the limit.
        EXPECT_LE(response.Body.size(), limit);
        EXPECT_EQ(response.Error, QStringLiteral("The download was stopped: it is larger than %1, the most it may be.")
                                      .arg(QLatin1StringView(named)));
    }
    // A download into a file likewise, and the file is left as it was.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("db.zip"));
    HttpOptions options;
    // 128 shifted by 10 bits is 131,072 bytes, which the message gives as 128 kB: a kB here is
    // 1024 bytes.
    options.MaxBytes = qint64(128) << 10;
    const HttpResponse download = HttpDownloadFile(url, file, options);
    EXPECT_EQ(download.Failure, HttpFailure::TooLarge);
    EXPECT_EQ(download.Error,
              QStringLiteral("The download was stopped: it is larger than 128 kB, the most it may be."));
    // The file was not there before, so the stopped download must not leave one.
    EXPECT_FALSE(QFile::exists(file));
    // A request that names no kind gets the limit of a page.
    const HttpResponse plain = HttpGet(url);
    EXPECT_EQ(plain.Failure, HttpFailure::TooLarge);
    EXPECT_LE(plain.Body.size(), HttpPageLimit);
    // A larger file therefore needs its own limit in the options; the default would stop it.
    EXPECT_LT(HttpPageLimit, HttpDownloadLimit);
}

TEST(HttpClientFailures, ProgressCanAbortATransfer)
{
    FakeHttpServer server;
    server.Serve(QStringLiteral("/stall"), {200, Payload(), FakeHttpServer::Delivery::Stall});
    HttpOptions options;
    // Far longer than the test should take, so the end comes from the callback and not from the
    // stalled answer timing out.
    options.TransferTimeout = 60s;
    int calls = 0;
    options.OnProgress = [&calls] {
        ++calls;
        return false;
    };
    const HttpResponse response = HttpGet(server.BaseUrl() + QStringLiteral("/stall"), options);
    EXPECT_EQ(response.Failure, HttpFailure::Aborted);
    // The first false ends the transfer, and the callback is not asked again.
    EXPECT_EQ(calls, 1);
}

}  // namespace
