#pragma once

#include <QString>

#include <array>
#include <vector>

namespace qov {

// The point columns of a WdfLines row, in the order the table kinds use.
enum class TWdfField { TKo = 0, P1 = 1, P2 = 2, S1 = 3, S2 = 4, S3 = 5, S4 = 6 };

// The column name of a field ("TKo", "P1", ... "S4").
QString WdfFieldName(TWdfField AField);

// One side of a knockout box as the ranking points need it.
struct TWdfSide {
    int Legs = 0;
    bool WentThrough = false;  // won its previous match against a real opponent
    int PlayerType = 0;        // singles: 3 for a girl
    QString Suffix;            // singles: the player's team suffix "A" ... "D"
    QString TeamName;          // pairs: the pair's own display name
};

// A knockout result and the points it can earn.
struct TWdfMatch {
    int Matchtype = 0;  // 0 singles, 1 and 2 pairs, 4 teams
    int TableKind = 0;
    bool FirstRound = false;
    bool Done = false;
    int LoserPoints = 0;
    int WinnerPoints = 0;
    std::array<TWdfSide, 2> Sides;
};

// A value put into one side's field.
struct TWdfAward {
    int Side = 0;  // 0 or 1
    TWdfField Field = TWdfField::TKo;
    int Points = 0;

    bool operator==(const TWdfAward&) const = default;
};

// The points a knockout result gives each side; none when the loser points
// are 0 or the match type or table kind earns none.
std::vector<TWdfAward> WdfAwards(const TWdfMatch& AMatch);

}  // namespace qov
