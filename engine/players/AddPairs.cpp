/*
 * Moves pairs between the pair builder, which holds a pair while it is put together, and the
 * stored pair records. Saving looks for the same two players and writes the entry within one
 * transaction; opening goes the other way and fills the builder from a loaded record. The loading
 * and deleting functions make a record object of their own and give it the connection before
 * asking it for anything.
 */
#include "engine/players/AddPairs.h"

#include "domain/players/PairBuilder.h"
#include "engine/players/RegisterSaving.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "storage/records/StoredEntries.h"

using namespace Qt::StringLiterals;

namespace qov {

Result<TPairMember> LoadPairMember(DbConnection& AConnection, int APlayerId)
{
    TQovPlayer player;
    player.SetConnection(AConnection);
    if (const Result<void> loaded = player.LoadPlayerFromDatabase(APlayerId); !loaded)
        return Failure{loaded.error()};
    return TPairMember{player.PlayerId(), player.FirstName() + u' ' + player.LastName(), player.Team().Id(),
                       player.Team().TeamName()};
}

Result<int> SaveBuiltPair(DbConnection& AConnection, const TPairBuilder& APair)
{
    // Checked before a transaction is begun, so an incomplete pair causes no database work.
    if (!APair.CanSave())
        return Failure{BuiltPairIncompleteText()};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // The pair's own id goes into the search, so that saving an opened pair again does not find
    // itself as the duplicate. The search shares the transaction with the save below.
    const Result<int> stored = StoredEntryOfPlayers(AConnection, TEntryTable::etPairTable,
                                                    {APair.At(0).Id, APair.At(1).Id}, APair.Playertype(), APair.Id());
    if (!stored)
        return Failure{stored.error()};
    if (stored.value() > 0)
        return Failure{StoredEntryText(TEntryTable::etPairTable)};
    TPairEntry entry;
    entry.Id = APair.Id();
    entry.Player1 = APair.At(0).Id;
    entry.Player2 = APair.At(1).Id;
    entry.Playertype = APair.Playertype();
    entry.TeamId = APair.TeamId();
    entry.Display = APair.Display();
    entry.Paid = APair.Paid();
    // An entry number of 12 is passed on as the text 12, while 0 or less becomes an empty text
    // instead of the text 0.
    entry.EntryText = APair.Entry() > 0 ? QString::number(APair.Entry()) : QString();
    const Result<int> saved = SavePairEntry(entry, AConnection);
    if (!saved)
        return saved;
    // The id is given only after the commit has succeeded, so the caller gets no id for a pair
    // that was not kept.
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return saved;
}

Result<void> LoadBuiltPair(DbConnection& AConnection, int APairId, TPairBuilder& APair)
{
    TQovPairs pair;
    pair.SetConnection(AConnection);
    if (const Result<void> filled = pair.FillPair(APairId, 0); !filled)
        return filled;
    // Success of FillPair alone is not taken as proof that the pair exists. Leaving here, before
    // SetPlayertype and Load, keeps the caller's builder as it was.
    if (pair.Id() <= 0)
        return Failure{u"Pair %1 not found !"_s.arg(APairId)};
    std::array<TPairPlace, TPairBuilder::Places> places;
    // Player i goes to place i, the same places SaveBuiltPair reads through At(0) and At(1).
    for (int i = 0; i < TPairBuilder::Places; ++i) {
        const TQovPlayer& player = *pair.Player(i);
        places.at(std::size_t(i)) = {player.PlayerId(), player.FirstName() + u' ' + player.LastName()};
    }
    APair.SetPlayertype(pair.PlayerType());
    APair.Load(pair.Id(), places, pair.Team().Id(), pair.Team().Display(), pair.Entry(), pair.Paid());
    return {};
}

Result<void> DeleteBuiltPair(DbConnection& AConnection, int APairId)
{
    TQovTeamData entry;
    entry.SetConnection(AConnection);
    // Pairs share the delete of the team record; stPairs tells it that the id belongs to a pair.
    return entry.DeleteCountyTeam(APairId, TSaveTeamtype::stPairs);
}

}  // namespace qov
