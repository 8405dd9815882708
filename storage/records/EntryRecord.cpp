/*
 * Holds the shared part of pair and team entries and finds entry numbers for new or stored rows.
 * EntryRecord owns its team and statistics but only borrows the connection, which it shares with
 * the team. Both number functions prefer the row's own positive Entry and otherwise go one above
 * the highest of the player type; they only read, so the caller has to store the number.
 */
#include "storage/records/EntryRecord.h"

#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/NameKeys.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/stats/QovPlayerStats.h"

#include <limits>

namespace qov {

EntryRecord::EntryRecord()
    : FTeam(std::make_unique<TTeam>())
    , FStats(std::make_unique<TQovPlayerStats>())
{
}

// Defined here because the header only declares the team and statistics types, and unique_ptr
// needs them complete to delete them.
EntryRecord::~EntryRecord() = default;

void EntryRecord::ClearEntry()
{
    FId = 0;
    FPlayerType = 0;
    FMatch = 0;
    FOldId = 0;
    FAvetype = 1;
    FTeam->Clear();
    FStats->Clear();
}

// Only the address is kept, so the connection must outlive its use by this record.
void EntryRecord::SetEntryConnection(DbConnection& AValue)
{
    FConnection = &AValue;
    FTeam->SetConnection(AValue);
}

Result<void> EntryRecord::LoadMember(TQovPlayer& APlayer, int APlayerId)
{
    APlayer.SetPlayerId(APlayerId);
    // Just a read error counts as a failure; the bool of a successful read is dropped.
    if (const Result<bool> read = APlayer.LoadStoredPlayer(APlayerId); !read)
        return Failure{read.error()};
    return {};
}

Result<int> NextEntryNumber(int APlayertype, int AId, const QString& ATable, DbConnection& AConnection)
{
    if (!IsPlainTableName(ATable))
        return 1;
    // Only a table of the file's schema is named in the statements.
    const std::optional<QStringList> tables = AConnection.TableNames();
    if (!tables)
        return Failure{AConnection.LastError()};
    // A table name cannot be bound as a parameter, so it is checked against the schema, ignoring
    // case, before it is joined into the SQL text.
    if (!tables->contains(ATable, Qt::CaseInsensitive))
        return 1;
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Entry FROM ") + ATable + QStringLiteral(" WHERE Id=?"), {AId}))
        return Failure{query.LastError()};
    if (const int entry = query.IsEmpty() ? 0 : query.AsInteger(QStringLiteral("Entry")); entry > 0)
        return entry;
    // SQLite sorts text above numbers, so without the typeof test an "n/a" would be the maximum.
    // Entries 3, 7 and "n/a" give 8.
    if (!query.Open(QStringLiteral("SELECT MAX(Entry)+1 AS NextEntry FROM ") + ATable
                        + QStringLiteral(" WHERE Playertype=? AND typeof(Entry) IN ('integer','real')"),
                    {APlayertype}))
        return Failure{query.LastError()};
    const int entry = query.IsEmpty() ? 0 : query.AsInteger(QStringLiteral("NextEntry"));
    return entry > 0 ? entry : 1;
}

Result<int> NextPlayerEntryNumber(int APlayertype, int AId, DbConnection& AConnection)
{
    // A row not stored yet has no number of its own, so the lookup is skipped.
    if (AId > 0) {
        DbQuery query(&AConnection);
        if (!query.Open(QStringLiteral("SELECT Entry FROM ") + tables::Players + QStringLiteral(" WHERE Id=?"), {AId}))
            return Failure{query.LastError()};
        if (const int entry = query.IsEmpty() ? 0 : query.AsInteger(QStringLiteral("Entry")); entry > 0)
            return entry;
    }
    const Result<int> highest = HighestPlayerEntry(AConnection, APlayertype);
    if (!highest)
        return Failure{highest.error()};
    // A highest entry of 41 gives 42. The upper limit is tested before adding, as one more would
    // overflow int; that case and a highest of 0 or less give 1.
    return highest.value() > 0 && highest.value() < std::numeric_limits<int>::max() ? highest.value() + 1 : 1;
}

Result<std::unordered_map<int, int>> EntryPlayertypes(DbConnection& AConnection, QLatin1StringView ATable)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Id,Playertype FROM ") + ATable))
        return Failure{query.LastError()};
    std::unordered_map<int, int> types;
    types.reserve(std::size_t(query.RecordCount()));
    // Columns are read by position, so Id must stay first in the SELECT; emplace keeps the first
    // type if an id came twice.
    for (query.First(); !query.Eof(); query.Next())
        types.emplace(query.AsInteger(0), query.AsInteger(1));
    return types;
}

}  // namespace qov
