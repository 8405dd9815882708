#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qov {

// The layouts of the Excel sheets of a group's order of play: the fixtures
// grouped by round (blocks of "Match" columns to fill in dates) and grouped
// by player. A layout is a list of rows of cells, row 0 the sheet's header
// row.

using TCellRows = std::vector<QStringList>;

// The fixtures in a block of the sheet by round: half the entries, the
// number itself for 0 or 1 entries.
int FixturesPerBlock(int AEntries);

// One fixture as the numbers of its two entries (1..entries).
struct TNumberedFixture {
    int Home = 0;
    int Away = 0;
};

// The sheet by round: every block of FixturesPerBlock fixtures (in their
// order) a column headed "Match <block>\r\nDate " with its fixtures below
// as "<home> v <away>"; ten columns a band, the next band below the last
// one. After an empty row, column 0 lists AEntryLines ("<number> <name>").
TCellRows OrderOfPlayByRoundCells(const std::vector<TNumberedFixture>& AFixtures, int AEntries,
                                  const QStringList& AEntryLines);

// One fixture of an entry at home.
struct TEntryFixture {
    QString Player;
    QString Opponent;
    int Round = 0;
};

// The sheet by player: for each entry with fixtures a header row "Num",
// "Player", "Opponent", "Round", "Date" followed by its fixtures (numbered
// from 1, the date left empty); entries without fixtures get no block. Two
// empty rows when no entry has fixtures.
TCellRows OrderOfPlayByPlayerCells(const std::vector<std::vector<TEntryFixture>>& AEntries);

}  // namespace qov
