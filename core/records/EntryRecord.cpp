/*
 * Holds the fields, team and statistics that an entry such as TQovPairs builds on, with its shared
 * clearing, connection and player steps.
 */
#include "core/records/EntryRecord.h"

#include "core/records/QovPlayer.h"
#include "core/records/QovTeam.h"
#include "stats/records/QovPlayerStats.h"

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
    // The one number here that does not restart at 0.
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
    // With a ready connection the load clears the player before it searches, so an unknown id ends
    // as 0; without ALoad the id stays as set here.
    APlayer.SetPlayerId(APlayerId);
    if (ALoad)
        static_cast<void>(APlayer.LoadPlayerFromDatabase(APlayerId));  // unregistered: an empty place
}

}  // namespace qov
