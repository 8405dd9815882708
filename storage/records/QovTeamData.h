#pragma once

#include "domain/util/PairFormat.h"
#include "domain/util/QovOrdertype.h"
#include "domain/util/QovResult.h"
#include "storage/records/EntryRecord.h"

#include <QString>

#include <array>
#include <memory>

namespace qov {

class TQovPlayer;
class TQovPairs;
class TTeam;
class TQovPlayerStats;

// The kind of a team entry; it selects the table the entry lives in.
enum class TSaveTeamtype {
    stCountySuperLeague = 0,  // CountyTeam, players
    stTriples = 1,            // Triples, 3 players
    stFourFiveplayers = 2,    // FourPersTeam, 4 or 5 players
    stCeltic = 3,             // CountyTeam, players
    stPairs = 4,              // Pairs, 2 players
    stSuperLeaguePairs = 5,   // CountyTeam, pairs
    stSingles = 6,            // Players (deleting only)
};

// The table an entry of the kind is stored in.
QLatin1StringView EntryTableOf(TSaveTeamtype AKind);

// One side of a team competition: a team entry of up to 13 players or 13
// pairs, stored by its kind in CountyTeam, Triples, FourPersTeam or Pairs.
// The record borrows its connection and passes it on to its team and to
// every member.
class TQovTeamData : public qov::EntryRecord {
public:
    static constexpr int MaxMembers = 13;

    TQovTeamData();
    ~TQovTeamData();

    // Clears the members, the team and the statistics. Paid, Entry and
    // AveragePrSetText keep their values.
    void Clear();

    // The member objects, AIndex 0 to 12; null outside.
    TQovPlayer* Player(int AIndex) const;
    TQovPairs* Pair(int AIndex) const;
    // Sets the id of member AIndex. An entry without a flag takes the flag
    // of the member's team.
    void SetPlayer(int AIndex, int APlayer);
    void SetPair(int AIndex, int APair);
    // Sets the id of member AIndex and loads it (a member who is not stored
    // is an empty place); then as SetPlayer and SetPair. A failure when the
    // member cannot be read.
    Result<void> LoadPlayer(int AIndex, int APlayer);
    Result<void> LoadPair(int AIndex, int APair);

    // Loads the entry ATeamId of the kind; with ALoadPlayers its members too
    // (their stored ids less DecPlayerId; one not registered stays an empty
    // place). A missing row and the kind stSingles change nothing. A failure,
    // the record unchanged, when the connection is not open; a failure when
    // the entry, its team or a member cannot be read (the record then holds
    // what was read).
    Result<void> FillTheTeam(int ATeamId, TSaveTeamtype ATeamType, bool ALoadPlayers);
    // Inserts or updates the entry ATeamId of the kind with its members (a
    // new triple gets the next entry number of its player type), in one
    // transaction. Gives the entry's id; on a failure nothing is written and
    // the record keeps its Id and Entry.
    Result<int> SaveTeam(int ATeamId, TSaveTeamtype ATeamType);
    // The id of a stored entry of the kind in team ATeamId with the same
    // members (pairs for Super League pairs) in the same places and the same
    // display name; 0 for none, a
    // failure without an open connection or when the entries cannot be read.
    Result<int> TeamExist(int ATeamId, TSaveTeamtype ATeamType);
    // Marks the entry deleted; a single player (stSingles) is deleted only
    // when he has no stored legs (else the failure "ERROR: This
    // team/pair/player could not be deleted ..."). The check and the write
    // are one transaction.
    Result<void> DeleteCountyTeam(int ATeamId, TSaveTeamtype ATeamType);
    // The id of the triple of exactly these players in this order, 0 for none;
    // with ALoad the triple found is loaded with its members. A failure when
    // the connection is not open or the triple cannot be read.
    Result<int> LoadTriplesByPlayerIds(int APlayer1, int APlayer2, int APlayer3, bool ALoad);

    // The player id of the side ASide in leg ALegnum of a team match: the
    // entry ATeam is loaded as a four- or five-player team with its members
    // and the member at the side's place in the playing order of its player
    // type is taken; the deciding leg of a four-player match (legs above 16)
    // names its players itself. 0 when the place is no member in use; a
    // failure when the entry or its playing order cannot be read.
    Result<int> GetPlayerIdFromLeg(int ATeam, int ALegnum, int AMatchId, TOrdertype AOrdertype, TSide ASide);

    // Match statistics of the entry. A member's figures (FillPlayerStats of
    // member AIndex with APlayer; a failure with an empty text for an index
    // without a member); every member's and then their sums.
    Result<void> FillPlayerStats(int AIndex, int APlayer, int AMatchId);
    Result<void> FillAllPlayerStats(int AMatchId);
    // The entry's statistics as the sums of its members in use: best leg
    // the fewest darts of a member's won leg (0 when no member won a leg),
    // highest checkout the largest, averages per dart and visits of 100 or
    // more per leg (0 without darts or legs).
    void FillTeamStats();
    // A triple plays every leg with all three: legs played and legs won
    // (when divisible by 3) counted once.
    void AdjustTriplesStats();
    // Every member pair's figures, then their sums, the entry's leg texts
    // and its averages per set.
    Result<void> FillAllPairsStats(int AMatchId);
    // Sums the players of every member pair into the entry's statistics
    // (cleared first with AClear); legs and wins per pair are the first
    // player's, and the ton average is per player.
    void FillPairTeamStats(bool AClear);
    Result<void> FillPairTeamLegShotsText(int AMatchId);
    // The averages of the member pairs in each set of the match, "-" between
    // sets, per three darts when averages are shown so; 0 for a set in which
    // they threw no dart.
    Result<void> FillPairsTeamAveragePrSet(int AMatchId);
    // " <display> - <name> <average> * ..." of the winning members with the
    // best average, " <display> - None" without one.
    QString GetOutstandingPerfText() const;
    // The sets won by the county team of this entry's team in its first four
    // county matches; 0 without a team id. A failure without an open
    // connection or when the legs cannot be read.
    Result<int> GetMatchesWon();
    // The legs the entry won in the match (up to leg ALegnum when above 0)
    // with no more darts than the other side used in that leg; 0 without a
    // team id. A failure as GetMatchesWon.
    Result<int> LegsWonAgainstTheDarts(int AMatchId, int ALegnum);

    // The members' names joined by "/"; empty unless every member in use has
    // a first and a last name of two characters or more.
    QString GetPlayerNamesFormated(TPairformat AFormat) const;
    // "1. Name", "2. Name", ... joined by ASeparator.
    QString Listplayers(const QString& ASeparator) const;

    int Players() const { return FPlayers; }
    void SetPlayers(int AValue) { FPlayers = AValue; }
    int Teamtype() const { return FTeamtype; }
    void SetTeamtype(int AValue) { FTeamtype = AValue; }
    // Passes the connection on to the team and to every member.
    void SetConnection(qov::DbConnection& AValue);
    TQovPlayerStats& Stats() const { return *FStats; }
    const QString& AveragePrSetText() const { return FAveragePrSetText; }
    void SetAveragePrSetText(const QString& AValue) { FAveragePrSetText = AValue; }
    int DecPlayerId() const { return FDecPlayerId; }
    void SetDecPlayerId(int AValue) { FDecPlayerId = AValue; }

private:
    // Members in use, never more than the places of the kind's table.
    int MembersInUse(TSaveTeamtype ATeamType) const;
    // An entry without a flag takes the flag of a member's team.
    void TakeFlagOf(const TTeam& AMemberTeam);
    // Loads member AIndex (a pair for the kind stSuperLeaguePairs, else a
    // player) as FillTheTeam does.
    Result<void> FillMember(int AIndex, int AId, TSaveTeamtype ATeamType);

    int FPlayers = 0;
    std::array<std::unique_ptr<TQovPlayer>, MaxMembers> FPlayer;
    std::array<std::unique_ptr<TQovPairs>, MaxMembers> FPair;
    int FTeamtype = 0;
    QString FAveragePrSetText;
    int FDecPlayerId = 0;
};

// The display name of the county-team entry ATeamId; "NOT FOUND" when there
// is no such entry, a failure when it cannot be read.
Result<QString> GetTeamDisplayName(int ATeamId, DbConnection& AConnection);

}  // namespace qov
