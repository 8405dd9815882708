/*
 * Stores the groups of a blind draw as pair or triple entries, and strikes from a player list
 * those who already have such an entry. The two helpers below choose the table and the player type
 * for a kind of draw, so that the lookup searches where the save writes. A draw is saved group by
 * group in one transaction, and the number of entries created comes back.
 */
#include "engine/players/BlindDrawSaving.h"

#include "engine/players/RegisterSaving.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/StoredEntries.h"

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// A group size of 2 means pairs and every other size goes to the triples table. A kind with a new
// group size would need its own case here and in SaveBlindDraw.
TEntryTable BlindTable(TBlindDrawKind AKind)
{
    return BlindGroupSize(AKind) == 2 ? TEntryTable::etPairTable : TEntryTable::etTripleTable;
}

// Mixed triples are stored and looked up under player type 2, whatever type the caller passes; the
// other kinds keep the caller's type.
int BlindPlayertype(TBlindDrawKind AKind, int APlayertype)
{
    return AKind == TBlindDrawKind::bdMixedTriples ? 2 : APlayertype;
}

}  // namespace

Result<int> SaveBlindDraw(const TBlindDraw& ADraw, TBlindDrawKind AKind, int ATeamId, int APlayertype,
                          DbConnection& AConnection)
{
    // An empty draw succeeds with 0 entries even without a usable connection, because this comes
    // before the connection check.
    if (ADraw.Groups.empty())
        return 0;
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    const bool pairs = BlindGroupSize(AKind) == 2;
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // Read once inside the transaction and then counted up in memory. With a first number of 5,
    // three groups get display names built from 5, 6 and 7, and the result is 3.
    const Result<int> first = NextEntryNumber(AConnection, BlindTable(AKind));
    if (!first)
        return Failure{first.error()};
    int number = first.value();
    int created = 0;
    for (const std::vector<int>& group : ADraw.Groups) {
        const QString display = BlindDisplayName(AKind, number);
        Result<int> saved = 0;
        if (pairs) {
            TPairEntry entry;
            // The at() calls throw on a group of fewer than two players, so a draw of pairs must
            // hold full groups.
            entry.Player1 = group.at(0);
            entry.Player2 = group.at(1);
            entry.Playertype = APlayertype;
            entry.TeamId = ATeamId;
            entry.Display = display;
            entry.Paid = true;
            entry.EntryText = u"0"_s;
            saved = SavePairEntry(entry, AConnection);
        } else {
            TTeamEntry entry;
            entry.Type = TRegEntryType::etTriples;
            entry.Members = group;
            entry.Playertype = BlindPlayertype(AKind, APlayertype);
            entry.TeamId = ATeamId;
            entry.Display = display;
            entry.EntryText = u"0"_s;
            saved = SaveTeamEntry(entry, false, AConnection);
        }
        // One group that cannot be saved ends the whole draw before Commit is reached.
        if (!saved)
            return Failure{saved.error()};
        ++created;
        ++number;
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return created;
}

Result<int> LeaveOutEnteredPlayers(std::vector<TBlindPlayer>& AListed, TBlindDrawKind AKind, int APlayertype,
                                   DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    const Result<std::set<int>> entered =
        PlayersInStoredEntries(AConnection, BlindTable(AKind), BlindPlayertype(AKind, APlayertype));
    if (!entered)
        return Failure{entered.error()};
    // The erase gives the number of players removed and keeps the others in their order. It runs
    // only after the lookup has succeeded, so a failure leaves the list untouched.
    return int(
        std::erase_if(AListed, [&](const TBlindPlayer& APlayer) { return entered.value().contains(APlayer.Id); }));
}

}  // namespace qov
