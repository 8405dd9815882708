/*
 * Turns the stored FTP settings and a file name into an upload request and runs it on the exchange
 * worker. The request is complete before the job is posted, so the job itself reads no settings.
 */
#include "engine/publishing/FtpPublishing.h"

#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/QovFTP.h"
#include "storage/db/SettingsCatalogue.h"

#include <QFile>
#include <QFileInfo>

namespace qov {

void UploadFileFtp(const QString& AFilename, std::function<void(const Result<void>&)> ADone)
{
    TQovFTP ftp;
    // Called before the assignments below, so that it cannot overwrite them.
    ftp.FillFTPsettings();
    const QFileInfo file(AFilename);
    ftp.Filename = file.fileName();
    ftp.Localpath = file.absolutePath() + QLatin1Char('/');
    ftp.Binary = true;
    ftp.Secure = Setting::SecureFTP.Read();
    Result<FtpUploadRequest> request = ftp.UploadRequest(ftp.Filename, true);
    if (!request) {
        // A request that cannot be built is reported at once, before this function returns, and no
        // job is posted.
        ADone(Failure{request.error()});
        return;
    }
    RunExchangeJob(
        [request = request.value()]() -> Result<void> {
            const NetReply reply = FtpUpload(request);
            if (reply.TlsRefused)
                return Failure{reply.Error + u' ' + QString::fromUtf16(FtpsOffHint)};
            if (!reply.Ok)
                return Failure{reply.Error};
            return {};
        },
        std::move(ADone));
}

void UploadFileFtpAndRemove(const QString& AFilename, std::function<void(const Result<void>&)> ADone)
{
    UploadFileFtp(AFilename, [AFilename, done = std::move(ADone)](const Result<void>& AResult) {
        // Runs for a request that could not be built too, as UploadFileFtp reports that through
        // the same callback.
        QFile::remove(AFilename);
        if (done)
            done(AResult);
    });
}

QString FtpUploadTarget()
{
    TQovFTP ftp;
    ftp.FillFTPsettings();
    return ftp.Host + ftp.Path;
}

}  // namespace qov
