#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <thread>

// A small web server of the tests on 127.0.0.1 and a free port, serving each
// path with a scripted answer from a thread of its own (the code under test
// blocks while it downloads). An answer can be whole, cut short (the
// connection closes before the announced body is sent) or stalled (part of
// it is sent and then nothing more until the client gives up) or endless (a
// body without a length that never ends while the client reads), so the
// clients' handling of broken and hostile transfers is tested without any
// real network.

namespace qov::test {

class FakeHttpServer {
public:
    enum class Delivery { Whole, CutShort, Stall, Endless };

    struct Reply {
        int Status = 200;
        QByteArray Body;
        Delivery Mode = Delivery::Whole;
    };

    FakeHttpServer();
    ~FakeHttpServer();

    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    // The answer to a request of APath (with its query); a path without one
    // answers 404.
    void Serve(const QString& APath, const Reply& AReply);

    // "http://127.0.0.1:<port>" without a trailing "/".
    QString BaseUrl() const;
    // The paths requested so far, in order.
    QStringList RequestedPaths() const;
    // The bodies of those requests (empty without one), in the same order.
    QList<QByteArray> RequestBodies() const;
    // The bytes of body sent so far in endless answers.
    qint64 EndlessBytesSent() const { return FEndlessSent; }

private:
    void Run();
    void Answer(int ASocket);

    int FListener = -1;
    int FWakeup[2] = {-1, -1};
    quint16 FPort = 0;
    mutable std::mutex FMutex;
    QMap<QString, Reply> FReplies;
    QStringList FRequested;
    QList<QByteArray> FBodies;
    std::atomic<qint64> FEndlessSent{0};
    std::thread FThread;
};

}  // namespace qov::test
