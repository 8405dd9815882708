#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qov {

// Blocking FTP and SMTP transfers over libcurl (HTTP: HttpClient.h), meant
// for a NetWorker thread: none of them may run on the GUI thread. Every
// transfer is bounded by its time-outs, so a
// dead or silent server costs at most that long. None throws; the reply says
// what happened. Passwords go only to the server, never into an error text.

struct NetTimeouts {
    int ConnectMs = 5000;
    // The whole exchange, connection included.
    int TransferMs = 30000;
};

struct NetReply {
    // The exchange ended as asked: every command accepted.
    bool Ok = false;
    long Status = 0;
    // What went wrong, for the operator or the log; empty when Ok.
    QString Error;
    // TLS was required and the server offered none: nothing was sent.
    bool TlsRefused = false;
};

struct FtpUploadRequest {
    QString Host;
    int Port = 21;
    QString User;
    QString Password;
    // Folder changed into before the upload; empty: the login folder.
    QString RemoteFolder;
    QString LocalFile;
    // A bare file name in the remote folder.
    QString RemoteName;
    // Stores the file under RemoteName + ".tmp" and renames it to RemoteName
    // once the transfer is complete, so that no reader sees half a file.
    bool ThroughTemporaryName = true;
    bool Binary = true;
    // Explicit TLS (AUTH TLS on the ordinary port) for the commands and the
    // data; a server that refuses it ends the upload before the password is
    // sent.
    bool RequireTls = false;
    // A PEM file of the certificates the server's must chain to; empty: the
    // system's.
    QString CaFile;
    NetTimeouts Timeouts;
};

NetReply FtpUpload(const FtpUploadRequest& ARequest);

struct SmtpRequest {
    QString Host;
    int Port = 587;
    QString User;
    QString Password;
    QString From;
    // Every address that gets the mail (To and blind copies alike).
    QStringList Recipients;
    // The whole message, headers and body (MailMessage.h).
    QByteArray Message;
    // STARTTLS before the log-in; a server that does not offer it ends the
    // exchange before the password is sent.
    bool RequireTls = true;
    // A PEM file of the certificates the server's must chain to; empty: the
    // system's.
    QString CaFile;
    NetTimeouts Timeouts;
};

NetReply SmtpSend(const SmtpRequest& ARequest);

}  // namespace qov
