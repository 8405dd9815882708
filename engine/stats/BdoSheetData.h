#pragma once

#include "domain/print/BdoSheetPlan.h"
#include "domain/util/QovResult.h"

#include <QDateTime>

namespace qov {

class DbConnection;
class TQovPlayerStats;

// What the BDO score sheet shows of a stored match, read from its match log
// row, its stored legs and the statistics of its players. The texts of the
// page frame (footer, copyright, the printing time) are the caller's.

// A team match: every game of the county or Super League match with its
// players (APairs: the Super League pairs match with its pairs), the running
// score's winners and both teams' statistics tables. A team entry holds at
// most 13 members: games beyond them show empty sides.
Result<TBdoSheetData> LoadBdoTeamSheet(int AMatchId, bool APairs, DbConnection& AConnection);

// A singles match: a leg match or Premier League match as legs, a set match
// as sets, any other game type as the page frame alone; both players'
// statistics.
Result<TBdoSheetData> LoadBdoSinglesSheet(int AMatchId, DbConnection& AConnection);

// A statistics table's row of the figures; and a date and time as the
// sheets print them (short date, long time).
TPrintStatsRow PrintStatsRow(const QString& AName, const TQovPlayerStats& AStats);
QString PrintedDateTime(const QDateTime& ADate);

}  // namespace qov
