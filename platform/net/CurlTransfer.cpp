/*
 * Uploads a file by FTP or sends a mail by SMTP, each in one blocking call. Both functions check
 * the request before a handle exists, then set time-outs, address, TLS and login on a fresh
 * CurlHandle, and let libcurl pull the content through readSource. The shared last step,
 * performed, runs the transfer and turns the outcome into a NetReply. The handle's own progress
 * callback stays installed, so aborting the worker stops these transfers too.
 */
#include "platform/net/CurlTransfer.h"

#include "platform/net/CurlHandle.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

namespace qov {

namespace {

// The content of one upload: either File or Bytes is set. Offset counts the bytes already handed
// out and serves Bytes only, as a QFile keeps its own position. It must outlive the transfer,
// since libcurl holds its address.
struct ReadSource {
    QFile* File = nullptr;
    const QByteArray* Bytes = nullptr;
    qsizetype Offset = 0;
};

// Fills libcurl's buffer with the next piece; 0 means the end. With 20000 bytes in memory and
// requests for 16384, it returns 16384, then 3616, then 0.
size_t readSource(char* ABuffer, size_t ASize, size_t ACount, void* ASource)
{
    auto* source = static_cast<ReadSource*>(ASource);
    const qint64 wanted = qint64(ASize * ACount);
    if (source->File) {
        const qint64 read = source->File->read(ABuffer, wanted);
        // A read error must not look like the end of the content, so it aborts the transfer
        // instead of returning 0.
        return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
    }
    const qsizetype left = source->Bytes->size() - source->Offset;
    const qsizetype n = qMin<qsizetype>(left, wanted);
    memcpy(ABuffer, source->Bytes->constData() + source->Offset, size_t(n));
    source->Offset += n;
    return size_t(n);
}

// A line of a protocol command must not end early: a CR or LF in a value
// would start a command of its own.
bool hasLineBreak(const QString& AText)
{
    return AText.contains(QLatin1Char('\r')) || AText.contains(QLatin1Char('\n'));
}

NetReply failed(const QString& AError)
{
    NetReply reply;
    reply.Error = AError;
    return reply;
}

void setCommon(CurlHandle& ACurl, const NetTimeouts& ATimeouts)
{
    // Keeps libcurl from using signals for its time-outs; they act on the whole process and do not
    // suit worker threads.
    ACurl.Set(CURLOPT_NOSIGNAL, 1L);
    ACurl.Set(CURLOPT_CONNECTTIMEOUT_MS, long(ATimeouts.ConnectMs));
    // This limit includes connecting: of 30000 ms, a connection that took 4000 leaves 26000.
    // libcurl reads 0 as no limit.
    ACurl.Set(CURLOPT_TIMEOUT_MS, long(ATimeouts.TransferMs));
}

void setLogin(CurlHandle& ACurl, const QString& AUser, const QString& APassword)
{
    // Without a user the password is ignored: FTP then logs in anonymously and SMTP sends no
    // log-in.
    if (AUser.isEmpty())
        return;
    ACurl.Set(CURLOPT_USERNAME, AUser.toUtf8());
    ACurl.Set(CURLOPT_PASSWORD, APassword.toUtf8());
}

// The URL path of a remote folder and file: each part percent-encoded, a
// leading "/" kept as an absolute folder ("%2F"), folder changed into with one
// CWD as the operator wrote it.
QByteArray ftpPath(const QString& AFolder, const QString& AName)
{
    // Folder "/in/new" and name "a b.txt" give "%2Fin/new/a%20b.txt"; an empty folder gives the
    // name alone. A folder already ending in "/" gets no second one.
    QByteArray path;
    QString folder = AFolder;
    if (folder.startsWith(QLatin1Char('/'))) {
        path += "%2F";
        folder = folder.mid(1);
    }
    if (!folder.isEmpty()) {
        path += QUrl::toPercentEncoding(folder, "/");
        if (!path.endsWith('/'))
            path += '/';
    }
    return path + QUrl::toPercentEncoding(AName);
}

// Runs the transfer; a server that offers no TLS where it is required is
// told in words of its own, not in the library's.
NetReply performed(CurlHandle& ACurl, const QString& AHost)
{
    NetReply reply;
    reply.Ok = ACurl.Perform(&reply.Error);
    // Read on failure as well, so the reply still carries the server's last code, or 0 if none
    // came.
    reply.Status = ACurl.ResponseCode();
    if (!reply.Ok && ACurl.LastCode() == CURLE_USE_SSL_FAILED) {
        reply.TlsRefused = true;
        reply.Error = QStringLiteral("The server %1 offers no secure connection (TLS).").arg(AHost);
    }
    return reply;
}

}  // namespace

NetReply FtpUpload(const FtpUploadRequest& ARequest)
{
    const QString name = ARequest.RemoteName;
    // The name goes into the URL and, with a temporary name, into the rename commands, so
    // separators and line breaks are refused before anything is opened or sent.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || hasLineBreak(name)
        || hasLineBreak(ARequest.RemoteFolder))
        return failed(QStringLiteral("Not a plain remote file name: %1").arg(name));
    QFile file(ARequest.LocalFile);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("Cannot read %1").arg(ARequest.LocalFile));
    CurlHandle curl;
    if (!curl.Valid())
        return failed(curl.StartError());
    const QString storedName = ARequest.ThroughTemporaryName ? name + QStringLiteral(".tmp") : name;
    setCommon(curl, ARequest.Timeouts);
    curl.Set(CURLOPT_URL, "ftp://" + UrlHostPort(ARequest.Host, ARequest.Port) + '/'
                              + ftpPath(ARequest.RemoteFolder, storedName));
    curl.Set(CURLOPT_PROTOCOLS_STR, QByteArray("ftp"));
    curl.Set(CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    if (ARequest.RequireTls) {
        curl.Set(CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl.Set(CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    }
    if (!ARequest.CaFile.isEmpty())
        curl.Set(CURLOPT_CAINFO, QFile::encodeName(ARequest.CaFile));
    setLogin(curl, ARequest.User, ARequest.Password);
    curl.Set(CURLOPT_TRANSFERTEXT, ARequest.Binary ? 0L : 1L);
    curl.Set(CURLOPT_UPLOAD, 1L);
    // Announces the size, so a file that shrinks during the upload ends in an error and is not
    // taken for complete.
    curl.Set(CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    ReadSource source{&file, nullptr, 0};
    curl.Set(CURLOPT_READFUNCTION, &readSource);
    curl.Set(CURLOPT_READDATA, &source);
    if (ARequest.ThroughTemporaryName) {
        // libcurl sends these after a successful transfer only, and a refused command fails the
        // whole upload. Bare names suffice because the session is already in the target folder.
        // After a failure the ".tmp" file may remain on the server.
        curl.AddPostQuote("RNFR " + storedName.toUtf8());
        curl.AddPostQuote("RNTO " + name.toUtf8());
    }
    return performed(curl, ARequest.Host);
}

NetReply SmtpSend(const SmtpRequest& ARequest)
{
    if (hasLineBreak(ARequest.From))
        return failed(QStringLiteral("Not a mail address: %1").arg(ARequest.From));
    // Sender and recipients become MAIL FROM and RCPT TO commands, where a line break would start
    // another command.
    for (const QString& recipient : ARequest.Recipients)
        if (hasLineBreak(recipient))
            return failed(QStringLiteral("Not a mail address: %1").arg(recipient));
    if (ARequest.Recipients.isEmpty())
        return failed(QStringLiteral("The mail has no recipient"));
    CurlHandle curl;
    if (!curl.Valid())
        return failed(curl.StartError());
    setCommon(curl, ARequest.Timeouts);
    curl.Set(CURLOPT_URL, "smtp://" + UrlHostPort(ARequest.Host, ARequest.Port));
    curl.Set(CURLOPT_PROTOCOLS_STR, QByteArray("smtp"));
    if (ARequest.RequireTls)
        curl.Set(CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!ARequest.CaFile.isEmpty())
        curl.Set(CURLOPT_CAINFO, QFile::encodeName(ARequest.CaFile));
    setLogin(curl, ARequest.User, ARequest.Password);
    curl.Set(CURLOPT_MAIL_FROM, '<' + ARequest.From.toUtf8() + '>');
    // These addresses form the envelope only; the headers inside Message are sent as they are. By
    // default libcurl fails the whole mail when one recipient is refused.
    for (const QString& recipient : ARequest.Recipients)
        curl.AddRecipient('<' + recipient.toUtf8() + '>');
    curl.Set(CURLOPT_UPLOAD, 1L);
    curl.Set(CURLOPT_INFILESIZE_LARGE, curl_off_t(ARequest.Message.size()));
    // Points into the caller's request without copying, which holds because performed returns
    // before the request can go away.
    ReadSource source{nullptr, &ARequest.Message, 0};
    curl.Set(CURLOPT_READFUNCTION, &readSource);
    curl.Set(CURLOPT_READDATA, &source);
    return performed(curl, ARequest.Host);
}

}  // namespace qov
