#pragma once

#include "domain/util/QovResult.h"

#include <QString>

class QPagedPaintDevice;

namespace qov {

class DbConnection;

// The resume of a stored team match: its "TOTAL STATS" page (both teams'
// players and totals) titled ATitle, as one print job on ADevice.
Result<void> PrintMatchResumeOn(QPagedPaintDevice& ADevice, int AMatchId, const QString& ATitle,
                                DbConnection& AConnection);

// The same on a printer the operator chooses; a failure is shown to him.
void PrintMatchResume(int AMatchId, const QString& ATitle, DbConnection& AConnection);

}  // namespace qov
