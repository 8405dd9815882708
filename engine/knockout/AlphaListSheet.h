#pragma once

#include "domain/util/QovResult.h"
#include "engine/files/GridWorkbook.h"

namespace qov {

class DbConnection;

// The alphabetical list of the entrants of a tournament's first round as a
// sheet: "Entry", "Lastname", "Firstname", "Team", and for a singles draw
// split into groups the "Group", "Board" and "Time" of each player's
// first-round box (with "Session" when the draw has more than one). A
// player facing the bye shows his next match's board and time, or "BYE"
// for both while the draw holds no later match of his.
Result<TSheetTable> AlphaListSheet(DbConnection& AConnection, int ATournamentId, int AGroups, int ASessions);

}  // namespace qov
