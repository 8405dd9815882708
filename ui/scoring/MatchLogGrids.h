#pragma once

#include <QDate>

#include <QtCore/qnamespace.h>

class QTableWidget;

namespace qov {

class DbConnection;

// The item data role under which the grids keep the numbers of their cells
// (match id, team kind, chain id).
inline constexpr int MatchLogObjectRole = Qt::UserRole;

// The match editor's list of matches: all, or the match AMatchId when it is
// 1 or more. Gives the rows.
int FillEditorMatchLog(QTableWidget& AGrid, int AMatchId, DbConnection& AConnection);
// A click in the match-log grid: in the date column (5) of a row with a
// title, asks the new date and time of the match with the cell's text, stores
// it and shows it in the cell. A text that is no date is refused with a
// message and nothing is stored.
void EditMatchLogDate(QTableWidget& AGrid, int ACol, int ARow, DbConnection& AConnection);

}  // namespace qov
