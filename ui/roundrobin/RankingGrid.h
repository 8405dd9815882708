#pragma once

#include "engine/files/GridWorkbook.h"
#include "engine/roundrobin/GroupRankings.h"

#include <QStringList>

#include <vector>

class QSpinBox;
class QToolBar;
class QWidget;

namespace qov {

class DbConnection;
class TQovGrid;

// What the two ranking windows of round-robin groups share: the ranked grid
// of one group, the "players through" spin box and the points saved into the
// round robin's WDF table.

inline constexpr int RankingRowHeight = 18;

// The headers of a ranked grid.
QStringList RankingGridHeaders();

// Lays the grid out for a ranked group (a header row and APlaces rows, the
// columns 24, 244 and then AWidths wide) and fills it, best first; the name
// cell's object is the entry id.
void FillRankingGrid(TQovGrid& AGrid, const TRankedGroup& AGroup, int APlaces, const std::vector<int>& AWidths);

// The data rows of a ranked grid as its cells read (header row left out).
std::vector<QStringList> RankingGridRows(const TQovGrid& AGrid);

// The WDF types whose points depend on the entries that go on to the
// knockout draw.
bool UsesPlayersThrough(int AWdfType);

// The spin box of the entries that go through to the knockout draw, added to
// the tool bar: 1 to 99, set to the number stored for the round robin, only
// its buttons and arrow keys change it, and every change is stored at once.
// Visible for the WDF types that use it, enabled while a WDF table is
// linked.
QSpinBox* AddPlayersThroughSpin(QToolBar& ABar, DbConnection& AConnection, const TRoundRobinData& ARecord);

// The ranking of a group written into the round robin's WDF table: the
// table's change is sent to ANotify, then the success message unless
// AQuiet, or the message that no country was found. False when the writing
// failed (the reason shown).
bool SaveRankingToWdf(DbConnection& AConnection, const TRoundRobinData& ARecord, const TRankedGroup& AGroup,
                      int APlayersThrough, bool AQuiet, QWidget* ANotify);

// The ranked grids as one workbook sheet: per group its title on a line of
// its own, the grid's header row and its rows.
TSheetTable RankingSheet(const QStringList& ATitles, const std::vector<const TQovGrid*>& AGrids);

}  // namespace qov
