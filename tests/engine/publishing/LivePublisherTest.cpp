/*
 * Runs the live publisher against local recording HTTP servers and checks what arrives there, and
 * what is left in the response files, the registry and the export table. A test normally stores
 * the server's address through the fixture, starts uploads, and waits for the network worker to
 * become idle before it reads the results. Work handed back to the GUI thread, such as storing the
 * digest or opening a link, can still be outstanding at that point, so those checks also process
 * events or poll. Several tests use a server that never answers to keep the worker busy while more
 * uploads are posted.
 */
#include "engine/publishing/LivePublisher.h"

#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/ExportDatabase.h"
#include "engine/publishing/LiveForm.h"
#include "engine/publishing/ResponseLog.h"
#include "engine/publishing/WebService.h"
#include "platform/DbConnection.h"
#include "platform/SecretStore.h"
#include "platform/net/NetWorker.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "tests/support/FakeServers.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace qov {
namespace {

using test::RecordingHttpServer;
using test::HttpRequestSeen;

// The body without its time stamp, which is the time of sending.
QByteArray withoutTime(QByteArray ABody)
{
    const qsizetype start = ABody.indexOf("&updated=");
    // The search starts one past the field's own ampersand and stops at the next one. The time
    // stamp must therefore be present and followed by another field, as it is in both kinds of
    // body.
    const qsizetype end = ABody.indexOf('&', start + 1);
    return ABody.remove(start, end - start);
}

class LivePublisherTest : public test::TestEnvironment {
protected:
    // The program folder points into the temporary path, so the response files of a test land
    // there. Every test starts with a stored upload password, which the login check and the
    // refusal test rely on.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        SetProgramFolder(TempPath(QStringLiteral("program")));
        QDir().mkpath(TempPath(QStringLiteral("program")));
        WriteSecret(QString::fromUtf16(LiveUploadSecretName), QStringLiteral("s3cret-pwd"));
    }
    // The publisher works with a reference to the worker, so it goes first. Events already posted
    // are then delivered while the program folder still names the temporary one.
    void TearDown() override
    {
        FPublisher.reset();
        FWorker.reset();
        QCoreApplication::sendPostedEvents();
        SetProgramFolder(QString());
        TestEnvironment::TearDown();
    }

    // Stores the address before the publisher is built and may be called again within a test. Each
    // call replaces both worker and publisher, so a reference from an earlier call must not be
    // used afterwards.
    LivePublisher& Publisher(const QString& AAddress, NetTimeouts ATimeouts = {2000, 10000})
    {
        NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreHostKey), AAddress);
        FWorker = std::make_unique<NetWorker>();
        LivePublisherOptions options;
        options.Timeouts = ATimeouts;
        // Links are collected in FOpened, where a test can compare them, and none is opened on the
        // desktop.
        options.OpenLink = [this](const QString& ALink) { FOpened << ALink; };
        FPublisher = std::make_unique<LivePublisher>(*FWorker, options);
        return *FPublisher;
    }

    // Waits, serving the GUI thread's events, until the worker has run every job.
    bool WaitForWorker()
    {
        // Pending counts the running job as well as the waiting ones, so zero means nothing is in
        // progress. After 30 seconds the result is false, which is why callers assert it.
        return QTest::qWaitFor([this] { return FWorker->Pending() == 0; }, 30000);
    }

    QString ProgramFile(QLatin1StringView AName) const
    {
        return TempPath(QStringLiteral("program/")) + AName;
    }

    // The match id is the same on every call, so successive snapshots count as one match and a
    // newer one can replace a waiting one. Title and message are real texts, not asterisks, so a
    // successful upload goes to the live path and stores a digest.
    static TQovLivescore Snapshot(const QString& APlayer1, int ALeft1)
    {
        TQovLivescore s;
        s.MatchId = QStringLiteral("4711SMI");
        s.Player1 = APlayer1;
        s.Player2 = QStringLiteral("JANE DOE");
        s.Left1 = ALeft1;
        s.Left2 = 501;
        s.Title = QStringLiteral("Final");
        s.MsgText = QStringLiteral("Good luck");
        s.Updated = QDateTime::currentDateTime();
        return s;
    }

    // Declared before the publisher, so that destruction in reverse order also removes the
    // publisher first.
    std::unique_ptr<NetWorker> FWorker;
    std::unique_ptr<LivePublisher> FPublisher;
    QStringList FOpened;
};

// An empty result means that no digest has been stored.
QString msgHash()
{
    return NewRegistry(QStringLiteral("Settings"))->Read(QString::fromUtf16(MsgHashKey), QString());
}

TEST_F(LivePublisherTest, SnapshotArrivesAsTheFormPostWithItsLoginAndHeaders)
{
    RecordingHttpServer server;
    const TQovLivescore snapshot = Snapshot(QStringLiteral("JOHN O'BRIEN"), 301);
    Publisher(server.Address()).StartLiveUpload(snapshot);
    ASSERT_TRUE(server.Requests.WaitFor(1));
    const HttpRequestSeen request = server.Requests.Items().at(0);
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Path, "/liveup/uploadlive.php");
    // The expected body is built at a later moment than the one sent, so the time stamp is cut
    // from both sides.
    EXPECT_EQ(withoutTime(request.Body), withoutTime(LiveSnapshotBody(snapshot, QDateTime::currentDateTime())));
    EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(request.Header("Accept"), "text/html, */*");
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/4.0 (compatible; Indy Library)");
    EXPECT_EQ(request.Header("Authorization"), "Basic " + QByteArray("liveupdate:s3cret-pwd").toBase64());
    ASSERT_TRUE(WaitForWorker());
    // The digest is stored once the web service took the texts.
    EXPECT_TRUE(QTest::qWaitFor([] { return !msgHash().isEmpty(); }, 10000));
    EXPECT_EQ(msgHash(), LiveTextsDigest(QStringLiteral("Final"), QStringLiteral("Good luck")));
    EXPECT_FALSE(QFile::exists(ProgramFile(ResponseLogFile)));
}

TEST_F(LivePublisherTest, UnchangedTextsGoToTheDataPathAndStoreNoDigest)
{
    RecordingHttpServer server;
    TQovLivescore snapshot = Snapshot(QStringLiteral("A"), 301);
    snapshot.Title = QStringLiteral("*");
    snapshot.MsgText = QStringLiteral("*");
    Publisher(server.Address()).StartLiveUpload(snapshot);
    ASSERT_TRUE(server.Requests.WaitFor(1));
    EXPECT_EQ(server.Requests.Items().at(0).Path, "/liveup/uploaddata.php");
    ASSERT_TRUE(WaitForWorker());
    // Gives anything posted to the GUI thread its chance to run. Without this the digest could
    // look absent merely because its event had not been handled yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(msgHash().isEmpty());
}

TEST_F(LivePublisherTest, FailedUploadsAreLoggedNewestFirstWithoutADialogOrADigest)
{
    struct Case {
        const char* name;
        // A function, so the address is worked out inside the loop, just before the upload that
        // uses it.
        std::function<QString()> address;
    };
    RecordingHttpServer refusing(RecordingHttpServer::Mode::Answer, 500, "broken");
    const Case cases[] = {
        {"connection refused", [] { return QStringLiteral("http://127.0.0.1:%1").arg(test::RefusingPort()); }},
        {"error status", [&] { return refusing.Address(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts log lines, so the lines of the case before must be gone.
        QFile::remove(ProgramFile(ResponseLogFile));
        LivePublisher& publisher = Publisher(c.address());
        publisher.StartLiveUpload(Snapshot(QStringLiteral("A"), 301));
        // The first upload has to finish before the second starts. Otherwise the second could
        // replace it as the newer snapshot of the same match, and only one line would be logged.
        ASSERT_TRUE(WaitForWorker());
        publisher.StartLiveUpload(Snapshot(QStringLiteral("A"), 261));
        ASSERT_TRUE(WaitForWorker());
        QCoreApplication::processEvents();
        const QByteArray note = test::FileBytes(ProgramFile(ResponseNoteFile));
        EXPECT_TRUE(note.endsWith(" Error encountered during POST - Internet connection probably not available"))
            << note.constData();
        const QList<QByteArray> lines = test::FileBytes(ProgramFile(ResponseLogFile)).split('\n');
        // Two entries, each ending in a line feed, split into three parts, the last of them empty.
        ASSERT_EQ(lines.size(), 3);
        // "dd.mm.yyyy hh:mm:ss dd.mm.yyyy hh:mm:ss Error ...": two time stamps.
        EXPECT_TRUE(QRegularExpression(QStringLiteral(
                                           "^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d \\d\\d\\.\\d\\d\\.\\d{4} "
                                           "\\d\\d:\\d\\d:\\d\\d Error encountered during POST"))
                        .match(QString::fromUtf8(lines.at(0)))
                        .hasMatch());
        EXPECT_TRUE(Script().Shown().empty());
        EXPECT_TRUE(msgHash().isEmpty());
    }
}

TEST_F(LivePublisherTest, ThePasswordIsNeverSentOverPlainHttpAndTheLogSaysWhy)
{
    // Names under .invalid never resolve, so no real host can be reached.
    const QString plain = QStringLiteral("http://live.example.invalid");
    LivePublisher& publisher = Publisher(plain);
    // The check takes no arguments and goes by the stored address and password, so the later cases
    // only have to change those. The upload below still runs as a job, and its reason ends up in
    // the response note.
    EXPECT_TRUE(LiveUploadRefusal().contains(plain));
    publisher.StartLiveUpload(Snapshot(QStringLiteral("A"), 301));
    ASSERT_TRUE(WaitForWorker());
    const QByteArray note = test::FileBytes(ProgramFile(ResponseNoteFile));
    EXPECT_TRUE(note.contains("not sent over plain http")) << note.constData();
    EXPECT_TRUE(Script().Shown().empty());

    // Nothing to refuse: an https address, this machine, or no password.
    Publisher(QStringLiteral("https://live.example.invalid"));
    EXPECT_TRUE(LiveUploadRefusal().isEmpty());
    Publisher(QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_TRUE(LiveUploadRefusal().isEmpty());
    Publisher(plain);
    // Comes last because it clears the password that the cases above need. The same plain address
    // then gives no refusal.
    WriteSecret(QString::fromUtf16(LiveUploadSecretName), QString());
    EXPECT_TRUE(LiveUploadRefusal().isEmpty());
}

TEST_F(LivePublisherTest, ASilentServerNeverHoldsTheCallerAndEndsAtTheTimeOut)
{
    RecordingHttpServer silent(RecordingHttpServer::Mode::NeverAnswer);
    LivePublisher& publisher = Publisher(silent.Address(), {1000, 1500});
    for (int visit = 0; visit < 3; ++visit)
        publisher.StartLiveUpload(Snapshot(QStringLiteral("A"), 501 - 60 * visit));
    // Every call has returned while the server still holds the first request;
    // of the two after it only the newest waits.
    EXPECT_GE(FWorker->Pending(), 1);
    // One is possible too: if the worker has not yet taken the first snapshot, each later call
    // replaces the one waiting.
    EXPECT_LE(FWorker->Pending(), 2);
    ASSERT_TRUE(silent.Requests.WaitFor(1));
    ASSERT_TRUE(WaitForWorker());
    EXPECT_TRUE(test::FileBytes(ProgramFile(ResponseNoteFile)).contains("Error encountered during POST"));
}

// The value of a field of a request's body.
int fieldOf(const HttpRequestSeen& ARequest, const QByteArray& AName)
{
    // The equals sign belongs to the compared prefix, so a longer name that merely begins the same
    // does not match.
    for (const QByteArray& pair : ARequest.Body.split('&'))
        if (pair.startsWith(QByteArray(AName + '=')))
            return pair.mid(AName.size() + 1).toInt();
    // Tells a missing field from one that holds 0.
    return -1;
}

TEST_F(LivePublisherTest, VisitsArriveInOrderAndOnlyTheNewestWaitingSnapshotOfAMatchIsSent)
{
    RecordingHttpServer server;
    LivePublisher& publisher = Publisher(server.Address());
    constexpr int kVisits = 12;
    for (int visit = 0; visit < kVisits; ++visit) {
        // Two matches are interleaved, so a waiting snapshot may only be replaced by one with the
        // same match id. Replacing whatever waits would lose the last state of one match.
        publisher.StartLiveUpload(Snapshot(QStringLiteral("A"), 501 - visit));
        TQovLivescore other = Snapshot(QStringLiteral("B"), 401 - visit);
        other.MatchId = QStringLiteral("99JON");
        publisher.StartLiveUpload(other);
    }
    ASSERT_TRUE(WaitForWorker());
    const QList<HttpRequestSeen> requests = server.Requests.Items();
    // Only an upper bound, as the number of snapshots replaced while waiting depends on how fast
    // the worker runs.
    ASSERT_LE(requests.size(), 2 * kVisits);
    // Keyed by the first field of the body, the match id, with the left1 values in order of
    // arrival.
    QMap<QByteArray, QList<int>> left;
    for (const HttpRequestSeen& request : requests)
        left[request.Body.left(request.Body.indexOf('&'))] << fieldOf(request, "left1");
    ASSERT_EQ(left.size(), 2);
    // With 12 visits the last values are 501 - 11 = 490 and 401 - 11 = 390.
    for (const auto& [match, newest] : {std::pair{QByteArray("matchid=4711SMI"), 501 - kVisits + 1},
                                        std::pair{QByteArray("matchid=99JON"), 401 - kVisits + 1}}) {
        SCOPED_TRACE(match.constData());
        const QList<int> sent = left.value(match);
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_EQ(sent.last(), newest);
        // left1 drops by one per visit, so strictly falling values prove both the order and that
        // nothing was sent twice.
        for (qsizetype i = 1; i < sent.size(); ++i)
            EXPECT_LT(sent[i], sent[i - 1]);
    }
}

TEST_F(LivePublisherTest, AServerThatWasDownGetsTheNewestSnapshotNotABacklog)
{
    RecordingHttpServer silent(RecordingHttpServer::Mode::NeverAnswer);
    LivePublisher& publisher = Publisher(silent.Address(), {1000, 2000});
    constexpr int kVisits = 200;
    for (int visit = 0; visit < kVisits; ++visit)
        publisher.StartLiveUpload(Snapshot(QStringLiteral("A"), 501 - visit));
    // One upload runs or waits, and at most one more waits.
    EXPECT_LE(FWorker->Pending(), 2);

    // The server is back (at the address the settings now name).
    RecordingHttpServer server;
    // The publisher stays the same and only the stored address changes, so the next upload has to
    // pick up the new one.
    NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreHostKey), server.Address());
    publisher.StartLiveUpload(Snapshot(QStringLiteral("A"), 501 - kVisits));
    ASSERT_TRUE(WaitForWorker());
    // Of the 200 snapshots for the silent server, at most the first got there. The one still
    // waiting was replaced by the upload for the new server, which therefore receives a single
    // request with left1 at 501 - 200 = 301.
    EXPECT_LE(silent.Requests.Items().size(), 1);
    const QList<HttpRequestSeen> requests = server.Requests.Items();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(fieldOf(requests.at(0), "left1"), 501 - kVisits);
}

TEST_F(LivePublisherTest, TextUploadsKeepTheirOrderInABoundedQueue)
{
    // The first upload holds the worker at a silent server while many more
    // are posted for a server that answers.
    RecordingHttpServer silent(RecordingHttpServer::Mode::NeverAnswer);
    RecordingHttpServer server;
    NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreHostKey), silent.Address());
    // Built by hand because the fixture's Publisher creates its worker without passing a queue
    // limit.
    FWorker = std::make_unique<NetWorker>(LiveQueueLimit);
    LivePublisherOptions options;
    options.Timeouts = {1000, 1500};
    FPublisher = std::make_unique<LivePublisher>(*FWorker, options);
    FPublisher->StartLiveTextUpload(QStringLiteral("smith"), QStringLiteral("first"), false);
    // Makes sure the first upload is running and no longer queued. While still waiting it would be
    // the oldest entry and could be dropped by the flood below, leaving the worker free.
    ASSERT_TRUE(silent.Requests.WaitFor(1));
    NewRegistry(QString())->Write(QString::fromUtf16(LiveScoreHostKey), server.Address());
    constexpr int kTexts = 10 * LiveQueueLimit;
    for (int text = 0; text < kTexts; ++text)
        FPublisher->StartLiveTextUpload(QStringLiteral("smith"), QString::number(text), false);
    // A full queue plus the one upload held by the silent server.
    EXPECT_EQ(FWorker->Pending(), LiveQueueLimit + 1);
    ASSERT_TRUE(WaitForWorker());
    const QList<HttpRequestSeen> requests = server.Requests.Items();
    ASSERT_EQ(requests.size(), LiveQueueLimit);
    // Text uploads do not replace one another; a full queue drops its oldest. Of ten times the
    // limit posted, the last tenth remains, so the first number to arrive is nine times the limit
    // and the rest follow in order.
    for (int i = 0; i < LiveQueueLimit; ++i)
        EXPECT_TRUE(requests.at(i).Body.startsWith(
            QByteArray("matchid=" + QByteArray::number(kTexts - LiveQueueLimit + i) + "SMI&")))
            << requests.at(i).Body.left(20).constData();
}

TEST_F(LivePublisherTest, TheResponseLogKeepsItsNewestLinesAndAShortPartOfEachAnswer)
{
    const QString folder = TempPath(QStringLiteral("program"));
    const QDateTime start(QDate(2026, 1, 1), QTime(10, 0));
    // Writes 50 entries more than the log keeps, with stamps one second apart.
    for (int entry = 0; entry < ResponseLogLines + 50; ++entry) {
        WriteResponseNote(folder, QStringLiteral("note %1").arg(entry), start.addSecs(entry));
        AppendResponseLog(folder, start.addSecs(entry));
    }
    QList<QByteArray> lines = test::FileBytes(ProgramFile(ResponseLogFile)).split('\n');
    // The log ends with a line feed, which leaves an empty part after the last line.
    lines.removeLast();
    ASSERT_EQ(lines.size(), ResponseLogLines);
    // The newest entry, numbered ResponseLogLines + 49, stands first. Counting back through the
    // kept lines ends at note 50, so notes 0 to 49 were dropped. The carriage return remains
    // because the split is at the line feed alone.
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral(" note %1\r").arg(ResponseLogLines + 49).toUtf8()));
    EXPECT_TRUE(lines.last().endsWith(" note 50\r"));

    // A server that answers with megabytes.
    for (int answer = 0; answer < 3; ++answer) {
        // Each answer is 20 MiB of one letter, so the letter shows which answer a file holds.
        WriteResponseAnswer(folder, QByteArray(20 << 20, char('a' + answer)));
        AppendResponseLog(folder, start);
    }
    EXPECT_EQ(test::FileBytes(ProgramFile(ResponseNoteFile)), QByteArray(ResponseAnswerLimit, 'c'));
    const QByteArray log = test::FileBytes(ProgramFile(ResponseLogFile));
    // Room for the three shortened answers and one more, plus 64 bytes for each kept line. A note
    // line with its two stamps takes about 50.
    EXPECT_LT(log.size(), 4 * ResponseAnswerLimit + ResponseLogLines * 64);
    // An answer has only the stamp added by the log, while a note brings one of its own as well.
    EXPECT_TRUE(log.startsWith(QByteArray("01.01.2026 10:00:00 " + QByteArray(ResponseAnswerLimit, 'c') + "\r\n")));
}

TEST_F(LivePublisherTest, TextUploadLogsLongAnswersAndOpensTheLivePageEvenWhenItFailed)
{
    // These two registry values supply the title and message of a text upload; the call itself
    // passes only the user and the match id.
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("FTPHeader"), QStringLiteral("Club night"));
    NewRegistry(QStringLiteral("Settings"))->Write(QStringLiteral("FTPText"), QStringLiteral("A v B"));
    {
        RecordingHttpServer server(RecordingHttpServer::Mode::Answer, 200, "Text saved");
        Publisher(server.Address()).StartLiveTextUpload(QStringLiteral("smith"), QStringLiteral("4711"), false);
        ASSERT_TRUE(server.Requests.WaitFor(1));
        const HttpRequestSeen request = server.Requests.Items().at(0);
        EXPECT_EQ(request.Path, "/liveup/uploadtext.php");
        EXPECT_TRUE(request.Body.startsWith("matchid=4711SMI&title=Club%20night&message=A%20v%20B&updated="));
        EXPECT_TRUE(request.Body.endsWith("&theuser=smith&Submit=Submit"));
        ASSERT_TRUE(WaitForWorker());
        EXPECT_EQ(test::FileBytes(ProgramFile(ResponseNoteFile)), "Text saved");
        EXPECT_TRUE(test::FileBytes(ProgramFile(ResponseLogFile)).contains(" Text saved"));
    }
    // The next upload is expected to write no log, so the one from the first upload has to go.
    QFile::remove(ProgramFile(ResponseLogFile));
    QFile::remove(ProgramFile(ResponseNoteFile));
    {
        // The answer "1" leaves no log, unlike the longer "Text saved" above.
        RecordingHttpServer server(RecordingHttpServer::Mode::Answer, 200, "1");
        Publisher(server.Address()).StartLiveTextUpload(QStringLiteral("smith"), QStringLiteral("4711"), false);
        ASSERT_TRUE(server.Requests.WaitFor(1));
        ASSERT_TRUE(WaitForWorker());
        EXPECT_FALSE(QFile::exists(ProgramFile(ResponseLogFile)));
    }
    Publisher(QStringLiteral("http://127.0.0.1:%1").arg(test::RefusingPort()))
        .StartLiveTextUpload(QStringLiteral("smith"), QStringLiteral("4711"), true);
    ASSERT_TRUE(WaitForWorker());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !FOpened.isEmpty(); }, 10000));
    // Comparing the whole list also proves that the two earlier uploads, started with false,
    // opened nothing.
    EXPECT_EQ(FOpened, QStringList{GetLiveScoreLink()});
    EXPECT_TRUE(test::FileBytes(ProgramFile(ResponseLogFile)).contains("Error encountered during POST"));
}

TEST_F(LivePublisherTest, ExportTableHoldsTheLatestSnapshotAfterTwoVisits)
{
    const QString path = TempPath(QStringLiteral("exportdb.mdb"));
    NewRegistry(QStringLiteral("*"))->Write(QStringLiteral("ExportDb"), path);
    // The database has to exist before the first export.
    ASSERT_TRUE(EnsureExportDatabase(path).ok());
    LivePublisher& publisher = Publisher(QStringLiteral("http://127.0.0.1:1"));
    publisher.StartLiveExport(Snapshot(QStringLiteral("FIRST"), 441));
    publisher.StartLiveExport(Snapshot(QStringLiteral("SECOND"), 381));
    // The export finishes at its own time, so the table is polled with a fresh connection on each
    // try. A failed open or a row that still says FIRST simply leads to another try, for up to 10
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            DbConnection connection;
            connection.SetConnectionString(QStringLiteral("Data Source=") + path, path);
            return connection.Open()
                   && connection.ScalarValue(QStringLiteral("SELECT Player1 FROM Export")).toString()
                          == QStringLiteral("SECOND");
        },
        10000));
    DbConnection connection;
    connection.SetConnectionString(QStringLiteral("Data Source=") + path, path);
    ASSERT_TRUE(connection.Open());
    // The second export took the place of the first row and did not add another.
    EXPECT_EQ(connection.ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Export")).toInt(), 1);
    EXPECT_EQ(connection.ScalarValue(QStringLiteral("SELECT Pointsleft1 FROM Export")).toInt(), 381);
}

}  // namespace
}  // namespace qov
