/*
 * Adds, renames, deletes and counts the rows of the Tourfilter table and moves the players that
 * refer to them. Each function starts with the connection check and returns its failure before
 * running a statement. Deleting reuses the player move inside its own transaction, so the filter
 * row and the references to it change under one commit.
 */
#include "storage/records/Tourfilters.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"

namespace qov {

Result<int> AddTourfilter(DbConnection& AConnection, const QString& AName)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    if (!AConnection.Execute(QStringLiteral("INSERT INTO Tourfilter (Name,Filter) VALUES (:Name,0)"),
                             DbParams().bind(QStringLiteral("Name"), AName)))
        return WriteFailed(AConnection.LastError());
    // Read directly after the insert on the same connection, since a further insert would replace
    // this id.
    return static_cast<int>(AConnection.LastInsertId());
}

Result<void> RenameTourfilter(DbConnection& AConnection, int AId, const QString& AName)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    // Filter is written along with the name, so renaming a filter of another kind also turns it
    // into kind 0.
    if (!AConnection.Execute(QStringLiteral("UPDATE Tourfilter SET Name=:Name,Filter=0 WHERE Id=:Id"),
                             DbParams().bind(QStringLiteral("Name"), AName).bind(QStringLiteral("Id"), AId)))
        return WriteFailed(AConnection.LastError());
    return {};
}

// Begins no transaction of its own, which lets DeleteTourfilter run it inside the one it has open.
Result<void> MoveTourfilterPlayers(DbConnection& AConnection, int AOldFilter, int ANewFilter)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    const DbParams params = DbParams().bind(QStringLiteral("New"), ANewFilter).bind(QStringLiteral("Old"), AOldFilter);
    if (!AConnection.Execute(QStringLiteral("UPDATE Players SET Tourfilter=:New WHERE Tourfilter=:Old"), params))
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<void> DeleteTourfilter(DbConnection& AConnection, int AId)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    if (!AConnection.Execute(QStringLiteral("DELETE FROM Tourfilter WHERE Id=:Id"),
                             DbParams().bind(QStringLiteral("Id"), AId)))
        return WriteFailed(AConnection.LastError());
    // The target 0 means no filter. A failure here returns before Commit, as does every other
    // early exit from this function.
    if (const Result<void> moved = MoveTourfilterPlayers(AConnection, AId, 0); !moved)
        return moved;
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<int> CountTourfilters(DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT COUNT(*) AS Filters FROM Tourfilter")))
        return Failure{query.LastError()};
    // COUNT gives one row even for an empty table, so there is no test for an empty result.
    return query.AsInteger(QStringLiteral("Filters"));
}

}  // namespace qov
