/*
 * Holds one entry's ids together with a team object and a statistics object that it creates
 * itself, and resets or connects them as a unit.
 */
#include "core/EntryRecord.h"

#include "core/QovPlayer.h"
#include "core/QovTeam.h"
#include "stats/QovPlayerStats.h"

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
    // Goes back to 1, not 0; FConnection is left alone, so a cleared entry can be reused.
    FAvetype = 1;
    FTeam->Clear();
    FStats->Clear();
}

void EntryRecord::SetEntryConnection(DbConnection* AValue)
{
    FConnection = AValue;
    FTeam->SetConnection(AValue);
}

void EntryRecord::AssignPlayer(TQovPlayer& APlayer, int APlayerId, bool ALoad)
{
    APlayer.SetPlayerId(APlayerId);
    if (ALoad)
        APlayer.LoadPlayerFromDatabase(APlayerId, nullptr, true);
}

}  // namespace qov
