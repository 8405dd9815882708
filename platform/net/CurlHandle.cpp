/*
 * Wraps one libcurl easy handle whose functions are looked up at run time. The constructor fetches
 * the function table, makes the handle and installs the abort and socket callbacks; options are
 * set next, Perform runs the transfer, and code, status and message are read after it. If a start
 * step fails, FCurl stays null: setters pass nothing on, calls return CURLE_FAILED_INIT, and
 * FStartError holds the reason. FSockets mirrors the open connections so that the destructor can
 * cut them.
 */
#include "platform/net/CurlHandle.h"

#include "platform/OnDemandLibrary.h"
#include "platform/net/NetWorker.h"

#include <QUrl>

#include <sys/socket.h>
#include <unistd.h>

namespace qov {

struct CurlFunctions {
    decltype(&curl_easy_init) EasyInit = nullptr;
    decltype(&curl_easy_cleanup) EasyCleanup = nullptr;
    decltype(&curl_easy_setopt) EasySetopt = nullptr;
    decltype(&curl_easy_perform) EasyPerform = nullptr;
    decltype(&curl_easy_getinfo) EasyGetinfo = nullptr;
    decltype(&curl_easy_send) EasySend = nullptr;
    decltype(&curl_easy_recv) EasyRecv = nullptr;
    decltype(&curl_easy_strerror) EasyStrerror = nullptr;
    decltype(&curl_slist_append) SlistAppend = nullptr;
    decltype(&curl_slist_free_all) SlistFreeAll = nullptr;
};

namespace {

// Stops a transfer of a job whose worker is being aborted; libcurl calls it
// at least once a second, also while it waits for data.
int stopWhenAborted(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Any value but 0 makes libcurl end the transfer with CURLE_ABORTED_BY_CALLBACK.
    return NetJobAborted() ? 1 : 0;
}

// Resolves the functions and initialises the library once.
bool fillCurl(OnDemandLibrary& ALibrary, CurlFunctions& AFunctions)
{
    // Called only here, so it stays out of CurlFunctions. The && chain runs it last, once every
    // name has been found; a missing name or a failed initialisation gives false.
    decltype(&curl_global_init) globalInit = nullptr;
    return ALibrary.Resolve("curl_global_init", globalInit) && ALibrary.Resolve("curl_easy_init", AFunctions.EasyInit)
           && ALibrary.Resolve("curl_easy_cleanup", AFunctions.EasyCleanup)
           && ALibrary.Resolve("curl_easy_setopt", AFunctions.EasySetopt)
           && ALibrary.Resolve("curl_easy_perform", AFunctions.EasyPerform)
           && ALibrary.Resolve("curl_easy_getinfo", AFunctions.EasyGetinfo)
           && ALibrary.Resolve("curl_easy_send", AFunctions.EasySend)
           && ALibrary.Resolve("curl_easy_recv", AFunctions.EasyRecv)
           && ALibrary.Resolve("curl_easy_strerror", AFunctions.EasyStrerror)
           && ALibrary.Resolve("curl_slist_append", AFunctions.SlistAppend)
           && ALibrary.Resolve("curl_slist_free_all", AFunctions.SlistFreeAll)
           && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace

QByteArray UrlHostPort(const QString& AHost, int APort)
{
    // QUrl turns a non-ASCII name into its ASCII form, so toLatin1 loses nothing. Host "files"
    // with port 21 gives "files:21".
    QUrl url;
    url.setHost(AHost);
    return url.host(QUrl::FullyEncoded).toLatin1() + ':' + QByteArray::number(APort);
}

CurlHandle::CurlHandle()
{
    OnDemandLibrary& library = SystemLibrary(QString::fromLatin1(kCurlLibrary));
    FApi = library.Functions(&fillCurl);
    if (!FApi) {
        FStartError = QStringLiteral("The network library could not be started: %1").arg(library.Error());
        return;
    }
    FCurl = FApi->EasyInit();
    if (!FCurl) {
        FStartError = QStringLiteral("The network library could not be started");
        return;
    }
    // Set checks only FCurl before it calls FSetOption, so this pointer must be in place before
    // the first Set.
    FSetOption = FApi->EasySetopt;
    Set(CURLOPT_ERRORBUFFER, FErrorBuffer);
    Set(CURLOPT_NOPROGRESS, 0L);
    Set(CURLOPT_XFERINFOFUNCTION, &stopWhenAborted);
    Set(CURLOPT_OPENSOCKETFUNCTION, &CurlHandle::OpenSocket);
    Set(CURLOPT_OPENSOCKETDATA, static_cast<void*>(this));
    Set(CURLOPT_CLOSESOCKETFUNCTION, &CurlHandle::CloseSocket);
    Set(CURLOPT_CLOSESOCKETDATA, static_cast<void*>(this));
}

CurlHandle::~CurlHandle()
{
    // Without the function table neither a handle nor a list was ever made.
    if (!FApi)
        return;
    // The clean-up's goodbye to the server then fails at once instead of
    // waiting for an answer that may never come.
    for (const curl_socket_t socket : FSockets)
        ::shutdown(socket, SHUT_RDWR);
    // The clean-up closes connections through CloseSocket, which still edits FSockets. The lists
    // go after it, as the handle points to them until then; a null list is accepted.
    if (FCurl)
        FApi->EasyCleanup(FCurl);
    FApi->SlistFreeAll(FHeaders);
    FApi->SlistFreeAll(FPostQuote);
    FApi->SlistFreeAll(FRecipients);
}

curl_socket_t CurlHandle::OpenSocket(void* AHandle, curlsocktype /*APurpose*/, curl_sockaddr* AAddress)
{
    const curl_socket_t socket = ::socket(AAddress->family, AAddress->socktype | SOCK_CLOEXEC, AAddress->protocol);
    if (socket == CURL_SOCKET_BAD)
        return socket;
    // A refused socket is closed here, as libcurl never learns of it; CURL_SOCKET_BAD makes the
    // connection attempt fail.
    if (!NetJobSocketOpened(socket)) {
        ::close(socket);
        return CURL_SOCKET_BAD;
    }
    static_cast<CurlHandle*>(AHandle)->FSockets.push_back(socket);
    return socket;
}

int CurlHandle::CloseSocket(void* AHandle, curl_socket_t ASocket)
{
    // Reported before the close: the system may reuse the number at once, and a late abort would
    // then cut an unrelated descriptor.
    NetJobSocketClosing(ASocket);
    std::erase(static_cast<CurlHandle*>(AHandle)->FSockets, ASocket);
    return ::close(ASocket);
}

void CurlHandle::Set(CURLoption AOption, const QByteArray& AText)
{
    FTexts.push_back(AText);
    // The cast picks the template, since the overload for const char* is deleted. The pointer
    // stays valid because FTexts holds the bytes; setting an option twice keeps both texts.
    Set(AOption, static_cast<const void*>(FTexts.back().constData()));
}

void CurlHandle::AddHeader(const QByteArray& ALine)
{
    if (!FCurl)
        return;
    // The first append turns the null list into a new one; the option then gets its head. The list
    // belongs to this object, not to libcurl.
    FHeaders = FApi->SlistAppend(FHeaders, ALine.constData());
    Set(CURLOPT_HTTPHEADER, FHeaders);
}

void CurlHandle::AddPostQuote(const QByteArray& ACommand)
{
    if (!FCurl)
        return;
    FPostQuote = FApi->SlistAppend(FPostQuote, ACommand.constData());
    Set(CURLOPT_POSTQUOTE, FPostQuote);
}

void CurlHandle::AddRecipient(const QByteArray& AAddress)
{
    if (!FCurl)
        return;
    FRecipients = FApi->SlistAppend(FRecipients, AAddress.constData());
    Set(CURLOPT_MAIL_RCPT, FRecipients);
}

bool CurlHandle::Perform(QString* AError)
{
    if (!FCurl) {
        FLastCode = CURLE_FAILED_INIT;
        if (AError)
            *AError = FStartError;
        return false;
    }
    // libcurl does not fill the buffer for every failure, so a message left from an earlier
    // transfer would be reported again.
    FErrorBuffer[0] = '\0';
    const CURLcode code = FApi->EasyPerform(FCurl);
    FLastCode = code;
    if (code == CURLE_OK)
        return true;
    if (AError)
        *AError = FErrorBuffer[0] ? QString::fromUtf8(FErrorBuffer) : CodeText(code);
    return false;
}

long CurlHandle::ResponseCode() const
{
    // Stays 0 when there is no handle or the server has not answered.
    long code = 0;
    Info(CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// AValue must point to the type that AInfo asks for, such as long for the response code; without a
// handle it is left untouched.
CURLcode CurlHandle::Info(CURLINFO AInfo, void* AValue) const
{
    return FCurl ? FApi->EasyGetinfo(FCurl, AInfo, AValue) : CURLE_FAILED_INIT;
}

CURLcode CurlHandle::Send(const char* AData, size_t ASize, size_t* ASent)
{
    return FCurl ? FApi->EasySend(FCurl, AData, ASize, ASent) : CURLE_FAILED_INIT;
}

CURLcode CurlHandle::Receive(char* AData, size_t ASize, size_t* AReceived)
{
    return FCurl ? FApi->EasyRecv(FCurl, AData, ASize, AReceived) : CURLE_FAILED_INIT;
}

QString CurlHandle::CodeText(CURLcode ACode) const
{
    return FApi ? QString::fromUtf8(FApi->EasyStrerror(ACode)) : FStartError;
}

}  // namespace qov
