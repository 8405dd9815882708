#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"

namespace qov {

// One statement of the round-robin records; a failure carries the engine's
// text.
inline Result<void> ExecuteOrFail(DbConnection& AConnection, const QString& ASql, const DbParams& AParams)
{
    if (!AConnection.Execute(ASql, AParams))
        return Failure{AConnection.LastError()};
    return {};
}

}  // namespace qov
