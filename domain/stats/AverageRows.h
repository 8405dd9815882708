#pragma once

#include <QString>

#include <vector>

namespace qov {

// Hits per 100 throws at a double; 0 when the throws or the hits are not
// positive.
double HitPercent(int AThrowsOnDouble, int AHits);

// One player's line of the averages table: his figures summed over his
// statistics rows (those with darts and points) of the chosen matches.
struct TAverageRow {
    int PlayerId = 0;
    QString Name;
    QString Team;
    int Points = 0;
    int Darts = 0;
    int LegsPlayed = 0;
    int LegsWon = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Maxs = 0;
    // Fewest darts of a won leg of singles, team and mixed-doubles matches;
    // 0 without one.
    int BestLeg = 0;
    // Highest checkout outside triples, or the highest best shot kept in the
    // statistics rows when that is larger.
    int HiOut = 0;
    int ThrowsOnDouble = 0;
    int Hits = 0;

    // Points / darts x the factor (3 for three-dart averages, else 1).
    double Average(int AFactor) const;
    // Hits per 100 throws at a double; 0 without throws at a double.
    double HitPercent() const;
};

// By average, highest first; with AByTeam by team name first.
void SortAverageRows(std::vector<TAverageRow>& ARows, bool AByTeam);

}  // namespace qov
