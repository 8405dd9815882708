/*
 * Moves the FTP settings between the registry and the object's public fields, and builds an upload
 * from them. Fields are filled by FillFTPsettings or set by the caller; UploadRequest then checks
 * them and returns a request without connecting or looking for the local file. The password goes
 * through the secret store in both directions, apart from the other settings.
 */
#include "engine/publishing/QovFTP.h"

#include "platform/SecretStore.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"

namespace qov {

namespace {

QString readSetting(const QString& AKey, const QString& ADefault = QString())
{
    // Read's default serves a missing key; the second test serves a key stored empty, which
    // SaveFTPsettings writes for an empty field.
    const QString value = NewRegistry(QStringLiteral("Settings"))->Read(AKey, ADefault);
    return value.isEmpty() ? ADefault : value;
}

}  // namespace

void TQovFTP::FillFTPsettings()
{
    Host = readSetting(QStringLiteral("FTPhost"));
    Path = readSetting(QStringLiteral("FTPpath"));
    UserName = readSetting(QStringLiteral("FTPuser"));
    Password = ReadSecret(QString::fromUtf16(FtpPasswordSecretName));
    Text = readSetting(QStringLiteral("FTPText"));
    Header = readSetting(QStringLiteral("FTPHeader"), DefaultFTPHeader);
    Filename = readSetting(QStringLiteral("FTPFilename"), DefaultFTPFilename);
    Localpath = GetTempDirectory();
}

bool TQovFTP::SaveFTPsettings() const
{
    auto registry = NewRegistry(QStringLiteral("Settings"));
    registry->Write(QStringLiteral("FTPhost"), Host);
    registry->Write(QStringLiteral("FTPpath"), Path);
    registry->Write(QStringLiteral("FTPuser"), UserName);
    registry->Write(QStringLiteral("FTPText"), Text);
    registry->Write(QStringLiteral("FTPHeader"), Header);
    registry->Write(QStringLiteral("FTPFilename"), Filename);
    // Written last and alone in the result: on false, the six plain settings have already been
    // written.
    return WriteSecret(QString::fromUtf16(FtpPasswordSecretName), Password);
}

bool TQovFTP::FTPOk() const
{
    // The folder and the file name do not count here; UploadRequest tests the name itself, after
    // the log-in data.
    return !Host.isEmpty() && !UserName.isEmpty() && !Password.isEmpty();
}

Result<FtpUploadRequest> TQovFTP::UploadRequest(QString AFilename, bool ARenamefile,
                                                const NetTimeouts& ATimeouts) const
{
    if (AFilename.isEmpty())
        AFilename = Filename;
    if (!FTPOk())
        return Failure{QStringLiteral("FTP login data is not complete!")};
    if (AFilename.isEmpty())
        return Failure{QStringLiteral("Filename is blank, aborting upload!")};
    FtpUploadRequest request;
    request.Host = Host;
    const qsizetype colon = Host.lastIndexOf(QLatin1Char(':'));
    bool portOk = false;
    const int port = colon > 0 ? Host.mid(colon + 1).toInt(&portOk) : 0;
    // "myhost:2121" becomes host "myhost" and port 2121. Without a colon, or with something other
    // than 1 to 65535 behind it, the host stays as typed and the request keeps its default port.
    if (portOk && port > 0 && port < 65536) {
        request.Host = Host.left(colon);
        request.Port = port;
    }
    request.User = UserName;
    request.Password = Password;
    request.RemoteFolder = Path;
    // The two are joined without a separator, so a Localpath set by the caller has to end with
    // one.
    request.LocalFile = Localpath + AFilename;
    request.RemoteName = AFilename;
    request.ThroughTemporaryName = ARenamefile;
    request.Binary = Binary;
    request.RequireTls = Secure;
    request.Timeouts = ATimeouts;
    return request;
}

}  // namespace qov
