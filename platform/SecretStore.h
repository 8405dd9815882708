#pragma once

#include <QString>

namespace qov {

// Passwords and tokens the operator enters (the FTP password, the mail
// account's password, the live-upload password, the Facebook access token).
// They are kept apart from the settings store, which is readable by
// anybody who can read the user's files: in a file of their own beside it
// that only the user may read, never as plain text in the settings or a log.
// The program holds no secret of its own.

// The file is used only when it is a plain file owned by the user: a link in
// its place, or a file of somebody else's, is neither read nor written.
QString ReadSecret(const QString& AName);
// An empty value removes the secret. The file is replaced whole (an
// owner-only temporary file renamed into its place); false when the secret
// could not be stored.
bool WriteSecret(const QString& AName, const QString& AValue);

}  // namespace qov
