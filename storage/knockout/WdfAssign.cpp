/*
 * Links a round robin or a tournament to a WDF points table by writing the table's id into its
 * row. Both functions check the connection first and report a target row that is gone as a
 * failure.
 */
#include "storage/knockout/WdfAssign.h"

#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"

namespace qov {

Result<void> AssignRoundRobinToWdfTable(DbConnection& AConnection, int ARRId, int AType, int ATableId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    // Two tables are changed, so both updates are committed together or the function returns
    // before the commit.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    if (!AConnection.Execute(QStringLiteral("UPDATE Wdf SET RRId=0 WHERE Id=?"), {ATableId}))
        return WriteFailed(AConnection.LastError());
    if (!AConnection.Execute(QStringLiteral("UPDATE RoundRobin SET Wdftype=?,Wdftable=? WHERE Id=?"),
                             {AType, ATableId, ARRId}))
        return WriteFailed(AConnection.LastError());
    // Has to follow the RoundRobin update directly, since the count belongs to the last statement
    // executed.
    if (AConnection.RowsAffected() == 0)
        return Failure{QStringLiteral("Round Robin not found !")};
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> AssignTournamentToWdfTable(DbConnection& AConnection, int ATournamentId, int ATableId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    // A single statement, so no transaction is opened around it.
    if (!AConnection.Execute(QStringLiteral("UPDATE Tournament SET Wdftable=? WHERE Id=?"), {ATableId, ATournamentId}))
        return WriteFailed(AConnection.LastError());
    if (AConnection.RowsAffected() == 0)
        return Failure{QStringLiteral("Tournament not found !")};
    return {};
}

}  // namespace qov
