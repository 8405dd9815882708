/*
 * Runs one blocking GET at a time on a fresh libcurl handle and hands the body, piece by piece, to
 * a function chosen by the caller. HttpGet collects the pieces in memory and HttpDownloadFile
 * writes them to a QSaveFile; both go through Perform. A Transfer on Perform's stack links it with
 * the callbacks, which note there why they stopped the request. FailureOf then turns those notes
 * and libcurl's result into one HttpFailure.
 */
#include "platform/HttpClient.h"

#include <QSaveFile>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace qov {

namespace {

// Threads making their first requests together wait here until the one global initialisation is
// done, so it must come before a handle is created.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CurlDeleter {
    void operator()(CURL* AHandle) const { curl_easy_cleanup(AHandle); }
};

struct SlistDeleter {
    void operator()(curl_slist* AList) const { curl_slist_free_all(AList); }
};

// Where the received bytes go while a transfer runs.
struct Transfer {
    const HttpOptions& Options;
    std::function<bool(const char*, qint64)> Write;
    qint64 Received = 0;
    // A callback can only tell libcurl to stop, not why. These three flags keep the reason until
    // FailureOf reads them.
    bool TooLarge = false;
    bool WriteFailed = false;
    bool Aborted = false;
};

// Any return value other than the number of bytes offered makes libcurl end the transfer, so 0
// serves as the refusal. The limit is tested before writing and a piece is refused whole: with
// MaxBytes 100 and 90 received, a piece of 16 would make 106, and the 90 stay as they are.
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

// A non-zero result makes libcurl abort. Without an OnProgress function the transfer simply goes
// on.
int Progress(void* AUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto& transfer = *static_cast<Transfer*>(AUser);
    if (transfer.Options.OnProgress && !transfer.Options.OnProgress()) {
        transfer.Aborted = true;
        return 1;
    }
    return 0;
}

HttpFailure FailureOf(CURLcode ACode, const Transfer& ATransfer)
{
    // The flags come before the code, because libcurl reports a body over the limit and a failed
    // write with the same write error, which would end as Other below.
    if (ATransfer.TooLarge)
        return HttpFailure::TooLarge;
    if (ATransfer.WriteFailed)
        return HttpFailure::File;
    if (ATransfer.Aborted)
        return HttpFailure::Aborted;
    switch (ACode) {
    // The HTTP status plays no part here: a 404 whose page arrived whole is still None.
    case CURLE_OK:
        return HttpFailure::None;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpFailure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        // A time-out before any answer is a connection that did not stand.
        return HttpFailure::Timeout;
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return HttpFailure::Truncated;
    default:
        return HttpFailure::Other;
    }
}

HttpResponse Perform(const QString& AUrl, const HttpOptions& AOptions,
                     const std::function<bool(const char*, qint64)>& AWrite)
{
    InitCurlOnce();
    HttpResponse response;
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        response.Failure = HttpFailure::Other;
        response.Error = QStringLiteral("The HTTP client could not be created");
        return response;
    }
    Transfer transfer{AOptions, AWrite};
    const QByteArray url = AUrl.toUtf8();
    char error[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    if (!AOptions.Accept.isEmpty())
        headers.reset(curl_slist_append(nullptr, QByteArray("Accept: " + AOptions.Accept).constData()));

    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.constData());
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    // Only web addresses: a URL from a file or the network must not reach
    // the other protocols libcurl speaks (file://, ftp://, ...).
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirect targets are checked against a list of their own, so the limit has to be set for
    // them too.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which would affect the whole process and
    // its other threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // Both times must be above zero: libcurl takes 0 as its own default for connecting, and as no
    // limit at all for the transfer.
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(AOptions.ConnectTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(AOptions.TransferTimeout.count()));
    curl_easy_setopt(handle, CURLOPT_COOKIEFILE, "");
    if (!AOptions.UserAgent.isEmpty())
        curl_easy_setopt(handle, CURLOPT_USERAGENT, AOptions.UserAgent.constData());
    if (headers)
        curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    // Progress is not called unless this is switched off; libcurl's default is to leave it out.
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

    const CURLcode code = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.Status = static_cast<int>(status);
    response.Failure = FailureOf(code, transfer);
    // libcurl has one code for both time-outs. A connect time of 0 shows that no connection was
    // made, which becomes Connect; a server that accepted the connection and then stayed silent
    // has a time above 0 and remains Timeout.
    if (code == CURLE_OPERATION_TIMEDOUT && response.Status == 0 && transfer.Received == 0) {
        curl_off_t connect = 0;
        curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connect);
        if (connect == 0)
            response.Failure = HttpFailure::Connect;
    }
    // The buffer holds the more detailed message, but libcurl may leave it empty; the general text
    // for the code then stands in.
    if (!response.Complete())
        response.Error = QString::fromUtf8(error[0] ? error : curl_easy_strerror(code));
    return response;
}

}  // namespace

HttpResponse HttpGet(const QString& AUrl, const HttpOptions& AOptions)
{
    QByteArray body;
    HttpResponse response = Perform(AUrl, AOptions, [&body](const char* AData, qint64 ASize) {
        body.append(AData, ASize);
        return true;
    });
    // The body is handed over after a failure too, so a caller may find the part that arrived
    // before the transfer broke off.
    response.Body = std::move(body);
    return response;
}

HttpResponse HttpDownloadFile(const QString& AUrl, const QString& AFile, const HttpOptions& AOptions)
{
    QSaveFile file(AFile);
    // Opened before the request, so that a target that cannot be written costs no network traffic.
    if (!file.open(QIODevice::WriteOnly)) {
        HttpResponse response;
        response.Failure = HttpFailure::File;
        response.Error = file.errorString();
        return response;
    }
    HttpResponse response = Perform(AUrl, AOptions, [&file](const char* AData, qint64 ASize) {
        return file.write(AData, ASize) == ASize;
    });
    // Ok() rather than Complete(): an error page received whole must not replace the file. Failure
    // is then None and Error empty, so callers have to look at Ok() or Status.
    if (!response.Ok()) {
        file.cancelWriting();
        return response;
    }
    // The replacement itself can still fail after a whole answer; Status then stays 200 while
    // Failure becomes File.
    if (!file.commit()) {
        response.Failure = HttpFailure::File;
        response.Error = file.errorString();
    }
    return response;
}

}  // namespace qov
