#include "storage/db/NameKeys.h"

namespace qov {

Result<int> IdByName(DbConnection& AConnection, const NameKeyedTable& ANames, const QString& AName)
{
    const std::optional<qint64> id = FindIdByName(AConnection, ANames, AName);
    if (!id)
        return Failure{AConnection.LastError()};
    return int(*id);
}

}  // namespace qov
