/*
 * Checks what the operator entered, copies it into a record object and lets that object write
 * itself. A step that fails ends the function with its failure; a value of 0 means that a question
 * is still open and nothing was stored. SaveEditedTeam and SaveNamedPlayer make several writes and
 * so hold a transaction that is committed last, while the other saves leave the writing to a
 * single record call. SaveTeamEntry is the completeness check in front of StoreTeamEntry, which an
 * import can call directly.
 */
#include "engine/players/RegisterSaving.h"

#include "platform/DbTransaction.h"
#include "storage/db/ColumnNames.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"
#include "storage/records/QovPairs.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"

#include <algorithm>
#include <utility>

namespace qov {

namespace {

Failure Incomplete(const char16_t* AText)
{
    return Failure{QString::fromUtf16(AText)};
}

// Blanks are trimmed only for the test of emptiness; the placeholder text must match exactly to
// count as no display name.
bool DisplayGiven(const QString& ADisplay)
{
    return !ADisplay.trimmed().isEmpty() && ADisplay != QString::fromUtf16(SelectTeamText);
}

}  // namespace

// The whole text must be a number: " 12 " gives 12, while "12a", an empty text or a number too
// large for an int gives 0. A minus sign is accepted, so "-3" gives -3.
int EntryNumberOf(const QString& AText)
{
    bool number = false;
    const int value = AText.trimmed().toInt(&number);
    return number ? value : 0;
}

Result<int> SaveEditedTeam(TTeam& ATeam, bool ARenamed, DbConnection& AConnection)
{
    ATeam.SetConnection(AConnection);
    // The rename writes the name as the team's row keeps it, so that the
    // row, its entries and its saved legs hold one text.
    const Result<QString> name =
        StoredRegisterText(ATeam.TeamName(), tables::Teams, columns::teams::Name, QStringLiteral("team name"));
    if (!name)
        return Failure{name.error()};
    // A name that shows nothing (blanks, zero-width spaces) is blank: the
    // rename would refuse it without a word.
    if (name.value().isEmpty())
        return Failure{QStringLiteral("Teamname blank !")};
    ATeam.SetTeamName(name.value());
    // Begun only after the name has been cleaned and accepted, so a refused name opens no
    // transaction. From here on, each return before Commit relies on the transaction object to
    // drop what was written.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // A team without an id has no stored row, so there is no old name to replace elsewhere and
    // only the save below runs.
    if (ATeam.Id() > 0 && ARenamed) {
        if (const Result<int> renamed = ATeam.UpdateTeam(ATeam.Id()); !renamed)
            return renamed;
    }
    const Result<int> saved = ATeam.SaveTeam(ATeam.Id(), ATeam.TeamName(), ATeam.TeamShort(), true);
    if (!saved)
        return saved;
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return saved;
}

Result<int> SaveNamedPlayer(const QString& AName, int APlayertype, int ATeamId, int ATourfilter, TSameName ASameName,
                            DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // This may add a team row, so it has to come after the transaction begins; otherwise a player
    // refused later would leave the new team behind.
    const Result<int> team = ATeamId > 0 ? Result<int>(ATeamId) : FindOrAddNoTeam(AConnection);
    if (!team)
        return team;
    Result<std::unique_ptr<TQovPlayer>> made = NewPlayerFromName(AName, APlayertype, team.value());
    if (!made)
        return Failure{made.error()};
    TQovPlayer& player = *made.value();
    player.SetConnection(AConnection);
    player.SetTourfilter(ATourfilter);
    if (const Result<bool> loaded = player.Team().LoadTeam(TLoadTeamBy::ltLoadById); !loaded)
        return Failure{loaded.error()};
    const Result<int> saved = player.SavePlayer(ASameName, true);
    // An open question about the name (value 0) also leaves before the commit, so a "No Team" row
    // added above is not kept while the operator decides.
    if (!saved || saved.value() <= 0)
        return saved;
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return saved;
}

Result<int> SavePlayerEntry(const TSinglesEntry& AEntry, TSameName ASameName, DbConnection& AConnection)
{
    if (AEntry.TeamId <= 0 || AEntry.FirstName.trimmed().isEmpty() || AEntry.LastName.trimmed().isEmpty())
        return Incomplete(SinglesIncompleteText);
    TQovPlayer player;
    player.SetConnection(AConnection);
    // The id goes in first because the load by id reads the team that it names.
    player.Team().SetId(AEntry.TeamId);
    if (const Result<bool> team = player.Team().LoadTeam(TLoadTeamBy::ltLoadById); !team)
        return Failure{team.error()};
    player.SetPlayerId(AEntry.PlayerId);
    player.SetFirstName(AEntry.FirstName);
    player.SetLastName(AEntry.LastName);
    player.SetPlayer(AEntry.PlayerNumber);
    player.SetSoundfile(AEntry.Soundfile);
    player.SetSuf(AEntry.Suffix);
    player.SetPaid(AEntry.Paid);
    player.SetEntry(EntryNumberOf(AEntry.EntryText));
    player.SetPlayertype(AEntry.Playertype);
    player.SetTourfilter(AEntry.Tourfilter);
    player.SetDateOfBirth(AEntry.DateOfBirth);
    return player.SavePlayer(ASameName, true);
}

Result<int> SavePairEntry(const TPairEntry& AEntry, DbConnection& AConnection)
{
    if (AEntry.Player1 <= 0 || AEntry.Player2 <= 0 || !DisplayGiven(AEntry.Display) || AEntry.TeamId <= 0)
        return Incomplete(PairIncompleteText);
    TQovPairs pair;
    pair.SetConnection(AConnection);
    pair.SetId(AEntry.Id);
    // The record counts its players from 0, so Player1 goes to place 0 and Player2 to place 1. The
    // first one that cannot be read ends the save before anything is written.
    for (const auto& [index, player] : {std::pair{0, AEntry.Player1}, std::pair{1, AEntry.Player2}})
        if (const Result<void> read = pair.LoadPlayer(index, player); !read)
            return Failure{read.error()};
    pair.SetPlayerType(AEntry.Playertype);
    pair.Team().SetId(AEntry.TeamId);
    if (const Result<bool> team = pair.Team().LoadTeam(TLoadTeamBy::ltLoadById); !team)
        return Failure{team.error()};
    // Set after the load, so that the typed display name stands over whatever the load put into
    // the team.
    pair.Team().SetDisplay(AEntry.Display);
    pair.SetPaid(AEntry.Paid);
    pair.SetEntry(EntryNumberOf(AEntry.EntryText));
    return pair.SavePair();
}

Result<int> SaveTeamEntry(const TTeamEntry& AEntry, bool AOverwriteConfirmed, DbConnection& AConnection)
{
    // The test for an empty list is needed because all_of is true for an empty range, which would
    // let an entry without members through.
    const bool membersComplete =
        !AEntry.Members.empty() && std::ranges::all_of(AEntry.Members, [](int AId) { return AId > 0; });
    // Player types 0 and 1 need a division; a county of type 2 or 3 passes with division 0.
    const bool divisionNeeded = AEntry.Type == TRegEntryType::etCounty && AEntry.Playertype <= 1;
    if (!membersComplete || !DisplayGiven(AEntry.Display) || AEntry.TeamId <= 0
        || (divisionNeeded && AEntry.Division <= 0))
        return Incomplete(TeamIncompleteText);
    return StoreTeamEntry(AEntry, AOverwriteConfirmed, AConnection);
}

Result<int> StoreTeamEntry(const TTeamEntry& AEntry, bool AOverwriteConfirmed, DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};

    const TRegEntryTypeInfo& info = RegEntryTypeInfo(AEntry.Type);
    TQovTeamData entry;
    entry.SetConnection(AConnection);
    bool stored = false;
    if (AEntry.Id > 0) {
        if (const Result<void> filled = entry.FillTheTeam(AEntry.Id, info.SaveType, false); !filled)
            return Failure{filled.error()};
        // The id counts as stored only if the record read back carries it. With id 12 no longer in
        // the table, no question is asked and the entry is saved as a new one with id 0.
        stored = entry.Id() == AEntry.Id;
        if (stored && !AOverwriteConfirmed)
            return 0;
    }
    // The fill above served only to find out whether the entry exists. Clearing drops its old
    // contents, so that an entry shrinking from 9 members to 5 does not carry the other 4 along.
    // The id must be set after this, not before.
    entry.Clear();
    entry.SetId(stored ? AEntry.Id : 0);
    entry.SetPlayerType(AEntry.Playertype);
    entry.Team().SetId(AEntry.TeamId);
    if (const Result<bool> team = entry.Team().LoadTeam(TLoadTeamBy::ltLoadById); !team)
        return Failure{team.error()};
    entry.Team().SetDisplay(AEntry.Display);
    entry.Team().SetDivision(AEntry.Division);
    const int size = static_cast<int>(AEntry.Members.size());
    entry.SetPlayers(size);
    for (int i = 0; i < size; ++i) {
        const int id = AEntry.Members[static_cast<std::size_t>(i)];
        // The same number means a pair or a player depending on the type, so the table's flag
        // decides which setter takes it.
        if (info.MembersArePairs)
            entry.SetPair(i, id);
        else
            entry.SetPlayer(i, id);
    }
    entry.SetTeamtype(info.Teamtype);
    entry.SetMatch(AEntry.Side);
    // Only triples carry a paid mark and an entry number; for the other types, false and 0 are
    // written even if the caller filled these fields.
    const bool triples = AEntry.Type == TRegEntryType::etTriples;
    entry.SetPaid(triples && AEntry.Paid);
    entry.SetEntry(triples ? EntryNumberOf(AEntry.EntryText) : 0);
    return entry.SaveTeam(entry.Id(), info.SaveType);
}

}  // namespace qov
