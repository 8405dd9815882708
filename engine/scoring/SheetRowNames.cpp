#include "engine/scoring/SheetRowNames.h"

#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/LegRecording.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"

namespace qov {

QString TSheetRowNames::Name(const ScoreSheet& ASheet, int APlayer, int ARow, const TSideMembers& AMembers)
{
    switch (ASheet.MatchType()) {
    case TMatchType::mtTriples: {
        const auto& triple = ASheet.SidePos() == TScoreside::ssLeft ? AMembers.LeftTriple : AMembers.RightTriple;
        return APlayer >= 0 && APlayer < int(triple.size()) ? PlayerName(triple[std::size_t(APlayer)]) : QString();
    }
    case TMatchType::mtDoubles:
    case TMatchType::mtMixedDoubles:
        return PlayerName(ARow % 2 == 0 ? ASheet.PairPlayer1() : ASheet.PairPlayer2());
    default:
        return {};
    }
}

QString TSheetRowNames::PlayerName(int APlayerId)
{
    if (APlayerId <= 0)
        return {};
    const auto known = FNames.constFind(APlayerId);
    if (known != FNames.constEnd())
        return *known;
    const std::unique_ptr<TQovPlayer> player = LoadPlayer(APlayerId, FConnection);
    const QString name = player ? player->PName().toUpper() : QString();
    FNames.insert(APlayerId, name);
    return name;
}

}  // namespace qov
