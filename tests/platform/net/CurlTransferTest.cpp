/*
 * Times complete mail and upload transfers against fake servers that answer the goodbye, keep
 * silent or trickle their answer. Each case is a stored function that starts its own server, runs
 * one transfer, checks that the server got the content and returns the reply. The loop then runs
 * the cases one after another and compares the result and the time taken with the table.
 */
#include "platform/net/CurlTransfer.h"

#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

using namespace qov;
using namespace std::chrono_literals;
using qov::test::FakeEnding;

namespace {

using Clock = std::chrono::steady_clock;

class CurlTransferTest : public qov::test::TestEnvironment {};

// The end of an exchange is bounded like the rest: a finished upload or mail
// is reported as soon as the server has taken it, whether or not the server
// ever answers the goodbye, and an answer trickled slower than the deadline
// ends the transfer at its deadline, the closing of the connection included.
TEST_F(CurlTransferTest, TheEndOfAnExchangeKeepsToTheDeadline)
{
    const QString host = QStringLiteral("127.0.0.1");
    const auto mail = [&](FakeEnding AEnding, int ATransferMs) {
        // Building the table only stores this function; the server starts when the loop calls it.
        // The copies captured by value keep the settings valid after the outer call has returned.
        return [=] {
            test::FakeSmtpServer server(AEnding);
            SmtpRequest request;
            request.Host = host;
            request.Port = server.Port();
            request.From = QStringLiteral("club@example.org");
            request.Recipients = {QStringLiteral("player@example.org")};
            request.Message = "Subject: Results\r\n\r\nAttached.\r\n";
            request.RequireTls = false;
            request.Timeouts = {1000, ATransferMs};
            const NetReply reply = SmtpSend(request);
            // Holds in the failing case too: the server has taken the mail although the sender
            // reports a timeout.
            EXPECT_EQ(server.Mails.Items().size(), 1);
            return reply;
        };
    };
    const auto upload = [&](FakeEnding AEnding, int ATransferMs) {
        return [=, this] {
            test::FakeFtpServer server(AEnding);
            FtpUploadRequest request;
            request.Host = host;
            request.Port = server.Port();
            request.LocalFile = TempFile(QStringLiteral("page.html"), "<html></html>");
            request.RemoteName = QStringLiteral("page.html");
            // The file goes up directly under page.html, so no renaming step adds to the exchange.
            request.ThroughTemporaryName = false;
            request.Timeouts = {1000, ATransferMs};
            const NetReply reply = FtpUpload(request);
            EXPECT_EQ(server.Files().value("page.html"), QByteArray("<html></html>"));
            return reply;
        };
    };
    struct Case {
        const char* name;
        std::function<NetReply()> transfer;
        bool ok;
        std::chrono::milliseconds within;
    };
    // Where the goodbye goes unanswered, the deadline is 60 s but the bound 1.5 s, so waiting for
    // the answer would show. The trickled cases have 800 ms to transfer and 2 s in all, which
    // leaves 1.2 s for the rest.
    const Case cases[] = {
        {"mail, no answer to QUIT", mail(FakeEnding::SilentQuit, 60000), true, 1500ms},
        {"upload, no answer to QUIT", upload(FakeEnding::SilentQuit, 60000), true, 1500ms},
        {"mail, trickled answer", mail(FakeEnding::TrickledAnswer, 800), false, 2000ms},
        {"upload, trickled answer", upload(FakeEnding::TrickledAnswer, 800), false, 2000ms},
        {"mail, answered", mail(FakeEnding::Answer, 60000), true, 1500ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The time measured includes starting and ending the fake server, as both happen inside
        // the call.
        const Clock::time_point start = Clock::now();
        const NetReply reply = c.transfer();
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        EXPECT_EQ(reply.Ok, c.ok) << reply.Error.toStdString();
        EXPECT_LT(took, c.within);
        if (!c.ok) {
            // Accepts both timeout and timed out.
            EXPECT_TRUE(reply.Error.contains(QRegularExpression(QStringLiteral("time(d )?out"))))
                << reply.Error.toStdString();
        }
    }
}

}  // namespace
