/*
 * Fetches web content into memory or a file and posts a body, all through one blocking function,
 * Perform. It refuses a password that would travel in clear, sets up a CurlHandle and passes each
 * received piece to the sink its caller supplies. The callbacks record in a Transfer why they
 * stopped the transfer, and FailureOf reads these flags before the library's code, which cannot
 * tell such stops apart. HttpGet and HttpPost collect the answer in memory, while HttpDownloadFile
 * replaces its target only after success.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlHandle.h"
#include "platform/net/NetWorker.h"

#include <QLocale>
#include <QSaveFile>
#include <QUrl>

namespace qov {

namespace {

// Where the received bytes go while a transfer runs.
struct Transfer {
    // Held by reference, so the options must live until the transfer ends.
    const HttpOptions& Options;
    // Takes one piece of the body; false stops the transfer and is reported as a file failure.
    std::function<bool(const char*, qint64)> Write;
    qint64 Received = 0;
    bool TooLarge = false;
    bool WriteFailed = false;
    bool Aborted = false;
};

// Checks the limit before writing, so the sink never gets more than MaxBytes. With a limit of 100
// and 90 received, a piece of 10 passes and one of 11 is refused whole. Returning 0 for a piece
// that is not empty makes libcurl stop with a write error.
size_t WriteBody(char* AData, size_t ASize, size_t ACount, void* AUser)
{
    auto& transfer = *static_cast<Transfer*>(AUser);
    const qint64 bytes = static_cast<qint64>(ASize * ACount);
    if (transfer.Received + bytes > transfer.Options.MaxBytes) {
        transfer.TooLarge = true;
        return 0;
    }
    if (!transfer.Write(AData, bytes)) {
        transfer.WriteFailed = true;
        return 0;
    }
    transfer.Received += bytes;
    return ASize * ACount;
}

int Progress(void* AUser, curl_off_t ATotal, curl_off_t AReceived, curl_off_t, curl_off_t)
{
    // Takes the place of the handle's own progress callback, so it has to ask NetJobAborted
    // itself; otherwise an aborted worker would not stop the transfer here.
    auto& transfer = *static_cast<Transfer*>(AUser);
    // libcurl reports a total of 0 as long as the size is unknown.
    if (transfer.Options.OnBytes)
        transfer.Options.OnBytes(qint64(AReceived), qint64(ATotal));
    if (NetJobAborted() || (transfer.Options.OnProgress && !transfer.Options.OnProgress())) {
        transfer.Aborted = true;
        return 1;
    }
    return 0;
}

HttpFailure FailureOf(CURLcode ACode, const Transfer& ATransfer)
{
    // The flags come first: a stop by a callback reaches the switch only as a general write or
    // callback error and would end up as Other.
    if (ATransfer.TooLarge)
        return HttpFailure::TooLarge;
    if (ATransfer.WriteFailed)
        return HttpFailure::File;
    if (ATransfer.Aborted)
        return HttpFailure::Aborted;
    switch (ACode) {
    case CURLE_OK:
        // None speaks of the transfer alone: an answer such as 404 also ends here, and only Status
        // shows it.
        return HttpFailure::None;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpFailure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpFailure::Timeout;
    // The connection stood but the answer is missing or incomplete, for example fewer bytes than
    // the server announced.
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return HttpFailure::Truncated;
    default:
        return HttpFailure::Other;
    }
}

// The options every request shares; APrepare adds what its method needs.
// This machine by name or by a loopback address (127.0.0.0/8, ::1).
bool IsLoopbackHost(const QString& AHost)
{
    if (AHost.compare(QLatin1StringView("localhost"), Qt::CaseInsensitive) == 0 || AHost == QLatin1StringView("::1"))
        return true;
    const QStringList parts = AHost.split(QLatin1Char('.'));
    // Only the full form with four parts counts, so "127.1" is not taken for loopback.
    if (parts.size() != 4 || parts.front() != QLatin1StringView("127"))
        return false;
    // Each part must be a number from 0 to 255. This keeps out a name that merely begins with 127,
    // such as "127.files.lan.local", whose second part is no number.
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number);
        if (!number || value < 0 || value > 255)
            return false;
    }
    return true;
}

HttpResponse Perform(const QString& AUrl, const HttpOptions& AOptions,
                     const std::function<bool(const char*, qint64)>& AWrite,
                     const std::function<void(CurlHandle&)>& APrepare = {})
{
    HttpResponse response;
    // Tested before a handle exists, so a refused request opens no connection. An empty password
    // passes over plain http.
    if (!AOptions.Password.isEmpty() && SendsPasswordInClear(AUrl)) {
        response.Failure = HttpFailure::Insecure;
        response.Error = QStringLiteral("The password is not sent over plain http: %1 needs an https address.")
                             .arg(QUrl(AUrl).host());
        return response;
    }
    CurlHandle curl;
    if (!curl.Valid()) {
        response.Failure = HttpFailure::Other;
        response.Error = curl.StartError();
        return response;
    }
    Transfer transfer{AOptions, AWrite};
    curl.Set(CURLOPT_URL, AUrl.toUtf8());
    // Only web addresses: a URL from a file or the network must not reach
    // the other protocols libcurl speaks (file://, ftp://, ...).
    curl.Set(CURLOPT_PROTOCOLS_STR, QByteArray("http,https"));
    // Set before the login block, which may narrow it to https; the other order would undo that.
    curl.Set(CURLOPT_REDIR_PROTOCOLS_STR, QByteArray("http,https"));
    curl.Set(CURLOPT_FOLLOWLOCATION, 1L);
    // A sixth redirect ends the transfer with an error, which FailureOf reports as Other.
    curl.Set(CURLOPT_MAXREDIRS, 5L);
    curl.Set(CURLOPT_NOSIGNAL, 1L);
    curl.Set(CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl.Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(AOptions.ConnectTimeout.count()));
    curl.Set(CURLOPT_TIMEOUT_MS, static_cast<long>(AOptions.TransferTimeout.count()));
    curl.Set(CURLOPT_COOKIEFILE, QByteArray(""));
    curl.Set(CURLOPT_ACCEPT_ENCODING, QByteArray(""));
    if (!AOptions.UserAgent.isEmpty())
        curl.Set(CURLOPT_USERAGENT, AOptions.UserAgent);
    if (!AOptions.Accept.isEmpty())
        curl.AddHeader("Accept: " + AOptions.Accept);
    if (!AOptions.User.isEmpty()) {
        // A redirect never takes the password off https.
        if (QUrl(AUrl).scheme().compare(QLatin1StringView("https"), Qt::CaseInsensitive) == 0)
            curl.Set(CURLOPT_REDIR_PROTOCOLS_STR, QByteArray("https"));
        // With Basic as the only method, libcurl sends the login with the first request and does
        // not wait for a 401.
        curl.Set(CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
        curl.Set(CURLOPT_USERNAME, AOptions.User.toUtf8());
        curl.Set(CURLOPT_PASSWORD, AOptions.Password.toUtf8());
    }
    curl.Set(CURLOPT_WRITEFUNCTION, &WriteBody);
    curl.Set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    curl.Set(CURLOPT_XFERINFOFUNCTION, &Progress);
    curl.Set(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer));
    curl.Set(CURLOPT_NOPROGRESS, 0L);
    // Runs after the shared options, so a method can still add to them or override them.
    if (APrepare)
        APrepare(curl);

    QString error;
    curl.Perform(&error);
    const CURLcode code = curl.LastCode();
    // After redirects this is the status of the last answer; 0 means that no answer came.
    response.Status = static_cast<int>(curl.ResponseCode());
    response.Failure = FailureOf(code, transfer);
    // FailureOf calls this a Timeout. If the connect time is still 0, the connection was never
    // made, as when a host silently drops the attempt, and the failure becomes Connect.
    if (code == CURLE_OPERATION_TIMEDOUT && response.Status == 0 && transfer.Received == 0) {
        // A time-out before any answer is a connection that did not stand.
        curl_off_t connect = 0;
        curl.Info(CURLINFO_CONNECT_TIME_T, &connect);
        if (connect == 0)
            response.Failure = HttpFailure::Connect;
    }
    // The limit is shown in units of 1024 whatever the user's locale: 10485760 bytes read "10 MB".
    if (response.Failure == HttpFailure::TooLarge)
        // The library would tell of a write that failed, as if a disk were full.
        response.Error =
            QStringLiteral("The download was stopped: it is larger than %1, the most it may be.")
                .arg(QLocale::c().formattedDataSize(AOptions.MaxBytes, 0, QLocale::DataSizeTraditionalFormat));
    else if (!response.Complete())
        response.Error = error.isEmpty() ? QStringLiteral("The transfer was stopped") : error;
    return response;
}

}  // namespace

// True for each scheme but https unless the host is this machine, whose traffic does not leave it.
// An address without a scheme counts as clear too.
bool SendsPasswordInClear(const QString& AUrl)
{
    const QUrl url(AUrl.trimmed());
    return url.scheme().compare(QLatin1StringView("https"), Qt::CaseInsensitive) != 0 && !IsLoopbackHost(url.host());
}

HttpResponse HttpGet(const QString& AUrl, const HttpOptions& AOptions)
{
    // Grows to MaxBytes at most, as WriteBody refuses anything beyond. After a failure Body holds
    // the part that had arrived.
    QByteArray body;
    HttpResponse response = Perform(AUrl, AOptions, [&body](const char* AData, qint64 ASize) {
        body.append(AData, ASize);
        return true;
    });
    response.Body = std::move(body);
    return response;
}

HttpResponse HttpDownloadFile(const QString& AUrl, const QString& AFile, const HttpOptions& AOptions)
{
    // QSaveFile writes to a temporary file and puts it in place on commit, so an existing AFile
    // stays intact through a failed download. Opening it first means that a target that cannot be
    // written costs no request.
    QSaveFile file(AFile);
    if (!file.open(QIODevice::WriteOnly)) {
        HttpResponse response;
        response.Failure = HttpFailure::File;
        response.Error = file.errorString();
        return response;
    }
    HttpResponse response = Perform(AUrl, AOptions, [&file](const char* AData, qint64 ASize) {
        // A short write, as on a full disk, counts as failed and stops the transfer.
        return file.write(AData, ASize) == ASize;
    });
    if (!response.Ok()) {
        file.cancelWriting();
        return response;
    }
    // The last data may fail to reach the disk only here, so a complete transfer can still end as
    // a File failure, with the server's Status kept.
    if (!file.commit()) {
        response.Failure = HttpFailure::File;
        response.Error = file.errorString();
    }
    return response;
}

HttpResponse HttpPost(const QString& AUrl, const QByteArray& ABody, const QByteArray& AContentType,
                      const HttpOptions& AOptions)
{
    QByteArray answer;
    HttpResponse response = Perform(
        AUrl, AOptions,
        [&answer](const char* AData, qint64 ASize) {
            answer.append(AData, ASize);
            return true;
        },
        [&](CurlHandle& ACurl) {
            // On a 301, 302 or 303 redirect libcurl goes on with a GET, without the body.
            ACurl.Set(CURLOPT_POST, 1L);
            // Without the size libcurl would measure the body as text and cut it at its first zero
            // byte.
            ACurl.Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(ABody.size()));
            // libcurl does not copy these bytes; the QByteArray overload of Set keeps them until
            // the handle is freed.
            ACurl.Set(CURLOPT_POSTFIELDS, ABody);
            ACurl.AddHeader("Content-Type: " + AContentType);
            // No "Expect: 100-continue" round trip before the body.
            ACurl.AddHeader("Expect:");
        });
    response.Body = std::move(answer);
    return response;
}

}  // namespace qov
