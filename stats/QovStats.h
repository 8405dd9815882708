#pragma once

#include <memory>

namespace qov {
class DbQuery;
}  // namespace qov

// The statistics row of one player in one match (table SingleStats): darts,
// points, legs played and won, the score bands and the best checkout.
class TQovStats {
public:
    TQovStats();

    // Every counter and both averages 0, Won false.
    void Clear();

    // Adds the object's counters to the row of the match and player (appended
    // when missing). BestShot becomes the object's value with ASaveBestshot,
    // else the larger of the stored and the object's. The query is freed in
    // every case; false on a database error.
    bool Edit(int AMatchid, int APlayerid, std::unique_ptr<qov::DbQuery> AQuery, bool ASaveBestshot);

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
