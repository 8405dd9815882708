/*
 * Copies the teams of both players of a stored singles match from another database into ATarget,
 * while APlayers takes the players themselves.
 */
#include "scoring/support/StoredMatchTeams.h"

#include "core/db/DatabaseFile.h"
#include "core/records/QovMatchlog.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovSavedlegs.h"
#include "core/records/QovTeam.h"
#include "platform/DbConnection.h"

namespace qov {

Result<void> ImportStoredMatchTeams(int AMatchId, DbConnection& ATarget, const QString& AConnectionString,
                                    TQovSingleplayers& APlayers)
{
    const std::unique_ptr<DbConnection> source = NewConnection();
    source->SetConnectionString(AConnectionString);
    if (!source->Open())
        return Failure{source->LastError()};
    TQovMatchlog match(source.get());
    // A match that can't be read, or one of another type, counts as success with nothing imported.
    if (!match.FillMatchData(AMatchId, false) || match.MatchType != 0)
        return {};
    APlayers.Open(AMatchId, *source);
    APlayers.PlayerLeft().SetOldId(AMatchId);
    for (TQovPlayer* player : {&APlayers.PlayerLeft(), &APlayers.PlayerRight()}) {
        TTeam& team = player->Team();
        // The old id belongs to the source database, so it is cleared before the team is saved
        // through ATarget.
        team.SetId(0);
        player->SetConnection(&ATarget);
        if (const Result<int> stored = team.SaveTeam(0, team.TeamName(), team.TeamShort(), true); !stored)
            return Failure{stored.error()};
    }
    APlayers.FreeAdoQuery();
    return {};
}

}  // namespace qov
