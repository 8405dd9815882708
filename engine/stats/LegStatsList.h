#pragma once

#include "domain/util/QovResult.h"
#include "storage/stats/LegStatsRows.h"

#include <QString>
#include <QStringList>

namespace qov {

class DbConnection;

// The texts of the leg statistics window over the rows of
// storage/stats/LegStatsRows.h.

// "Singles", "Pairs", "Team", "Triples", "Triples" for the stored 0 to 4;
// empty for other numbers.
QString LegStatsMatchTypeText(int AMatchType);

// The texts of the list's columns 1 to 7 for a row: value, name, team, match
// type, date, start score and leg number (column 0 is the row's number).
QStringList LegStatsCells(const TLegStatsRow& ARow);

// What a row of the list belongs to: "%s\r\nDate: %s\r\nGametype: %s %s"
// with the match's title, short date, player type and match type; "Match not
// found !..." for a match that is no longer stored.
Result<QString> MatchInfoText(int AMatchId, DbConnection& AConnection);

}  // namespace qov
