#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"

#include <functional>

namespace qov {

// One statement of the round-robin records; a failure carries the engine's
// text.
inline Result<void> ExecuteOrFail(DbConnection& AConnection, const QString& ASql, const DbParams& AParams)
{
    if (!AConnection.Execute(ASql, AParams))
        return Failure{AConnection.LastError()};
    return {};
}

// Runs AWork inside one transaction (a savepoint inside another); nothing
// is written unless AWork succeeds.
inline Result<void> InTransaction(DbConnection& AConnection, const std::function<Result<void>()>& AWork)
{
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return Failure{AConnection.LastError()};
    if (const Result<void> done = AWork(); !done)
        return done;
    if (!transaction.Commit())
        return Failure{AConnection.LastError()};
    return {};
}

}  // namespace qov
