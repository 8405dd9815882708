#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// The Six Nations averages: the players of Six Nations team matches of one
// player type, ranked by legs won plus average per dart, with the share of
// their team's matches they played.

// One statistics row of a player in a Six Nations match.
struct TSixNationsRecord {
    int PlayerId = 0;
    int Darts = 0;
    int Points = 0;
    int LegsWon = 0;
    int LegsPlayed = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Maxs = 0;
    int BestShot = 0;
    // Fewest darts of a won leg in the match; 0 without one.
    int BestLeg = 0;
};

// One player's line.
struct TSixNationsRow {
    int PlayerId = 0;
    QString Name;
    QString Team;
    int Darts = 0;
    int Points = 0;
    int Won = 0;
    int Played = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Maximums = 0;
    // Fewest darts of a won leg; 0 without one.
    int Bestleg = 0;
    int Highestout = 0;
    // The player's matches, and the matches his team played.
    int Matches = 0;
    int Teammatches = 0;
    // The rank, 1 the best.
    int Num = 0;

    // Matches / team matches x 100; 0 unless both are positive.
    double Percent() const;
    // Points / darts; 0 unless both are positive.
    double Average() const;
    // Won + Average: the ranking value.
    double Dave() const { return Won + Average(); }
    // Whether the player played at least APercent of his team's matches.
    bool PlayedAtLeast(int APercent) const;
};

// Sums the records (any order) into one row per player, in player-id order;
// names, teams and team matches are the caller's.
std::vector<TSixNationsRow> SumSixNationsRecords(const std::vector<TSixNationsRecord>& ARecords);

// Ranks the rows by Dave, highest first (equal values keep their order),
// setting Num, and returns them in rank order; with ARule66 only the players
// who played at least 66% of their team's matches stay.
std::vector<TSixNationsRow> RankSixNations(std::vector<TSixNationsRow> ARows, bool ARule66);

// The grid's headers and design widths.
QStringList SixNationsHeaders();
std::vector<int> SixNationsWidths();
// The grid cells of a listed row at position APosition (from 1).
QStringList SixNationsCells(const TSixNationsRow& ARow, int APosition);

}  // namespace qov
