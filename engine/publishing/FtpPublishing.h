#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <functional>

namespace qov {

// Where the operator turns FTPS off, told after an upload that a server
// without TLS refused.
inline constexpr char16_t FtpsOffHint[] =
    u"To upload without it, turn off \"Use FTPS\" in the tournament window (Tournaments, Ctrl+T): page "
    u"\"Tournaments\", tab \"Draw sheet settings\".";

// Uploads a file to the operator's FTP server with the stored settings
// (binary, explicit TLS unless Settings\SecureFTP is off, under a temporary name
// that is renamed once the file is complete), on the exchange worker. ADone
// runs on the GUI thread with the real outcome; a server without TLS, while
// TLS is on, is told with FtpsOffHint.
void UploadFileFtp(const QString& AFilename, std::function<void(const Result<void>&)> ADone);
// The same for a file written only to be uploaded: it is removed once the
// upload has ended, whatever its outcome, before ADone runs.
void UploadFileFtpAndRemove(const QString& AFilename, std::function<void(const Result<void>&)> ADone);

// Where the stored settings send a file: host + path.
QString FtpUploadTarget();

}  // namespace qov
