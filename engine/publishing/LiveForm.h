#pragma once

#include "engine/publishing/QovLivescore.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace qov {

// The form bodies of the live-score uploads, byte for byte as the web
// service reads them.

// One field, name "=" value, encoded as a whole: the apostrophe as
// "%26%2339;", control characters, characters from U+20AC up and
// " #%&*+<>" as "%" and at least two upper-case hexadecimal digits; every
// other character unchanged.
QString UrlEncodePair(const QString& APair);

// The names on the live pages are in capitals: the letters a to z only, so
// that accented letters reach the web service as they are.
QString LiveUpper(QString AText);

// The key of a match on the live pages: the identifier followed by the first
// three characters of the user name in capitals, trimmed.
QString LiveMatchKey(const QString& ASerial, const QString& AUser);

// "/liveup/uploaddata.php" when title and message are both unchanged ("*"),
// else "/liveup/uploadlive.php".
QString LiveSnapshotPath(const TQovLivescore& ASnapshot);

// The snapshot's body, "updated" being ANow; title and message only when
// neither is "*". In the program's single-byte code page.
QByteArray LiveSnapshotBody(const TQovLivescore& ASnapshot, const QDateTime& ANow);

// The body of a title and message upload.
QByteArray LiveTextBody(const QString& AUser, const QString& ASerial, const QString& ATitle, const QString& AText,
                        const QDateTime& ANow);

}  // namespace qov
