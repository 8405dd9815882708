#pragma once

#include <QDateTime>
#include <QString>

#include <QtCore/qnamespace.h>

#include <optional>

class QTableWidget;

namespace qov {

class DbConnection;

// The item data role under which the grids keep the numbers of their cells
// (match id, team kind, chain id).
inline constexpr int MatchLogObjectRole = Qt::UserRole;

// The match editor's list of matches: all, or the match AMatchId when it is
// 1 or more. Gives the rows.
int FillEditorMatchLog(QTableWidget& AGrid, int AMatchId, DbConnection& AConnection);
// Asks the new date and time of match AMatchId with the text shown for it,
// stores it and gives it. A text that is no date is refused with a message
// and nothing is stored.
std::optional<QDateTime> EditMatchLogDate(int AMatchId, const QString& AShown, DbConnection& AConnection);

}  // namespace qov
