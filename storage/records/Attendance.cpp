/*
 * Reads and writes the single attendance row through one shared query, so that loading and saving
 * meet the same record. Both functions check the connection before they open the query, and report
 * failures through their result.
 */
#include "storage/records/Attendance.h"

#include "platform/DbQuery.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"

namespace qov {

namespace attendanceCol = columns::attendance;

namespace {

// The first row of the table (the only one the program writes).
bool OpenRow(DbQuery& AQuery)
{
    // Ordering by ID with a limit of 1 fixes which row is used should the table hold several: with
    // IDs 2 and 5 it is row 2.
    return AQuery.Open(QStringLiteral("SELECT * FROM %1 ORDER BY ID LIMIT 1").arg(tables::Attendance));
}

}  // namespace

Result<TQovAttendance> LoadAttendance(DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    if (!OpenRow(query))
        return Failure{query.LastError()};
    // An empty table is no failure: the defaults of 0, 0 and no venue are returned.
    TQovAttendance attendance;
    if (!query.IsEmpty()) {
        attendance.Day1 = query.AsInteger(attendanceCol::Day1);
        attendance.Day2 = query.AsInteger(attendanceCol::Day2);
        attendance.Venue = query.AsString(attendanceCol::Venue);
    }
    return attendance;
}

Result<void> SaveAttendance(const TQovAttendance& AAttendance, DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbQuery query(&AConnection);
    if (!OpenRow(query))
        return WriteFailed(query.LastError());
    // The row has to be put into edit or append mode before its values are set; Post then writes
    // all three together.
    query.EditOrAppend();
    query.SetValue(attendanceCol::Day1, AAttendance.Day1);
    query.SetValue(attendanceCol::Day2, AAttendance.Day2);
    query.SetValue(attendanceCol::Venue, AAttendance.Venue);
    if (!query.Post())
        return WriteFailed(query.LastError());
    return {};
}

}  // namespace qov
