/*
 * Follows a visit from the score sheets to the places that show it: the web service's form post
 * and the export database. The fixture enters a score on a sheet, has a snapshot built from both
 * sheets, the strip and the stored legs, and hands it to a publisher that uploads on a worker.
 * Other tests build the snapshot directly and look at its fields. Uploads run apart from the
 * visits and a waiting snapshot can be replaced by a newer one, so tests that count requests wait
 * for the worker between visits. Results of an upload, such as the stored hash of the page texts,
 * come back through the event loop.
 */
#include "engine/scoring/LiveSnapshot.h"

#include "domain/board/TopPanelData.h"
#include "domain/scoring/ScoreSheet.h"
#include "engine/publishing/ExportDatabase.h"
#include "engine/publishing/LivePublisher.h"
#include "engine/publishing/ResponseLog.h"
#include "engine/publishing/WebService.h"
#include "engine/scoring/Starters.h"
#include "platform/SecretStore.h"
#include "platform/net/NetWorker.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <future>

#include <gtest/gtest.h>

namespace qov {
namespace {

using namespace Qt::StringLiterals;
using test::RecordingHttpServer;
using test::HttpRequestSeen;

// The body with the time of sending replaced by "T".
QByteArray timeless(QByteArray ABody)
{
    // The pattern is matched against the encoded body, so the blank between date and time appears
    // as %20. The static object is compiled on the first call alone.
    static const QRegularExpression stamp(u"updated=\\d{4}-\\d\\d-\\d\\d%20\\d\\d:\\d\\d:\\d\\d"_s);
    return QString::fromLatin1(ABody).replace(stamp, u"updated=T"_s).toLatin1();
}

// A legs match on two sheets with its strip and a stored match behind it;
// the snapshots of its visits go through a publisher to the test's server.
class LiveSnapshotTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        SetProgramFolder(TempPath(u"program"_s));
        QDir().mkpath(TempPath(u"program"_s));
        // The form post test finds this password again in the Authorization header.
        WriteSecret(QString::fromUtf16(LiveUploadSecretName), u"s3cret-pwd"_s);
        Left.SetOpponentGrid(&Right);
        Right.SetOpponentGrid(&Left);
        Right.SetSidePos(TScoreside::ssRight);
        for (ScoreSheet* sheet : {&Left, &Right}) {
            sheet->InitNewMatch();
            // The last argument is true for the left sheet alone, and the post shows it as
            // start1=1 and start2=0. The 5 comes back as "Best of 5 legs".
            sheet->InitMatch(501, int(TGameType::gtLegMatch), int(TMatchType::mtSingles), int(TPlayerType::ptMen), 5,
                             0, false, false, sheet == &Left);
            sheet->InitNewLeg();
            // 7 is the key of the rows that the tests store for this match. It is separate from
            // the 4711 in Sides, which goes into the published match id.
            sheet->SetMatchID(7);
        }
        Left.SetPlayerId(11);
        Right.SetPlayerId(22);
        Left.SetShow3dartAverage(true);
        Left.SetPlayerCountry(u"Ireland"_s);
        FBuilder = std::make_unique<TLiveSnapshotBuilder>(Db());
        // The left side's legs are published as the sum of the two strip values, 1 + 1 = 2,
        // against 1 on the right.
        Strip.Legs.SetLeftvalue(1);
        Strip.Extralegs.SetLeftvalue(1);
        Strip.Legs.SetRightvalue(1);
        auto settings = NewRegistry(u"Settings"_s);
        settings->Write(u"FTPHeader"_s, u"Final"_s);
        settings->Write(u"FTPText"_s, u"Good luck"_s);
    }

    void TearDown() override
    {
        // The publisher was built on the worker, so it goes first. The worker follows before the
        // events are flushed, so that nothing new can be posted after the flush.
        FPublisher.reset();
        FWorker.reset();
        // What the worker handed back to the GUI thread lands in this test's
        // settings, not the next one's.
        QCoreApplication::sendPostedEvents();
        SetProgramFolder(QString());
        MatchDatabaseTest::TearDown();
    }

    // Leg 1 won by the left side against the throw, with the checkouts of two
    // legs stored.
    void StoreEarlierLegs()
    {
        const QString leg = u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FDartsUsed,FPointsleft) "
                            u"VALUES (7,1,?,?,15,?)"_s;
        // Side 0 finished leg 1 with nothing left while side 1 still had 40. This row gives the
        // posted lwat1=1.
        Exec(leg, {0, 11, 0});
        Exec(leg, {1, 22, 40});
        const QString checkout = u"INSERT INTO DartsOut (MatchId,Legnum,PlayerId,Outshot,Darts) VALUES (7,?,?,?,?)"_s;
        // The dart counts 18 and 21 and the checkouts 100 and 40 become the texts "18, 21" and
        // "100, 40". The 18 differs from the 15 in Savedlegs, which shows that the leg text comes
        // from this table.
        Exec(checkout, {1, 11, 100, 18});
        Exec(checkout, {2, 22, 40, 21});
    }

    TLiveSnapshotSides Sides() const
    {
        // The bundle is made anew for each snapshot, so a change to LegJustWon or to a sheet takes
        // effect at the next publication.
        return {Strip, Left, Right, true, 0, 0, LeftName, RightName, u"Dublin"_s, u"Paris"_s, u"4711"_s,
                u"smith"_s, LegJustWon};
    }

    TLiveSnapshotSink& Publisher(const QString& AAddress, NetTimeouts ATimeouts = {2000, 10000})
    {
        // The address travels through the settings and not through the options, so it is written
        // before the publisher exists.
        NewRegistry(u"Settings"_s)->Write(QString::fromUtf16(LiveScoreHostKey), AAddress);
        FWorker = std::make_unique<NetWorker>();
        LivePublisherOptions options;
        options.Timeouts = ATimeouts;
        FPublisher = std::make_unique<LivePublisher>(*FWorker, options);
        return *FPublisher;
    }

    // A visit taken by a sheet and published as the score window does.
    void Visit(ScoreSheet& ASheet, int AScore, bool ALive = true, bool AExport = false)
    {
        // A refused score leaves this helper before the publication, so no snapshot of an
        // unchanged sheet goes out.
        ASSERT_TRUE(ASheet.InsertScore(AScore, 3, -1, false));
        FBuilder->PublishLiveSnapshot(Sides(), ALive, AExport, *FPublisher);
    }

    bool WaitForWorker()
    {
        // qWaitFor keeps the event loop running while it waits, so work handed back to this thread
        // can be handled meanwhile.
        return QTest::qWaitFor([this] { return FWorker->Pending() == 0; }, 30000);
    }

    // An empty hash means that no upload with the page texts has been confirmed yet. It is read
    // from the settings each time because it is stored while the test runs.
    static QString MsgHash() { return NewRegistry(u"Settings"_s)->Read(QString::fromUtf16(MsgHashKey), QString()); }

    ScoreSheet Left;
    ScoreSheet Right;
    TQovTopPanelData Strip;
    bool LegJustWon = false;
    // The names hold an apostrophe, an ampersand, a plus sign and a euro sign, characters that a
    // form body cannot carry as they are.
    QString LeftName = u"o'brien & son"_s;
    QString RightName = u"a+b \u20acuro"_s;
    std::unique_ptr<TLiveSnapshotBuilder> FBuilder;
    std::unique_ptr<NetWorker> FWorker;
    std::unique_ptr<LivePublisher> FPublisher;
};

TEST_F(LiveSnapshotTest, AVisitArrivesAsTheFormPostWithEveryFieldInOrder)
{
    StoreEarlierLegs();
    RecordingHttpServer server;
    Publisher(server.Address());
    // Each visit is sent before the next is taken (a waiting snapshot would
    // give way to the newer one).
    for (const auto& [sheet, score] : {std::pair{&Left, 60}, std::pair{&Right, 45}, std::pair{&Left, 100}}) {
        Visit(*sheet, score);
        ASSERT_TRUE(WaitForWorker());
    }
    ASSERT_TRUE(server.Requests.WaitFor(3));
    // After the third visit the left has 501 - 60 - 100 = 341 and the right 501 - 45 = 456. The
    // 100 counts as one ton, and six and three darts have been thrown. In the expected names the
    // apostrophe is first turned into a character reference and then encoded, and the euro sign,
    // U+20AC, appears as a percent sign with its four hex digits, right after the %20 of the
    // blank.
    const HttpRequestSeen last = server.Requests.Items().at(2);
    EXPECT_EQ(last.Method, "POST");
    EXPECT_EQ(last.Header("Authorization"), "Basic " + QByteArray("liveupdate:s3cret-pwd").toBase64());
    // The first upload carried the texts; they are stored once taken, so the
    // later visits may go without them. The body of the last visit:
    const QByteArray fields =
        "matchid=4711SMI&player1=O%26%2339;BRIEN%20%26%20SON&player2=A%2BB%20%20ACURO&team1=IRELAND&team2="
        "&score1=100&score2=45&left1=341&left2=456&legs1=2&legs2=1&sets1=0&sets2=0&games1=0&games2=0"
        "&tons1=1&tons2=0&tonplus1=0&tonplus2=0&max1=0&max2=0&dil1=6&dil2=3&start1=1&start2=0&avefact=3"
        "&totalpts1=160&totalpts2=45&totaldrt1=6&totaldrt2=3&lwat1=1&lwat2=0&matchtype=0";
    const QByteArray rest = "&updated=T&legstext=18,%2021&outshots=100,%2040&gameformat=Best%20of%205%20legs."
                            "&theuser=smith&startfrom=501&hiout1=0&hiout2=0&bleg1=0&bleg2=0&scores1=60,100"
                            "&scores2=45&Submit=Submit";
    const QByteArray first = server.Requests.Items().at(0).Body;
    EXPECT_EQ(server.Requests.Items().at(0).Path, "/liveup/uploadlive.php");
    EXPECT_TRUE(first.contains("&matchtype=0&title=Final&message=Good%20luck&updated=")) << first.constData();
    // Both pages are valid here. Which one the last visit uses depends on whether this thread had
    // already stored the hash from the first answer; the body must then match the page, with or
    // without the two texts.
    if (last.Path == "/liveup/uploaddata.php")
        EXPECT_EQ(timeless(last.Body), fields + rest);
    else
        EXPECT_EQ(timeless(last.Body), fields + "&title=Final&message=Good%20luck" + rest);
}

TEST_F(LiveSnapshotTest, TextsTravelOnceAfterEachChangeAndAgainWhenTheyDidNotArrive)
{
    {
        RecordingHttpServer down(RecordingHttpServer::Mode::Answer, 503, "busy");
        Publisher(down.Address());
        Visit(Left, 60);
        ASSERT_TRUE(WaitForWorker());
        // Runs whatever the worker handed back, so a hash wrongly stored after the 503 answer
        // would be visible in the next check.
        QCoreApplication::processEvents();
        EXPECT_TRUE(MsgHash().isEmpty());
    }
    RecordingHttpServer server;
    Publisher(server.Address());
    // The hash is still empty, so this snapshot has to carry the texts again.
    Visit(Right, 45);
    ASSERT_TRUE(WaitForWorker());
    // An idle worker is not enough: the hash is stored on this thread, and a visit taken before
    // that would send the texts a second time.
    ASSERT_TRUE(QTest::qWaitFor([] { return !MsgHash().isEmpty(); }, 10000));
    Visit(Left, 60);
    ASSERT_TRUE(WaitForWorker());
    // The changed text no longer matches the stored hash, so the third upload goes back to the
    // page that takes texts.
    NewRegistry(u"Settings"_s)->Write(u"FTPText"_s, u"Leg 2 under way"_s);
    Visit(Right, 45);
    ASSERT_TRUE(server.Requests.WaitFor(3));
    const QList<HttpRequestSeen> sent = server.Requests.Items();
    EXPECT_EQ(sent.at(0).Path, "/liveup/uploadlive.php");
    EXPECT_TRUE(sent.at(0).Body.contains("&title=Final&message=Good%20luck&"));
    EXPECT_EQ(sent.at(1).Path, "/liveup/uploaddata.php");
    EXPECT_FALSE(sent.at(1).Body.contains("title="));
    EXPECT_EQ(sent.at(2).Path, "/liveup/uploadlive.php");
    EXPECT_TRUE(sent.at(2).Body.contains("&title=Final&message=Leg%202%20under%20way&"));
}

TEST_F(LiveSnapshotTest, WithTheServerDownTheLogGetsTheNoteAndNoDialogOpens)
{
    // A port that refuses connections makes each upload fail quickly, without running into a
    // timeout.
    Publisher(u"http://127.0.0.1:%1"_s.arg(test::RefusingPort()));
    Visit(Left, 60);
    ASSERT_TRUE(WaitForWorker());
    Visit(Right, 45);
    ASSERT_TRUE(WaitForWorker());
    const QByteArray log = test::FileBytes(TempPath(u"program/"_s) + ResponseLogFile);
    // One note per visit: waiting after each visit keeps the second snapshot from replacing the
    // first, which would leave a single note.
    EXPECT_EQ(log.count("Error encountered during POST - Internet connection probably not available"), 2);
    EXPECT_TRUE(Script().Shown().empty());
    // The scores count although nothing was delivered: 501 - 60 and 501 - 45.
    EXPECT_EQ(Left.PointsLeft(), 441);
    EXPECT_EQ(Right.PointsLeft(), 456);
}

TEST_F(LiveSnapshotTest, ASilentServerNeverDelaysTheVisits)
{
    RecordingHttpServer silent(RecordingHttpServer::Mode::NeverAnswer);
    // The short timeouts end the held uploads soon, so the wait at the end of the test stays
    // brief.
    Publisher(silent.Address(), {1000, 1500});
    for (int visit = 0; visit < 3; ++visit) {
        Visit(Left, 60);
        Visit(Right, 45);
    }
    // Every visit was taken while the server holds the first upload; of the
    // snapshots after it only the newest waits.
    EXPECT_GE(FWorker->Pending(), 1);
    EXPECT_LE(FWorker->Pending(), 2);
    // All six visits are on the sheets: 501 - 3 x 60 = 321 and 501 - 3 x 45 = 366.
    EXPECT_EQ(Left.PointsLeft(), 321);
    EXPECT_EQ(Right.PointsLeft(), 366);
    // The server object goes out of scope with the test body, so the remaining uploads end while
    // it still exists.
    ASSERT_TRUE(WaitForWorker());
}

TEST_F(LiveSnapshotTest, TheExportDatabaseHoldsTheLatestSnapshotAfterTwoVisits)
{
    const QString path = TempPath(u"exportdb.mdb"_s);
    // The path is stored before the first visit, so the export finds the database prepared on the
    // next line.
    NewRegistry(u"*"_s)->Write(u"ExportDb"_s, path);
    ASSERT_TRUE(EnsureExportDatabase(path).ok());
    StoreEarlierLegs();
    Publisher(u"http://127.0.0.1:%1"_s.arg(test::RefusingPort()));
    // The two flags switch the live upload off and the export on.
    Visit(Left, 60, false, true);
    Visit(Right, 45, false, true);
    // Nothing went to the web service: live scoring is off.
    EXPECT_EQ(FWorker->Pending(), 0);
    DbConnection connection;
    connection.SetConnectionString(u"Data Source="_s + path, path);
    auto value = [&](const QString& AColumn) {
        return connection.ScalarValue(u"SELECT "_s + AColumn + u" FROM Export"_s);
    };
    // The export is not finished when the visit returns, so opening and reading are repeated until
    // the right side's 456 appears. That value belongs to the second snapshot and so rules out
    // reading the first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection.Open() && value(u"Pointsleft2"_s).toInt() == 456; }, 10000));
    // The second snapshot took the place of the first, so the table still has one row.
    EXPECT_EQ(connection.ScalarValue(u"SELECT COUNT(*) FROM Export"_s).toInt(), 1);
    // Names are in capitals as in the form post but without its encoding, and the euro sign
    // survives.
    EXPECT_EQ(value(u"Player1"_s).toString(), u"O'BRIEN & SON"_s);
    EXPECT_EQ(value(u"Player2"_s).toString(), u"A+B \u20acURO"_s);
    EXPECT_EQ(value(u"Pointsleft1"_s).toInt(), 441);
    EXPECT_EQ(value(u"Score2"_s).toInt(), 45);
    EXPECT_EQ(value(u"Legs1"_s).toInt(), 2);
    EXPECT_EQ(value(u"Lwat1"_s).toInt(), 1);
    EXPECT_EQ(value(u"AverageFact"_s).toInt(), 3);
    EXPECT_EQ(value(u"MatchId"_s).toString(), u"4711SMI"_s);
}

TEST_F(LiveSnapshotTest, AnExportOnlySnapshotCarriesNoPageTextsChecksOrUser)
{
    StoreEarlierLegs();
    ASSERT_TRUE(Left.InsertScore(60, 3, -1, false));
    const TQovLivescore exported = FBuilder->BuildLivescore(Sides(), true);
    EXPECT_TRUE(exported.Title.isEmpty());
    EXPECT_TRUE(exported.MsgText.isEmpty());
    EXPECT_TRUE(exported.Legstext.isEmpty());
    EXPECT_TRUE(exported.Outshots.isEmpty());
    EXPECT_TRUE(exported.TheUser.isEmpty());
    EXPECT_EQ(exported.Player1, u"O'BRIEN & SON"_s);
    EXPECT_EQ(exported.Score1, 60);
    // The same sheets and settings without the export flag fill these fields, which proves that
    // the flag, and not missing data, emptied them above.
    const TQovLivescore live = FBuilder->BuildLivescore(Sides(), false);
    EXPECT_EQ(live.Title, u"Final"_s);
    EXPECT_EQ(live.Legstext, u"18, 21"_s);
    EXPECT_EQ(live.Outshots, u"100, 40"_s);
    EXPECT_EQ(live.TheUser, u"smith"_s);
}

TEST_F(LiveSnapshotTest, TeamMatchesSwapTheStripRowsAndSetsGiveTheMatchType)
{
    struct Case {
        TGameType game;
        bool sets;
        const char16_t* player1;
        const char16_t* team1;
        int matchType;
    };
    // Team and Six Nations games put the team in the player row and the player in the team row,
    // but a county game does not. The match type is 0 without sets, 1 for a set match and 2 for
    // the county game with sets.
    const Case cases[] = {
        {TGameType::gtLegMatch, false, u"O'BRIEN & SON", u"IRELAND", 0},
        {TGameType::gtSetMatch, true, u"O'BRIEN & SON", u"IRELAND", 1},
        {TGameType::gtTeam, false, u"DUBLIN", u"O'BRIEN & SON", 0},
        {TGameType::gtSixNations, false, u"DUBLIN", u"O'BRIEN & SON", 0},
        {TGameType::gtCounty, true, u"O'BRIEN & SON", u"IRELAND", 2},
    };
    for (const Case& c : cases) {
        // A failure inside the loop then names the game type of its row.
        SCOPED_TRACE(int(c.game));
        Left.SetGameType(c.game);
        Left.SetSetActive(c.sets);
        const TQovLivescore s = FBuilder->BuildLivescore(Sides(), true);
        EXPECT_EQ(s.Player1, QString::fromUtf16(c.player1));
        EXPECT_EQ(s.Team1, QString::fromUtf16(c.team1));
        EXPECT_EQ(s.MatchType, c.matchType);
    }
}

TEST_F(LiveSnapshotTest, AfterAGameShotTheLiveSnapshotShowsTheLegJustWon)
{
    StoreEarlierLegs();
    ASSERT_TRUE(Left.InsertScore(60, 3, -1, false));
    // This first build reads the stored legs while there are two. The build after the game shot
    // has to read them again, or the third checkout would be absent.
    EXPECT_EQ(FBuilder->BuildLivescore(Sides(), false).Outshots, u"100, 40"_s);
    Left.StartNewLeg();
    // The dart count is scripted before the visits so that it is ready when the checkout comes:
    // 180 + 180 + 141 = 501.
    Script().Darts(3);
    for (const int score : {180, 180, 141})
        ASSERT_TRUE(Left.InsertScore(score, 3, -1, false));
    ASSERT_TRUE(Left.GameShot());
    // The window stores the leg with its checkout; the snapshot of the game
    // shot reads the stored legs again.
    Exec(u"INSERT INTO DartsOut (MatchId,Legnum,PlayerId,Outshot,Darts) VALUES (7,3,11,141,9)"_s);
    const TQovLivescore live = FBuilder->BuildLivescore(Sides(), false);
    EXPECT_EQ(live.Outshots, u"100, 40, 141"_s);
    EXPECT_EQ(live.Legstext, u"18, 21, 9"_s);
    EXPECT_EQ(live.Scores1, u"180,180,141"_s);
    EXPECT_EQ(live.Scores2, Right.Lastscored());
    // The export of the same moment takes its scores from the grid text, not from the leg just won
    // as such.
    const TQovLivescore exported = FBuilder->BuildLivescore(Sides(), true);
    EXPECT_EQ(exported.Scores1, Left.GetScoreTextFromGrid(u","_s));
}

TEST_F(LiveSnapshotTest, TheGameShotReachesTheServerBeforeTheNextLegsSnapshot)
{
    RecordingHttpServer server;
    Publisher(server.Address());
    // The worker is busy while the visits are taken, so their snapshots wait.
    std::promise<void> release;
    // The destructor opens the gate even when an assertion leaves the block early. Without it the
    // worker would stay in its waiting task and the teardown could not finish.
    struct Release {
        std::promise<void>& Gate;
        ~Release() { Gate.set_value(); }
    };
    {
        const Release busy{release};
        // This task occupies the worker until the block ends, so each snapshot below has to wait
        // and meets the rule for replacing older ones. share() makes the captured future copyable.
        FWorker->Post([held = release.get_future().share()] { held.wait(); });
        Visit(Left, 180);
        Visit(Right, 60);
        Visit(Left, 180);
        Visit(Right, 60);
        // The checkout: the window moves the sheets on to the next leg before
        // it publishes, as the score windows do.
        Script().Darts(3);
        ASSERT_TRUE(Left.InsertScore(141, 3, -1, false));
        NextLegStarter(Left, Right);
        // The sheets are already on the next leg and no longer report the game shot, so LegJustWon
        // is what tells the builder to show the finished leg.
        ASSERT_FALSE(Left.GameShot());
        LegJustWon = true;
        FBuilder->PublishLiveSnapshot(Sides(), true, false, *FPublisher);
        // Cleared before the next visit, whose snapshot belongs to the new leg.
        LegJustWon = false;
        Visit(Right, 100);
    }
    ASSERT_TRUE(WaitForWorker());
    ASSERT_TRUE(server.Requests.WaitFor(2));
    const QList<HttpRequestSeen> sent = server.Requests.Items();
    // Six snapshots were published and two arrive: the four before the checkout gave way, but the
    // game shot itself was not replaced by the visit after it.
    ASSERT_EQ(sent.size(), 2) << "the snapshots waiting before the game shot gave way to it";
    EXPECT_TRUE(sent.at(0).Body.contains("&scores1=180,180,141&scores2=60,60&")) << sent.at(0).Body.constData();
    // The new leg stands at 501 for the left and 501 - 100 = 401 for the right, whose visit opened
    // it.
    EXPECT_TRUE(sent.at(1).Body.contains("&left1=501&left2=401&")) << sent.at(1).Body.constData();
    EXPECT_TRUE(sent.at(1).Body.contains("&scores1=&scores2=100&")) << sent.at(1).Body.constData();
}

}  // namespace
}  // namespace qov
