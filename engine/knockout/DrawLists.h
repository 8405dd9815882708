#pragma once

#include "domain/knockout/DrawHelper.h"
#include "domain/knockout/EntryNames.h"
#include "domain/util/QovResult.h"
#include "engine/files/GridWorkbook.h"
#include "engine/shell/ListViewRules.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// One match of a draw in its list form.
struct TDrawListRow {
    // From 1.
    int MatchNumber = 0;
    QString Round;
    // A bye always stands second; "*" marks a place not yet filled.
    QString Player1;
    QString Player2;
    // Whether the row shows a result (not for a bye or an empty first place).
    bool HasResult = false;
    TLegsResult Result;
    // Empty for board "0" and time "00:00".
    QString Board;
    QString Time;
};

// Every match of tournament ATournamentId that has a draw row, in match
// order, its entries named by the draw's match type in the given name
// styles ("bye" for the bye, "Unknown" for a player no longer stored).
Result<std::vector<TDrawListRow>> DrawListRows(DbConnection& AConnection, int ATournamentId, int AMatchtype,
                                               TDrawType ADrawtype, TSinglesnameshow ASingles,
                                               TPairsnameshow APairs);

// The position texts of the final standings of AEntries entries, one a row:
// "1", "2", then the first row of each later block "3-4", "5-8", ... and
// empty texts for the other rows of a block.
QStringList StandingPositions(int AEntries);

// The final standings of the tournament as a workbook sheet: "Pos", "Name",
// "Team" and, for singles, "Player Id"; an empty sheet when the tournament
// has no standings.
Result<TSheetTable> TournamentResultsSheet(DbConnection& AConnection, int ATournamentId);

}  // namespace qov
