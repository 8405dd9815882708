// The live page from a running match: the order of play of a county match
// sent from the classic window, and uploaded to a live-score server of our
// own on 127.0.0.1.

#include "engine/publishing/LivePublisher.h"
#include "engine/scoring/LivePageTexts.h"
#include "platform/WindowMessages.h"
#include "platform/net/NetWorker.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/records/QovSetupGame.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/FakeServers.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/stats/CountyStatsScreen.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class LiveOrderTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES "
             "(101,'Al One','Al','One'),(102,'Bo Two','Bo','Two'),(201,'Ed Five','Ed','Five'),"
             "(202,'Flo Six','Flo','Six')"_s);
        Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2) VALUES "
             "(5,'Devon',2,101,102),(6,'Kent',2,201,202)"_s);
        const auto root = NewRegistry(QString());
        root->Write(QString::fromUtf16(LiveScoreHostKey), Server.Address());
        root->Write(QString::fromUtf16(LiveScoreUserKey), u"smith"_s);
        root->Write(QString::fromUtf16(LiveScoreIdKey), u"4711"_s);
        LivePublisherOptions options;
        options.OpenLink = [](const QString&) {};
        SetLivePublishing(std::make_unique<LivePublisher>(Worker, options));
    }

    void TearDown() override
    {
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) { return qobject_cast<const TfrmCstats*>(AWindow); });
        delete Frm.data();
        SetLivePublishing(nullptr);
        MatchDatabaseTest::TearDown();
    }

    // A match of Devon and Kent (game type 3, or singles of two players with
    // game type 0) in a classic window; the left side throws first.
    void Start(int AGameType)
    {
        TQovSetupGame setup = SetupOf(AGameType);
        Frm = OpenClassicScoreWindow(setup, nullptr, Db());
        ASSERT_NE(Frm, nullptr);
    }
    // Its set-up, with the answer that the left side starts.
    TQovSetupGame SetupOf(int AGameType)
    {
        TQovSetupGame setup;
        setup.GameFormat = 501;
        setup.GameType = AGameType;
        setup.BestOfLegs = 1;
        setup.BestOfSets = AGameType == 3 ? 2 : 0;
        setup.IsSetMatch = AGameType == 3;
        setup.PlayerLeft = AGameType == 3 ? 5 : 101;
        setup.PlayerRight = AGameType == 3 ? 6 : 201;
        Script().Choose(0);
        return setup;
    }

    // Starts live scoring with the order of play sent.
    void StartLiveScoring()
    {
        // Start live scoring: yes; edit the title: no; send the order: yes.
        Script().Choose(0).Choose(1).Choose(0);
        Q_EMIT Frm->stBar->PanelClick(3);
    }

    void Type(const QString& AText)
    {
        QTest::keyClicks(Frm->txtInput, AText);
        QTest::keyClick(Frm->txtInput, Qt::Key_Return);
    }

    // The bodies of the title and message uploads the server took.
    QList<QByteArray> TextUploads() const
    {
        QList<QByteArray> bodies;
        for (const test::HttpRequestSeen& request : Server.Requests.Items())
            if (request.Path == "/liveup/uploadtext.php")
                bodies << request.Body;
        return bodies;
    }

    bool WorkerDone() { return QTest::qWaitFor([this] { return Worker.Pending() == 0; }, 30000); }

    test::RecordingHttpServer Server;
    NetWorker Worker;
    QPointer<TfrmMain> Frm;
};

const QString kOrder = u"<b>Devon-Kent</b>\r\nAl One v Ed Five\r\nBo Two v Flo Six"_s;

}  // namespace

TEST_F(LiveOrderTest, TheOrderOfPlayGoesOnThePageOnceAndTheTextsAreUploadedEachTime)
{
    SaveLiveText(u"Welcome to the county final"_s);
    Start(3);
    Script().ClearShown();

    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scOrderOfPlay, 0);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QString(OrderOfPlayInserted)});
    EXPECT_EQ(GetLiveText(), kOrder + u"\r\nWelcome to the county final"_s);
    ASSERT_TRUE(Server.Requests.WaitFor(1));
    ASSERT_EQ(TextUploads().size(), 1);
    const QByteArray body = TextUploads().at(0);
    EXPECT_TRUE(body.startsWith("matchid=4711SMI&")) << body.toStdString();
    EXPECT_TRUE(body.contains("Al%20One%20v%20Ed%20Five")) << body.toStdString();
    EXPECT_TRUE(body.contains("&theuser=smith&")) << body.toStdString();

    // The same order again: the operator is told, the page keeps it once,
    // and the texts travel again.
    Script().ClearShown();
    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scOrderOfPlay, 0);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QString(OrderOfPlayExistsText)});
    EXPECT_EQ(GetLiveText(), kOrder + u"\r\nWelcome to the county final"_s);
    ASSERT_TRUE(Server.Requests.WaitFor(2));
    EXPECT_EQ(TextUploads().size(), 2);
}

TEST_F(LiveOrderTest, WithoutCountyTeamsNothingIsSentAndTheMenuItemIsOff)
{
    SaveLiveText(u"Club night"_s);
    Start(0);
    Script().ClearShown();
    SendMessage(Frm, msg::scorewindow::Command, msg::scorewindow::scOrderOfPlay, 0);
    ASSERT_TRUE(WorkerDone());
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_EQ(GetLiveText(), u"Club night"_s);
    EXPECT_EQ(Server.Connections(), 0);
    Q_EMIT Frm->mnuMsg->aboutToShow();
    EXPECT_FALSE(Frm->mnuSendOop->isEnabled());

    delete Frm.data();
    Start(3);
    Q_EMIT Frm->mnuMsg->aboutToShow();
    EXPECT_TRUE(Frm->mnuSendOop->isEnabled());
}

TEST_F(LiveOrderTest, StartingLiveScoringInACountyMatchOffersTheOrderOfPlay)
{
    Start(3);
    Script().ClearShown();
    StartLiveScoring();
    EXPECT_EQ(Frm->stBar->PanelText(3), u"*LIVE*"_s);
    EXPECT_TRUE(Script().MessageTexts().contains(QString(OrderOfPlayInserted)));
    EXPECT_TRUE(GetLiveText().startsWith(kOrder));
    // The texts and the first snapshot of the match.
    ASSERT_TRUE(Server.Requests.WaitFor(2));
    EXPECT_EQ(TextUploads().size(), 1);
}

TEST_F(LiveOrderTest, EachGameOfACountyMatchPutsItsResultAndTheTeamScoreOnThePage)
{
    SaveLiveText(QString());
    Start(3);
    StartLiveScoring();
    ASSERT_EQ(GetLiveText().trimmed(), kOrder);
    // Al One wins the first game in nine darts; Ed Five scores 60 a visit.
    while (Frm->strScore1->Sheet().LegNum() == 0) {
        if (Frm->Side()) {
            Type(u"60"_s);
        } else if (Frm->strScore1->Sheet().PointsLeft() == 141) {
            Script().Darts(3);
            Type(u"141"_s);
        } else {
            Type(u"180"_s);
        }
    }
    EXPECT_EQ(GetLiveText().trimmed(), u"<b>Devon 1-0 Kent</b>\r\nAl One (55.67) <b>1-0</b> (20.00) Ed Five\r\nBo Two v Flo Six"_s);
}

TEST_F(LiveOrderTest, AGameOfACountyMatchInTheSimpleWindowPutsItsResultOnThePage)
{
    SaveLiveText(QString());
    QPointer<TfrmScore> simple = OpenSimpleScoreWindow(SetupOf(3), nullptr);
    ASSERT_TRUE(simple);
    Script().Choose(0).Choose(1).Choose(0);
    // The simple window sends no order of play.
    Q_EMIT simple->stBar->PanelClick(3);
    ASSERT_TRUE(GetLiveText().trimmed().isEmpty());
    const ScoreSheet& left = simple->sc1->Sheet();
    while (left.LegNum() == 0) {
        QString score = u"180"_s;
        if (simple->Side()) {
            score = u"60"_s;
        } else if (left.PointsLeft() == 141) {
            Script().Darts(3);
            score = u"141"_s;
        }
        QTest::keyClicks(simple->txtInput, score);
        QTest::keyClick(simple->txtInput, Qt::Key_Return);
    }
    // Without an order of play on the page the game's line stands alone.
    EXPECT_EQ(GetLiveText().trimmed(), u"Al One (55.67) <b>1-0</b> (20.00) Ed Five"_s);
    EXPECT_NE(test::FindTopLevelWindow<TfrmCstats>(), nullptr);
    delete simple.data();
}
