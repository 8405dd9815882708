#include "storage/db/NameKeys.h"

#include <array>
#include <chrono>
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

Result<void> LogRegisterWritesAtCommit(DbConnection& AConnection)
{
    static constexpr std::array<const NameKeyedTable*, 2> kTables{&PlayerNames, &TeamNames};
    if (!LogNameKeysAtCommit(AConnection, kTables))
        return Failure{AConnection.LastError()};
    return {};
}

Result<std::vector<int>> IdsUnder(DbConnection& AConnection, const NameKeyedTable& ANames,
                                  std::span<const QByteArray> AProbes, NameKeysWrites AWrites)
{
    const std::optional<std::vector<qint64>> ids = FindIdsUnder(AConnection, ANames, AProbes, AWrites);
    if (!ids)
        return Failure{AConnection.LastError()};
    return std::vector<int>(ids->begin(), ids->end());
}

namespace {

// The rows keyed in one part: about a millisecond of work, so that a key
// typed meanwhile waits no longer.
constexpr int kRowsAPart = 200;
// How soon a filling that waits for a transaction's end tries again.
constexpr std::chrono::milliseconds kRetryAfterTransaction{100};

}  // namespace

NameKeysFiller::NameKeysFiller(DbConnection& AConnection) : FConnection(AConnection)
{
    FTimer.setSingleShot(false);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Step(); });
}

NameKeysFiller::~NameKeysFiller()
{
    WatchNameKeysWrites(FConnection, {});
}

void NameKeysFiller::Start()
{
    // A commit that leaves rows to take in (an import's) begins it again.
    WatchNameKeysWrites(FConnection, [this] { FTimer.start(0); });
    FTimer.start(0);
}

bool NameKeysFiller::Filling() const
{
    return FTimer.isActive();
}

void NameKeysFiller::Step()
{
    if (!FConnection.Connected()) {
        FTimer.stop();
        return;
    }
    std::optional<NameKeysFill> fill = NameKeysFill::Whole;
    for (const NameKeyedTable* table : std::array{&PlayerNames, &TeamNames})
        if ((fill = FillNameKeys(FConnection, *table, kRowsAPart)) != NameKeysFill::Whole)
            break;
    if (!fill || *fill == NameKeysFill::Whole)
        FTimer.stop();
    else
        FTimer.setInterval(*fill == NameKeysFill::Waits ? kRetryAfterTransaction : std::chrono::milliseconds(0));
}

}  // namespace qov
