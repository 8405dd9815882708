#include "platform/net/CurlHandle.h"

#include "platform/net/NetWorker.h"

#include <QUrl>

#include <mutex>

namespace qov {

namespace {

// Stops a transfer of a job whose worker is being aborted; libcurl calls it
// at least once a second, also while it waits for data.
int stopWhenAborted(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return NetJobAborted() ? 1 : 0;
}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

QByteArray UrlHostPort(const QString& AHost, int APort)
{
    QUrl url;
    url.setHost(AHost);
    return url.host(QUrl::FullyEncoded).toLatin1() + ':' + QByteArray::number(APort);
}

CurlHandle::CurlHandle()
{
    initialiseOnce();
    FCurl = curl_easy_init();
    if (!FCurl)
        return;
    curl_easy_setopt(FCurl, CURLOPT_ERRORBUFFER, FErrorBuffer);
    curl_easy_setopt(FCurl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(FCurl, CURLOPT_XFERINFOFUNCTION, &stopWhenAborted);
}

CurlHandle::~CurlHandle()
{
    if (FCurl)
        curl_easy_cleanup(FCurl);
    curl_slist_free_all(FHeaders);
    curl_slist_free_all(FPostQuote);
    curl_slist_free_all(FRecipients);
}

void CurlHandle::Set(CURLoption AOption, const QByteArray& AText)
{
    FTexts.push_back(AText);
    curl_easy_setopt(FCurl, AOption, FTexts.back().constData());
}

void CurlHandle::AddHeader(const QByteArray& ALine)
{
    FHeaders = curl_slist_append(FHeaders, ALine.constData());
    curl_easy_setopt(FCurl, CURLOPT_HTTPHEADER, FHeaders);
}

void CurlHandle::AddPostQuote(const QByteArray& ACommand)
{
    FPostQuote = curl_slist_append(FPostQuote, ACommand.constData());
    curl_easy_setopt(FCurl, CURLOPT_POSTQUOTE, FPostQuote);
}

void CurlHandle::AddRecipient(const QByteArray& AAddress)
{
    FRecipients = curl_slist_append(FRecipients, AAddress.constData());
    curl_easy_setopt(FCurl, CURLOPT_MAIL_RCPT, FRecipients);
}

bool CurlHandle::Perform(QString* AError)
{
    FErrorBuffer[0] = '\0';
    const CURLcode code = curl_easy_perform(FCurl);
    FLastCode = code;
    if (code == CURLE_OK)
        return true;
    if (AError)
        *AError = FErrorBuffer[0] ? QString::fromUtf8(FErrorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    return false;
}

long CurlHandle::ResponseCode() const
{
    long code = 0;
    curl_easy_getinfo(FCurl, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

}  // namespace qov
