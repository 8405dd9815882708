/*
 * Answers HTTP requests on the loopback interface from one background thread, which takes one
 * connection at a time, reads the whole request, records it and sends the reply scripted for its
 * path. The test's thread fills the replies and reads the records while the server runs, so both
 * sides go through FMutex. A pipe ends the thread: its read end is polled next to the sockets, and
 * the destructor writes one byte to it.
 */
#include "tests/support/FakeHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace qov::test {

namespace {

QByteArray ReasonOf(int AStatus)
{
    switch (AStatus) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// send may take only a part of the bytes, so this goes on from where it stopped. MSG_NOSIGNAL
// turns a client that hung up into a failed send; without it SIGPIPE would end the test program.
bool SendAll(int ASocket, const QByteArray& ABytes)
{
    qsizetype sent = 0;
    while (sent < ABytes.size()) {
        const ssize_t n = ::send(ASocket, ABytes.constData() + sent, static_cast<size_t>(ABytes.size() - sent),
                                 MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

// The Content-Length of a request's head; 0 without one.
qsizetype ContentLength(const QByteArray& AHead)
{
    // Splitting at the line feed leaves a carriage return on each line, which trimmed removes:
    // "Content-Length: 12" gives 12. Text that is no number gives 0, and so does a negative one.
    for (const QByteArray& line : AHead.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().toLower() == "content-length")
            return std::max<qsizetype>(line.mid(colon + 1).trimmed().toLongLong(), 0);
    }
    return 0;
}

}  // namespace

FakeHttpServer::FakeHttpServer()
{
    FListener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (FListener < 0 || ::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(FListener, 8) != 0 || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0
        || ::pipe(FWakeup) != 0)
        throw std::runtime_error("the fake web server could not listen on 127.0.0.1");
    FPort = ntohs(address.sin_port);
    // Started last, because Run uses the listener and the pipe at once.
    FThread = std::thread([this] { Run(); });
}

FakeHttpServer::~FakeHttpServer()
{
    const char wake = 1;
    // The byte is never read, so the pipe stays readable and each later poll on it, in Run or in
    // Answer, sees the stop. The descriptors are closed only after the join, as the thread uses
    // them until then.
    [[maybe_unused]] const ssize_t written = ::write(FWakeup[1], &wake, 1);
    FThread.join();
    ::close(FListener);
    ::close(FWakeup[0]);
    ::close(FWakeup[1]);
}

void FakeHttpServer::Serve(const QString& APath, const Reply& AReply)
{
    const std::lock_guard lock(FMutex);
    FReplies.insert(APath, AReply);
}

QString FakeHttpServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(FPort);
}

QStringList FakeHttpServer::RequestedPaths() const
{
    const std::lock_guard lock(FMutex);
    return FRequested;
}

QList<QByteArray> FakeHttpServer::RequestBodies() const
{
    const std::lock_guard lock(FMutex);
    return FBodies;
}

void FakeHttpServer::Run()
{
    for (;;) {
        pollfd waits[2] = {{FListener, POLLIN, 0}, {FWakeup[0], POLLIN, 0}};
        // Waits without a time limit; a new connection or the byte of the destructor ends the
        // wait.
        if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN))
            return;
        const int client = ::accept(FListener, nullptr, nullptr);
        if (client < 0)
            continue;
        Answer(client);
        ::close(client);
    }
}

void FakeHttpServer::Answer(int ASocket)
{
    QByteArray request;
    char buffer[1024];
    while (!request.contains("\r\n\r\n")) {
        const ssize_t n = ::recv(ASocket, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return;
        request.append(buffer, n);
    }
    const qsizetype bodyStart = request.indexOf("\r\n\r\n") + 4;
    const qsizetype bodyLength = ContentLength(request.left(bodyStart));
    // The first reads may already have brought a part of the body, so only what is still missing
    // is awaited.
    while (request.size() < bodyStart + bodyLength) {
        const ssize_t n = ::recv(ASocket, buffer, sizeof(buffer), 0);
        if (n <= 0)
            return;
        request.append(buffer, n);
    }
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() > 1 ? QString::fromUtf8(requestLine[1]) : QString();

    Reply reply{404, "not here", Delivery::Whole};
    {
        // Recorded before anything is sent, so a client that has its answer finds its request in
        // the lists. The lock ends before the sending, which in the endless mode can last until
        // the stop.
        const std::lock_guard lock(FMutex);
        FRequested << path;
        FBodies << request.mid(bodyStart, bodyLength);
        reply = FReplies.value(path, reply);
    }
    // Without a length the client can tell the end of the body only by the close of the
    // connection.
    const QByteArray length = reply.Mode == Delivery::Endless
        ? QByteArray()
        : "\r\nContent-Length: " + QByteArray::number(reply.Body.size());
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.Status) + ' ' + ReasonOf(reply.Status)
        + "\r\nContent-Type: application/octet-stream" + length + "\r\nConnection: close\r\n\r\n";
    switch (reply.Mode) {
    case Delivery::Endless: {
        // The body again and again until the client hangs up or the server stops.
        if (!SendAll(ASocket, head) || reply.Body.isEmpty())
            break;
        for (;;) {
            pollfd wake{FWakeup[0], POLLIN, 0};
            if (::poll(&wake, 1, 0) != 0 || !SendAll(ASocket, reply.Body))
                break;
            FEndlessSent += reply.Body.size();
        }
        break;
    }
    case Delivery::Whole:
        SendAll(ASocket, head + reply.Body);
        break;
    case Delivery::CutShort:
        // The head announces the full size: of a body of 10 bytes, 5 are sent before Run closes
        // the connection.
        SendAll(ASocket, head + reply.Body.left(reply.Body.size() / 2));
        break;
    case Delivery::Stall: {
        // Nothing more until the client gives up or the server stops.
        SendAll(ASocket, head + reply.Body.left(reply.Body.size() / 2));
        // The client's socket also becomes readable when the client closes it, which ends the
        // wait.
        pollfd waits[2] = {{ASocket, POLLIN, 0}, {FWakeup[0], POLLIN, 0}};
        ::poll(waits, 2, -1);
        break;
    }
    }
}

}  // namespace qov::test
