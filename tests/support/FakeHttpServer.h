#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <mutex>
#include <thread>

// A small web server of the tests on 127.0.0.1 and a free port, serving each
// path with a scripted answer from a thread of its own (the code under test
// blocks while it downloads). An answer can be whole, cut short (the
// connection closes before the announced body is sent) or stalled (part of
// it is sent and then nothing more until the client gives up), so the clients'
// handling of broken transfers is tested without any real network.

namespace qov::test {

class FakeHttpServer {
public:
    enum class Delivery { Whole, CutShort, Stall };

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
    std::thread FThread;
};

}  // namespace qov::test
