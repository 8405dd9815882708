#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"

#include <QString>
#include <QStringView>
#include <QUtf8StringView>

#include <initializer_list>
#include <memory>

namespace qov {

class DbConnection;
class DbRowWriter;
class TQovMatchdata;
class TQovScoresplitter;

// The update that adds a credit to a statistics row (the larger best shot
// kept), prepared once and kept for the visits of a running match, so that
// the other statements of a visit never make it prepared again. It lives no
// longer than its connection.
class TStatsCreditUpdate {
public:
    explicit TStatsCreditUpdate(DbConnection& AConnection);
    ~TStatsCreditUpdate();
    TStatsCreditUpdate(const TStatsCreditUpdate&) = delete;
    TStatsCreditUpdate& operator=(const TStatsCreditUpdate&) = delete;

private:
    friend class TQovStats;
    DbConnection& FConnection;
    std::unique_ptr<DbRowWriter> FWriter;
};

// The statistics row of one player in one match (table SingleStats): darts,
// points, legs played and won, the score bands and the best checkout.
class TQovStats {
public:
    TQovStats();

    // Every counter and both averages 0, Won false.
    void Clear();

    // Reads the row of the match and player: its counters, the player's
    // highest checkout of the match (from the checkouts, not the stored
    // BestShot; 0 without one), whether he won, and both averages when he
    // threw darts and scored. Without a row the object is unchanged.
    Result<void> Load(int AMatchid, int APlayerid, qov::DbConnection& AConnection);
    // The stored leg sides of the player (or pair or triple entry) in the
    // match.
    static Result<int> NumberOfLegsPlayed(int AMatchId, int APlayerId, qov::DbConnection& AConnection);
    void Declegswon(int ADec) { FLegsWon -= ADec; }
    // The player's counters of the match from his stored legs (legs played
    // is the number of his leg sides), without writing them.
    Result<void> Loadsinglestats(int AMatchid, int APlayerid, qov::DbConnection& AConnection);

    // Adds the object's counters to the row of the match and player (appended
    // when missing). BestShot becomes the object's value with ASaveBestshot,
    // else the larger of the stored and the object's. Edit and Save write
    // nothing for a player id of 0 or less: nobody's row is no row.
    // AUpdate, the kept update of AConnection, serves when given (for the
    // larger best shot).
    Result<void> Edit(int AMatchid, int APlayerid, qov::DbConnection& AConnection, bool ASaveBestshot,
                      TStatsCreditUpdate* AUpdate = nullptr);
    // Adds the object's counters as the new row of the match and player, who
    // has none yet in the match; nothing for a player id of 0 or less.
    Result<void> Insert(int AMatchid, int APlayerid, qov::DbConnection& AConnection);
    // Writes the object's counters into the row of the match and player
    // (appended when missing), inside the caller's transaction if any; then
    // Won, Average (per dart) and Id follow the row.
    Result<void> Save(int AMatchid, int APlayerid, qov::DbConnection& AConnection);

    enum class TEntryKind { Singles, Pairs, Triples };
    // Splits one stored leg of an entry of the kind, the way its statistics
    // rows count it: the side's figures land in the splitter's Data(), those
    // of each partner in LegFigures. A leg without a score-sheet text has no
    // visits. The splitter's texts are not made.
    static void SplitLeg(TQovScoresplitter& ASplitter, TEntryKind AKind, QStringView AText, int ADartsUsed, bool AWon);
    // The same of a text in UTF-8 bytes as the engine stores it.
    static void SplitLeg(TQovScoresplitter& ASplitter, TEntryKind AKind, QUtf8StringView AText, int ADartsUsed,
                         bool AWon);
    // The figures of the partner at APosition (0 to 2) of the last SplitLeg,
    // darts included (for singles the side's, with the leg's darts).
    static const TQovMatchdata& LegFigures(const TQovScoresplitter& ASplitter, TEntryKind AKind, int APosition);
    // Adds one leg of the player, split by SplitLeg, to the counters.
    void AddLeg(const TQovMatchdata& AFigures, bool AWon);

    // Recompute a player's row of one match from the stored legs of his side
    // (the score-sheet texts for points and score bands, the darts of each
    // leg, the legs won and the best checkout) and write it. For a pair or a
    // triple the legs are those of the entry, and each partner gets the
    // visits he threw; every partner counts every leg the entry won, but only
    // his own checkouts. A partner id of 0 or less gets no row. All rows land
    // in one transaction.
    Result<void> RebuildSingleStats(int AMatchid, int APlayerid, qov::DbConnection& AConnection);
    Result<void> RebuildPairsStats(int AMatchid, int APairId, int APlayerid1, int APlayerid2,
                                   qov::DbConnection& AConnection);
    Result<void> RebuildTriplesStats(int AMatchid, int ATriplesId, int APlayerid1, int APlayerid2, int APlayerId3,
                                     qov::DbConnection& AConnection);

    int MatchId() const { return FMatchId; }
    void SetMatchId(int AValue) { FMatchId = AValue; }
    int PlayerId() const { return FPlayerId; }
    void SetPlayerId(int AValue) { FPlayerId = AValue; }
    int Legsplayed() const { return FLegsplayed; }
    void SetLegsplayed(int AValue) { FLegsplayed = AValue; }
    int LegsWon() const { return FLegsWon; }
    void SetLegsWon(int AValue) { FLegsWon = AValue; }
    int Darts() const { return FDarts; }
    void SetDarts(int AValue) { FDarts = AValue; }
    int Points() const { return FPoints; }
    void SetPoints(int AValue) { FPoints = AValue; }
    int Tons() const { return FTons; }
    void SetTons(int AValue) { FTons = AValue; }
    int TonPlus() const { return FTonPlus; }
    void SetTonPlus(int AValue) { FTonPlus = AValue; }
    int Max() const { return FMax; }
    void SetMax(int AValue) { FMax = AValue; }
    int BestShot() const { return FBestShot; }
    void SetBestShot(int AValue) { FBestShot = AValue; }
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    bool Won() const { return FWon; }
    void SetWon(bool AValue) { FWon = AValue; }
    float Average() const { return FAverage; }
    void SetAverage(float AValue) { FAverage = AValue; }
    float Average3() const { return FAverage3; }
    void SetAverage3(float AValue) { FAverage3 = AValue; }

private:
    // The counters of the row with its match and player, bound by column name.
    qov::DbParams RowParams(int AMatchid, int APlayerid) const;
    Result<void> Rebuild(int AMatchid, int AEntryId, TEntryKind AKind, std::initializer_list<int> APlayers,
                         qov::DbConnection& AConnection);
    // Fills the object with the figures of the partner at APosition (0 to 2)
    // from the legs of the entry AEntryId.
    Result<void> Collect(int AMatchid, int AEntryId, TEntryKind AKind, int APosition, int APlayerid,
                         qov::DbConnection& AConnection);
    // Won when more than half of the legs played were won; unchanged without
    // legs.
    void ApplyWonRule();

    int FMatchId = 0;
    int FPlayerId = 0;
    int FLegsplayed = 0;
    int FLegsWon = 0;
    int FDarts = 0;
    int FPoints = 0;
    int FTons = 0;
    int FTonPlus = 0;
    int FMax = 0;
    int FBestShot = 0;
    int FId = 0;
    bool FWon = false;
    float FAverage = 0;
    float FAverage3 = 0;
};

}  // namespace qov
