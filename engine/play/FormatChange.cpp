/*
 * Changes the format of a match that is already being played by recounting its stored legs under
 * the new rules. ChangeRunningMatchFormat checks the game type and connection, then runs
 * RewriteStoredLegs and WriteMatchRows inside one transaction, so the leg rows, the match result
 * and the restore state change together or not at all. The counting itself is done by
 * CountAsLegsMatch and CountAsSetsMatch, which work on plain winner lists without the database.
 * The counters after the last leg flow from there into the written rows and back to the caller.
 */
#include "engine/play/FormatChange.h"

#include "domain/scoring/ScoreRules.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/MatchlogRows.h"
#include "storage/records/QovRestore.h"
#include "storage/records/SavedlegRows.h"

#include <algorithm>
#include <functional>

namespace qov {

namespace {

// Game type codes as they are stored and compared; only the first two can be switched between.
constexpr int kLegMatch = 0;
constexpr int kSetMatch = 1;
constexpr int kTeamOfFour = 2;
constexpr int kSixNations = 4;

const QString kUpdateFailed = QStringLiteral("Error: Game format update failed !");
const QString kTooManyLegs = QStringLiteral("Error: Best of legs value to high ! Too many legs are played already");
const QString kTooManySets = QStringLiteral("Error: Best of sets value to high ! Too many sets has been played already");

// The two rows of one stored leg (0: the side has no row) and its winner.
struct StoredLeg {
    qint64 LeftRow = 0;
    qint64 RightRow = 0;
    TStoredLegWinner Winner;
};

// The stored legs of a match in leg order, the rows paired by leg number
// and score side.
Result<std::vector<StoredLeg>> ReadStoredLegs(int AMatchId, DbConnection& AConnection)
{
    const Result<std::vector<TSavedlegEnd>> rows = ReadSavedlegEnds(AConnection, AMatchId);
    if (!rows)
        return Failure{rows.error()};
    std::vector<StoredLeg> legs;
    int legnum = 0;
    for (const TSavedlegEnd& row : rows.value()) {
        // Relies on rows of one leg number being adjacent. The empty test starts the first leg
        // even when its number equals the initial 0. Rows for leg 1 left, leg 1 right and leg 2
        // right give two legs, the second with LeftRow 0.
        if (legs.empty() || row.Legnum != legnum)
            legs.emplace_back();
        legnum = row.Legnum;
        StoredLeg& leg = legs.back();
        // A side has won the leg when it has no points left.
        const bool won = row.Pointsleft == 0;
        // Score side 0 is the left one; any other value is taken as the right.
        if (row.Scoreside == 0) {
            leg.LeftRow = row.Id;
            leg.Winner.LeftWon = won;
        } else {
            leg.RightRow = row.Id;
            leg.Winner.RightWon = won;
        }
    }
    return legs;
}

std::vector<TStoredLegWinner> Winners(const std::vector<StoredLeg>& ALegs)
{
    std::vector<TStoredLegWinner> winners;
    winners.reserve(ALegs.size());
    for (const StoredLeg& leg : ALegs)
        winners.push_back(leg.Winner);
    return winners;
}

// Writes the counters of every row of the legs.
Result<void> WriteRowCounters(const std::vector<StoredLeg>& ALegs, const std::vector<TLegCounters>& ACounters,
                              DbConnection& AConnection)
{
    // ACounters is indexed by leg, so it needs one entry per leg in the same order, as the
    // counting routines return them.
    for (std::size_t leg = 0; leg < ALegs.size(); ++leg) {
        const auto write = [&](qint64 ARow, const TRowCounters& ARowCounters) -> Result<void> {
            // A side without a stored row has nothing to update, which is not an error.
            if (ARow == 0)
                return {};
            return WriteSavedlegCounters(AConnection, ARow, ARowCounters.LegsWon, ARowCounters.SetsWon);
        };
        if (Result<void> written = write(ALegs[leg].LeftRow, ACounters[leg].Left); !written)
            return WriteFailed(written.error());
        if (Result<void> written = write(ALegs[leg].RightRow, ACounters[leg].Right); !written)
            return WriteFailed(written.error());
    }
    return {};
}

// The stored legs of the match counted anew by ACount and their rows
// rewritten, after ABeforeWrite, in one transaction; the counters after the
// last leg.
Result<TLegSetCounters> RecountStoredLegs(
    int AMatchId, DbConnection& AConnection,
    const std::function<std::vector<TLegCounters>(const std::vector<TStoredLegWinner>&, TLegSetCounters&)>& ACount,
    const std::function<Result<void>()>& ABeforeWrite)
{
    // Opened here as well, so that ConvertToLegsMatch and ConvertToSetsMatch also write as one
    // unit when called on their own.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    const Result<std::vector<StoredLeg>> legs = ReadStoredLegs(AMatchId, AConnection);
    if (!legs)
        return Failure{legs.error()};
    TLegSetCounters counters;
    const std::vector<TLegCounters> rows = ACount(Winners(legs.value()), counters);
    // Runs after the legs are read and counted but before the counters are written; a failure here
    // ends the work without a commit.
    if (Result<void> prepared = ABeforeWrite(); !prepared)
        return Failure{prepared.error()};
    if (Result<void> written = WriteRowCounters(legs.value(), rows, AConnection); !written)
        return Failure{written.error()};
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return counters;
}

// Whether a side has already won a best of ABestOf: the match would be over
// as soon as it is played in that format.
bool AlreadyWon(int AWonLeft, int AWonRight, int ABestOf)
{
    // A best of 5 is won at 5 / 2 + 1 = 3 legs, so 3-1 is refused and 2-2 is not. A best of 0 sets
    // no limit and is never refused.
    return ABestOf > 0 && std::max(AWonLeft, AWonRight) >= ABestOf / 2 + 1;
}

// The stored legs rewritten for the new format, in the order the score
// window applies the routines; gives the counters after the last stored leg.
// A limited format that a side has already won is refused (the caller's
// transaction then rolls back what was rewritten).
Result<TLegSetCounters> RewriteStoredLegs(const TFormatChange& AChange, DbConnection& AConnection)
{
    const TMatchFormat& format = AChange.New;
    // Legs to legs: the running counters in the rows do not depend on the best of, so the legs are
    // counted only to check the limit and just the best of is written.
    if (!format.Sets && !AChange.Current.Sets) {
        const Result<std::vector<StoredLeg>> legs = ReadStoredLegs(AChange.MatchId, AConnection);
        if (!legs)
            return WriteFailed(legs.error());
        TLegSetCounters counters;
        CountAsLegsMatch(Winners(legs.value()), counters);
        if (AlreadyWon(counters.LegsLeft, counters.LegsRight, format.BestOfLegs))
            return Failure{kTooManyLegs};
        if (Result<void> updated = UpdateMatchBestOfLegs(AChange.MatchId, format.BestOfLegs, AConnection); !updated)
            return Failure{updated.error()};
        return counters;
    }
    if (!format.Sets) {
        // Sets to legs: the rows are rewritten before the limit is checked, so a refusal depends
        // on the caller not committing.
        const Result<TLegSetCounters> counters = ConvertToLegsMatch(AChange.MatchId, format.BestOfLegs, AConnection);
        // A failed conversion skips the limit check, and its own error is returned below.
        if (counters && AlreadyWon(counters.value().LegsLeft, counters.value().LegsRight, format.BestOfLegs))
            return Failure{kTooManyLegs};
        return counters;
    }
    // To sets, also from another sets format, since a changed number of legs per set moves the set
    // boundaries. BestOfLegs is the length of one set here.
    const Result<TLegSetCounters> counters = ConvertToSetsMatch(AChange.MatchId, format.BestOfLegs, AConnection);
    if (!counters)
        return counters;
    // The limit is checked on sets; the legs left in the counters belong to the unfinished set and
    // cannot decide the match.
    if (AlreadyWon(counters.value().SetsLeft, counters.value().SetsRight, format.BestOfSets))
        return Failure{kTooManySets};
    // ConvertToSetsMatch writes only the counters, so the format itself is stored in this separate
    // step.
    if (const Result<void> written =
            SetSavedlegsSetsFormat(AConnection, AChange.MatchId, format.BestOfLegs, format.BestOfSets);
        !written)
        return WriteFailed(written.error());
    return counters;
}

// The result in Matchlog (when legs or sets are counted anew) and the format,
// counters and play of the Restore row.
Result<void> WriteMatchRows(const TFormatChange& AChange, const TLegSetCounters& ACounters, DbConnection& AConnection)
{
    const TMatchFormat& format = AChange.New;
    const int gametype = format.Sets ? kSetMatch : kLegMatch;
    // Going from legs to legs leaves the legs won as they were, so the stored result needs no
    // update.
    if (AChange.Current.Sets || format.Sets) {
        const int resultLeft = format.Sets ? ACounters.SetsLeft : ACounters.LegsLeft;
        const int resultRight = format.Sets ? ACounters.SetsRight : ACounters.LegsRight;
        if (const Result<void> written =
                WriteMatchlogResult(AConnection, AChange.MatchId, gametype, resultLeft, resultRight);
            !written)
            return WriteFailed(written.error());
    }
    // The Restore row through its record, so that its packed and its whole
    // counters agree.
    TQovRestore state;
    const Result<bool> loaded = state.Load(AChange.MatchId, AConnection);
    if (!loaded)
        return Failure{loaded.error()};
    // A match without a Restore row has no state to adjust, and the change still counts as
    // successful.
    if (!loaded.value())
        return {};
    state.Setsmatch = format.Sets;
    state.BestOfLegs = format.BestOfLegs;
    // A legs match stores 0 here, whatever BestOfSets the request carries.
    state.BestOfSets = format.Sets ? format.BestOfSets : 0;
    state.Gametype = gametype;
    state.Leftside.Legs = ACounters.LegsLeft;
    state.Rightside.Legs = ACounters.LegsRight;
    // After a change to legs these are 0, because CountAsLegsMatch resets the counters and never
    // raises the sets.
    state.Leftside.Sets = ACounters.SetsLeft;
    state.Rightside.Sets = ACounters.SetsRight;
    return state.Save(AChange.MatchId, AConnection);
}

}  // namespace

std::vector<TLegCounters> CountAsLegsMatch(const std::vector<TStoredLegWinner>& ALegs, TLegSetCounters& ACounters)
{
    ACounters = {};
    std::vector<TLegCounters> rows;
    rows.reserve(ALegs.size());
    for (const TStoredLegWinner& leg : ALegs) {
        ACounters.LegsLeft += leg.LeftWon ? 1 : 0;
        ACounters.LegsRight += leg.RightWon ? 1 : 0;
        // The rows hold the running score after the leg: left, right, left gives 1-0, 1-1, 2-1.
        rows.push_back({{ACounters.LegsLeft, 0}, {ACounters.LegsRight, 0}});
    }
    return rows;
}

std::vector<TLegCounters> CountAsSetsMatch(const std::vector<TStoredLegWinner>& ALegs, int ALegsPerSet,
                                           TLegSetCounters& ACounters)
{
    // A set is won as the running score sheet wins it.
    const int need = std::max(1, LegsToWin(ALegsPerSet));
    ACounters = {};
    TLegSetCounters& c = ACounters;
    std::vector<TLegCounters> rows;
    rows.reserve(ALegs.size());
    // Example with need 2 and winners left, right, left, right: the legs run 1-0, 1-1, then the
    // third leg makes it one set to nil with legs back at 0-0, and the fourth gives legs 0-1.
    for (const TStoredLegWinner& leg : ALegs) {
        TLegCounters row;
        c.LegsLeft += leg.LeftWon ? 1 : 0;
        row.Left = {c.LegsLeft, c.SetsLeft};
        // The left side is tested first. The leg that ends a set is stored with 0 legs and the
        // raised set count, and both sides start the next set from 0.
        if (c.LegsLeft >= need) {
            ++c.SetsLeft;
            c.LegsLeft = c.LegsRight = 0;
            row.Left = {0, c.SetsLeft};
            row.Right = {0, c.SetsRight};
        } else {
            c.LegsRight += leg.RightWon ? 1 : 0;
            row.Right = {c.LegsRight, c.SetsRight};
            if (c.LegsRight >= need) {
                ++c.SetsRight;
                c.LegsLeft = c.LegsRight = 0;
                row.Right = {0, c.SetsRight};
                // The left row was filled before the right side won the set, so its legs have to
                // be cleared here; its set count is still correct.
                row.Left.LegsWon = 0;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

Result<void> UpdateMatchBestOfLegs(int AMatchId, int ABestOfLegs, DbConnection& AConnection)
{
    // The storage error is replaced by one general message for the operator.
    if (!SetSavedlegsBestOfLegs(AConnection, AMatchId, ABestOfLegs))
        return Failure{kUpdateFailed};
    return {};
}

Result<TLegSetCounters> ConvertToLegsMatch(int AMatchId, int ABestOfLegs, DbConnection& AConnection)
{
    // Captures by reference, which holds because RecountStoredLegs calls it before this function
    // returns.
    const auto legsFormat = [&]() -> Result<void> {
        if (const Result<void> written = SetSavedlegsLegsFormat(AConnection, AMatchId, ABestOfLegs); !written)
            return WriteFailed(written.error());
        return {};
    };
    return RecountStoredLegs(AMatchId, AConnection, CountAsLegsMatch, legsFormat);
}

Result<TLegSetCounters> ConvertToSetsMatch(int AMatchId, int ALegsPerSet, DbConnection& AConnection)
{
    // The step before writing is empty because the best of sets is not known here; a caller has to
    // store the format afterwards, as RewriteStoredLegs does.
    return RecountStoredLegs(
        AMatchId, AConnection,
        [ALegsPerSet](const std::vector<TStoredLegWinner>& ALegs, TLegSetCounters& ACounters) {
            return CountAsSetsMatch(ALegs, ALegsPerSet, ACounters);
        },
        []() -> Result<void> { return {}; });
}

Result<void> CanChangeFormat(int AGametype)
{
    switch (AGametype) {
    case kLegMatch:
    case kSetMatch:
        return {};
    case kTeamOfFour:
        return Failure{QStringLiteral("Error: Can't change format in a team match ! A team match is always best of "
                                      "17 legs.")};
    case kSixNations:
        return Failure{QStringLiteral("Error: Can't change format ! A 5 team match is always 25 or best of 25 legs.")};
    default:
        // Other game types are refused with an empty message, so callers have to test the result
        // and not the text.
        return Failure{QString()};
    }
}

Result<TFormatChanged> ChangeRunningMatchFormat(const TFormatChange& AChange, DbConnection& AConnection)
{
    // Both checks come before the transaction, so a refused game type touches no rows.
    if (Result<void> allowed = CanChangeFormat(AChange.Gametype); !allowed)
        return Failure{allowed.error()};
    if (Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // Any return from here until Commit leaves the transaction uncommitted, which is also how a
    // format that is already won gets undone.
    const Result<TLegSetCounters> counters = RewriteStoredLegs(AChange, AConnection);
    if (!counters)
        return Failure{counters.error()};
    if (Result<void> written = WriteMatchRows(AChange, counters.value(), AConnection); !written)
        return Failure{written.error()};
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    // Filled only after the commit, so the caller never takes over counters that were not stored.
    TFormatChanged changed;
    changed.Gametype = AChange.New.Sets ? kSetMatch : kLegMatch;
    changed.Counters = counters.value();
    return changed;
}

}  // namespace qov
