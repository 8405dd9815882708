/*
 * Starts FTP uploads and passes them one shared callback that reports how they ended.
 */
#include "ui/publishing/FtpUploads.h"

#include "domain/util/MessageBoxes.h"
#include "engine/publishing/FtpPublishing.h"

#include <functional>

namespace qov {

namespace {

// The target is read when the upload starts and kept in the callback, so the message names that
// place even if the settings change meanwhile.
std::function<void(const Result<void>&)> Telling()
{
    return [target = FtpUploadTarget()](const Result<void>& AResult) {
        if (!AResult)
            ShowError(AResult.error());
        else
            ShowInfo(QStringLiteral("File uploaded to ") + target);
    };
}

}  // namespace

void UploadFileFtpAndTell(const QString& AFilename)
{
    UploadFileFtp(AFilename, Telling());
}

void UploadFileFtpRemoveAndTell(const QString& AFilename)
{
    UploadFileFtpAndRemove(AFilename, Telling());
}

}  // namespace qov
