/*
 * Turns a pick into a filled member box in a fixed order: choose the box, load the record, check
 * its team, write the box. Both public functions share the box choice and the team check; they
 * differ in the record they load and the text they show. The boxes are written only in the last
 * step, so a refusal at any earlier one leaves them as they were.
 */
#include "engine/players/MemberPlacing.h"

#include "domain/players/MemberBoxes.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"

namespace qov {

namespace {

// The box of the pick, or the failure of a full entry or a duplicate.
Result<int> ChooseBox(const TMemberBoxes& ABoxes, const TPlaceRequest& ARequest, const char16_t* AFullText)
{
    const int box = ABoxes.TargetBox(ARequest.TargetBox, ARequest.Bound);
    if (box == 0)
        return Failure{QString::fromUtf16(AFullText)};
    // The chosen box is passed along as the exception, so dropping a member on the box that
    // already holds him is no duplicate.
    if (ARequest.NoDuplicates && ABoxes.HoldsId(ARequest.Id, ARequest.Bound, box))
        return Failure{QString::fromUtf16(MemberInUseText)};
    return box;
}

Result<TPlacedMember> CheckTeam(const TPlaceRequest& ARequest, int ABox, const TTeam& ATeam)
{
    if (ARequest.RequiredTeam > 0 && ATeam.Id() != ARequest.RequiredTeam)
        return Failure{QString::fromUtf16(NotTeamMemberText)};
    return TPlacedMember{ABox, ARequest.Id, ATeam.Id(), ATeam.TeamName()};
}

}  // namespace

Result<TPlacedMember> PlacePlayerInBox(TMemberBoxes& ABoxes, const TPlaceRequest& ARequest, DbConnection& AConnection)
{
    if (ARequest.Id < 1)
        return Failure{};
    const Result<int> box = ChooseBox(ABoxes, ARequest, TeamIsFullText);
    if (!box)
        return Failure{box.error()};
    TQovPlayer player;
    player.SetConnection(AConnection);
    if (const Result<void> loaded = player.LoadPlayerFromDatabase(ARequest.Id); !loaded)
        return Failure{loaded.error()};
    Result<TPlacedMember> placed = CheckTeam(ARequest, box.value(), player.Team());
    if (placed)
        ABoxes.Set(box.value(), player.PName(), ARequest.Id);
    return placed;
}

Result<TPlacedMember> PlacePairInBox(TMemberBoxes& ABoxes, const TPlaceRequest& ARequest, DbConnection& AConnection)
{
    if (ARequest.Id < 1)
        return Failure{};
    TPlaceRequest request = ARequest;
    // The caller's request is const, so a copy carries the forced setting; ChooseBox then checks
    // pairs for duplicates whatever the caller asked.
    request.NoDuplicates = true;
    const Result<int> box = ChooseBox(ABoxes, request, PairTeamIsFullText);
    if (!box)
        return Failure{box.error()};
    TQovPairs pair;
    pair.SetConnection(AConnection);
    if (const Result<void> filled = pair.FillPair(request.Id, 0); !filled)
        return Failure{filled.error()};
    // Filling can succeed without yielding the wanted pair, so the id read is compared with the
    // one asked for before the box is touched.
    if (pair.Id() != request.Id)
        return Failure{QStringLiteral("Pair %1 not found !").arg(request.Id)};
    Result<TPlacedMember> placed = CheckTeam(request, box.value(), pair.Team());
    if (placed)
        ABoxes.Set(box.value(), pair.GetPairNamesFormated(TPairformat::pfFirstletterLastname), request.Id);
    return placed;
}

}  // namespace qov
