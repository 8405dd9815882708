#pragma once

#include "domain/util/QovResult.h"
#include "domain/util/QovVersion.h"
#include "platform/net/HttpClient.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace qov {

// The web requests that the windows of the program make: texts and files of
// the maker's web service, and the check for a newer version of the program.
// The texts and files are read on the GUI thread, which lets pending events
// other than user input run while it waits, within bounded time-outs; the
// update check runs on a worker.

// The settings of every request to the web service: HTTP/1.1, cookies on, no
// proxy, a connect time-out of 2500 ms, accept "text/html, */*" and the
// client's user agent.
HttpOptions CreateHttpClient();
// The settings of a file's download (an archive, an installer): those of
// CreateHttpClient, with the download limit and a transfer time for a large
// file on a slow line.
HttpOptions CreateDownloadClient();

// GET of AUrl: the text of a whole answer with the status 200; an empty text
// for another status below 400. A status of 400 and above, and a transfer
// that failed or was cut short, is a failure with its reason.
Result<QString> HttpGetString(const QString& AUrl, const HttpOptions& AClient = CreateHttpClient());

// The body of AUrl + APath (APath gets a leading "/" when it lacks one, AUrl
// "http://" in front when it does not contain "http"). Nothing without an
// internet connection (a server on this machine needs none), for a status
// other than 200, and for a transfer that failed or was cut short, so a
// broken download is never taken for a whole one. With ADiscard the body is
// read and dropped, and a whole answer gives an empty array.
std::optional<QByteArray> DownloadToStream(const QString& AUrl, const QString& APath, bool ADiscard,
                                           const HttpOptions& AClient = CreateDownloadClient());

// What the web service says of the newest version: the file "update2.inf" at
// its host, an INI text whose section [update] holds "version" (four numbers
// joined by points) and "file" (the name of the installer beside it).
struct TUpdateInfo {
    FileVersion Version;
    QString File;
};

// The update information of an "update2.inf" text; nothing when it lacks the
// version or a plain file name (no folder parts).
std::optional<TUpdateInfo> ParseUpdateInfo(const QByteArray& AText);

// Whether AOffered is newer than ACurrent.
bool IsNewerVersion(const FileVersion& AOffered, const std::optional<FileVersion>& ACurrent);

struct TUpdateRun {
    // The installer downloaded, empty when the program is up to date.
    QString DownloadedFile;
};

// What the operator sees of an update run and how it is stopped: Continue is
// asked while the transfers run (false stops them at once), Bytes is told
// the bytes of the installer received and its size (0 while unknown). Both
// run on the thread of the run.
struct TUpdateWatch {
    std::function<bool()> Continue;
    std::function<void(qint64 AReceived, qint64 ATotal)> Bytes;
};

// Reads the update information at AHost and, when it offers a newer version
// than ACurrent or when AForce, downloads its file into ADownloadFolder (the
// file appears only when it arrived whole). Failures carry their reason. It
// blocks for as long as the transfers take: the program runs it on a worker
// (StartWebUpdate).
Result<TUpdateRun> RunWebUpdate(const QString& AHost, const std::optional<FileVersion>& ACurrent,
                                const QString& ADownloadFolder, bool AForce, const TUpdateWatch& AWatch = {});

// RunWebUpdate on the update worker, so that no window waits for the server:
// AProgress gets the installer's bytes and size on the GUI thread as they
// grow, setting ACancel stops the run at once, and ADone gets the outcome on
// the GUI thread (a stopped run: a failure, whose text need not be shown).
void StartWebUpdate(const QString& AHost, const std::optional<FileVersion>& ACurrent, const QString& ADownloadFolder,
                    bool AForce, std::shared_ptr<std::atomic<bool>> ACancel,
                    std::function<void(qint64 AReceived, qint64 ATotal)> AProgress,
                    std::function<void(const Result<TUpdateRun>&)> ADone);

}  // namespace qov
