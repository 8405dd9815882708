#pragma once

#include <QString>

namespace qov {

// The maker's web service: one host, a setting (Settings\LiveScoreHost,
// storage/db/ProgramFolders.h), and the way the program's requests introduce
// themselves.

// The address of APath ("/liveup/uploadlive.php") on the host of
// GetWebServiceHost() (storage/db/ProgramFolders.h).
QString WebServiceUrl(const QString& APath);

// The address of the file APath at the web service AHost ("http://" in
// front when it names no scheme, one "/" between them).
QString WebServiceFileUrl(const QString& AHost, const QString& APath);

// Whether a request to AUrl can go out: a server on this machine needs no
// internet connection, any other one the system's route to the outside.
bool WebServiceReachable(const QString& AUrl);

inline constexpr QLatin1StringView WebUserAgent("Mozilla/4.0 (compatible; Indy Library)");
inline constexpr QLatin1StringView WebAccept("text/html, */*");

// The uploads log in as this user with the password that the web service
// gives out; the password is kept with the secrets (platform/SecretStore.h)
// under LiveUploadSecretName, never in the program.
inline constexpr QLatin1StringView LiveUploadUser("liveupdate");
inline constexpr char16_t LiveUploadSecretName[] = u"LiveUploadPassword";

}  // namespace qov
