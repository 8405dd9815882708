#pragma once

#include "domain/util/QovResult.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace qov {

class DbConnection;
class DbQuery;
class TQovScoresplitter;

// The figures of one player, pair or team entry in one match, or summed over
// many matches, with the texts that printouts show. Every player, pair and
// team entry record owns one.
class TQovPlayerStats {
public:
    TQovPlayerStats();

    // Zeroes the figures and empties the texts, and takes the lowest score
    // counted as a near-maximum from the settings; Id and TonAvePrLeg keep
    // their values.
    void Clear();

    // The player's figures of one match from his SingleStats row: darts,
    // points, legs played and won, the score bands, the average per dart and
    // the visits of 100 or more per leg; from the stored legs the sum of the
    // visits of 100 or more divided by 100 (TonAve), and the near-maximums. With AAll also the best
    // leg and the highest checkout of the match (0 without a checkout),
    // whether or not the row was found. Nothing else changes without a row.
    Result<void> FillPlayerstats(int AMatchId, int APlayerId, qov::DbConnection& AConnection, bool AAll);
    // The player's darts, points, score bands and average summed over his
    // matches: of one match type unless AMatchtype is -1, and of one day when
    // ADate is valid.
    Result<void> FillAllStats(int APlayerId, int AMatchtype, qov::DbConnection& AConnection,
                              const QDate& ADate = QDate());
    // The figures of a player record in one match: the SingleStats row of
    // APlayerId as FillPlayerstats reads it, the best leg and the highest
    // checkout of APlayerId (0 without a checkout), and from the stored legs
    // of ALegsPlayerId the ton sum / 100 and the near-maximums (a TonAve of 0
    // for an ALegsPlayerId of 0). Nothing is cleared first.
    Result<void> FillMatchFigures(int AMatchId, int APlayerId, int ALegsPlayerId, qov::DbConnection& AConnection);

    void IncDarts(int AInc) { FDarts += AInc; }
    void IncPoints(int AInc) { FPoints += AInc; }
    void IncSixtyPlus(int AInc) { FSixtyPlus += AInc; }
    void IncTons(int AInc) { FTons += AInc; }
    void IncTonPlus(int AInc) { FTonPlus += AInc; }
    void IncMaximums(int AInc) { FMax += AInc; }
    void IncMax177(int AInc) { FMax177 += AInc; }
    void IncPoints9(int AInc) { FPoints9 += AInc; }
    void AddShotsText(const QString& AText) { FShotstext += AText; }
    void AddLegsText(const QString& AText) { FLegstext += AText; }

    int TotalTons() const { return FTons + FTonPlus + FMax; }
    int TotalMax() const { return FMax + FMax177; }
    // "tons+maximums" when there are maximums (180s and near-maximums),
    // "tons" when there are visits of 100 or more, else empty.
    QString Totalstext() const;

    bool Win() const { return FWin; }
    void SetWin(bool AValue) { FWin = AValue; }
    int Legsplayed() const { return FLegsplayed; }
    void SetLegsplayed(int AValue) { FLegsplayed = AValue; }
    int Points() const { return FPoints; }
    void SetPoints(int AValue) { FPoints = AValue; }
    int Darts() const { return FDarts; }
    void SetDarts(int AValue) { FDarts = AValue; }
    int Points9() const { return FPoints9; }
    void SetPoints9(int AValue) { FPoints9 = AValue; }
    int SixtyPlus() const { return FSixtyPlus; }
    void SetSixtyPlus(int AValue) { FSixtyPlus = AValue; }
    int Tons() const { return FTons; }
    void SetTons(int AValue) { FTons = AValue; }
    int TonPlus() const { return FTonPlus; }
    void SetTonPlus(int AValue) { FTonPlus = AValue; }
    int Max() const { return FMax; }
    void SetMax(int AValue) { FMax = AValue; }
    int Max177() const { return FMax177; }
    void SetMax177(int AValue) { FMax177 = AValue; }
    int HiOut() const { return FHiOut; }
    void SetHiOut(int AValue) { FHiOut = AValue; }
    int Won() const { return FWon; }
    void SetWon(int AValue) { FWon = AValue; }
    int BestLeg() const { return FBestLeg; }
    void SetBestLeg(int AValue) { FBestLeg = AValue; }
    int Id() const { return FId; }
    void SetId(int AValue) { FId = AValue; }
    float Ave() const { return FAve; }
    void SetAve(float AValue) { FAve = AValue; }
    float TonAve() const { return FTonAve; }
    void SetTonAve(float AValue) { FTonAve = AValue; }
    float TonAvePrLeg() const { return FTonAvePrLeg; }
    void SetTonAvePrLeg(float AValue) { FTonAvePrLeg = AValue; }
    const QString& ShotsOverHundred() const { return FShotsOverHundred; }
    void SetShotsOverHundred(const QString& AValue) { FShotsOverHundred = AValue; }
    const QString& Averages() const { return FAverages; }
    void SetAverages(const QString& AValue) { FAverages = AValue; }
    const QString& Shotstext() const { return FShotstext; }
    void SetShotstext(const QString& AValue) { FShotstext = AValue; }
    const QString& Legstext() const { return FLegstext; }
    void SetLegstext(const QString& AValue) { FLegstext = AValue; }
    // The lowest visit score counted as a near-maximum.
    int Max177Val() const { return FMax177Val; }
    void SetMax177Val(int AValue) { FMax177Val = AValue; }

private:
    friend qov::Result<std::vector<std::unique_ptr<TQovPlayerStats>>> PlayerMatchStats(int, int, const QDate&,
                                                                                       qov::DbConnection&);

    // The counters of the player's SingleStats row of the match, with the
    // averages; nothing changes without a row.
    Result<void> ReadStatsRow(qov::DbQuery& AQuery, int AMatchId, int APlayerId, bool& AFound);
    // The counters and averages of a SingleStats row read by its column names.
    void TakeStatsRow(const qov::DbQuery& AQuery);
    // TonAve and the near-maximums of the legs split so far.
    void TakeSplitLegs(const TQovScoresplitter& ASplitter);
    // Counts the visits of one stored leg's score sheet.
    static void SplitLeg(TQovScoresplitter& ASplitter, const QString& AGridtext);
    // Over the player's stored legs of the match: the sum of the visits of
    // 100 or more and the count of near-maximums from AMaxvalue up.
    static Result<void> SplitStoredLegs(qov::DbConnection& AConnection, int AMatchId, int APlayerId, int AMaxvalue,
                                        int& ATonsSum, int& AMax177);
    // The best leg and the highest checkout of the match.
    Result<void> ReadCheckouts(qov::DbQuery& AQuery, int AMatchId, int APlayerId);

    bool FWin = false;
    int FLegsplayed = 0;
    int FPoints = 0;
    int FDarts = 0;
    int FPoints9 = 0;
    int FSixtyPlus = 0;
    int FTons = 0;
    int FTonPlus = 0;
    int FMax = 0;
    int FMax177 = 0;
    int FHiOut = 0;
    int FWon = 0;
    int FBestLeg = 0;
    int FId = 0;
    float FAve = 0;
    float FTonAve = 0;
    float FTonAvePrLeg = 0;
    QString FShotsOverHundred;
    QString FAverages;
    QString FShotstext;
    QString FLegstext;
    int FMax177Val = 0;
};

// One TQovPlayerStats for each of the player's SingleStats rows, in match
// order, filled as FillPlayerstats without AAll fills it, read in one
// statement. With a match type other than -1 only the matches of that type,
// and of the day ADate when it is valid; a failure when they cannot be read.
qov::Result<std::vector<std::unique_ptr<TQovPlayerStats>>> PlayerMatchStats(int APlayerId, int AMatchtype,
                                                                            const QDate& ADate,
                                                                            qov::DbConnection& AConnection);

}  // namespace qov
