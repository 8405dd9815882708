#pragma once

#include "domain/knockout/PentathlonSheet.h"
#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// The stored pentathlons: a Pent row each, the players on their lines
// (Pentlines) and the points of each line in each game column (Pentpoints).

// Appends a Pent row with the title and date; gives its id.
Result<int> NewPentathlon(DbConnection& AConnection, const QString& ATitle, const QDateTime& ADate);

// What SavePentathlonLine does with the lines of a pentathlon.
enum class TPentLineOperation {
    plSave = 0,        // the line's row inserted or given the player
    plDeleteLine = 1,  // the line's row deleted
    plDeleteAll = 2,   // every line of the pentathlon deleted
    plDeletePent = 3,  // the lines, the Pent row and every point deleted
};
// One transaction for the operations that touch several rows.
Result<void> SavePentathlonLine(DbConnection& AConnection, int APentathlonId, int APlayerId, int ALine,
                                TPentLineOperation AOperation);
// A player taken off the sheet: the line and its points deleted, in one
// transaction.
Result<void> DeletePentathlonLineAndPoints(DbConnection& AConnection, int APentathlonId, int ALine);

// The points of one line in one column: the row updated when there is one,
// else added.
Result<void> SavePentathlonPoints(DbConnection& AConnection, int APentathlonId, int APlayerId, int ACol,
                                  int APoints, int ALine);
Result<void> DeletePentathlonLinePoints(DbConnection& AConnection, int APentathlonId, int ALine);

// The stored lines and points of a pentathlon onto a sheet (cleared first),
// its totals and positions computed. A line of a player who is no longer
// registered stays free; lines and points outside the sheet are skipped.
Result<void> LoadPentathlonSheet(DbConnection& AConnection, int APentathlonId, TPentSheet& ASheet);

}  // namespace qov
