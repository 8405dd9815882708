#pragma once

#include "domain/print/TeamSheetPlan.h"
#include "domain/util/QovResult.h"

#include <vector>

namespace qov {

class DbConnection;

// The card of a fixture: both teams of four (home AHomeTeam) with their
// numbered players, and the player of each side for legs 1 to 16 by the
// four-player order of play (empty where the order names no place).
Result<TTeamSheet> LoadTeamSheet(DbConnection& AConnection, int AHomeTeam, int AAwayTeam);

// Adds the cards a fixture's toss gives (TeamSheetFixtures), each with the
// home side starting the odd legs and the board text.
Result<void> AddTeamsheets(DbConnection& AConnection, int AFirstTeam, int ASecondTeam, int AToss,
                           std::vector<TTeamSheet>& ASheets, const QString& ABoard);

}  // namespace qov
