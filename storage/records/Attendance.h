#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;

// The attendance of an event: the visitors of its first and second day and
// its venue, the single row of table Attendance.
struct TQovAttendance {
    int Day1 = 0;
    int Day2 = 0;
    QString Venue;
};

// The row; all empty while the table has none.
Result<TQovAttendance> LoadAttendance(DbConnection& AConnection);
// Writes the row, appended when the table has none.
Result<void> SaveAttendance(const TQovAttendance& AAttendance, DbConnection& AConnection);

}  // namespace qov
