#pragma once

#include "platform/net/CurlTransfer.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace qov {

class CurlHandle;

// A plain TCP connection for small line protocols, for a NetWorker thread.
// Connecting, sending and reading are each bounded by the time-outs: the
// connect time-out for the connection, the transfer time-out for every send
// and every line read.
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
    NetTimeouts FTimeouts;
    QByteArray FBuffer;
    QString FError;
};

}  // namespace qov
