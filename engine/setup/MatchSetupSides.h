#pragma once

#include "domain/util/QovResult.h"
#include "storage/records/QovStringList.h"

#include <QString>

#include <array>

namespace qov {

class DbConnection;
class TMatchSetupRules;
class TQovSetupGame;

// The label over a side's list: the id of the chosen side (0 for none), its
// value line and its header line.
struct TWizardSideLabel {
    int Tag = 0;
    QString Value;
    QString Header;
};

// What a pick in a side list did: the information box of a refused pick, and
// the error box of a County pick of teams of two different kinds (the pick
// stands).
struct TWizardPick {
    bool Accepted = false;
    QString Info;
    QString Error;
};

// The register's entry type and team size that fit the set-up's format, for
// the player register opened from the set-up.
struct TRegisterEntry {
    int EntryType = 0;
    int TeamSize = 0;
};

// The sides of a new match: what the two side lists offer for the chosen
// format (players, pairs, triples or team entries), the choice of each side
// with its label and the match title, the refusal of the same side twice,
// the checks of a County match and when the match can start. Both lists hold
// the same items. Records are read on the connection it is given.
class TMatchSetupSides {
public:
    static constexpr int Left = 0;
    static constexpr int Right = 1;

    TMatchSetupSides(TMatchSetupRules& ARules, TQovSetupGame& ASetup, DbConnection& AConnection);

    // Fills the items for the format; AListAll: "List all playertypes" is
    // ticked and shown; ASort the players' order. Gives the notice of an
    // empty list (empty when the list holds items).
    Result<QString> FillPlayerLists(bool AListAll, int ASort);
    const TQovStringList& Items() const { return FItems; }
    // The lists hold single players of iPType (-1 all types).
    bool bSingles = false;
    int iPType = 0;

    // The operator picked the item with AId for ASide.
    TWizardPick Pick(int ASide, int AId);
    // Both sides cleared ("LEFT SIDE", "RIGHT SIDE"), or one side ("TEAM").
    void ClearSides();
    void ClearSide(int ASide);
    // Both sides are chosen and differ.
    bool StartEnabled() const;

    const TWizardSideLabel& Label(int ASide) const { return FLabels.at(static_cast<size_t>(ASide)); }
    // The right label's header while a computer template is chosen.
    void SetComputerOpponent(bool AChosen);

    // The register entry type and team size for the format.
    TRegisterEntry RegisterEntry() const;

private:
    Result<void> LoadSide(int AId, TWizardSideLabel& ALabel) const;
    Result<QString> CountyCheck(int AId);
    // A County list that is empty for the chosen team size while the
    // player type has teams of another size in the team-size list: the
    // operator has a size to choose, so the list is not reported empty.
    bool CountyTeamsOfAnotherSize() const;

    TMatchSetupRules& FRules;
    TQovSetupGame& recSetup;
    DbConnection& FConnection;
    TQovStringList FItems;
    std::array<TWizardSideLabel, 2> FLabels;
};

}  // namespace qov
