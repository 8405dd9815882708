#pragma once

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <list>
#include <type_traits>
#include <vector>

namespace qov {

// "host:port" for a URL: a name in its ASCII form, an IPv6 address in
// brackets.
QByteArray UrlHostPort(const QString& AHost, int APort);

// The functions of libcurl that the transfers call. The library is loaded
// with the first handle (SystemLibrary of OnDemandLibrary.h), so a start of
// the program does not load it and the libraries it pulls in.
struct CurlFunctions;
inline constexpr char kCurlLibrary[] = "libcurl.so.4";

// One libcurl easy handle with the lists and texts it points to, all freed
// together. Only the transfers of platform/net use it. A transfer of a
// NetWorker job stops when its worker is aborted (NetJobAborted), unless the
// progress function is replaced. The handle makes and closes the sockets of
// its connections itself, on the thread it lives on: an aborted worker cuts
// them (NetJobSocketOpened), and so does the handle before it is freed, as a
// connection left open would say goodbye to its server (an FTP or SMTP QUIT)
// and wait for the answer without any deadline. A transfer is over when
// Perform returns.
class CurlHandle {
public:
    CurlHandle();
    ~CurlHandle();
    CurlHandle(const CurlHandle&) = delete;
    CurlHandle& operator=(const CurlHandle&) = delete;

    bool Valid() const { return FCurl != nullptr; }
    // Why the handle is not valid: the library could not be loaded or made
    // no handle.
    const QString& StartError() const { return FStartError; }

    // Texts are kept until the handle is freed, as libcurl may read them late.
    void Set(CURLoption AOption, const QByteArray& AText);
    void Set(CURLoption AOption, const char* AText) = delete;
    // Numbers, flags and callbacks; a text builder must become a QByteArray
    // first, so it is no candidate here.
    template <typename T>
        requires std::is_arithmetic_v<T> || std::is_pointer_v<T>
    void Set(CURLoption AOption, T AValue)
    {
        if (FCurl)
            FSetOption(FCurl, AOption, AValue);
    }

    void AddHeader(const QByteArray& ALine);
    void AddPostQuote(const QByteArray& ACommand);
    void AddRecipient(const QByteArray& AAddress);

    // Runs the transfer; false with the library's own message on a failure.
    bool Perform(QString* AError);
    // The library's code of the last Perform.
    CURLcode LastCode() const { return FLastCode; }
    long ResponseCode() const;
    // A value of the last transfer (curl_easy_getinfo).
    CURLcode Info(CURLINFO AInfo, void* AValue) const;
    // The exchange of a connection made with CURLOPT_CONNECT_ONLY.
    CURLcode Send(const char* AData, size_t ASize, size_t* ASent);
    CURLcode Receive(char* AData, size_t ASize, size_t* AReceived);
    // The library's text of ACode.
    QString CodeText(CURLcode ACode) const;

private:
    static curl_socket_t OpenSocket(void* AHandle, curlsocktype APurpose, curl_sockaddr* AAddress);
    static int CloseSocket(void* AHandle, curl_socket_t ASocket);

    const CurlFunctions* FApi = nullptr;
    CURLcode (*FSetOption)(CURL*, CURLoption, ...) = nullptr;
    QString FStartError;
    CURL* FCurl = nullptr;
    curl_slist* FHeaders = nullptr;
    curl_slist* FPostQuote = nullptr;
    curl_slist* FRecipients = nullptr;
    std::list<QByteArray> FTexts;
    // The sockets of the handle's connections that are open.
    std::vector<curl_socket_t> FSockets;
    char FErrorBuffer[CURL_ERROR_SIZE] = {};
    CURLcode FLastCode = CURLE_OK;
};

}  // namespace qov
