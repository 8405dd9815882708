#pragma once

#include "domain/util/PairFormat.h"
#include "domain/util/QovResult.h"
#include "storage/records/EntryRecord.h"

#include <QString>

#include <array>
#include <memory>

namespace qov {

class TQovPlayer;
class TQovPlayerStats;

// A pair entry (a row of Pairs): two registered players with a team and a
// display name of their own. The record borrows its connection and passes it
// on to both players and the team.
class TQovPairs : public qov::EntryRecord {
public:
    TQovPairs();
    ~TQovPairs();

    void Clear();

    // The player of index 0 or 1; null for any other index.
    TQovPlayer* Player(int AIndex) const;
    // Sets the id of player AIndex.
    void SetPlayer(int AIndex, int APlayer);
    // Sets the id of player AIndex and loads him; a player who is not
    // registered is an empty place. A failure when he cannot be read.
    Result<void> LoadPlayer(int AIndex, int APlayer);
    static int OpositeIndex(int AIndex);
    // Whether the partner of player AIndex has the id APlayerId.
    bool Exist(int APlayerId, int AIndex) const;
    // A pair can be stored once it has a team, two players and a display name.
    bool CanSave() const;

    // Loads the pair APairId; its players' ids are stored shifted by
    // ADecPlayerId. A missing row leaves the record cleared, a player who is
    // not registered an empty place. A failure, the record unchanged, when
    // the connection is not open; a failure when the pair, its team or a
    // player cannot be read (the record then holds what was read).
    Result<void> FillPair(int APairId, int ADecPlayerId);
    // The id of the first pair of the two players (in either order with
    // AIgnore), 0 when none; with ALoad the pair found is loaded. A failure
    // when the connection is not open or the pair cannot be read.
    Result<int> LoadPairByPlayers(int APlayer1, int APlayer2, bool ALoad, bool AIgnore);
    // Inserts or updates the pair's row (a new pair gets the next entry
    // number of its player type), in one transaction. Gives the pair's id;
    // on a failure nothing is written and the record keeps its Id and Entry.
    Result<int> SavePair();

    // The pair's figures of the match: each player's own (FillPlayerStats),
    // their sums into the pair's statistics (legs, wins and best leg are
    // the first player's), the ton sums and near-maximums of the pair's
    // legs (APair) shared out by the visits each threw, and the leg texts.
    Result<void> FillPairStats(int APair, int AMatchId, bool AIsTeam);
    // One "checkout," and "darts," per checkout of the match for both
    // players and the pair: the checkout's figures when the pair made it
    // (with AIsTeam also when one of its players did), "*," otherwise.
    Result<void> FillLegstShotsText(int AMatchId, bool AIsTeam);

    QString GetPairNamesFormated(TPairformat APairformat) const;
    QString GetPairnameForCard(bool AShowteamname) const;
    // The MD5 fingerprint of the stored fields, to notice unsaved changes.
    QString Hash() const;

    // Passes the connection on to both players and the team.
    void SetConnection(qov::DbConnection& AValue);
    TQovPlayerStats& PlayerStats() const { return *FStats; }

private:
    std::array<std::unique_ptr<TQovPlayer>, 2> FPlayer;
};

}  // namespace qov
