#pragma once

#include "domain/scoring/SavedLegState.h"
#include "domain/util/QovResult.h"
#include "platform/DbQuery.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <memory>
#include <span>
#include <utility>

namespace qov {

class TQovPairs;
class TQovPlayer;
class TQovTeamData;
class TQovScoresplitter;

// One side of one finished leg: a row of Savedlegs with the state of that
// side's score sheet when the leg ended and its score-sheet text. A finished
// leg is two rows with the same match id and leg number, score side 0 (left)
// and 1 (right); the winner's row has no points left.
class TQovSavedlegs : public TSavedLegState {
public:
    TQovSavedlegs();
    // A record of the state a score sheet handed out, to be stored.
    explicit TQovSavedlegs(const TSavedLegState& AState);
    ~TQovSavedlegs();
    TQovSavedlegs(const TQovSavedlegs&) = delete;
    TQovSavedlegs& operator=(const TQovSavedlegs&) = delete;

    // Every stored value to 0, false or empty; thresholds 100, 140, 180.
    void Clear();
    // Clears the record and reads the row AId. True when the row was found;
    // a failure when it cannot be read or holds sizes no sheet can take
    // (then the record stays clear).
    qov::Result<bool> Load(int AId, qov::DbConnection& AConnection);
    // Fills the record from the current row of an open query over Savedlegs
    // with the side's team entry; nothing when the query has no row. A
    // failure when the team entry cannot be read.
    qov::Result<void> FillData(const qov::DbQuery& AQuery);
    // Writes the record into the row AId, or appends a row when there is none
    // of that id (AId 0: a new row). Returns the row's id.
    qov::Result<int> Save(int AId, qov::DbConnection& AConnection);

    // Derived on load.
    QStringList Scores;
    bool WonThisLeg() const { return PointsLeft == 0; }
    int Checkout = 0;
    int DartsForCheckout = 0;

    // The pair and the team entry of the side; made when first used, with
    // the players of PairPlayers and TeamPlayers.
    TQovPairs& Pair() const;
    TQovTeamData& Team() const;
    TQovScoresplitter& ScoreData() const;

private:
    qov::Result<void> LoadTeamEntry(const qov::DbQuery& AQuery);

    qov::DbFieldReader::Cache FReadCache;

    mutable std::unique_ptr<TQovPairs> FPair;
    mutable std::unique_ptr<TQovTeamData> FTeam;
    mutable std::unique_ptr<TQovScoresplitter> FScoreData;
    // The splitter's counts are worked out from GridText when first asked
    // for: most readers of many rows need only the visits.
    mutable bool FSplitPending = false;
};

// Appends a row of each state, in their order (with its own match id),
// each value bound by its type; the thresholds are 100, 140 and 180 as every
// sheet keeps them. A failure with the engine's text at the first row
// refused.
qov::Result<void> InsertSavedlegRows(qov::DbConnection& AConnection, std::span<const TSavedLegState* const> ARows);
// Prepares the insert of InsertSavedlegRows before its first run (a refusal
// is reported by that run).
void PrepareSavedlegInsert(qov::DbConnection& AConnection);

enum class TOpentype { otAll = 0, otFirstTwo = 1, otLastTwo = 2, otLegNum = 3, otSetNum = 4 };

// Both sides of the stored legs of a match, walked leg by leg: Open (or
// OpenByIds, OpenByLegnums), FillData, then Next until Eof.
class TQovSavedlegsData {
public:
    TQovSavedlegsData();
    ~TQovSavedlegsData();
    TQovSavedlegsData(const TQovSavedlegsData&) = delete;
    TQovSavedlegsData& operator=(const TQovSavedlegsData&) = delete;

    TQovSavedlegs& Leftside() { return FLeftside; }
    TQovSavedlegs& Rightside() { return FRightside; }
    // End of the opened rows (true before the first opening).
    bool Eof() const;
    // Legs in the opened rows: rows div 2.
    int Rows() const { return FRows; }
    int Legnum() const { return FLegnum; }
    int Setnum() const { return FSetnum; }
    int GameformatLeft() const { return FGameformatLeft; }
    int GameformatRight() const { return FGameformatRight; }

    void Clear();

    // Each opening reads its rows on AConnection (the rows of the opening
    // before are forgotten); the engine's text when they could not be read.
    qov::Result<void> Open(int AMatchId, int ALegnum, TOpentype AType, qov::DbConnection& AConnection);
    qov::Result<void> OpenByIds(int AMatchId, int APlayer1, int APlayer2, qov::DbConnection& AConnection);
    qov::Result<void> OpenByLegnums(int AMatchId, int APlayer1, int APlayer2, int AFrom, int ATo,
                                    qov::DbConnection& AConnection);
    // Fills the pair of the leg at the query's position; leaves the query on
    // its right row. Next and Prior move and fill. A failure when a side's
    // team entry cannot be read.
    qov::Result<void> FillData();
    qov::Result<void> Next();
    qov::Result<void> Prior();
    // Adds the legs won by each side (up to leg ATo when above 0) to the two
    // sides' LegsWon; a failure when the legs cannot be read.
    qov::Result<void> FillLegswon(int AMatchId, int ATo, qov::DbConnection& AConnection);

private:
    qov::Result<void> OpenRows(qov::DbConnection& AConnection, const QString& ASql,
                               std::initializer_list<QVariant> AValues);

    TQovSavedlegs FLeftside;
    TQovSavedlegs FRightside;
    qov::DbQuery FQuery;
    qov::DbFieldReader::Cache FReadCache;
    int FRows = 0;
    int FLegnum = 0;
    int FSetnum = 0;
    int FGameformatLeft = 0;
    int FGameformatRight = 0;
};

// The two players of a singles match with their statistics of the match, and
// the format of the match, read from its last stored leg.
class TQovSingleplayers {
public:
    TQovSingleplayers();
    ~TQovSingleplayers();
    TQovSingleplayers(const TQovSingleplayers&) = delete;
    TQovSingleplayers& operator=(const TQovSingleplayers&) = delete;

    // Clears both players and their statistics.
    void Clear();
    // Reads the last stored leg of the match on AConnection: the format
    // from its first row, and for each side the player (by the row's id,
    // silently when he is not registered) with his statistics of the match
    // (best leg and highest checkout included). The players of a side
    // without a row of that leg stay empty. False when the match has no
    // stored leg; a failure when the legs could not be read.
    qov::Result<bool> Open(int AMatchId, qov::DbConnection& AConnection);
    // Forgets the rows read by Open.
    void FreeAdoQuery();

    TQovPlayer& PlayerLeft() const { return *FPlayerLeft; }
    TQovPlayer& PlayerRight() const { return *FPlayerRight; }

    int Matchtype = 0;
    int Gametype = 0;
    // The number of the last stored leg.
    int Legsplayed = 0;
    // Sets won by both sides after the last stored leg.
    int Setsplayed = 0;
    int BestofLegs = 0;
    int BestofSets = 0;

private:
    void LoadSide(TQovPlayer& APlayer, int AMatchId, int APlayerId);

    std::unique_ptr<TQovPlayer> FPlayerLeft;
    std::unique_ptr<TQovPlayer> FPlayerRight;
    qov::DbQuery FQuery;
};

}  // namespace qov
