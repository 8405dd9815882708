#pragma once

#include "platform/net/CurlTransfer.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace qov {

class CurlHandle;

// A plain TCP connection for small line protocols, for a NetWorker thread.
// The connection must stand within the connect time-out, and the whole
// exchange, from Connect to the last read, must end within the transfer
// time-out: a server that trickles bytes gains no time. An abort of the
// job's worker ends a wait at once.
class TcpSession {
public:
    TcpSession();
    ~TcpSession();
    TcpSession(const TcpSession&) = delete;
    TcpSession& operator=(const TcpSession&) = delete;

    bool Connect(const QString& AHost, int APort, const NetTimeouts& ATimeouts);
    bool SendAll(const QByteArray& ABytes);
    // One line without its CR LF; std::nullopt on a time-out, an error or a
    // closed connection before the line ended. Lines longer than AMaxLength
    // are an error.
    std::optional<QByteArray> ReadLine(int AMaxLength = 4096);
    const QString& LastError() const { return FError; }

private:
    bool Wait(bool AForWrite);

    std::unique_ptr<CurlHandle> FCurl;
    std::chrono::steady_clock::time_point FDeadline;
    QByteArray FBuffer;
    QString FError;
};

}  // namespace qov
