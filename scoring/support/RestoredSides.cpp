/*
 * Rebuilds the names and caption of a restored match from the ids its sheets already carry.
 * PutEntrySides gets the first try with pair or team ids, and what it turns down is loaded as
 * singles players.
 */
#include "scoring/support/RestoredSides.h"

#include "core/db/SettingsCatalogue.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/support/MatchSidesSetup.h"
#include "scoring/support/SidePlayers.h"

namespace qov {

void PutRestoredSides(TScoreWindowSides& ASides, QObject* AWindow, const QString& ATitle)
{
    ScoreSheet& left = ASides.strScore1;
    ScoreSheet& right = ASides.strScore2;
    const TSidesKind kind = SidesKindOf(left.MatchType(), left.GameType());
    // A pairs sheet carries its pair as the player, the other kinds their
    // team entry as the team.
    const bool pairs = kind == TSidesKind::skPairs;
    if (PutEntrySides(ASides, kind, pairs ? left.PlayerId() : left.TeamId(), pairs ? right.PlayerId() : right.TeamId(),
                      ATitle))
        return;
    TSideTexts lastNames;
    // The sheets are passed right before left, but the ids left before right.
    LoadSinglesPlayers(Setting::Name.Read() == 1, ASides.panTop, lastNames, AWindow, right, left, left.PlayerId(),
                       right.PlayerId());
    ASides.sLastL = lastNames.Left;
    ASides.sLastR = lastNames.Right;
    // Read after the load above, which handles both sheets.
    SetMatchCaption(ATitle, left.PlayerName(), right.PlayerName(), QString(), ASides);
}

}  // namespace qov
