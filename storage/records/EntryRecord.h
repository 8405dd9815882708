#pragma once

#include "domain/util/QovResult.h"

#include <QLatin1StringView>

#include <array>
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace qov {

class TTeam;
class TQovPlayer;
class TQovPlayerStats;

class DbConnection;

// What an entry of a competition carries, be it a pair (TQovPairs) or a team
// entry (TQovTeamData): its team, whose display name is the entry's, the
// row's id, the player type, a match number, the borrowed connection, the
// factor of shown averages, the paid flag, the entry number, the statistics
// and the id the entry has in another file while a match is copied.
class EntryRecord {
public:
    EntryRecord(const EntryRecord&) = delete;
    EntryRecord& operator=(const EntryRecord&) = delete;

    TTeam& Team() const { return *FTeam; }
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    int PlayerType() const { return FPlayerType; }
    void SetPlayerType(int AValue) { FPlayerType = AValue; }
    int Match() const { return FMatch; }
    void SetMatch(int AValue) { FMatch = AValue; }
    DbConnection* Connection() const { return FConnection; }
    int Avetype() const { return FAvetype; }
    void SetAvetype(int AValue) { FAvetype = AValue; }
    bool Paid() const { return FPaid; }
    void SetPaid(bool AValue) { FPaid = AValue; }
    int Entry() const { return FEntry; }
    void SetEntry(int AValue) { FEntry = AValue; }
    int OldId() const { return FOldId; }
    void SetOldId(int AValue) { FOldId = AValue; }

protected:
    EntryRecord();
    ~EntryRecord();

    // Id, PlayerType, Match and OldId to 0, Avetype to 1; clears the team
    // and the statistics. Paid and Entry keep their values.
    void ClearEntry();
    // Keeps the connection and passes it on to the team.
    void SetEntryConnection(DbConnection& AValue);
    // The player takes the id and loads himself; a member who is not
    // registered stays an empty place. A failure when he cannot be read.
    static Result<void> LoadMember(TQovPlayer& APlayer, int APlayerId);

    // The member AIndex of an owned array; null outside it.
    template <class TMember, std::size_t N>
    static TMember* MemberAt(const std::array<std::unique_ptr<TMember>, N>& AMembers, int AIndex)
    {
        if (AIndex < 0 || AIndex >= static_cast<int>(N))
            return nullptr;
        return AMembers[static_cast<std::size_t>(AIndex)].get();
    }

    std::unique_ptr<TTeam> FTeam;
    int FId = 0;
    int FPlayerType = 0;
    int FMatch = 0;
    DbConnection* FConnection = nullptr;
    int FAvetype = 0;
    bool FPaid = false;
    int FEntry = 0;
    std::unique_ptr<TQovPlayerStats> FStats;
    int FOldId = 0;
};

// The entry number for a row of ATable: the row's own Entry, or else one more
// than the highest Entry of the player type, where an Entry that is no number
// (a text such as "n/a") counts as none; at least 1. AId is 0 for a row
// not stored yet. 1 for a table that the file's schema does not hold; a
// failure when the schema or the table cannot be read.
Result<int> NextEntryNumber(int APlayertype, int AId, const QString& ATable, DbConnection& AConnection);
// The same for a row of the register's players, whose highest Entry of each
// type the connection's index of name keys keeps (HighestPlayerEntry), so
// that a new player's number reads no other row; a player without a type is
// of type 0.
Result<int> NextPlayerEntryNumber(int APlayertype, int AId, DbConnection& AConnection);

// The player type of every row of an entry table (one of TableNames.h:
// Players, Pairs or Triples), by id, in one statement.
Result<std::unordered_map<int, int>> EntryPlayertypes(DbConnection& AConnection, QLatin1StringView ATable);

}  // namespace qov
