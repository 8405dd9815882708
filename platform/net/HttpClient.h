#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace qov {

// The program's one HTTP(S) client, on libcurl: GET into memory or into a
// file, and form posts. Every request is bounded: the connection must stand
// within ConnectTimeout and the whole transfer must end within
// TransferTimeout, so a dead or stalled server never holds the caller longer
// than that. A request runs on the calling thread (a NetWorker thread for
// everything the GUI waits for); none throws. Passwords go only to the
// server, never into an error text.

// What a request may receive, by what it expects: the answer of a server is
// untrusted input, and a body in memory must not grow without end.
// A page, a list or an answer the program reads in memory.
inline constexpr qint64 HttpPageLimit = qint64(4) << 20;
// A small text of settings (the update information) or an answer that is
// only logged.
inline constexpr qint64 HttpSmallTextLimit = qint64(64) << 10;
// A download into a file (an installer, a database).
inline constexpr qint64 HttpDownloadLimit = qint64(512) << 20;

struct HttpOptions {
    std::chrono::milliseconds ConnectTimeout{2500};
    std::chrono::milliseconds TransferTimeout{60000};
    QByteArray UserAgent;
    QByteArray Accept;
    // Basic authentication when a user is given.
    QString User;
    QString Password;
    // A body that grows past this is cut off and the request fails, its
    // error naming the limit.
    qint64 MaxBytes = HttpPageLimit;
    // Called while the transfer runs (also while it waits for data); false
    // aborts it.
    std::function<bool()> OnProgress;
    // Called with the bytes of the body received so far and the whole body's
    // size (0 while it is unknown), on the thread of the request.
    std::function<void(qint64 AReceived, qint64 ATotal)> OnBytes;
};

enum class HttpFailure {
    None,
    Insecure,   // a password was to go over plain http: nothing was sent
    Connect,    // no connection (refused, unknown host, connect time-out)
    Timeout,    // the transfer did not end within TransferTimeout
    Truncated,  // the connection closed before the announced body was whole
    TooLarge,   // the body passed MaxBytes
    Aborted,    // OnProgress asked to stop, or the job's worker was aborted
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
    // A whole answer with a status from 200 to 299: a post was taken.
    bool Accepted() const { return Complete() && Status >= 200 && Status < 300; }
};

// GET of AUrl into memory.
// Whether a password sent with a request to AUrl would cross the network in
// clear: any address but https, unless it names this machine. A request
// with a password to such an address sends nothing and fails as Insecure.
bool SendsPasswordInClear(const QString& AUrl);

HttpResponse HttpGet(const QString& AUrl, const HttpOptions& AOptions = {});

// GET of AUrl into the file AFile. The body is written to a temporary file
// beside AFile, which takes AFile's place only when the answer is whole and
// its status is 200; otherwise AFile is left as it was.
HttpResponse HttpDownloadFile(const QString& AUrl, const QString& AFile, const HttpOptions& AOptions = {});

// POST of ABody as AContentType to AUrl; the answer's body comes back.
HttpResponse HttpPost(const QString& AUrl, const QByteArray& ABody, const QByteArray& AContentType,
                      const HttpOptions& AOptions = {});

}  // namespace qov
