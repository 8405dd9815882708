/*
 * Runs the live score window against a fake HTTP server and checks what it shows. Opening the
 * window starts the fetch of the match list; choosing an entry fetches that match's page and
 * starts the timer that polls it until the page comes back empty. SetUp serves one list and one
 * match page and points the host setting at the server, so it has to run before a window opens.
 * Fetches finish in the event loop, so the tests wait before they read the widgets, and they
 * replace a served page to steer the next fetch.
 */
#include "ui/publishing/LiveViewer.h"

#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "tests/storage/support/FlagsFile.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/TestEnvironment.h"
#include "ui/scoring/DataPanel.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qov {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using test::FakeHttpServer;

// Final becomes entry 1 of the list and Semi entry 2, behind the prompt at entry 0. Of the two
// match ids only 4711SMI has a page served.
const QByteArray ListPage = "<html><body>\n"
                            "<id1>1</id1><title1>Final</title1><updated>2015-07-13 20:15:00</updated>"
                            "<matchid>4711SMI</matchid>\n"
                            "<id1>2</id1><title1>Semi</title1><updated>2015-07-13 19:00:00</updated>"
                            "<matchid>99JON</matchid>\n"
                            "</body></html>\n";

// The figures agree with each other: 60 and 100 make the 160 points in six darts, and 501 - 160
// leaves 341; on the other side 501 - 45 leaves 456. No team2 is given, so no flag is expected on
// the right.
const QByteArray MatchPage = "<player1>JOHN O'BRIEN</player1>\n"
                             "<player2>JANE DOE</player2>\n"
                             "<team1>IRELAND</team1>\n"
                             "<left1>341</left1>\n<left2>456</left2>\n"
                             "<legs1>2</legs1>\n<legs2>1</legs2>\n"
                             "<totalpts1>160</totalpts1>\n<totaldrt1>6</totaldrt1>\n"
                             "<dil1>6</dil1>\n<tons1>1</tons1>\n"
                             "<start>1</start>\n"
                             "<startfrom>501</startfrom>\n"
                             "<scores1>60,100</scores1>\n<scores2>45</scores2>\n"
                             "<legstext>18, 21</legstext>\n<outshots>100, 40</outshots>\n"
                             "<gameformat>Best of 5 legs.</gameformat>\n<theuser>smith</theuser>\n"
                             "<updated>2015-07-13 20:15:00</updated>\n";

class LiveViewerTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        FServer.Serve(u"/live/mobile.html"_s, {200, ListPage});
        FServer.Serve(u"/live/livescoreview.html?matchid=4711SMI"_s, {200, MatchPage});
        NewRegistry(u"Settings"_s)->Write(QString::fromUtf16(LiveScoreHostKey), FServer.BaseUrl());
    }

    std::unique_ptr<TfrmLiveViewer> Open()
    {
        HttpOptions client;
        client.ConnectTimeout = 2s;
        // Longer than the 30 seconds Settled waits, so a stalled answer is not cut short by the
        // client while a test is waiting.
        client.TransferTimeout = 60s;
        auto viewer = std::make_unique<TfrmLiveViewer>(nullptr, client);
        // The unique_ptr owns the window; if closing deleted it as well, it would be freed twice.
        viewer->setAttribute(Qt::WA_DeleteOnClose, false);
        return viewer;
    }

    // Runs the event loop until no fetch is pending, for at most 30 seconds. It returns at once if
    // none has started yet, so a test that relies on a timer tick must first wait for the request
    // itself.
    static bool Settled(const TfrmLiveViewer& AViewer)
    {
        return QTest::qWaitFor([&] { return AViewer.Pending() == 0; }, 30000);
    }

    int Requests(const QString& APath) const { return int(FServer.RequestedPaths().count(APath)); }

    // Windows are locals of the test bodies and go before this member, so the server outlives
    // them.
    FakeHttpServer FServer;
};

TEST_F(LiveViewerTest, ListsTheMatchesOfThePage)
{
    auto viewer = Open();
    ASSERT_TRUE(Settled(*viewer));
    ASSERT_EQ(viewer->lstLive->count(), 3);
    EXPECT_EQ(viewer->lstLive->itemText(0), u"<select live score to view>"_s);
    // Built with the system locale, as the expected text depends on the machine's short date
    // format.
    const QString date = QLocale::system().toString(QDate(2015, 7, 13), QLocale::ShortFormat);
    EXPECT_EQ(viewer->lstLive->itemText(1), date + u" 20:15 - Final"_s);
    EXPECT_EQ(viewer->lstLive->itemText(2), date + u" 19:00 - Semi"_s);
    // The prompt is the current entry, so no match is chosen and the timer must be idle.
    EXPECT_EQ(viewer->lstLive->currentIndex(), 0);
    EXPECT_FALSE(viewer->timLive->isActive());
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(LiveViewerTest, AChosenMatchIsShownAndPolledUntilItsPageIsEmpty)
{
    const test::TempProgramFolder program(TempPath(u"program"_s));
    test::MakeFlagsFile({{5, u"IRELAND"_s, 14}});
    auto viewer = Open();
    ASSERT_TRUE(Settled(*viewer));
    viewer->lstLive->setCurrentIndex(1);
    ASSERT_TRUE(Settled(*viewer));
    // Kept as a reference and read again at the end, where it must show the emptied data.
    const TQovTopPanelData& strip = viewer->panTop->Data();
    EXPECT_EQ(strip.Players.Leftvalue, u"JOHN O'BRIEN"_s);
    EXPECT_EQ(strip.Players.Rightvalue, u"JANE DOE"_s);
    EXPECT_EQ(strip.Teams.Leftvalue, u"IRELAND"_s);
    EXPECT_EQ(strip.Legs.Leftvalue(), 2);
    EXPECT_EQ(strip.Bulletside, TQovPanelSide::pasRight);
    EXPECT_TRUE(strip.ShowFlags);
    EXPECT_EQ(viewer->panTop->Picleft.width(), 14);
    EXPECT_TRUE(viewer->panTop->Picright.isNull());
    EXPECT_EQ(viewer->panL->Data().Value(TQovBoxpos::bpTons), 1);
    // The visits of the leg on the sheets, the last one with its points left.
    EXPECT_EQ(viewer->sc1->Sheet().GetScoreTextFromGrid(u","_s), u"60,100"_s);
    EXPECT_EQ(viewer->sc1->Sheet().Cell(1, 1), u"341"_s);
    EXPECT_EQ(viewer->sc2->Sheet().Cell(1, 0), u"456"_s);
    ASSERT_EQ(viewer->lstDarts->count(), 2);
    // The newest leg comes first: 21 and 40 are the second values of legstext and outshots.
    EXPECT_EQ(viewer->lstDarts->item(0)->text(), u"DO:\t 21/40"_s);
    EXPECT_TRUE(viewer->panB->text().startsWith(u"Format: Best of 5 legs. - User: smith - Last update local time: "_s));
    EXPECT_TRUE(viewer->stBar->PanelText(0).startsWith(u"Screen updated: "_s));
    EXPECT_TRUE(viewer->timLive->isActive());
    EXPECT_EQ(viewer->timLive->interval(), 15000);

    // The match ends: its page is empty at the next tick.
    FServer.Serve(u"/live/livescoreview.html?matchid=4711SMI"_s, {200, QByteArray()});
    viewer->timLive->setInterval(0);
    viewer->timLive->start();
    // Nothing is pending until the timer fires, so Settled alone would return too early. The first
    // request came from choosing the match, the second is the tick.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requests(u"/live/livescoreview.html?matchid=4711SMI"_s) == 2; }));
    ASSERT_TRUE(Settled(*viewer));
    EXPECT_FALSE(viewer->timLive->isActive());
    EXPECT_TRUE(strip.Players.Leftvalue.isEmpty());
    EXPECT_EQ(viewer->lstDarts->count(), 0);
    EXPECT_TRUE(viewer->panB->text().isEmpty());
}

TEST_F(LiveViewerTest, TheServersTextsAreShownAsPlainText)
{
    QByteArray page = MatchPage;
    page.replace("<theuser>smith</theuser>", "<theuser><b>smith</b><img src=\"http://x/y.png\"></theuser>");
    FServer.Serve(u"/live/livescoreview.html?matchid=4711SMI"_s, {200, page});
    auto viewer = Open();
    ASSERT_TRUE(Settled(*viewer));
    viewer->lstLive->setCurrentIndex(1);
    ASSERT_TRUE(Settled(*viewer));
    EXPECT_TRUE(viewer->panB->text().contains(u"User: <b>smith</b><img src=\"http://x/y.png\">"_s));
    // A label left to detect the format itself could render these tags as rich text.
    EXPECT_EQ(viewer->panB->textFormat(), Qt::PlainText);
}

TEST_F(LiveViewerTest, RefreshKeepsTheChosenMatchWithoutFetchingItAgain)
{
    auto viewer = Open();
    ASSERT_TRUE(Settled(*viewer));
    viewer->lstLive->setCurrentIndex(1);
    ASSERT_TRUE(Settled(*viewer));
    FServer.Serve(u"/live/mobile.html"_s,
                  {200, "<id1>3</id1><title1>New</title1><matchid>77ABC</matchid>\n" + ListPage});
    viewer->actRefresh->trigger();
    ASSERT_TRUE(Settled(*viewer));
    ASSERT_EQ(viewer->lstLive->count(), 4);
    // The new match is put in front, which moves the chosen one from entry 1 to 2; the selection
    // has to follow the match, not the position.
    EXPECT_EQ(viewer->lstLive->currentIndex(), 2);
    EXPECT_EQ(Requests(u"/live/livescoreview.html?matchid=4711SMI"_s), 1);
    EXPECT_TRUE(viewer->timLive->isActive());
}

TEST_F(LiveViewerTest, AFailedFetchIsReportedOnce)
{
    FServer.Serve(u"/live/mobile.html"_s, {500, "broken"});
    auto viewer = Open();
    ASSERT_TRUE(Settled(*viewer));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"The server answered with status 500"_s});
    // Not even the prompt is added when the list could not be fetched.
    EXPECT_EQ(viewer->lstLive->count(), 0);
}

TEST_F(LiveViewerTest, ASlowServerNeverHoldsTheWindow)
{
    FServer.Serve(u"/live/mobile.html"_s, {200, ListPage, FakeHttpServer::Delivery::Stall});
    auto viewer = Open();
    // The window is open and answers while its list is still on the way.
    EXPECT_EQ(viewer->Pending(), 1);
    EXPECT_EQ(viewer->lstLive->count(), 0);
    // Makes sure the request has reached the server, so that the window is closed in the middle of
    // a fetch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Requests(u"/live/mobile.html"_s) == 1; }));
    // Closing it stops the fetch instead of waiting for the server.
    viewer.reset();
    EXPECT_TRUE(Script().Shown().empty());
}

}  // namespace
}  // namespace qov
