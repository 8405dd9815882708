#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace qov {

// One group of a round robin as a cross table: places 1..N, the legs each
// place won against each other place, and the standings computed from them
// (FOR, AG, LD, WON, DRW, LOST, PTS, POS). The ranking rule of the group
// tables lives here: points, then result points, then leg difference, then
// the head-to-head flag of two entries level on points and leg difference.
// The group table control paints it; the ranking windows and the transfer
// to a knockout draw rank with it without a window.

// One entry of a ranking list: its key text (four fields of four digits
// joined by "@") and the entry's id (or, in the first ordering, its place).
struct TRankEntry {
    QString Key;
    int Object = 0;
};
// Ascending: the last entry is the best.
using TRankList = std::vector<TRankEntry>;

// Difference + 1000 when 0 or more, 500 - |difference| when negative, so
// that every difference from -499 to +8999 sorts as four digits.
int ShiftedDiff(int ADiff);
// "%4.4d@%4.4d@%4.4d@%4.4d".
QString RankKey(int A, int B, int C, int D);

// A match started for a fixture that has not ended: its running count (the
// side the holder names first as 1). Playing while a score window plays it;
// otherwise it was closed before its end and waits to be resumed. It is no
// result: no standing counts it.
struct TMatchSoFar {
    int MatchId = 0;
    // The legs each side has won; in a match in sets those of the set in
    // play.
    int Legs1 = 0;
    int Legs2 = 0;
    bool Playing = false;
    // A match in sets, and the sets each side has won so far.
    bool InSets = false;
    int Sets1 = 0;
    int Sets2 = 0;
    bool operator==(const TMatchSoFar&) const = default;
    // The same match seen from the other side.
    TMatchSoFar Mirrored() const { return {MatchId, Legs2, Legs1, Playing, InSets, Sets2, Sets1}; }
    // What each side has won so far as the match counts: sets in a match in
    // sets, else legs.
    int Count1() const { return InSets ? Sets1 : Legs1; }
    int Count2() const { return InSets ? Sets2 : Legs2; }
};
// One side's count of a match not ended as every view of its fixture shows
// it, "(2)", so that it never reads as a result.
QString CountSoFarText(int ACount);
// The mark of such a match in every view of its fixture: "In play" or
// "Not finished".
QString MatchSoFarMark(const TMatchSoFar& AMatch);
// What a view of the fixture says of it: its mark, then ": legs won so far"
// or ": resume the match (File > Resume match) to finish it"; a match in
// sets says that its count is of sets and gives the legs of the set in
// play ("sets won so far, legs (2)-(1) in the set in play").
QString MatchSoFarHint(const TMatchSoFar& AMatch);
// Its count in the place of a result: "(1)-(0)", sets in a match in sets.
QString MatchSoFarCount(const TMatchSoFar& AMatch);
// What follows the count where there is room: the mark, after "sets, legs
// (2)-(1) " (the legs of the set in play) in a match in sets.
QString MatchSoFarNote(const TMatchSoFar& AMatch);
// The match in one cell, its count and its note: "(1)-(0) In play",
// "(1)-(0) sets, legs (2)-(1) In play".
QString MatchSoFarLine(const TMatchSoFar& AMatch);
// The colour of its count (a Windows value): green in play, grey when not
// finished.
int MatchSoFarColor(const TMatchSoFar& AMatch);

// Why AddPlayer refused an entry.
enum class TAddRefusal { None, PlayerExists, GroupFull, BadPlace };

class TGroupTable {
public:
    static constexpr int MaxPlaces = 40;
    static constexpr int MinPlaces = 3;

    // The standings of one place.
    struct TTotals {
        int For = 0;
        int Ag = 0;
        int Diff = 0;
        int Won = 0;
        int Drw = 0;
        int Lost = 0;
        int Pts = 0;
        int Pos = 0;
        bool operator==(const TTotals&) const = default;
    };

    TGroupTable();

    // The number of places; setting it clears the names, ids and results.
    // The table holds Places() = the value clamped to 3..40.
    int Players() const { return FPlayers; }
    void SetPlayers(int AValue);
    int Places() const { return FPlaces; }
    bool IsPlace(int APlace) const { return APlace >= 1 && APlace <= FPlaces; }

    int BestOf() const { return FBestOf; }
    void SetBestOf(int AValue) { FBestOf = AValue; }
    bool Draw() const { return FDraw; }
    void SetDraw(bool AValue) { FDraw = AValue; }
    int WonPoints() const { return FWonPoints; }
    void SetWonPoints(int AValue) { FWonPoints = AValue; }
    int DrawPoints() const { return FDrawPoints; }
    void SetDrawPoints(int AValue) { FDrawPoints = AValue; }
    bool Pointperleg() const { return FPointperleg; }
    void SetPointperleg(bool AValue) { FPointperleg = AValue; }

    // Puts an entry into place APlace (0: the first free place, refusing an
    // entry already in the group or a full group). The place, or 0 with the
    // reason in ARefusal. A place outside the table is refused.
    int AddPlayer(const QString& AName, int AId, int APlace, TAddRefusal* ARefusal = nullptr);
    // Empties a place and the legs of its row and column.
    void RemovePlayer(int APlace);

    // The legs the entry in place ARow won against the entry in place ACol;
    // 0 outside the table.
    int Legs(int ACol, int ARow) const;
    // Sets them without refreshing the standings; false (nothing changed)
    // for a place outside the table, the diagonal or negative legs.
    bool SetOwnLegs(int ARow, int ACol, int ALegs);
    // One match by places: ALegs1 for place AOpponent, ALegs2 for place
    // AOwn; then the standings and the positions are refreshed.
    bool SetLegs(int AOwn, int AOpponent, int ALegs1, int ALegs2);
    // One match by entry ids: false when either is not in the group or both
    // are the same place; else the legs are stored and the standings
    // refreshed (the positions are not).
    bool SetResult(int APlayer1, int APlayer2, int ALegs1, int ALegs2);

    // The match not ended of the fixture of places APlace1 and APlace2, Legs1
    // those of APlace1, in place of the one it had; none clears it. A result
    // set for the two places (SetLegs, SetResult) clears it too. False for a
    // place outside the table or the same place twice. The standings never
    // count it.
    bool SetMatchSoFar(int APlace1, int APlace2, const std::optional<TMatchSoFar>& AMatch);
    // That match seen from APlace1; none when the fixture has none.
    std::optional<TMatchSoFar> MatchSoFar(int APlace1, int APlace2) const;
    // Every match not ended takes APlaying(match id) as whether a score
    // window plays it.
    template <typename APredicate>
    void MarkMatchesPlaying(APredicate APlaying)
    {
        for (TFixtureSoFar& fixture : FSoFar)
            fixture.Match.Playing = APlaying(fixture.Match.MatchId);
    }

    // Recomputes the standings of every place that holds an entry.
    void UpdateDisplay();
    // Writes the positions: the place numbers while no leg is won, else the
    // ranking.
    void SortTheTable();
    // Zeroes every leg and every standing, then recomputes.
    void Clear();

    // The first ordering: one key per place (empty ones too), object = place.
    TRankList SortMyList() const;
    // The ranking: keys ascending, object = entry id; the last is first.
    TRankList GetSortTable() const;

    const QString& Player(int APlace) const;
    int GetPlayerId(int APlace) const;
    // The place of an id, -1 when absent.
    int GetPlayerIndex(int APlayerId) const;
    int PlayersInGroup() const;
    bool IsFull() const;
    bool IsEmpty() const;
    bool PlayerExist(int AId) const { return GetPlayerIndex(AId) > 0; }
    bool IsNoPoints() const;
    // The places against which APlace has legs on either side.
    int MatchesPlayed(int APlace) const;
    // Standings of a place (zeroes outside the table).
    const TTotals& Totals(int APlace) const;
    // The points of a place as the ranking reads them.
    int Points(int APlace) const { return Totals(APlace).Pts; }
    // The result points: won-match points, plus draw points with draws on.
    int ResultPoints(int APlace) const;

private:
    struct TFixtureSoFar {
        int Place1 = 0;
        int Place2 = 0;
        TMatchSoFar Match;
    };

    int DirectMatch(int APlayerA, int APlayerB) const;
    // SortMyList and GetSortTable with their keys, or with empty keys for a
    // caller that needs the order only.
    TRankList FirstOrdering(bool AKeys) const;
    TRankList Ranking(bool AKeys) const;

    int FPlayers = 3;
    int FPlaces = 3;
    int FBestOf = 5;
    bool FDraw = false;
    int FWonPoints = 1;
    int FDrawPoints = 0;
    bool FPointperleg = false;
    // Index 0 unused.
    std::array<QString, MaxPlaces + 1> FNames;
    std::array<int, MaxPlaces + 1> FIds{};
    std::array<TTotals, MaxPlaces + 1> FTotals{};
    // FLegs[c][r]: legs of place r against place c.
    std::array<std::array<int, MaxPlaces + 1>, MaxPlaces + 1> FLegs{};
    std::vector<TFixtureSoFar> FSoFar;
};

}  // namespace qov
