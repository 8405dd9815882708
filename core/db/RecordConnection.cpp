/*
 * Tests a borrowed connection with or without telling the operator, and picks the error box for
 * record operations.
 */
#include "core/db/RecordConnection.h"

#include "core/util/MessageBoxes.h"
#include "platform/DbConnection.h"

namespace qov {

bool ConnectionReady(const DbConnection* AConnection)
{
    // Null is tested first because Connected is called through the pointer.
    if (!AConnection) {
        ShowErrorMsg(QStringLiteral("Connection not assigned !"));
        return false;
    }
    if (!AConnection->Connected()) {
        ShowErrorMsg(QStringLiteral("Connection not connected !"));
        return false;
    }
    return true;
}

bool ConnectionOpen(const DbConnection* AConnection)
{
    return AConnection && AConnection->Connected();
}

void ShowRecordError(const QString& AText, QObject* AHandle)
{
    // AHandle only selects the box; it isn't passed on.
    if (AHandle)
        MessageBoxError(AText, QStringLiteral("Tolvane"));
    else
        ShowErrorMsg(AText);
}

}  // namespace qov
