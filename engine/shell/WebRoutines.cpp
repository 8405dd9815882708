/*
 * Fetches texts and files over HTTP and runs the update check. HttpGetString and DownloadToStream
 * block their caller, and with the default settings ServeEvents keeps pending events running
 * meanwhile. An update starts in StartWebUpdate, which posts RunWebUpdate to a worker; that reads
 * the update information, lets ParseUpdateInfo and IsNewerVersion decide, and then downloads the
 * file. Progress and outcome go back to the GUI thread, while the shared ACancel flag carries a
 * stop request the other way.
 */
#include "engine/shell/WebRoutines.h"

#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/WebService.h"
#include "platform/net/NetWorker.h"
#include "storage/db/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QUrl>

#include <chrono>

namespace qov {

namespace {

using namespace std::chrono_literals;

// Lets timers, paints and messages run while a request waits; the operator's
// input waits until it is over, so no command runs into the request.
bool ServeEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // True lets the transfer go on; this callback never stops one.
    return true;
}

QString FailureText(const HttpResponse& AResponse)
{
    // The transfer's own error comes first; without one the status is the reason left to give,
    // such as "HTTP status 404".
    return AResponse.Error.isEmpty() ? QStringLiteral("HTTP status %1").arg(AResponse.Status) : AResponse.Error;
}

std::optional<FileVersion> ParseVersion(const QString& AText)
{
    // All four parts are required and each must fit 16 bits: "2.5.0" and "2.5.0.70000" both give
    // nothing, as does an empty part.
    const QStringList parts = AText.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::uint16_t numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        if (!ok || value > 65535)
            return std::nullopt;
        numbers[i] = static_cast<std::uint16_t>(value);
    }
    return FileVersion{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace

HttpOptions CreateHttpClient()
{
    HttpOptions options;
    options.ConnectTimeout = 2500ms;
    options.TransferTimeout = 120s;
    options.Accept = "text/html, */*";
    options.UserAgent = "Mozilla/4.0 (compatible; Indy Library)";
    // Meant for requests on the GUI thread; RunWebUpdate puts its own callback in this place.
    options.OnProgress = ServeEvents;
    return options;
}

HttpOptions CreateDownloadClient()
{
    HttpOptions options = CreateHttpClient();
    options.TransferTimeout = 15min;
    options.MaxBytes = HttpDownloadLimit;
    return options;
}

Result<QString> HttpGetString(const QString& AUrl, const HttpOptions& AClient)
{
    const HttpResponse response = HttpGet(AUrl, AClient);
    if (!response.Complete() || response.Status >= 400)
        return Failure{FailureText(response)};
    return response.Status == 200 ? QString::fromUtf8(response.Body) : QString();
}

std::optional<QByteArray> DownloadToStream(const QString& AUrl, const QString& APath, bool ADiscard,
                                           const HttpOptions& AClient)
{
    const QString path = APath.startsWith(QLatin1Char('/')) ? APath : QLatin1Char('/') + APath;
    const QString url = AUrl.contains(QLatin1String("http")) ? AUrl : QStringLiteral("http://") + AUrl;
    if (!WebServiceReachable(url + path))
        return std::nullopt;
    const HttpResponse response = HttpGet(url + path, AClient);
    if (!response.Ok())
        return std::nullopt;
    // An empty array still means success, so callers must test the optional and not the size of
    // the bytes.
    return ADiscard ? QByteArray() : response.Body;
}

std::optional<TUpdateInfo> ParseUpdateInfo(const QByteArray& AText)
{
    bool inUpdate = false;
    std::optional<FileVersion> version;
    QString file;
    const QStringList lines = QString::fromUtf8(AText).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        // Trimming also removes the carriage return that a CRLF text leaves after the split at
        // line feeds.
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each section header switches this anew, so keys of other sections, or ahead of the
            // first header, are skipped.
            inUpdate = line.compare(QLatin1String("[update]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        // Only the first equals sign divides the line; further ones stay in the value.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inUpdate || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // The last line of a key wins: an unreadable version after a good one clears it, and the
        // whole text is then refused.
        if (key.compare(QLatin1String("version"), Qt::CaseInsensitive) == 0)
            version = ParseVersion(value);
        else if (key.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            file = value;
    }
    // The file lands in the download folder under this name: a name with
    // folder parts could place it anywhere.
    const bool plainName = !file.isEmpty() && QFileInfo(file).fileName() == file && file != QLatin1String("..")
        && !file.contains(QLatin1Char('\\'));
    if (!version || !plainName)
        return std::nullopt;
    return TUpdateInfo{*version, file};
}

bool IsNewerVersion(const FileVersion& AOffered, const std::optional<FileVersion>& ACurrent)
{
    // An unknown current version counts as older than any offer.
    if (!ACurrent)
        return true;
    const auto key = [](const FileVersion& AVersion) {
        return std::tuple(AVersion.Major, AVersion.Minor, AVersion.Release, AVersion.Build);
    };
    return key(AOffered) > key(*ACurrent);
}

Result<TUpdateRun> RunWebUpdate(const QString& AHost, const std::optional<FileVersion>& ACurrent,
                                const QString& ADownloadFolder, bool AForce, const TUpdateWatch& AWatch)
{
    HttpOptions listClient = CreateHttpClient();
    // Replaces ServeEvents, since the run belongs on a worker and has to hear of a stop during
    // this first request as well.
    listClient.OnProgress = AWatch.Continue;
    listClient.MaxBytes = HttpSmallTextLimit;
    const HttpResponse answer = HttpGet(AHost + QStringLiteral("/update2.inf"), listClient);
    if (!answer.Ok())
        return Failure{QStringLiteral("The update information could not be read: ") + FailureText(answer)};
    const std::optional<TUpdateInfo> info = ParseUpdateInfo(answer.Body);
    if (!info)
        return Failure{QStringLiteral("The update information is not readable.")};
    // The empty DownloadedFile tells the caller that the program is up to date, which is a success
    // and not a failure.
    if (!AForce && !IsNewerVersion(info->Version, ACurrent))
        return TUpdateRun{};
    // ParseUpdateInfo has let through only a plain file name, which keeps the target directly
    // inside ADownloadFolder.
    const QString target = QDir(ADownloadFolder).filePath(info->File);
    HttpOptions options = CreateDownloadClient();
    options.OnProgress = AWatch.Continue;
    options.OnBytes = AWatch.Bytes;
    // Only the address is encoded: "new setup.exe" is asked for as "new%20setup.exe" but stored
    // under its plain name.
    const HttpResponse download = HttpDownloadFile(
        AHost + QLatin1Char('/') + QString::fromUtf8(QUrl::toPercentEncoding(info->File)), target, options);
    if (!download.Ok())
        return Failure{QStringLiteral("The new version could not be downloaded: ") + FailureText(download)};
    return TUpdateRun{target};
}

void StartWebUpdate(const QString& AHost, const std::optional<FileVersion>& ACurrent, const QString& ADownloadFolder,
                    bool AForce, std::shared_ptr<std::atomic<bool>> ACancel,
                    std::function<void(qint64 AReceived, qint64 ATotal)> AProgress,
                    std::function<void(const Result<TUpdateRun>&)> ADone)
{
    // Everything is captured by value because the task can run after this call has returned and
    // its arguments are gone.
    UpdateWorker().Post([AHost, ACurrent, ADownloadFolder, AForce, cancel = std::move(ACancel),
                         progress = std::move(AProgress), done = std::move(ADone)] {
        TUpdateWatch watch;
        // Without a flag the run cannot be cancelled and goes on to its end.
        watch.Continue = [cancel] { return !cancel || !cancel->load(); };
        // The GUI hears of each further per mille, not of every packet.
        qint64 shown = -1;
        // Holding shown by reference works because RunWebUpdate blocks, so the variable outlives
        // every call of this callback.
        watch.Bytes = [&shown, progress](qint64 AReceived, qint64 ATotal) {
            // 5,000,000 of 20,000,000 bytes is step 250. While the size is unknown, a step is
            // 65,536 bytes, so 200,000 bytes is step 3.
            const qint64 step = ATotal > 0 ? AReceived * 1000 / ATotal : AReceived >> 16;
            if (!progress || step == shown)
                return;
            shown = step;
            // The callback and both numbers are copied, so the call on the GUI thread needs none
            // of the worker's local variables.
            RunOnGuiThread([progress, AReceived, ATotal] { progress(AReceived, ATotal); });
        };
        const Result<TUpdateRun> run = RunWebUpdate(AHost, ACurrent, ADownloadFolder, AForce, watch);
        if (done)
            RunOnGuiThread([done, run] { done(run); });
    });
}

}  // namespace qov
