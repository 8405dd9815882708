#include "storage/records/EntryRecord.h"

#include "domain/util/FreeRoutines.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/stats/QovPlayerStats.h"

namespace qov {

EntryRecord::EntryRecord()
    : FTeam(std::make_unique<TTeam>())
    , FStats(std::make_unique<TQovPlayerStats>())
{
}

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

void EntryRecord::SetEntryConnection(DbConnection& AValue)
{
    FConnection = &AValue;
    FTeam->SetConnection(AValue);
}

void EntryRecord::AssignPlayer(TQovPlayer& APlayer, int APlayerId, bool ALoad)
{
    APlayer.SetPlayerId(APlayerId);
    if (ALoad)
        static_cast<void>(APlayer.LoadPlayerFromDatabase(APlayerId));  // unregistered: an empty place
}

int NextEntryNumber(int APlayertype, int AId, const QString& ATable, DbConnection& AConnection)
{
    // Only a table of the file's schema is named in the statements.
    if (!IsPlainTableName(ATable)
        || !AConnection.TableNames().contains(ATable, Qt::CaseInsensitive))
        return 1;
    DbQuery query(&AConnection);
    int entry = 0;
    if (query.Open(QStringLiteral("SELECT Entry FROM ") + ATable + QStringLiteral(" WHERE Id=?"), {AId})
        && !query.IsEmpty())
        entry = query.AsInteger(QStringLiteral("Entry"));
    if (entry > 0)
        return entry;
    if (query.Open(QStringLiteral("SELECT MAX(Entry)+1 AS NextEntry FROM ") + ATable
                       + QStringLiteral(" WHERE Playertype=?"),
                   {APlayertype})
        && !query.IsEmpty())
        entry = query.AsInteger(QStringLiteral("NextEntry"));
    return entry > 0 ? entry : 1;
}

}  // namespace qov
