/*
 * Opens a transaction or a savepoint on a connection and ends it by commit or rollback. The
 * handle's transactionDepth is shared by the objects on that connection: a successful begin raises
 * it and the matching end lowers it. At depth 0 the constructor issues BEGIN IMMEDIATE, deeper
 * ones a savepoint named after the depth, so nested objects must end in the reverse order of their
 * start.
 */
#include "platform/DbTransaction.h"

#include "platform/DbConnection.h"
#include "platform/DbEngine.h"

namespace qov {

DbTransaction::DbTransaction(DbConnection& connection) : FConnection(connection)
{
    auto* handle = FConnection.handle();
    if (!FConnection.Connected())
        return;
    if (handle->transactionDepth == 0) {
        FActive = FConnection.Execute(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        FSavepoint = QStringLiteral("qov_sp%1").arg(handle->transactionDepth);
        FActive = FConnection.Execute(QStringLiteral("SAVEPOINT ") + FSavepoint);
    }
    if (FActive)
        ++handle->transactionDepth;
}

DbTransaction::~DbTransaction()
{
    // Does nothing after a successful Commit, which has cleared FActive.
    Rollback();
}

bool DbTransaction::Active() const
{
    return FActive;
}

bool DbTransaction::Commit()
{
    if (!FActive)
        return false;
    // Only the outermost level has an empty FSavepoint. If ending the batch fails, FActive stays
    // true, so the destructor still rolls back.
    if (FSavepoint.isEmpty() && !EndNameKeysLogBatch(*FConnection.handle(), true))
        return false;
    const bool ok = FConnection.Execute(FSavepoint.isEmpty() ? QStringLiteral("COMMIT")
                                                             : QStringLiteral("RELEASE ") + FSavepoint);
    if (!ok)
        return false;
    FActive = false;
    --FConnection.handle()->transactionDepth;
    return true;
}

void DbTransaction::Rollback()
{
    if (!FActive || !FConnection.Connected())
        return;
    if (FSavepoint.isEmpty()) {
        FConnection.Execute(QStringLiteral("ROLLBACK"));
        EndNameKeysLogBatch(*FConnection.handle(), false);
    } else {
        // ROLLBACK TO undoes the changes but keeps the savepoint open, so RELEASE has to follow.
        FConnection.Execute(QStringLiteral("ROLLBACK TO ") + FSavepoint);
        FConnection.Execute(QStringLiteral("RELEASE ") + FSavepoint);
    }
    FActive = false;
    --FConnection.handle()->transactionDepth;
}

}  // namespace qov
