#include "ui/scoring/LwatLabels.h"

#include "engine/scoring/SidePlayers.h"
#include "storage/db/DatabaseFile.h"
#include "ui/widgets/QovLabel.h"

namespace qov {

void ShowLwatLabels(TQovLabel* ALeft, TQovLabel* ARight, int AMatchId, int ARightPlayerId, int ALeftPlayerId)
{
    const TSideCounts counts = LwatCounts(AMatchId, ARightPlayerId, ALeftPlayerId, *SharedConnection());
    if (ALeft)
        ALeft->SetCaption(QString::number(counts.Left));
    if (ARight)
        ARight->SetCaption(QString::number(counts.Right));
}

}  // namespace qov
