#pragma once

#include <QString>

class QObject;

namespace qov {

class DbConnection;

// The check every record class makes before it touches the database: true
// when the borrowed connection is assigned and open; otherwise the operator
// is told ("Connection not assigned !" / "Connection not connected !") and
// the caller returns its empty result.
bool ConnectionReady(const DbConnection* AConnection);

// The same test without a message.
bool ConnectionOpen(const DbConnection* AConnection);

// An error of a record operation: in the error box captioned "Tolvane" when
// the operation was started from a window (AHandle), else in the plain error
// box.
void ShowRecordError(const QString& AText, QObject* AHandle);

}  // namespace qov
