/*
 * Checks how a picture with a comment is posted to Facebook, using a local recording server in
 * place of the real one. Each test sets the log-on state, points the stored host at its server,
 * posts and then reads the requests the server saw. The log-on state decides the path: when logged
 * on the picture is sent at once and kept, when logged off the stored token is tested first and
 * the picture is deleted afterwards. The outcome arrives through a callback, so Post runs the
 * event loop until it is there.
 */
#include "engine/publishing/FacebookPosting.h"

#include "domain/util/QovVersion.h"
#include "platform/SecretStore.h"
#include "storage/db/QovRegistry.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace qov {
namespace {

using namespace Qt::StringLiterals;
using test::RecordingHttpServer;

class FacebookPostingTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        // The log-on state is reset here and in TearDown because it is set through a free function
        // and would otherwise carry over between tests. The token contains an ampersand so that a
        // missing escape in a web address would show.
        TestEnvironment::SetUp();
        SetFacebookLoggedOn(false);
        WriteSecret(QString::fromUtf16(FacebookTokenSecretName), u"tok&en"_s);
        FPicture = TempPath(u"facebook.jpg"_s);
        QFile file(FPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8picture\xFF\xD9");
    }
    void TearDown() override
    {
        SetFacebookLoggedOn(false);
        TestEnvironment::TearDown();
    }

    void UseGraph(const RecordingHttpServer& AServer)
    {
        NewRegistry(u"Settings"_s)->Write(QString::fromUtf16(FacebookGraphHostKey), AServer.Address() + u'/');
    }

    // Posts and waits for the outcome.
    std::optional<Result<void>> Post(const QString& AComment)
    {
        // Stays empty if no outcome comes within 30 seconds, which is why the tests check the
        // optional before they read the result.
        std::optional<Result<void>> outcome;
        PostImageToFacebook(AComment, FPicture, [&](const Result<void>& AResult) { outcome = AResult; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, 30000));
        return outcome;
    }

    QString FPicture;
};

// With the log-on state set, one request is expected: the post itself, without a token test before
// it.
TEST_F(FacebookPostingTest, LoggedOnThePictureIsPostedWithCommentAndTrailerAndKept)
{
    RecordingHttpServer graph;
    UseGraph(graph);
    SetFacebookLoggedOn(true);
    const std::optional<Result<void>> outcome = Post(u"Great match"_s);
    ASSERT_TRUE(outcome && outcome->ok()) << (outcome ? outcome->error().toStdString() : "");
    const QList<test::HttpRequestSeen> requests = graph.Requests.Items();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.at(0).Method, "POST");
    EXPECT_EQ(requests.at(0).Path, "/v2.1/me/photos");
    EXPECT_TRUE(requests.at(0).Header("Content-Type").startsWith("multipart/form-data; boundary="));
    const QByteArray body = requests.at(0).Body;
    // In the form body the token stands as it is; in the query of the token test its ampersand
    // must become %26.
    EXPECT_TRUE(body.contains("name=\"access_token\"\r\n\r\ntok&en\r\n"));
    const QByteArray message = "name=\"message\"\r\n\r\nGreat match\r\nPosted to Facebook using Tolvane.\r\n"
                               + GetWebSiteAddress().toUtf8() + "\r\n";
    EXPECT_TRUE(body.contains(message)) << body.constData();
    EXPECT_TRUE(body.contains("filename=\"facebook.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n\xFF\xD8picture\xFF\xD9\r\n"));
    EXPECT_TRUE(QFile::exists(FPicture));
}

// Runs the same post with a token the server accepts and one it refuses; the picture is gone in
// both cases.
TEST_F(FacebookPostingTest, LoggedOffTheStoredTokenIsTestedFirstAndThePictureDeleted)
{
    struct Case {
        const char* name;
        int status;
        bool posted;
    };
    for (const Case c : {Case{"valid token", 200, true}, Case{"refused token", 401, false}}) {
        SCOPED_TRACE(c.name);
        SetFacebookLoggedOn(false);
        // The picture is written anew in each pass because the pass before has deleted it.
        QFile file(FPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        file.close();
        RecordingHttpServer graph(RecordingHttpServer::Mode::Answer, c.status, "{}");
        UseGraph(graph);
        const std::optional<Result<void>> outcome = Post(u"Final"_s);
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->ok(), c.posted);
        // Nothing was posted for want of a log-on: no message to show.
        EXPECT_TRUE(outcome->error().isEmpty());
        const QList<test::HttpRequestSeen> requests = graph.Requests.Items();
        // Status 200 gives two requests, the test and the post; status 401 ends after the test.
        ASSERT_EQ(requests.size(), c.posted ? 2 : 1);
        EXPECT_EQ(requests.at(0).Path, "/v2.1/me?access_token=tok%26en");
        EXPECT_EQ(FacebookLoggedOn(), c.posted);
        EXPECT_FALSE(QFile::exists(FPicture));
    }
}

// The callback of the first call fails the test if it ever runs: a missing picture gives no
// outcome at all.
TEST_F(FacebookPostingTest, AMissingPictureSendsNothingAndAFailedPostIsReported)
{
    RecordingHttpServer graph(RecordingHttpServer::Mode::Answer, 500, "{}");
    UseGraph(graph);
    SetFacebookLoggedOn(true);
    PostImageToFacebook(u"x"_s, TempPath(u"missing.jpg"_s), [](const Result<void>&) { ADD_FAILURE(); });
    const std::optional<Result<void>> outcome = Post(u"x"_s);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->error(), u"Facebook answered with status 500"_s);
    // The one request belongs to the second call, so the missing picture sent nothing.
    EXPECT_EQ(graph.Requests.Items().size(), 1);
    EXPECT_TRUE(QFile::exists(FPicture));
}

}  // namespace
}  // namespace qov
