#pragma once

#include <QString>

namespace qov {

// Passwords and tokens the operator enters (the FTP password, the mail
// account's password, the live-upload password, the Facebook access token).
// They are kept apart from the settings store, which is readable by
// anybody who can read the user's files: in a file of their own beside it
// that only the user may read, never as plain text in the settings or a log.
// The program holds no secret of its own.

QString ReadSecret(const QString& AName);
// An empty value removes the secret.
void WriteSecret(const QString& AName, const QString& AValue);

}  // namespace qov
