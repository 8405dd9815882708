#pragma once

#include "domain/util/QovResult.h"
#include "platform/net/CurlTransfer.h"

#include <QString>

namespace qov {

// The settings of the operator's FTP server, the title and message of the
// live page that are stored with them, and the upload of one file.

inline constexpr QLatin1StringView DefaultFTPHeader("Tolvane Live Scoring");
inline constexpr QLatin1StringView DefaultFTPFilename("score.html");
// Where the FTP password is kept (platform/SecretStore.h), not in clear text
// among the settings.
inline constexpr char16_t FtpPasswordSecretName[] = u"FTPpwd";

class TQovFTP {
public:
    QString UserName;
    QString Password;
    // A host name or address, with ":port" when the server does not listen
    // on the FTP port.
    QString Host;
    QString Path;
    QString Text;
    QString Header;
    QString Filename;
    QString Localpath;
    bool Binary = false;
    bool Secure = false;

    // Reads host, path, user, password, text, header and file name (header
    // and file name fall back to their defaults when empty); Localpath is the
    // temporary folder. Binary and Secure are left alone.
    void FillFTPsettings();
    // Writes the seven values back, empty ones too; false when the password
    // could not be stored.
    bool SaveFTPsettings() const;
    bool FTPOk() const;

    // The transfer of Localpath + AFilename (Filename when empty), checked
    // first: "FTP login data is not complete!" without host, user or
    // password, "Filename is blank, aborting upload!" without a name. With
    // ARenamefile the file is stored under its name + ".tmp" and renamed.
    Result<FtpUploadRequest> UploadRequest(QString AFilename, bool ARenamefile,
                                           const NetTimeouts& ATimeouts = {5000, 120000}) const;
};

}  // namespace qov
