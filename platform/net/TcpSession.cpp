/*
 * Talks to a server in lines over a connection that libcurl opens and then leaves to the caller.
 * Connect must come first, as it creates the handle and fixes the deadline for later waits.
 * SendAll and ReadLine try the transfer at once and call Wait only when libcurl reports that the
 * socket is not ready. Bytes received past a line's end stay in FBuffer for the next ReadLine.
 */
#include "platform/net/TcpSession.h"

#include "platform/net/CurlHandle.h"
#include "platform/net/NetWorker.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <poll.h>

namespace qov {

TcpSession::TcpSession() = default;
// Defined here because the unique_ptr needs the complete CurlHandle, which the header only
// declares.
TcpSession::~TcpSession() = default;

bool TcpSession::Connect(const QString& AHost, int APort, const NetTimeouts& ATimeouts)
{
    FDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeouts.TransferMs);
    FCurl = std::make_unique<CurlHandle>();
    if (!FCurl->Valid()) {
        FError = FCurl->StartError();
        return false;
    }
    // Keeps libcurl from using signals for time-outs, which is unsuitable in a program with
    // several threads.
    FCurl->Set(CURLOPT_NOSIGNAL, 1L);
    FCurl->Set(CURLOPT_CONNECTTIMEOUT_MS, long(ATimeouts.ConnectMs));
    FCurl->Set(CURLOPT_URL, "http://" + UrlHostPort(AHost, APort));
    // libcurl stops after connecting, so the http scheme in the URL sends no request.
    FCurl->Set(CURLOPT_CONNECT_ONLY, 1L);
    return FCurl->Perform(&FError);
}

bool TcpSession::Wait(bool AForWrite)
{
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (FCurl->Info(CURLINFO_ACTIVESOCKET, &socket) != CURLE_OK || socket == CURL_SOCKET_BAD) {
        FError = QStringLiteral("The connection is closed");
        return false;
    }
    pollfd entries[2] = {{socket, short(AForWrite ? POLLOUT : POLLIN), 0}, {NetJobAbortFd(), POLLIN, 0}};
    const nfds_t count = entries[1].fd >= 0 ? 2 : 1;
    for (;;) {
        if (NetJobAborted()) {
            FError = QStringLiteral("The transfer was stopped");
            return false;
        }
        // Rounded up, so that a remaining 0.4 ms becomes a wait of 1 ms and not a busy loop of
        // zero waits.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(FDeadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            FError = QStringLiteral("The server did not answer in time");
            return false;
        }
        const int ready = poll(entries, count, int(std::min<qint64>(left.count(), std::numeric_limits<int>::max())));
        if (ready < 0 && errno != EINTR) {
            FError = QString::fromLocal8Bit(strerror(errno));
            return false;
        }
        // Errors and hang-ups count as ready too; the next send or receive then reports them. A
        // wake by the abort pipe or a signal goes round again, to check the abort flag and the
        // time left.
        if (ready > 0 && entries[0].revents != 0)
            return true;
    }
}

bool TcpSession::SendAll(const QByteArray& ABytes)
{
    if (!FCurl)
        return false;
    qsizetype offset = 0;
    while (offset < ABytes.size()) {
        size_t sent = 0;
        const CURLcode code = FCurl->Send(ABytes.constData() + offset, size_t(ABytes.size() - offset), &sent);
        if (code == CURLE_AGAIN) {
            if (!Wait(true))
                return false;
            continue;
        }
        if (code != CURLE_OK) {
            FError = FCurl->CodeText(code);
            return false;
        }
        // libcurl may take only part of the bytes, so the next round goes on from there.
        offset += qsizetype(sent);
    }
    return true;
}

std::optional<QByteArray> TcpSession::ReadLine(int AMaxLength)
{
    if (!FCurl)
        return std::nullopt;
    for (;;) {
        const qsizetype end = FBuffer.indexOf('\n');
        if (end >= 0) {
            QByteArray line = FBuffer.left(end);
            FBuffer.remove(0, end + 1);
            if (line.endsWith('\r'))
                line.chop(1);
            return line;
        }
        // Tested before each read, so a server that never ends its line cannot fill the memory.
        if (FBuffer.size() > AMaxLength) {
            FError = QStringLiteral("The server's line is too long");
            return std::nullopt;
        }
        char chunk[1024];
        size_t received = 0;
        const CURLcode code = FCurl->Receive(chunk, sizeof chunk, &received);
        if (code == CURLE_AGAIN) {
            if (!Wait(false))
                return std::nullopt;
            continue;
        }
        // Success with zero bytes means that the server closed the connection.
        if (code != CURLE_OK || received == 0) {
            FError = code != CURLE_OK ? FCurl->CodeText(code) : QStringLiteral("The server closed the connection");
            return std::nullopt;
        }
        FBuffer.append(chunk, qsizetype(received));
    }
}

}  // namespace qov
