/*
 * Replaces libcurl by the path of a library that does not exist and checks how HTTP, FTP, SMTP and
 * a plain TCP session report it, then puts the system's library back and downloads again. The
 * replacement holds for the whole process until it is undone, so the fixture undoes it after each
 * test. The addresses used are on this machine, so no outside network is needed.
 */
#include "platform/OnDemandLibrary.h"
#include "platform/net/CurlHandle.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TcpSession.h"

#include "tests/support/FakeHttpServer.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace qov;
using qov::test::FakeHttpServer;

namespace {

// libcurl is loaded with the first transfer. Without it every kind of
// transfer fails at once with a text that names the library, and with it
// back the transfers work again.
class CurlLibraryTest : public qov::test::TestEnvironment {
protected:
    // Runs after a failed assertion as well. Without it, later tests in the same process would
    // find no network library.
    void TearDown() override
    {
        ReplaceSystemLibrary(QString::fromLatin1(kCurlLibrary), QString());
        TestEnvironment::TearDown();
    }
};

TEST_F(CurlLibraryTest, WithoutTheLibraryEveryTransferFailsAndSaysWhy)
{
    const QString library = TempPath(QStringLiteral("libcurl-missing.so.4"));
    ReplaceSystemLibrary(QString::fromLatin1(kCurlLibrary), library);
    const QString reason = QStringLiteral("The network library could not be started: ") + library
                           + QStringLiteral(" could not be loaded: ");
    // Nothing accepts connections at this port. A transfer that got as far as connecting would
    // fail too, but with another text, which the comparison with reason tells apart.
    const int port = qov::test::RefusingPort();
    const QString host = QStringLiteral("127.0.0.1");

    const HttpResponse http = HttpGet(QStringLiteral("http://127.0.0.1:%1/x").arg(port));
    // Other and not Connect, since no connection was tried.
    EXPECT_EQ(http.Failure, HttpFailure::Other);
    EXPECT_TRUE(http.Error.startsWith(reason)) << http.Error.toStdString();

    FtpUploadRequest upload;
    upload.Host = host;
    upload.Port = port;
    upload.LocalFile = TempFile(QStringLiteral("page.html"), "<html></html>");
    upload.RemoteName = QStringLiteral("page.html");
    const NetReply ftp = FtpUpload(upload);
    EXPECT_FALSE(ftp.Ok);
    EXPECT_TRUE(ftp.Error.startsWith(reason)) << ftp.Error.toStdString();

    SmtpRequest mail;
    mail.Host = host;
    mail.Port = port;
    mail.From = QStringLiteral("club@example.org");
    mail.Recipients = {QStringLiteral("player@example.org")};
    mail.Message = "Subject: Results\r\n\r\nAttached.\r\n";
    const NetReply smtp = SmtpSend(mail);
    EXPECT_FALSE(smtp.Ok);
    EXPECT_TRUE(smtp.Error.startsWith(reason)) << smtp.Error.toStdString();

    TcpSession session;
    EXPECT_FALSE(session.Connect(host, port, NetTimeouts{}));
    EXPECT_TRUE(session.LastError().startsWith(reason)) << session.LastError().toStdString();
    // A session that never connected must refuse to send.
    EXPECT_FALSE(session.SendAll("senddb"));
}

TEST_F(CurlLibraryTest, TheSystemsLibraryServesAgainOnceItIsBack)
{
    ReplaceSystemLibrary(QString::fromLatin1(kCurlLibrary), TempPath(QStringLiteral("libcurl-missing.so.4")));
    // The server is ready before the first request, so that failure can only come from the
    // library.
    FakeHttpServer server;
    server.Serve(QStringLiteral("/file.txt"), {200, "results", FakeHttpServer::Delivery::Whole});
    const QString url = server.BaseUrl() + QStringLiteral("/file.txt");
    EXPECT_FALSE(HttpGet(url).Ok());
    ReplaceSystemLibrary(QString::fromLatin1(kCurlLibrary), QString());
    const HttpResponse response = HttpGet(url);
    EXPECT_TRUE(response.Ok()) << response.Error.toStdString();
    EXPECT_EQ(response.Body, QByteArray("results"));
}

}  // namespace
