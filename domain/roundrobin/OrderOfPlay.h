#pragma once

#include "domain/roundrobin/GroupTable.h"

#include <QString>

#include <optional>
#include <vector>

namespace qov {

// The multi-group layout of a round robin: each group has an order of play
// (every match of the group as a row, the left entry against the right one,
// with its result and cycle) and standings computed from it, ranked by the
// standings' own rule (points, leg difference, won matches, then the
// head-to-head count of matches).

// The result of one side of one match.
struct TMatchresult {
    int PlayerId = 0;
    int LegsFor = 0;
    int Legsagainst = 0;
    int Matchnum = 0;
    int Round = 0;

    void Clear() { *this = {}; }
};

// A player's record in a group, or the head-to-head count of two players.
struct TMatchstats {
    int PlayerId = 0;
    int Played = 0;
    int Won = 0;
    int Draw = 0;
    int Lost = 0;
    int Legsfor = 0;
    int Legsagainst = 0;
    int Points = 0;
    int Diff = 0;
    int Pos = 0;
    int Legswon = 0;

    void Clear() { *this = {}; }
};

// One side of an order-of-play row, or one entry of the standings.
struct TMatches {
    int PlayerId = 0;
    TMatchresult Results;
    // The cycle: 1 the first time two entries meet, 2 the second ...
    int Round = 0;
    // The stored match played for the row; 0 when none.
    int MatchId = 0;
    int Hiout = 0;
    int Maximums = 0;
};

// One row shown while the order of play is filtered by a player.
struct TPlayerFilter {
    int PlayerId = 0;
    int Opponent = 0;
    QString Players;
    QString Results;
    int Row = 0;
    int Round = 0;
    int MatchId = 0;
};

// An entry of the standings: its name and its record.
struct TStandingsEntry {
    QString Name;
    TMatches Data;
};

// One match of the order of play.
struct TOrderRow {
    QString LeftName;
    QString RightName;
    TMatches Left;
    TMatches Right;
    // The match started for the row while it has not ended (Legs1 the left
    // side's); a result clears it.
    std::optional<TMatchSoFar> SoFar;
};

// The result of a row as its views show it, the left side's legs above the
// right side's: the running count of a match not ended in brackets.
QString OrderRowResultText(const TOrderRow& ARow);

// A stored order-of-play row (RoundRobinpoints): the left entry, the right
// one, the cycle, the left side's legs and the stored match.
struct TStoredOrderRow {
    int Player = 0;
    int Opponent = 0;
    int Round = 0;
    int Legfor = 0;
    int Legag = 0;
    int MatchId = 0;
    // The match of the row while it has not ended (Legs1 the Player's).
    std::optional<TMatchSoFar> SoFar;
};

class TStandings;

// The rows of one group's order of play. Rows are numbered from 1.
class TOrderOfPlay {
public:
    int Count() const { return int(FRows.size()); }
    bool IsRow(int ARow) const { return ARow >= 1 && ARow <= Count(); }
    const TOrderRow& Row(int ARow) const { return FRows[std::size_t(ARow - 1)]; }
    const std::vector<TOrderRow>& Rows() const { return FRows; }
    void ClearRows() { FRows.clear(); }

    // Every match of the standings' entries, ARounds cycles over the
    // schedule: the away slot left in odd cycles, the home slot in even
    // ones; byes skipped. Nothing for fewer than 2 entries.
    void Build(const TStandings& AStandings, int ARounds);
    // Appends the stored rows, named from the standings.
    void Append(const std::vector<TStoredOrderRow>& ARows, const TStandings& AStandings);
    // Appends one row; the count of rows.
    int AddMatch(const TMatches& ALeft, const TMatches& ARight, const TStandings* AStandings);

    // Enters a result at the first row of cycle ARound between the two
    // entries in either orientation, from APlayer's side: AFor its legs.
    // The row, or 0 when none matches.
    int AddResult(int APlayer, int AOpponent, int ARound, int AFor, int AAgainst);
    // The left side's legs of a row; the right side gets the mirror.
    bool SetResult(int ARow, int ALeftFor, int ALeftAgainst);
    // The row's match; the row drops a match not ended of another id.
    bool SetMatchId(int AMatchId, int ARow);
    // The match AMatchId not ended, Legs1 those of entry APlayer, on the first
    // row that holds the match; none clears it there. The row, or 0 when
    // none holds the match.
    int SetMatchSoFar(int AMatchId, int APlayer, const std::optional<TMatchSoFar>& AMatch);
    // Every match not ended takes APlaying(match id) as whether a score
    // window plays it.
    template <typename APredicate>
    void MarkMatchesPlaying(APredicate APlaying)
    {
        for (TOrderRow& row : FRows)
            if (row.SoFar)
                row.SoFar->Playing = APlaying(row.SoFar->MatchId);
    }
    bool DeleteMatch(int ARow);
    // Removes every row in which the entry plays.
    void DeletePlayer(int APlayer);
    // Moves a row within its cycle; false (nothing moved) when the rows are
    // outside the list, the same, or of different cycles.
    bool MoveRow(int AFrom, int ATo);
    // The first row of ARow's cycle without a result: the target row when it
    // lies before ARow, ARow itself when it does not, 0 when the cycle has
    // none.
    int FirstAvailable(int ARow) const;

    bool MatchIdInThisGroup(int AMatchId) const;
    // The first row that holds the stored match; 0 when none does.
    int RowOfMatch(int AMatchId) const;
    // Sides, left and right together, of the entry.
    int PlayerInOOP(int APlayer) const;
    // The left side's cycle; 1 for a row that does not exist.
    int Roundnum(int ARow) const;
    // The fixture of a row for a group of AEntries entries.
    static int Fixturenum(int ARow, int AEntries);

    // A player's record: played, won, drawn and lost matches, legs and
    // points; byes and unplayed rows are not counted.
    TMatchstats GetMatchstats(int APlayerId, int AWonPoints, int ADrawPoints) const;
    // Matches APlayerId won (Legsfor) and lost (Legsagainst) against
    // AOpponent.
    TMatchstats GetDiff(int APlayerId, int AOpponent) const;

    // The rows in which APlayer plays, as the filter shows them.
    std::vector<TPlayerFilter> Filter(int APlayer) const;
    // The rows whose names hold the search text: one name anywhere, or two
    // names joined by " v " on the two sides in either order (letter case
    // ignored).
    std::vector<int> Search(const QString& AText) const;

private:
    std::vector<TOrderRow> FRows;
};

// The standings of one group of the multi-group layout.
class TStandings {
public:
    static constexpr int LargestGroup = 72;

    std::vector<TStandingsEntry>& Players() { return FPlayers; }
    const std::vector<TStandingsEntry>& Players() const { return FPlayers; }
    int Count() const { return int(FPlayers.size()); }

    int Maxplayers() const { return FMaxplayers; }
    void SetMaxplayers(int AValue) { FMaxplayers = std::min(AValue, LargestGroup); }
    int WonPoints() const { return FWonPoints; }
    void SetWonPoints(int AValue) { FWonPoints = AValue; }
    int DrawPoints() const { return FDrawPoints; }
    void SetDrawPoints(int AValue) { FDrawPoints = AValue; }
    bool Pointprleg() const { return FPointprleg; }
    void SetPointprleg(bool AValue) { FPointprleg = AValue; }

    // The 0-based index of the entry, -1 when absent.
    int GetPlayerPos(int APlayerId) const;
    const QString& NameOf(int APlayerId) const;
    bool IsFull() const { return Count() >= FMaxplayers; }

    // The ranking from the order of play: keys ascending, object = entry id;
    // the last is first.
    TRankList GetSortTable(const TOrderOfPlay& AOrder) const;
    // Reorders the entries by the ranking, best first.
    void SortTable(const TOrderOfPlay& AOrder);
    // The points of a record as the standings show them.
    int PointsOf(const TMatchstats& AStats) const;
    TMatchstats Stats(const TOrderOfPlay& AOrder, int APlayerId) const
    {
        return AOrder.GetMatchstats(APlayerId, FWonPoints, FDrawPoints);
    }

private:
    std::vector<TStandingsEntry> FPlayers;
    int FMaxplayers = LargestGroup;
    int FWonPoints = 2;
    int FDrawPoints = 1;
    bool FPointprleg = false;
};

}  // namespace qov
