#pragma once

#include "domain/print/CountySheetPlan.h"
#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;

// What the county printouts show, read from the stored match, its legs and
// its players' statistics, or from two county entries. The frame texts
// (title, footer, copyright, printing time) are the caller's, except the
// running-score sheet's match date.

// The running-score sheet of a stored county match (or Super League pairs
// match, game type 9): its games cut where the left player changes, the legs
// each team won in each game, both teams with their members, statistics
// tables and outstanding performance, the venue and attendance.
Result<TCountySheetData> LoadCountySheet(int AMatchId, DbConnection& AConnection);

// The two county entries with their members in playing order (the blank
// form and the list of the order of play).
Result<TCountySheetData> LoadCountyTeams(int ALeftEntry, int ARightEntry, DbConnection& AConnection);

// One page of the result sheet: the two matches' teams with their players'
// statistics and the page's title.
Result<TCountyResultPage> LoadCountyResultPage(int AFirstMatch, int ASecondMatch, DbConnection& AConnection);

// The two Six Nations entries ALeft and ARight (four/five-player entries)
// with their players by place and the two players of every game of the
// Six Nations order of the player type.
Result<TSixTeam> LoadNationsCupTeams(int ALeft, int ARight, int APlayertype, DbConnection& AConnection);

}  // namespace qov
