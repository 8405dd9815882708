#pragma once

#include <QString>

#include <array>

namespace qov {

// The rules of the two small dialogs of a running match: the format text of
// the format change and the choice of the players of a team match's
// deciding leg.

// The format chosen in the format change dialog: legs (unlimited, or best of
// ABestOfLegs) or sets (ALegsPerSet legs a set, unlimited or best of ASets).
QString ChangeFormatText(bool ALegs, bool AUnlimitedLegs, int ABestOfLegs, bool AUnlimitedSets, int ASets,
                         int ALegsPerSet);

// One player of each team for the deciding leg of a team-of-four match. Each
// team shows its four players beside four check boxes; checking a box picks
// the player beside it, so at most one box of a team is checked.
class TFinalLegPick {
public:
    struct Player {
        QString Name;
        int Id = 0;
    };
    struct Team {
        std::array<Player, 4> Players;
        std::array<bool, 4> Checked{};
        // The picked player: name and id, empty and 0 when none.
        QString FinalName;
        int FinalId = 0;
        // The position (1 to 4) last picked; unchecking keeps it.
        int GroupTag = 0;
    };

    // The box at APosition (1 to 4) of team ATeam (0 left, 1 right) was
    // released with its new check state.
    void CheckReleased(int ATeam, int APosition, bool AChecked);
    // Both teams have a player with an id.
    bool OkEnabled() const;

    std::array<Team, 2> Teams;
};

}  // namespace qov
