#include "engine/publishing/FtpPublishing.h"

#include "domain/util/MessageBoxes.h"
#include "engine/publishing/ExchangeWorker.h"
#include "engine/publishing/QovFTP.h"
#include "storage/db/SettingsCatalogue.h"

#include <QFile>
#include <QFileInfo>

namespace qov {

namespace {

// What the operator is told of an upload to ATarget, unless ASilent.
void ReportUpload(const Result<void>& AResult, bool ASilent, const QString& ATarget)
{
    if (ASilent)
        return;
    if (!AResult)
        ShowError(AResult.error());
    else
        ShowInfo(QStringLiteral("File uploaded to ") + ATarget);
}

}  // namespace

void UploadFileFtp(const QString& AFilename, bool ASilent, std::function<void(const Result<void>&)> ADone)
{
    TQovFTP ftp;
    ftp.FillFTPsettings();
    const QFileInfo file(AFilename);
    ftp.Filename = file.fileName();
    ftp.Localpath = file.absolutePath() + QLatin1Char('/');
    ftp.Binary = true;
    ftp.Secure = Setting::SecureFTP.Read();
    if (!ADone)
        ADone = [ASilent, target = QString(ftp.Host + ftp.Path)](const Result<void>& AResult) {
            ReportUpload(AResult, ASilent, target);
        };
    Result<FtpUploadRequest> request = ftp.UploadRequest(ftp.Filename, true);
    if (!request) {
        ADone(Failure{request.error()});
        return;
    }
    RunExchangeJob(
        [request = request.value()]() -> Result<void> {
            const NetReply reply = FtpUpload(request);
            if (!reply.Ok)
                return Failure{reply.Error};
            return {};
        },
        std::move(ADone));
}

void UploadFileFtpAndRemove(const QString& AFilename)
{
    TQovFTP ftp;
    ftp.FillFTPsettings();
    UploadFileFtp(AFilename, false, [AFilename, target = QString(ftp.Host + ftp.Path)](const Result<void>& AResult) {
        QFile::remove(AFilename);
        ReportUpload(AResult, false, target);
    });
}

}  // namespace qov
