/*
 * Words the format chosen for a running match and keeps each team's pick for the deciding leg. A
 * released box rewrites its own team's pick alone, and OkEnabled then reads both teams.
 */
#include "domain/scoring/FormatDialogRules.h"

namespace qov {

QString ChangeFormatText(bool ALegs, bool AUnlimitedLegs, int ABestOfLegs, bool AUnlimitedSets, int ASets,
                         int ALegsPerSet)
{
    if (ALegs)
        return AUnlimitedLegs ? QStringLiteral("Best of unlimited legs") : QStringLiteral("Best of %1 legs").arg(ABestOfLegs);
    if (AUnlimitedSets)
        return QStringLiteral("Best of %1 legs, unlimited sets").arg(ALegsPerSet);
    return QStringLiteral("Best of %1 sets, %2 legs").arg(ASets).arg(ALegsPerSet);
}

void TFinalLegPick::CheckReleased(int ATeam, int APosition, bool AChecked)
{
    if (ATeam < 0 || ATeam > 1 || APosition < 1 || APosition > 4)
        return;
    Team& team = Teams[std::size_t(ATeam)];
    // The old pick goes first, so a box released unchecked leaves the team without a player and
    // OkEnabled false.
    team.FinalName.clear();
    team.FinalId = 0;
    const std::size_t index = std::size_t(APosition - 1);
    if (AChecked) {
        team.FinalName = team.Players[index].Name;
        team.FinalId = team.Players[index].Id;
        team.GroupTag = APosition;
    }
    // Rewriting all four boxes unchecks the former one when another is picked.
    for (std::size_t box = 0; box < team.Checked.size(); ++box)
        team.Checked[box] = box == index && AChecked;
}

bool TFinalLegPick::OkEnabled() const
{
    for (const Team& team : Teams)
        if (team.FinalName.isEmpty() || team.FinalId == 0)
            return false;
    return true;
}

}  // namespace qov
