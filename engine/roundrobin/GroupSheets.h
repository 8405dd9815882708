#pragma once

#include "domain/util/QovResult.h"
#include "engine/files/GridWorkbook.h"

#include <vector>

namespace qov {

class DbConnection;

// The workbook sheets of a group's order of play in the standings layout,
// read from its stored fixtures.

// One stored fixture of a group, in Line order.
struct TGroupFixture {
    int Line = 0;
    int Player = 0;
    int Opponent = 0;
    int Round = 0;
};

// The fixtures in blocks of half the group's entries, one "Match n\r\nDate "
// column a block (ten columns a band, the next band below), each fixture
// "a v b" by the entries' numbers; under them the numbered entries
// (AEntries in numbering order, ANames their names).
TSheetTable OrderOfPlayByRoundSheet(const std::vector<TGroupFixture>& AFixtures, const std::vector<int>& AEntries,
                                    const QStringList& ANames);

// One block an entry (AEntries in order, ANames their names by id through
// ANameOf): a header row "Num", "Player", "Opponent", "Round", "Date", then
// the fixtures in which it is the home entry; an entry without one gets no
// block.
struct TNamedFixture {
    int Line = 0;
    int Round = 0;
    QString Player;
    QString Opponent;
};
TSheetTable OrderOfPlayByPlayerSheet(const std::vector<std::vector<TNamedFixture>>& ABlocks);

// The two sheets of group AGroup of round robin ARRId with entries of kind
// ADrawtype (players 0, triples 4, teams 7 are named; other kinds give no
// names, and no blocks by player), named in the style of APlayertype.
Result<TSheetTable> GroupOrderOfPlayByRound(DbConnection& AConnection, int ARRId, int AGroup, int APlayertype,
                                            int ADrawtype);
Result<TSheetTable> GroupOrderOfPlayByPlayer(DbConnection& AConnection, int ARRId, int AGroup, int APlayertype,
                                             int ADrawtype);

}  // namespace qov
