/*
 * Loads and stores one record of two numbers and a venue in the attendance table. Both functions
 * test the connection first and then pick the row through OpenRow, so a save edits the same row
 * that a load reads.
 */
#include "core/records/Attendance.h"

#include "core/db/ColumnNames.h"
#include "core/db/RecordConnection.h"
#include "core/db/TableNames.h"
#include "platform/DbQuery.h"

namespace qov {

namespace {

namespace col = columns::attendance;

// The first row of the table (the only one the program writes).
bool OpenRow(DbQuery& AQuery)
{
    return AQuery.Open(QStringLiteral("SELECT * FROM %1 ORDER BY ID LIMIT 1").arg(tables::Attendance));
}

}  // namespace

Result<TQovAttendance> LoadAttendance(DbConnection* AConnection)
{
    if (const Result<void> ready = CheckConnection(AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(AConnection);
    if (!OpenRow(query))
        return Failure{query.LastError()};
    TQovAttendance attendance;
    // An empty table is no error: the caller gets a default-built record as a success.
    if (!query.IsEmpty()) {
        attendance.Day1 = query.AsInteger(col::Day1);
        attendance.Day2 = query.AsInteger(col::Day2);
        attendance.Venue = query.AsString(col::Venue);
    }
    return attendance;
}

Result<void> SaveAttendance(const TQovAttendance& AAttendance, DbConnection* AConnection)
{
    if (const Result<void> ready = CheckConnection(AConnection); !ready)
        return ready;
    DbQuery query(AConnection);
    // Failures of a save go through WriteFailed, while a load hands on the query's own error text.
    if (!OpenRow(query))
        return WriteFailed(query.LastError());
    query.EditOrAppend();
    query.SetValue(col::Day1, AAttendance.Day1);
    query.SetValue(col::Day2, AAttendance.Day2);
    query.SetValue(col::Venue, AAttendance.Venue);
    if (!query.Post())
        return WriteFailed(query.LastError());
    return {};
}

}  // namespace qov
