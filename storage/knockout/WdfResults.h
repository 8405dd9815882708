#pragma once

#include "domain/knockout/WdfPoints.h"
#include "domain/util/QovResult.h"

#include <array>
#include <vector>

namespace qov {

class DbConnection;

// A box of a knockout sheet with a result, as its ranking points need it.
struct TWdfBox {
    int MatchIndex = 0;  // 0-based index of the box in the draw
    int Places = 0;      // places of the draw
    int Matchtype = 0;
    bool Done = false;
    std::array<int, 2> EntryIds{};  // the entries' ids in the Draw rows
    std::array<int, 2> Countries{};  // the entries' country team ids
    std::array<TWdfSide, 2> Sides;  // legs and names; WentThrough is read here
};

// Whether an entry won its latest match before box index AMatchIndex: a
// match of exactly two rows, more legs than a real opponent and more than 0.
Result<bool> WdfSideWentThrough(DbConnection& AConnection, int ATournamentId, int AMatchIndex, int AEntryId);

// Puts the awards on the WdfLines rows of table ATableId and the sides'
// countries, in one transaction; a country without a line gets nothing.
Result<void> WriteWdfAwards(DbConnection& AConnection, int ATableId, const std::array<int, 2>& ACountries,
                            const std::vector<TWdfAward>& AAwards);

// Reads the countries of the box's two entries (EntryIds) and what their
// points depend on: the team, player type and suffix of a single player,
// the team and own display name of a pair, the team of a team of four. An entry
// without a row keeps country 0.
Result<void> ReadWdfEntries(DbConnection& AConnection, TWdfBox& ABox);

// Writes a box's result into the ranking-points table of the tournament.
// Returns the table id when the box counts for one (both entries real and the
// tournament linked to a table), whether or not points were due; 0 otherwise.
Result<int> SetWDFpoints(DbConnection& AConnection, int ATournamentId, const TWdfBox& ABox);

}  // namespace qov
