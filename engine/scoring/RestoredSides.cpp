#include "engine/scoring/RestoredSides.h"

#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/MatchSidesSetup.h"
#include "engine/scoring/SidePlayers.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovTeamData.h"

namespace qov {

Result<void> PutRestoredSides(TScoreWindowSides& ASides, QObject* AWindow, const QString& ATitle)
{
    ScoreSheet& left = ASides.strScore1;
    ScoreSheet& right = ASides.strScore2;
    const TSidesKind kind = SidesKindOf(left.MatchType(), left.GameType());
    // A pairs sheet carries its pair as the player, the other kinds their
    // team entry as the team.
    const bool pairs = kind == TSidesKind::skPairs;
    const Result<bool> put = PutEntrySides(ASides, kind, pairs ? left.PlayerId() : left.TeamId(),
                                           pairs ? right.PlayerId() : right.TeamId(), ATitle);
    if (!put)
        return Failure{put.error()};
    if (put.value()) {
        // After its first set a Super League pairs match names its pairs as
        // play does.
        const int setsPlayed = left.SetsWon() + right.SetsWon();
        if (kind == TSidesKind::skSuperLeaguePairs && setsPlayed > 0) {
            TSideTexts shortNames{ASides.sLastL, ASides.sLastR};
            ShowSuperLeaguePairs(setsPlayed, left.BestOfSets(), *ASides.rCounty1, *ASides.rCounty2, ASides.panTop,
                                 left, right, shortNames);
            ASides.sLastL = shortNames.Left;
            ASides.sLastR = shortNames.Right;
        }
        return {};
    }
    TSideTexts lastNames;
    LoadSinglesPlayers(Setting::Name.Read() == 1, ASides.panTop, lastNames, AWindow, right, left, left.PlayerId(),
                       right.PlayerId(), ASides.Connection);
    ASides.sLastL = lastNames.Left;
    ASides.sLastR = lastNames.Right;
    SetMatchCaption(ATitle, left.PlayerName(), right.PlayerName(), QString(), ASides);
    return {};
}

}  // namespace qov
