#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace qov {

// Plain HTTP(S) GET requests on libcurl. Every request is bounded: the
// connection must stand within ConnectTimeout and the whole transfer must end
// within TransferTimeout, so a dead or stalled server never holds the caller
// longer than that. A request runs on the calling thread; none throws.

struct HttpOptions {
    std::chrono::milliseconds ConnectTimeout{2500};
    std::chrono::milliseconds TransferTimeout{60000};
    QByteArray UserAgent;
    QByteArray Accept;
    // A body that grows past this is cut off and the request fails: the
    // answer of a server is untrusted input.
    qint64 MaxBytes = qint64(256) << 20;
    // Called while the transfer runs (also while it waits for data); false
    // aborts it.
    std::function<bool()> OnProgress;
};

enum class HttpFailure {
    None,
    Connect,    // no connection (refused, unknown host, connect time-out)
    Timeout,    // the transfer did not end within TransferTimeout
    Truncated,  // the connection closed before the announced body was whole
    TooLarge,   // the body passed MaxBytes
    Aborted,    // OnProgress asked to stop
    File,       // the target file could not be written
    Other,      // any other failure of the transfer
};

struct HttpResponse {
    // The status of the answer; 0 when none arrived.
    int Status = 0;
    // The body received (for a download to a file: empty).
    QByteArray Body;
    HttpFailure Failure = HttpFailure::None;
    // What went wrong, for the log or the operator; empty on success.
    QString Error;

    // The transfer ended whole, whatever the status.
    bool Complete() const { return Failure == HttpFailure::None; }
    // A whole answer with the status 200.
    bool Ok() const { return Complete() && Status == 200; }
};

// GET of AUrl into memory.
HttpResponse HttpGet(const QString& AUrl, const HttpOptions& AOptions = {});

// GET of AUrl into the file AFile. The body is written to a temporary file
// beside AFile, which takes AFile's place only when the answer is whole and
// its status is 200; otherwise AFile is left as it was.
HttpResponse HttpDownloadFile(const QString& AUrl, const QString& AFile, const HttpOptions& AOptions = {});

}  // namespace qov
