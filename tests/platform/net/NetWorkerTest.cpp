/*
 * Checks a NetWorker's queue rules and its abort with jobs that really run on the worker. The two
 * queue tests hold the worker inside a first job, let further jobs pile up behind it, and then
 * compare the names of the jobs that ran. The abort test starts a long transfer against a local
 * fake server in a worker job, aborts from another thread and requires both the abort and the
 * transfer to end without the server's answer.
 */
#include "platform/net/NetWorker.h"

#include "platform/net/CurlTransfer.h"
#include "platform/net/HttpClient.h"
#include "platform/net/TcpSession.h"
#include "tests/support/FakeHttpServer.h"
#include "tests/support/FakeServers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <future>
#include <mutex>

using namespace qov;
using namespace std::chrono_literals;

namespace {

// Jobs that record their names; the first holds the worker until released.
class Recorder {
public:
    explicit Recorder(NetWorker& AWorker) : FWorker(AWorker)
    {
        // The wait for FStarted makes sure that this job is running, not waiting, before a test
        // posts more. It therefore takes no place in the queue that a limit or a key could act on,
        // though Pending still counts it.
        FWorker.Post([this] {
            FStarted.set_value();
            (void)FGate.get_future().wait_for(20s);
        });
        EXPECT_EQ(FStarted.get_future().wait_for(20s), std::future_status::ready);
    }
    std::function<void()> Job(const QString& AName)
    {
        return [this, AName] {
            // Jobs run on the worker, while Finish reads the list on the test's thread.
            std::lock_guard lock(FMutex);
            FRan << AName;
        };
    }
    // Releases the first job and waits for every job posted before.
    QStringList Finish()
    {
        std::promise<void> done;
        // Posted while the gate is still shut, so it queues behind the test's jobs, and its
        // running shows that they are through. The gate's promise can be set once, so Finish can
        // be called once per Recorder.
        FWorker.Post([&done] { done.set_value(); });
        FGate.set_value();
        EXPECT_EQ(done.get_future().wait_for(20s), std::future_status::ready);
        std::lock_guard lock(FMutex);
        return FRan;
    }

private:
    NetWorker& FWorker;
    std::promise<void> FStarted;
    std::promise<void> FGate;
    std::mutex FMutex;
    QStringList FRan;
};

TEST(NetWorker, OnlyTheNewestWaitingJobOfAKeyRunsInItsPlace)
{
    NetWorker worker;
    Recorder recorder(worker);
    worker.PostLatest(QStringLiteral("a"), recorder.Job(QStringLiteral("a1")));
    worker.Post(recorder.Job(QStringLiteral("text1")));
    worker.PostLatest(QStringLiteral("b"), recorder.Job(QStringLiteral("b1")));
    worker.PostLatest(QStringLiteral("a"), recorder.Job(QStringLiteral("a2")));
    worker.Post(recorder.Job(QStringLiteral("text2")));
    worker.PostLatest(QStringLiteral("a"), recorder.Job(QStringLiteral("a3")));
    // The held job and four waiting ones: a2 and then a3 took the place of a1, ahead of text1,
    // instead of joining at the end.
    EXPECT_EQ(worker.Pending(), 5);
    EXPECT_EQ(recorder.Finish(), (QStringList{QStringLiteral("a3"), QStringLiteral("text1"), QStringLiteral("b1"),
                                              QStringLiteral("text2")}));
}

TEST(NetWorker, AFullQueueDropsItsOldestWaitingJob)
{
    NetWorker worker(3);
    Recorder recorder(worker);
    for (int job = 0; job < 10; ++job)
        worker.Post(recorder.Job(QString::number(job)));
    // Three waiting jobs (7, 8 and 9) and the held one. Finish then posts a further job, which
    // pushes out 7.
    EXPECT_EQ(worker.Pending(), 4);
    // The job that waits for the others takes a place too.
    EXPECT_EQ(recorder.Finish(), (QStringList{QStringLiteral("8"), QStringLiteral("9")}));
}

// An abort (the program's exit) ends a transfer that waits for a silent or
// trickling server within a few seconds, whatever its time-outs, the end of
// its exchange with the server included.
TEST(NetWorker, AbortEndsARunningTransferAtOnce)
{
    test::FakeHttpServer web;
    web.Serve(QStringLiteral("/stall"), {200, QByteArray(10000, 's'), test::FakeHttpServer::Delivery::Stall});
    test::FakeServer silent([](test::FakeConnection& AConnection) { AConnection.WaitForStop(); });
    test::FakeSmtpServer trickledMail(test::FakeEnding::TrickledAnswer);
    test::FakeFtpServer trickledFtp(test::FakeEnding::TrickledAnswer);
    const QTemporaryDir folder;
    const QString localFile = folder.filePath(QStringLiteral("page.html"));
    {
        QFile file(localFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
    }

    struct Case {
        const char* name;
        std::function<bool()> transfer;  // true: it ended without its answer
        // Waits until the server holds the transfer where it is to be aborted.
        std::function<bool()> held = [] { return true; };
    };
    const Case cases[] = {
        {"HTTP",
         [&] {
             HttpOptions options;
             // Far above the four seconds allowed below, so a time-out cannot pass for an abort.
             options.TransferTimeout = 120s;
             return HttpGet(web.BaseUrl() + QStringLiteral("/stall"), options).Failure == HttpFailure::Aborted;
         }},
        {"TCP",
         [&] {
             TcpSession session;
             return !(session.Connect(QStringLiteral("127.0.0.1"), silent.Port(), {2000, 120000})
                      && session.SendAll("senddb\r\n") && session.ReadLine());
         }},
        {"mail",
         [&] {
             SmtpRequest request;
             request.Host = QStringLiteral("127.0.0.1");
             request.Port = trickledMail.Port();
             request.From = QStringLiteral("club@example.org");
             request.Recipients = {QStringLiteral("player@example.org")};
             request.Message = "Subject: Results\r\n\r\nAttached.\r\n";
             request.RequireTls = false;
             request.Timeouts = {2000, 120000};
             return !SmtpSend(request).Ok;
         },
         [&] { return trickledMail.Mails.WaitFor(1); }},
        {"FTP",
         [&] {
             FtpUploadRequest request;
             request.Host = QStringLiteral("127.0.0.1");
             request.Port = trickledFtp.Port();
             request.LocalFile = localFile;
             request.RemoteName = QStringLiteral("page.html");
             request.Timeouts = {2000, 120000};
             return !FtpUpload(request).Ok;
         },
         [&] { return trickledFtp.Stored.WaitFor(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the worker's block, as the job sets them from the worker and the result
        // is read after the worker is gone.
        std::promise<bool> stopped;
        std::promise<void> started;
        {
            NetWorker worker;
            worker.Post([&] {
                started.set_value();
                stopped.set_value(c.transfer());
            });
            ASSERT_EQ(started.get_future().wait_for(20s), std::future_status::ready);
            ASSERT_TRUE(c.held());
            // On a thread of its own, so that this one can measure how long Abort takes.
            auto abort = std::async(std::launch::async, [&worker] { worker.Abort(); });
            ASSERT_EQ(abort.wait_for(4s), std::future_status::ready);
            worker.Post([] { ADD_FAILURE() << "a job posted after the abort ran"; });
            EXPECT_EQ(worker.Pending(), 0);
        }
        EXPECT_TRUE(stopped.get_future().get());
    }
}

}  // namespace
