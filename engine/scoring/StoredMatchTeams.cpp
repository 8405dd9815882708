/*
 * Copies what is needed to play against a match in another database: it opens that file, reads the
 * two players of a singles match, then points them at the target connection and saves their teams
 * there. The source connection lives only as long as the call.
 */
#include "engine/scoring/StoredMatchTeams.h"

#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovSavedlegs.h"
#include "storage/records/QovTeam.h"

namespace qov {

Result<void> ImportStoredMatchTeams(int AMatchId, DbConnection& ATarget, const QString& AConnectionString,
                                    TQovSingleplayers& APlayers)
{
    const std::unique_ptr<DbConnection> source = NewConnection();
    source->SetConnectionString(AConnectionString);
    if (!source->Open())
        return Failure{source->LastError()};
    TQovMatchlog match(*source);
    const Result<bool> found = match.FillMatchData(AMatchId, false);
    if (!found)
        return Failure{found.error()};
    if (!found.value() || match.MatchType != 0)
        return {};
    // Without stored legs both players stay empty.
    if (const Result<bool> opened = APlayers.Open(AMatchId, *source); !opened)
        return Failure{opened.error()};
    APlayers.PlayerLeft().SetOldId(AMatchId);
    for (TQovPlayer* player : {&APlayers.PlayerLeft(), &APlayers.PlayerRight()}) {
        TTeam& team = player->Team();
        // The id read from the source file means nothing in the target, where the team is matched
        // by name instead.
        team.SetId(0);
        // Done before the team test, so a player without a team moves to the target connection
        // too.
        player->SetConnection(ATarget);
        // A player of no team brings none.
        if (team.TeamName().isEmpty())
            continue;
        if (const Result<int> stored = team.SaveTeam(0, team.TeamName(), team.TeamShort(), true); !stored)
            return Failure{stored.error()};
    }
    APlayers.FreeAdoQuery();
    return {};
}

}  // namespace qov
