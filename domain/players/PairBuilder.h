#pragma once

#include <QString>

#include <array>

namespace qov {

// One of the two places of a pair: the player's id (0 = empty) and the name
// its box shows.
struct TPairPlace {
    int Id = 0;
    QString Name;
};

// The pair being built in the add-pairs window, as plain data with its
// rules: which place a pick fills, who may stand in it, when the pair may be
// saved and whether it differs from what was last stored.
class TPairBuilder {
public:
    static constexpr int Places = 2;

    explicit TPairBuilder(int APlayertype = 0);

    // The place a double click fills: the first empty one; -1 when the pair
    // is full.
    int FreePlace() const;
    // Why the player cannot go into APlace: he stands in the other place
    // already. Empty when he can.
    QString PlaceRefusal(int APlayerId, const QString& AName, int APlace) const;
    // Puts the player into APlace (replacing whoever stood there); a pair
    // without a team takes the player's team, its display name too. True when
    // the team was taken.
    bool Place(int APlace, int APlayerId, const QString& AName, int ATeamId, const QString& ATeamDisplay);
    // The team chosen; its name becomes the display name.
    void SetTeam(int ATeamId, const QString& ATeamName);
    void SetDisplay(const QString& ADisplay) { FDisplay = ADisplay; }
    void SetPlayertype(int APlayertype) { FPlayertype = APlayertype; }

    // Two players, a team and a display name.
    bool CanSave() const;
    // Whether the players, the team or the type differ from the pair as it
    // was last stored, loaded or cleared; the display name alone is no
    // change.
    bool Changed() const;
    // What the pair holds now counts as stored (after a save, load or clear).
    void MarkStored();

    // Empties the pair (it keeps its type) and marks it stored.
    void Clear();
    // The stored pair AId with its places, team, display name, entry number
    // and paid mark; marked stored.
    void Load(int AId, const std::array<TPairPlace, Places>& APlaces, int ATeamId, const QString& ADisplay,
              int AEntry, bool APaid);
    // The id a save gave a new pair.
    void SetId(int AId) { FId = AId; }

    int Id() const { return FId; }
    const TPairPlace& At(int APlace) const { return FPlaces.at(static_cast<std::size_t>(APlace)); }
    int TeamId() const { return FTeamId; }
    const QString& Display() const { return FDisplay; }
    int Playertype() const { return FPlayertype; }
    int Entry() const { return FEntry; }
    bool Paid() const { return FPaid; }

private:
    struct TKey {
        std::array<int, Places> Players{};
        int TeamId = 0;
        int Playertype = 0;
        bool operator==(const TKey&) const = default;
    };
    TKey Key() const;

    int FId = 0;
    std::array<TPairPlace, Places> FPlaces;
    int FTeamId = 0;
    QString FDisplay;
    int FPlayertype = 0;
    int FEntry = 0;
    bool FPaid = false;
    TKey FStored;
};

// The window's messages.
QString MemberTwiceText(const QString& AName);  // "Operation aborted, <name> already exist in this pair!"
QString PairFullText();        // "Operation aborted, pair is full. ..."
QString BuiltPairIncompleteText();  // "Save aborted, pair is not complete!"

}  // namespace qov
