#pragma once

#include "core/util/QovResult.h"

#include <QString>

class QObject;

namespace qov {

class DbConnection;

// The check every record class makes before it touches the database: true
// when the borrowed connection is assigned and open; otherwise the operator
// is told ("Connection not assigned !" / "Connection not connected !") and
// the caller returns its empty result.
bool ConnectionReady(const DbConnection* AConnection);

// The same check for a task that hands back a Result: the failure carries
// the text, which the command or window shows.
Result<void> CheckConnection(const DbConnection* AConnection);

// The same test without a message.
bool ConnectionOpen(const DbConnection* AConnection);

// The failure of a task whose transaction could not begin (another
// connection or program holds the write lock): the task has written nothing.
Failure TransactionNotBegun(const DbConnection& AConnection);

// The failure of a statement or of the commit, with the engine's text; the
// task's transaction rolls back, so nothing of it stays written.
Failure WriteFailed(const QString& AEngineText);

// An error of a record operation: in the error box captioned "Tolvane" when
// the operation was started from a window (AHandle), else in the plain error
// box. An empty text (a task the operator cancelled) shows nothing.
void ShowRecordError(const QString& AText, QObject* AHandle);

}  // namespace qov
