#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <memory>
#include <vector>

namespace qov {

class DbConnection;
class RegisterImport;
class TQovMatchlog;
class TQovPairs;
class TQovPlayer;
class TQovTeamData;
struct TRegisterPlayer;
struct TSourceTeam;
enum class TSaveTeamtype;

// Two player (or team) ids, the left and the right one.
class TQovIds {
public:
    int Player1() const { return FPlayer1; }
    void SetPlayer1(int AValue) { FPlayer1 = AValue; }
    int Player2() const { return FPlayer2; }
    void SetPlayer2(int AValue) { FPlayer2 = AValue; }

private:
    int FPlayer2 = 0;
    int FPlayer1 = 0;
};

// Everything a stored match names, for copying the match from another
// database file into the current one: its match log row and, for each
// side, a player, a pair and a team entry, loaded from the source file.
// The copying routine then finds or creates each of them in the current
// file and keeps the source ids in their OldId. The setters hand the
// container other records, which it then owns.
class TQovImportPlayers {
public:
    TQovImportPlayers();
    ~TQovImportPlayers();
    TQovImportPlayers(const TQovImportPlayers&) = delete;
    TQovImportPlayers& operator=(const TQovImportPlayers&) = delete;

    // Loads the match AMatchid from AConnection (with AFillbestof its format
    // and the ids of leg 1 from the column AIdField, "FPlayerId" when empty);
    // a match without a row leaves the log as it was. True when it was found.
    Result<bool> FillMatchlog(int AMatchid, DbConnection& AConnection, bool AFillbestof, const QString& AIdField);
    // Both sides take the connection; an id above 0 is loaded (a player not
    // stored stays empty). A failure when a side cannot be read.
    Result<void> FillSingles(int APlayerL, int APlayerR, DbConnection& AConnection);
    Result<void> FillPairs(int APlayerL, int APlayerR, DbConnection& AConnection);
    Result<void> FillTeams(int APlayerL, int APlayerR, DbConnection& AConnection, TSaveTeamtype AType);

    int OldId() const { return FOldId; }
    void SetOldId(int AValue) { FOldId = AValue; }
    int NewId() const { return FNewId; }
    void SetNewId(int AValue) { FNewId = AValue; }
    TQovMatchlog& Matchlog() const;
    void SetMatchlog(std::unique_ptr<TQovMatchlog> AValue);
    TQovIds& PlId() { return FPlId; }
    TQovTeamData& Teamdata1() const;
    void SetTeamdata1(std::unique_ptr<TQovTeamData> AValue);
    TQovTeamData& Teamdata2() const;
    void SetTeamdata2(std::unique_ptr<TQovTeamData> AValue);
    TQovPairs& Pair1() const;
    void SetPair1(std::unique_ptr<TQovPairs> AValue);
    TQovPairs& Pair2() const;
    void SetPair2(std::unique_ptr<TQovPairs> AValue);
    TQovPlayer& Player1() const;
    void SetPlayer1(std::unique_ptr<TQovPlayer> AValue);
    TQovPlayer& Player2() const;
    void SetPlayer2(std::unique_ptr<TQovPlayer> AValue);
    TQovIds& Team() { return FTeam; }

    // Drops the records of the left side (Player1, Pair1, Teamdata1) unless
    // AKeepLeft, and of the right side unless AKeepRight: a side dropped is
    // empty until it is filled again.
    void KeepSides(bool AKeepLeft, bool AKeepRight);

    // Every player the sides name, as the source spells him and with his id
    // there, left side first: those of the singles, pairs and entries filled
    // (RegisterImport::ClaimPlayers).
    std::vector<TRegisterPlayer> SourcePlayers() const;
    // Every team the sides name, as the source spells it and with its id
    // there: the teams of the sides and of their players (of a pairs entry
    // its pairs' and their players'), for their claims
    // (RegisterImport::ClaimSourceTeams).
    std::vector<TSourceTeam> SourceTeams() const;

private:
    // What AAdd(side, items) gives of each side filled, left first: of the
    // singles, the pairs and the entries (with whether they are pairs
    // entries).
    template <class TItem, class TAdd>
    std::vector<TItem> OfSides(TAdd AAdd) const;

    int FOldId = 0;
    int FNewId = 0;
    // A record is made when it is first asked for: a match needs only the
    // records of its kind.
    mutable std::unique_ptr<TQovMatchlog> FMatchlog;
    TQovIds FPlId;
    mutable std::unique_ptr<TQovTeamData> FTeamdata2;
    mutable std::unique_ptr<TQovTeamData> FTeamdata1;
    mutable std::unique_ptr<TQovPairs> FPair2;
    mutable std::unique_ptr<TQovPairs> FPair1;
    mutable std::unique_ptr<TQovPlayer> FPlayer2;
    mutable std::unique_ptr<TQovPlayer> FPlayer1;
    TQovIds FTeam;
    // The entries filled are Super League pairs entries.
    bool FTeamsArePairs = false;
};

// Maps the two players of a singles match, loaded from the source file,
// into ATarget, whose register APlayers has read: a player stored there
// under his name (his own spelling first, then any letter case, then the
// name's key) keeps his id there, unless another player of the import has
// taken that row (RegisterImport::TakeSourcePlayer); a
// missing one is added (in his team: the stored team his team of the source
// takes, RegisterImport::TakeSourceTeam, or a new one). Either way the
// record then holds the id of ATarget in PlayerId, the source id in OldId,
// and ATarget as its connection. One transaction.
Result<void> MapSingles(TQovImportPlayers& AMatch, DbConnection& ATarget, RegisterImport& APlayers);

// Maps the two pairs of a pairs match the same way: both players of a pair
// as MapSingles maps a player, then the pair of the same two players in
// ATarget (in either order) is taken as it is, or the pair is added with its
// team (taken or added as a player's), player type and display name. Each pair
// then holds the id of ATarget in Id, the source id in OldId, and is loaded
// from ATarget. One transaction.
Result<void> MapPairs(TQovImportPlayers& AMatch, DbConnection& ATarget, RegisterImport& APlayers);

// Maps the two team entries (Teamdata1 and Teamdata2) of a team or triples
// match of the kind AType: every member as MapSingles maps a player, the
// entry's team taken or added as a player's, then a stored entry of the same
// members (a triple: in the same places; a team: of the same team and
// display name too) is taken as it is, or the entry is added. Each entry then
// holds the id of ATarget in Id, the source id in OldId, and is loaded from
// ATarget with its members, whose OldId keeps their source ids. One
// transaction.
Result<void> MapTeams(TQovImportPlayers& AMatch, DbConnection& ATarget, RegisterImport& APlayers, TSaveTeamtype AType);

}  // namespace qov
