// The main window's part in posting a window's picture to Facebook: the
// comment asked in a memo box and the post sent to a Graph host of our own
// on 127.0.0.1, the log-on asked for by a score window, and the log-on and
// log-off of the Facebook menu.

#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/FacebookPosting.h"
#include "platform/SecretStore.h"
#include "platform/WindowMessages.h"
#include "platform/net/NetWorker.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "ui/shell/MainWindow.h"

#include "tests/support/FakeHttpServer.h"
#include "tests/ui/shell/MainWindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;
using test::FakeHttpServer;

namespace {

// Both posting tests serve their answer at this path, and the first also compares the request with
// it.
const QString PhotosPath = u"/v2.1/me/photos"_s;

// Each test begins logged off, with a stored token and the Graph host setting pointing at FGraph.
// All of this is in place before a test calls Start().
class MainFacebookTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The log-on is kept outside the fixture object, so it is cleared both before and after
        // each test.
        SetFacebookLoggedOn(false);
        // This value returns in the query of the log-on request, as access_token=token.
        WriteSecret(QString::fromUtf16(FacebookTokenSecretName), u"token"_s);
        NewRegistry(u"Settings"_s)->Write(QString::fromUtf16(FacebookGraphHostKey), FGraph.BaseUrl());
    }

    void TearDown() override
    {
        SetFacebookLoggedOn(false);
        MainWindowTest::TearDown();
    }

    // The picture a score window saved before it asks for the post.
    static void SavePicture()
    {
        QFile file(GetFacebookPictureFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The second hex escape ends at the "s", which is no hex digit. The file therefore holds
        // eight bytes: the JPEG start marker FF D8, the four letters and the end marker FF D9.
        file.write("\xFF\xD8shot\xFF\xD9");
    }

    // Waits with the event loop running, for up to 30 seconds. More requests than ACount also
    // pass, so an exact number has to be checked separately.
    bool Requested(int ACount)
    {
        return QTest::qWaitFor([&] { return FGraph.RequestedPaths().size() >= ACount; }, 30000);
    }

    FakeHttpServer FGraph;
};

}  // namespace

TEST_F(MainFacebookTest, TheCommentIsAskedInAMemoBoxAndPostedWithThePicture)
{
    FGraph.Serve(PhotosPath, {200, "{}", FakeHttpServer::Delivery::Whole});
    TfrmMDImain& window = Start();
    SavePicture();
    SetFacebookLoggedOn(true);
    // Drops what the start showed, so that the count of two further down covers the memo boxes
    // alone.
    Script().ClearShown();

    // Cancelled: nothing is posted.
    Script().Text(std::nullopt);
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcPostToFacebook);
    Script().Text(u"Nine darter\non the big stage"_s);
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcPostToFacebook);

    // Both questions are already recorded without a wait, as the box is asked inside SendMessage.
    // That is why each answer is scripted before its message.
    const std::vector<TextInputRequest> asked = Script().Requests<TextInputRequest>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, u"Post screenshot to Facebook"_s);
    EXPECT_EQ(asked[0].prompt, u"Comment"_s);
    EXPECT_TRUE(asked[0].multiLine);
    ASSERT_TRUE(Requested(1));
    EXPECT_EQ(FGraph.RequestedPaths().at(0), PhotosPath);
    // The first body carries the second comment, so the cancelled question sent nothing ahead of
    // it.
    const QByteArray body = FGraph.RequestBodies().at(0);
    // The operator's own line break stays a bare "\n", while the closing line is added after
    // "\r\n".
    EXPECT_TRUE(body.contains("name=\"message\"\r\n\r\nNine darter\non the big stage\r\nPosted to Facebook"))
        << body.constData();
    EXPECT_TRUE(body.contains("Content-Type: image/jpeg\r\n\r\n\xFF\xD8shot\xFF\xD9\r\n"));

    // The outcome comes back: nothing to show, and the picture stays.
    ASSERT_TRUE(QTest::qWaitFor([] { return ExchangeWorker().Pending() == 0; }, 30000));
    // An idle worker may still have its outcome queued for this thread. Delivering it first lets
    // an unwanted message show up in the counts below.
    QCoreApplication::processEvents();
    EXPECT_EQ(FGraph.RequestedPaths().size(), 1);
    EXPECT_EQ(Script().Shown().size(), 2u);
    EXPECT_TRUE(QFile::exists(GetFacebookPictureFile()));
}

TEST_F(MainFacebookTest, ARefusedPostIsShownAndTheLogOnTestsTheStoredToken)
{
    FGraph.Serve(PhotosPath, {500, "{}", FakeHttpServer::Delivery::Whole});
    TfrmMDImain& window = Start();
    SavePicture();
    SetFacebookLoggedOn(true);
    Script().ClearShown();
    Script().Text(u"Final"_s);
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcPostToFacebook);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Script().MessageTexts().isEmpty(); }, 30000));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Facebook answered with status 500"_s});

    // The log-on asked for by a score window: a token the host takes logs on.
    const QString tokenTest = u"/v2.1/me?access_token=token"_s;
    FGraph.Serve(tokenTest, {200, "{}", FakeHttpServer::Delivery::Whole});
    // The post needed the log-on set. Left on, it would end the wait below before the host was
    // asked.
    SetFacebookLoggedOn(false);
    SendMessage(&window, msg::mainwindow::Command, 0, msg::mainwindow::mcLogonToFacebook);
    ASSERT_TRUE(QTest::qWaitFor([] { return FacebookLoggedOn(); }, 30000));
    EXPECT_EQ(FGraph.RequestedPaths().last(), tokenTest);
}

TEST_F(MainFacebookTest, TheFacebookMenuLogsOnWithTheStoredTokenAndLogsOffAsTheLogOnStands)
{
    FGraph.Serve(u"/v2.1/me?access_token=token"_s, {200, "{}", FakeHttpServer::Delivery::Whole});
    TfrmMDImain& window = Start();
    QAction* logOn = window.Action(u"mnuLogonFace"_s);
    QAction* logOff = window.Action(u"mnuLogoffFace"_s);
    // Sends the signal a menu gives before it opens, without opening it. It comes before each
    // check of the two actions once the log-on has changed.
    const auto menuOpens = [&window] { Q_EMIT window.Menu(u"mFacebook"_s)->aboutToShow(); };
    ASSERT_TRUE(logOn->isEnabled());
    EXPECT_FALSE(logOff->isEnabled());

    logOn->trigger();
    ASSERT_TRUE(QTest::qWaitFor([] { return FacebookLoggedOn(); }, 30000));
    menuOpens();
    EXPECT_FALSE(logOn->isEnabled());
    // trigger() does nothing on a disabled action, so the test stops here if the log-off is not
    // offered.
    ASSERT_TRUE(logOff->isEnabled());

    logOff->trigger();
    // Logging off takes effect within the trigger, whereas logging on has to wait for the host's
    // answer.
    EXPECT_FALSE(FacebookLoggedOn());
    menuOpens();
    EXPECT_TRUE(logOn->isEnabled());
    EXPECT_FALSE(logOff->isEnabled());
}
