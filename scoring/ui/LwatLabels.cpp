/*
 * Writes the two sides' counts for one match into a pair of labels.
 */
#include "scoring/ui/LwatLabels.h"

#include "scoring/support/SidePlayers.h"
#include "shell/controls/QovLabel.h"

namespace qov {

void ShowLwatLabels(TQovLabel* ALeft, TQovLabel* ARight, int AMatchId, int ARightPlayerId, int ALeftPlayerId)
{
    // The right player's id goes first here; null labels are skipped.
    const TSideCounts counts = LwatCounts(AMatchId, ARightPlayerId, ALeftPlayerId);
    if (ALeft)
        ALeft->SetCaption(QString::number(counts.Left));
    if (ARight)
        ARight->SetCaption(QString::number(counts.Right));
}

}  // namespace qov
