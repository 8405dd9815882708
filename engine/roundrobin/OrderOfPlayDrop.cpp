/*
 * Enters a stored match's result into a group's order of play and saves it. The checks come first
 * and end the drop before anything changes. The result, match id and move are then made on a copy
 * of the order and written in one transaction, and the copy replaces the caller's order only after
 * that succeeds.
 */
#include "engine/roundrobin/OrderOfPlayDrop.h"

#include "domain/roundrobin/GroupTransfer.h"
#include "domain/roundrobin/OrderOfPlay.h"
#include "domain/roundrobin/OrderOfPlayRows.h"
#include "domain/util/LegalResult.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/SavedlegRows.h"
#include "storage/roundrobin/FixtureRows.h"
#include "storage/roundrobin/RoundRobinEdit.h"

namespace qov {

namespace {

// The entry type whose entries are the teams of a team match.
constexpr int TeamOfFourOrFive = 3;

}  // namespace

Result<TMatchDrop> DropStoredMatch(DbConnection& AConnection, TOrderOfPlay& AOrder, const TOrderOfPlayTarget& ATarget,
                                   int AMatchId)
{
    using TOutcome = TMatchDrop::TOutcome;
    const Result<std::unique_ptr<TQovMatchlog>> loaded = LoadMatchlog(AMatchId, AConnection);
    if (!loaded)
        return Failure{loaded.error()};
    const TQovMatchlog& match = *loaded.value();
    if (match.MatchId <= 0 || match.MatchType != EntryTypeMatchType(ATarget.EntryType))
        return TMatchDrop{};
    const Result<std::vector<TSavedlegSide>> sides = ReadSavedlegSides(AConnection, match.MatchId, 0);
    if (!sides)
        return Failure{sides.error()};
    const bool teams = ATarget.EntryType == TeamOfFourOrFive;
    int first = 0;
    int second = 0;
    // Without exactly two sides both ids stay 0, which makes a team match count as ignored.
    if (sides.value().size() == 2) {
        first = teams ? sides.value()[0].TeamId : sides.value()[0].PlayerId;
        second = teams ? sides.value()[1].TeamId : sides.value()[1].PlayerId;
    }
    if (teams && (first <= 0 || second <= 0))
        return TMatchDrop{};
    if (const QString refusal =
            IllegalResultText(match.ResultLeft, match.ResultRight, RoundRobinResultFormat(ATarget.BestOf, true));
        !refusal.isEmpty())
        return TMatchDrop{TOutcome::Refused, refusal, 0, 0};

    TOrderOfPlay order = AOrder;
    const int row = order.AddResult(first, second, ATarget.Round, match.ResultLeft, match.ResultRight);
    if (row == 0)
        return TMatchDrop{TOutcome::NotFound, QString(), 0, 0};
    order.SetMatchId(match.MatchId, row);
    const int target = order.FirstAvailable(row);
    // Stays 0 when the cycle has no free row or the free row is this one, and then no move is made
    // or stored.
    const int movedTo = target > 0 && target != row ? target : 0;
    // Copied before the move, after which this row number may hold another fixture.
    const TOrderRow fixture = order.Row(row);
    if (movedTo > 0)
        order.MoveRow(row, movedTo);
    // The ids come from the fixture, not the match, whose sides may be the other way round.
    const int left = fixture.Left.PlayerId;
    const int right = fixture.Right.PlayerId;
    const Result<void> stored = InTransaction(AConnection, [&]() -> Result<void> {
        // Both pairs go in right side first, the legs as well as the ids, so they must be kept in
        // step.
        if (const Result<void> result =
                SaveFixtureResult(AConnection, row, ATarget.Group, ATarget.RRId, ATarget.Round,
                                  fixture.Left.Results.Legsagainst, fixture.Left.Results.LegsFor, right, left);
            !result)
            return result;
        if (const Result<void> id =
                SetFixtureMatchId(AConnection, match.MatchId, left, right, ATarget.RRId, ATarget.Round, ATarget.Group);
            !id)
            return id;
        // The move comes last because the result above is saved under the old row number.
        if (movedTo > 0)
            return MoveOrderOfPlayRow(AConnection, ATarget.RRId, ATarget.Group, row, movedTo, left, right);
        return {};
    });
    if (!stored)
        return Failure{stored.error()};
    AOrder = std::move(order);
    return TMatchDrop{TOutcome::Saved, QString(), row, movedTo};
}

}  // namespace qov
