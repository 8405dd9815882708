#pragma once

#include "domain/util/QovResult.h"
#include "engine/stats/LegStatsList.h"

#include <QtCore/qnamespace.h>

class QTableWidget;

namespace qov {

// The item data role under which the list keeps a row's DartsOut id (column
// 0) and match id (column 1).
inline constexpr int LegStatsIdRole = Qt::UserRole;

// Fills the grid of the leg statistics window: one row per stored leg or
// checkout (ReadLegStats), column 0 numbered 1, 2, 3, ..., columns 1 to 7 the
// row's texts, and the columns fitted to their contents. Without rows the
// grid keeps one empty row under its header. Gives the number of rows read;
// a database error leaves the grid empty and comes back as the failure.
Result<int> FillLegStatsGrid(QTableWidget& AGrid, DbConnection& AConnection, int AStartScore, int APlayerType,
                             TLegStatsKind AKind, const QDate& ADate);

}  // namespace qov
