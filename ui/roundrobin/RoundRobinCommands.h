#pragma once

class QObject;

namespace qov {

class DbConnection;

// Asks "Clear selected Round Robin?"; on Yes removes the round robin's
// entries, fixtures, saved order and seeds (its settings stay) and tells
// AWindow, when given, to load it again. A failure is shown. True when the
// round robin was cleared.
bool ConfirmClearRoundRobin(DbConnection& AConnection, int AId, QObject* AWindow);

}  // namespace qov
