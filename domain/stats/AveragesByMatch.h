#pragma once

#include "domain/util/QovUtil.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// The tables of the averages by match: the singles table of one row per
// player with his average of every match, and the tables of one row per
// statistics row (a player in a match) of pairs, triples, team and county
// matches, each with its totals line.

// One singles match of a player as the table counts it.
struct TSinglesMatchFigures {
    int MatchId = 0;
    int Gametype = 0;
    int Points = 0;
    int Darts = 0;
    int LegsPlayed = 0;
    int LegsWon = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Maxs = 0;
    // A set match: the player's side reached the winning number of sets.
    bool SetsWon = false;
};

// Whether a match counts as won or drawn: a legs match (game type 0 or 7) is
// won with more than half its legs and drawn with exactly half (a match
// with no leg finished too: none of none); a set match
// (game type 1) is won when the side reached the winning number of sets;
// any other match counts as played only.
bool SinglesMatchWon(const TSinglesMatchFigures& AMatch);
bool SinglesMatchDrawn(const TSinglesMatchFigures& AMatch);

// One player of the singles table: his matches in match-id order and his
// checkouts over 99.
struct TSinglesPlayer {
    int PlayerId = 0;
    QString Name;
    QString Team;
    std::vector<TSinglesMatchFigures> Matches;
    std::vector<int> Checkouts;

    int Played() const { return int(Matches.size()); }
    int Won() const;
    int Drawn() const;
    int Lost() const { return Played() - Won() - Drawn(); }
    int Sum(int TSinglesMatchFigures::*AField) const;
    // The checkouts highest first joined by "-" (170-121-100).
    QString CheckoutsText() const;
};

// One statistics row of a pairs, triples, team or county table.
struct TMatchAverageRow {
    QString Name;
    QString Team;
    QString Title;
    int Points = 0;
    int Darts = 0;
    int LegsPlayed = 0;
    int LegsWon = 0;
    int Tons = 0;
    int TonPlus = 0;
    int Maxs = 0;
    int BestLeg = 0;
    int BestShot = 0;
};

// The totals line under a table.
struct TAveTotals {
    int Tons = 0;
    int TonPlus = 0;
    int Maxs = 0;
    int Darts = 0;
    int Points = 0;
    int HiOut = 0;

    double Average() const { return TQovUtil::Average(Points, Darts, 1); }
    double Average3() const { return TQovUtil::Average(Points, Darts, 3); }
    // The totals grid's cells: 100+, 140+, 180, Ave, 3dAve, Darts, Points,
    // HiOut; the averages empty unless points and darts are positive.
    QStringList Cells() const;
    // "Tons: %d Ton+: %d 180's: %d Average: %s 3 dart average: %s Total
    // darts: %d Total points: %d Highest outshot: %d".
    QString Text() const;
};

// The headers of the totals grid.
QStringList AveTotalsHeaders();
std::vector<int> AveTotalsWidths();

// The kinds of competition of the by-match tables.
enum class TAveLayout { Singles, Pairs, Triples, Team, County };

// A table as the window shows it: headers, design widths in pixels, the
// data rows and the totals.
struct TAveTable {
    QStringList Headers;
    std::vector<int> Widths;
    std::vector<QStringList> Rows;
    TAveTotals Totals;
    // Singles: the number of match columns (the largest number of matches).
    int MatchColumns = 0;
};

// The singles table: one row per player, most won first, then most played;
// "No" numbered from 1. The match averages are per dart times AFactor.
// Column 0 holds the player id (the window hides it).
TAveTable SinglesByPlayerTable(std::vector<TSinglesPlayer> APlayers, int AFactor);

// A by-match table of its layout (not Singles), the rows in the given order,
// "No" numbered from 1.
TAveTable ByMatchTable(TAveLayout ALayout, const std::vector<TMatchAverageRow>& ARows);

// The column of "No" in a layout's table.
int AveNumberColumn(TAveLayout ALayout);

// "170-121-100" of checkouts in any order.
QString CheckoutsText(std::vector<int> ACheckouts);

}  // namespace qov
