#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// The rules of the entry lists of a knockout tournament that need no
// window: rounds and groups of a match box, the rounds the menus offer and
// which rows a range or a round of assignment cards takes.

// The round (from 1) of box AMatchIndex (from 0, round by round) of a draw
// of the draw type (0..8 for 8..2048 places); one past the last round for a
// box beyond the final.
int RoundOfDrawMatch(int AMatchIndex, int ADrawtype);

// The group count the lists compute with: a tournament stored without
// groups counts as one group.
int EntryListGroups(int AGroups);

// The rounds of the round menus: walking the grid's round cells in order,
// every cell whose round differs from the previous row's gives an item.
// Empty and non-numeric cells give none.
std::vector<int> RoundMenuRounds(const QStringList& ARoundCells);

// The data rows (from 1) whose round cell is not empty and equals ARound.
std::vector<int> RowsOfRound(const QStringList& ARoundCells, int ARound);

// The highest "To" of the card range window for a list of ADataRows rows:
// the number of rows (one match a row), at least 1.
int CardRangeLimit(int ADataRows);

// The data rows (from 1) that the range AFrom..ATo of the card range window
// prints: the matches of the rows AFrom to ATo, whatever the print option
// puts on a page; rows beyond the list are left out.
std::vector<int> CardRangeRows(int AFrom, int ATo, int ADataRows);

}  // namespace qov
