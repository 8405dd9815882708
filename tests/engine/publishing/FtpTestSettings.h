#pragma once

#include "engine/publishing/QovFTP.h"

#include <QString>

// The FTP settings of the tests: the club's account on a server of ours on
// 127.0.0.1:APort, uploading into htdocs/live from ALocalPath.
inline qov::TQovFTP FtpTestSettings(int APort, const QString& ALocalPath)
{
    qov::TQovFTP ftp;
    ftp.Host = QStringLiteral("127.0.0.1:%1").arg(APort);
    ftp.UserName = QStringLiteral("club");
    ftp.Password = QStringLiteral("ftp-secret");
    ftp.Path = QStringLiteral("htdocs/live");
    ftp.Localpath = ALocalPath;
    ftp.Binary = true;
    return ftp;
}
