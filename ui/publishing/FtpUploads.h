#pragma once

#include <QString>

namespace qov {

// The operator's uploads to the FTP server (UploadFileFtp with the stored
// settings): once the upload has ended the operator sees "File uploaded to "
// + host + path, or the error.
void UploadFileFtpAndTell(const QString& AFilename);
// The same for a file written only to be uploaded: it is removed first.
void UploadFileFtpRemoveAndTell(const QString& AFilename);

}  // namespace qov
