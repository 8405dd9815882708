/*
 * Clears a round robin once the operator has agreed, and has its window load it again.
 */
#include "ui/roundrobin/RoundRobinCommands.h"

#include "domain/util/MessageBoxes.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/roundrobin/RoundRobinData.h"

namespace qov {

bool ConfirmClearRoundRobin(DbConnection& AConnection, int AId, QObject* AWindow)
{
    if (AskYesNo(QStringLiteral("Yes"), QStringLiteral("Cancel"), QStringLiteral("Clear selected Round Robin?")) != mrYes)
        return false;
    const Result<void> cleared = TRoundRobinData::ClearRR(AConnection, AId);
    if (!cleared) {
        ShowError(cleared.error());
        return false;
    }
    // Sent only after the clearing succeeded, so the window reads the emptied round robin and not
    // the old one.
    if (AWindow)
        SendMessage(AWindow, msg::drawwindow::RoundRobinCleared, 0, AId);
    return true;
}

}  // namespace qov
