/*
 * Works out which player threw a row of a score sheet and gives the name for it. The match type
 * decides where the player id comes from, the side's triple or the sheet's two partners, and
 * PlayerName turns the id into text through a cache kept as long as the object lives.
 */
#include "engine/scoring/SheetRowNames.h"

#include "domain/scoring/ScoreSheet.h"
#include "engine/scoring/LegRecording.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovPlayer.h"

namespace qov {

Result<QString> TSheetRowNames::Name(const ScoreSheet& ASheet, int APlayer, int ARow, const TSideMembers& AMembers)
{
    switch (ASheet.MatchType()) {
    case TMatchType::mtTriples: {
        const auto& triple = ASheet.SidePos() == TScoreside::ssLeft ? AMembers.LeftTriple : AMembers.RightTriple;
        if (APlayer >= 0 && APlayer < int(triple.size()))
            return PlayerName(triple[std::size_t(APlayer)]);
        return QString();
    }
    case TMatchType::mtDoubles:
    case TMatchType::mtMixedDoubles:
        return PlayerName(ARow % 2 == 0 ? ASheet.PairPlayer1() : ASheet.PairPlayer2());
    default:
        return QString();
    }
}

Result<QString> TSheetRowNames::PlayerName(int APlayerId)
{
    if (APlayerId <= 0)
        return QString();
    const auto known = FNames.constFind(APlayerId);
    if (known != FNames.constEnd())
        return *known;
    const Result<std::unique_ptr<TQovPlayer>> player = LoadPlayer(APlayerId, FConnection);
    // A name that cannot be read is reported once and then left out, so
    // that a sheet repainting its rows does not report it again.
    const QString name = player ? player.value()->PName().toUpper() : QString();
    // Stored before the failure is returned, so that the next call finds the empty name and
    // succeeds with it.
    FNames.insert(APlayerId, name);
    if (!player)
        return Failure{player.error()};
    return name;
}

}  // namespace qov
