#include "ui/scoring/LwatLabels.h"

#include "engine/scoring/SidePlayers.h"
#include "storage/db/DatabaseFile.h"
#include "ui/widgets/QovLabel.h"

namespace qov {

void ShowLwatLabels(TQovLabel* ALeft, TQovLabel* ARight, int AMatchId, int ARightPlayerId, int ALeftPlayerId)
{
    const Result<TSideCounts> read = LwatCounts(AMatchId, ARightPlayerId, ALeftPlayerId, *SharedConnection());
    if (!read)
        return;  // counts that cannot be read leave the labels as they are
    const TSideCounts& counts = read.value();
    if (ALeft)
        ALeft->SetCaption(QString::number(counts.Left));
    if (ARight)
        ARight->SetCaption(QString::number(counts.Right));
}

}  // namespace qov
