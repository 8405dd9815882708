#pragma once

#include "domain/scoring/MatchFormats.h"

#include <QString>

#include <vector>

namespace qov {

// What goes on the pages of the large-print match sheet of the printer: one
// leg a page (more when a leg is long), the two score sheets side by side
// with a running dart count, and the statistics lines of the leg; and the
// rows of the team totals page.

// The rows of one leg's sheets on one page.
struct TLegSheetPage {
    int FirstRow = 0;
    int Rows = 0;
};

// How many rows of ARowHeight fit from ATop before a row's top would reach
// ALimit (at least one, so that a page always moves the sheet on).
int LegSheetRowsPerPage(int ATop, int ARowHeight, int ALimit);

// The pages of a leg whose longer sheet has ARows rows. A leg without rows
// still has its page (names, legs won and statistics). A page ends only
// where more rows follow.
std::vector<TLegSheetPage> LegSheetPages(int ARows, int ARowsPerPage);

// The dart count beside row ARow of a leg (from 0): 3, 6, 9 ...
inline int LegSheetDartCount(int ARow)
{
    return 3 * (ARow + 1);
}

// The side that won the leg, by a points left of "0" in its column: 0 the
// left, 1 the right side, -1 none (a leg that was not finished).
int LegSheetWinner(const TFakeGrid& ALeft, const TFakeGrid& ARight);

// The legs won at the top of a side: the number, or "sets - (legs)" in the
// set formats (set match, county, Super League, Super League pairs).
QString LegSheetLegsWon(TGameType AGameType, int ASetsWon, int ALegsWon);

// One statistics line of a singles leg: the leg's average and the match
// average so far, both already multiplied by the average factor.
QString SinglesLegStatsLine(const QString& AName, double ALegAverage, double AMatchAverage, int ATons, int ATonPlus,
                            int AMaximums);
// One line of a pairs or team total (points per dart, no factor);
// "DATA MISSING !" when there are no points or no darts. ALegs: with the
// legs played and won (team lines).
QString TotalStatsLine(const QString& AName, int APoints, int ADarts, int ATons, int ATonPlus, int AMax, bool ALegs,
                       int ALegsPlayed, int ALegsWon);

// The places of the team totals page: the left team's players, the left
// team, the right team's players and the right team. A team of four has
// places 1-4, 0, 5-8, 9; Six Nations 1-n, 0, 6-(5+n), 11, with n 5 for an
// even player type and 3 for an odd one.
struct TTeamTotalsPlaces {
    std::vector<int> LeftPlayers;
    int LeftTeam = 0;
    std::vector<int> RightPlayers;
    int RightTeam = 9;
};
TTeamTotalsPlaces TeamTotalsPlaces(bool ASixNations, int APlayertype);

// The places of the two players' lines of a team leg: the order's left
// place and its right place moved past the left team's (by 5 in Six
// Nations, by 4 in a team of four). A place outside the record (no order
// for the leg) is -1.
struct TTeamLegPlaces {
    int Left = -1;
    int Right = -1;
};
TTeamLegPlaces TeamLegPlaces(bool ASixNations, int AOrderLeft, int AOrderRight);

}  // namespace qov
