#pragma once

#include "domain/util/QovResult.h"

#include <QString>

class QPagedPaintDevice;

namespace qov {

class DbConnection;

// Whether the match log saves a match of the match type and game type as
// the compact match sheet: every match but the singles matches of legs, sets
// and Premier League, which have their BDO singles sheet.
bool PrintsAsMatchSheet(int AMatchtype, int AGametype);

// The printer layouts of a stored match that the match log prints.
enum class TMatchPrintLayout {
    // The large-print sheet: a page a leg with its statistics lines.
    ScoreSheets = 0,
    // The detailed score sheet with the statistics tables.
    DetailedWithStats = 1,
};

// Prints the stored match AMatchId in the layout as one job on ADevice,
// titled ATitle and ASubtitle joined by a blank. False, with the message
// "Match not found in database !" shown and nothing printed, for a match
// without stored legs.
Result<bool> PrintMatchFromLog(QPagedPaintDevice& ADevice, int AMatchId, const QString& ATitle,
                               const QString& ASubtitle, TMatchPrintLayout ALayout, DbConnection& AConnection);

}  // namespace qov
