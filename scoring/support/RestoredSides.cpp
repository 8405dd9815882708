#include "scoring/support/RestoredSides.h"

#include "core/db/SettingsCatalogue.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovTeamData.h"
#include "scoring/sheet/ScoreSheet.h"
#include "scoring/support/MatchSidesSetup.h"
#include "scoring/support/SidePlayers.h"

namespace qov {

namespace {

std::array<int, 3> TriplesOf(const TQovTeamData* AEntry)
{
    std::array<int, 3> members{};
    for (int i = 0; AEntry && i < 3; ++i)
        if (const TQovPlayer* player = AEntry->Player(i))
            members[std::size_t(i)] = player->PlayerId();
    return members;
}

}  // namespace

TSideMembers PutRestoredSides(TScoreWindowSides& ASides, QObject* AWindow, const QString& ATitle)
{
    ScoreSheet& left = ASides.strScore1;
    ScoreSheet& right = ASides.strScore2;
    switch (left.MatchType()) {
    case TMatchType::mtDoubles:
        SetupPlayerSides(ASides, left.PlayerId(), right.PlayerId(), QString(), ATitle);
        return {};
    case TMatchType::mtTriples:
        SetupTriplesSides(ASides, left.TeamId(), right.TeamId(), QString(), ATitle);
        return {TriplesOf(ASides.rCounty1.get()), TriplesOf(ASides.rCounty2.get()), {}, {}};
    default: {
        TSideTexts lastNames;
        LoadSinglesPlayers(Setting::Name.Read() == 1, ASides.panTop, lastNames, AWindow, right, left, left.PlayerId(),
                           right.PlayerId());
        ASides.sLastL = lastNames.Left;
        ASides.sLastR = lastNames.Right;
        SetMatchCaption(ATitle, left.PlayerName(), right.PlayerName(), QString(), ASides);
        return {};
    }
    }
}

}  // namespace qov
