#pragma once

#include "domain/util/QovResult.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstddef>
#include <vector>

namespace qov {

class DbConnection;

// The figures of one stored match that the match printouts show, per side,
// per player and per team, for the whole match or up to a leg.

// The figures of the places of a match. In a singles match 1 is the left and
// 2 the right player; in a team of four 0 is the left team, 1 to 4 its
// places, 5 to 8 the right team's places and 9 the right team; in Six
// Nations (12 places) 0 and 11 are the teams, 1 to 5 and 6 to 10 the places.
template <std::size_t N>
struct TRevertFigures {
    static constexpr int Places = int(N);
    std::array<int, N> Points{};
    std::array<int, N> Darts{};
    std::array<int, N> Tons{};
    std::array<int, N> TonPlus{};
    std::array<int, N> Max{};
    std::array<int, N> LegsPlayed{};
    // Points of the first three visits of the legs, and their darts.
    std::array<int, N> First9{};
    std::array<int, N> First9darts{};
    std::array<int, N> LegsWon{};
    std::array<int, N> SetsWon{};
    std::array<QString, N> Player;
    // The left and the right team.
    std::array<QString, 2> Team;
    // The darts and the outshot of every checkout of the match, "*" where
    // someone else made it, joined by ",".
    std::array<QString, N> LegsTxt;
    std::array<QString, N> ShotsTxt;
    std::array<int, N> Bestshot{};
    std::array<int, N> PlayerId{};
};

using TRevertData = TRevertFigures<10>;

struct TRevertDataNat : TRevertFigures<12> {
    int Playertype = 0;
};

// The figures of a pairs match: 0 the left pair, 1 and 2 its partners, 3 and
// 4 the right pair's partners, 5 the right pair; the first nine and the
// texts per pair (0 left, 1 right).
struct TPairStats {
    std::array<int, 6> TotalScore{};
    std::array<int, 6> TotalDarts{};
    std::array<int, 2> First9{};
    std::array<int, 2> First9darts{};
    std::array<int, 6> TotalTons{};
    std::array<int, 6> TotalTonPlus{};
    std::array<int, 6> TotalMax{};
    std::array<int, 6> Legswon{};
    std::array<int, 6> Setswon{};
    std::array<QString, 6> PairName;
    std::array<QString, 6> Player;
    int Legsplayed = 0;
    std::array<QString, 2> Team;
    std::array<QString, 2> LegsTxt;
    std::array<QString, 2> ShotsTxt;
    std::array<int, 6> PlayerId{};
};

// The dart columns a leg of the match needs on a printed sheet: its longest
// leg rounded up to whole visits, at least 9 and at most 63.
Result<int> GetMaxLegDarts(int AMatchId, DbConnection& AConnection);

// The legs won by the left (x) and the right (y) side.
Result<QPoint> GetLegsWonPerSide(int AMatchId, DbConnection& AConnection);

// Singles or team-of-four figures up to leg AToLeg (every leg when 0 or
// less): the sides' running totals stored with the last leg read and, in a
// team match, the figures of the two players of that leg.
Result<TRevertData> FillRevertData(int AMatchId, int AToLeg, DbConnection& AConnection);
// The same for Six Nations, by the order of the player type.
Result<TRevertDataNat> FillRevertDataNat(int AMatchId, int APlayertype, int AToLeg, DbConnection& AConnection);

// Team-of-four figures of the whole match: every place's statistics, the
// teams' sums, the checkout texts and the first nine.
Result<TRevertData> FillTeamMatchStats(int AMatchId, DbConnection& AConnection);
// Six Nations figures of the whole match from the stored legs.
Result<TRevertDataNat> FillSixNationsMatchStats(int AMatchId, DbConnection& AConnection);

// Pairs figures: the partners' totals and the texts of the whole match, the
// legs played, legs and sets won and the first nine up to leg AToLeg.
Result<TPairStats> FillPairsMatchStats(int AMatchId, int AToLeg, DbConnection& AConnection);

// One side of one stored leg with the figures its statistics lines show.
struct TLegSideFigures {
    QString PlayerName;
    int PlayerId = 0;
    int MatchType = 0;
    int DartsUsed = 0;
    int TotalInLeg = 0;
    int TotalPoints = 0;
    int TotalDarts = 0;
    int Tons = 0;
    int Tonplus = 0;
    int Maximums = 0;
};
// Both sides of leg ALegnum, left first; empty when the leg is not stored.
Result<std::vector<TLegSideFigures>> ReadLegSideFigures(int AMatchId, int ALegnum, DbConnection& AConnection);

// The best checkout stored in the player's statistics row of the match; 0
// without a row.
Result<int> GetStatsBestShot(int AMatchId, int APlayerId, DbConnection& AConnection);

// The legs the Six Nations place APosition of the left or the right team
// plays by the order of the match's player type: "FLegnum IN (0,3,...)".
Result<QString> GetNationLegFilter(int APosition, int AMatchId, bool ALeftSide, DbConnection& AConnection);

}  // namespace qov
