#include "storage/db/NameKeys.h"

#include <limits>

namespace qov {

Result<int> IdByName(DbConnection& AConnection, const NameKeyedTable& ANames, const QString& AName)
{
    const std::optional<qint64> id = FindIdByName(AConnection, ANames, AName);
    if (!id)
        return Failure{AConnection.LastError()};
    return int(*id);
}

Result<int> HighestPlayerEntry(DbConnection& AConnection, int APlayertype)
{
    const std::optional<qint64> highest = FindHighest(AConnection, PlayerNames, APlayertype);
    if (!highest)
        return Failure{AConnection.LastError()};
    // Read as a whole number of a row is read.
    return *highest >= std::numeric_limits<int>::min() && *highest <= std::numeric_limits<int>::max() ? int(*highest)
                                                                                                      : 0;
}

Result<std::vector<int>> IdsUnder(DbConnection& AConnection, const NameKeyedTable& ANames,
                                  std::span<const QByteArray> AProbes, NameKeysWrites AWrites)
{
    const std::optional<std::vector<qint64>> ids = FindIdsUnder(AConnection, ANames, AProbes, AWrites);
    if (!ids)
        return Failure{AConnection.LastError()};
    return std::vector<int>(ids->begin(), ids->end());
}

}  // namespace qov
