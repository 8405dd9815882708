#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// The running averages of both sides of a match, from the totals stored with
// its last leg.
class TQovMatchAverage {
public:
    // AAvefactor: 3 for three-dart averages, else 1.
    explicit TQovMatchAverage(int AAvefactor) : FAvefactor(AAvefactor) {}

    // Every value 0, then the two sides of the last stored leg; a match whose
    // last leg has not both sides stored keeps the zeros.
    Result<void> FillAverage(int AMatchId, DbConnection& AConnection);

    double LeftAve() const { return FLeftAve; }
    double RightAve() const { return FRightAve; }
    int Playerleft() const { return FPlayerleft; }
    int Playerright() const { return FPlayerright; }
    int Avefactor() const { return FAvefactor; }

private:
    double FLeftAve = 0;
    double FRightAve = 0;
    int FPlayerleft = 0;
    int FPlayerright = 0;
    int FAvefactor = 1;
};

// The checkout percentage (hits per 100 throws at a double) of both players
// of a match; 0 for a player without throws at a double.
class TQovHitsondouble {
public:
    Result<void> Fill(int AMatchId, int APlayer1, int APlayer2, DbConnection& AConnection);

    double PlayerLeft() const { return FPlayerLeft; }
    double PlayerRight() const { return FPlayerRight; }

private:
    double FPlayerLeft = 0;
    double FPlayerRight = 0;
};

// The legs won by each side in one set.
struct TSets {
    int Left = 0;
    int Right = 0;
    bool operator==(const TSets&) const = default;
};

// The finished sets of a match played in sets, from its stored legs: a set
// is recorded at the leg that raised a side's sets won; a set still in
// progress is not.
class TQovSetsResults {
public:
    Result<void> Fill(int AMatchId, DbConnection& AConnection);

    int Sets() const { return static_cast<int>(FSets.size()); }
    // Set ASet counted from 1; 0-0 when there is no such set.
    TSets GetSetresult(int ASet) const;
    // The sets won by each side; a level set counts for nobody.
    TSets GetMatchresult() const;
    // "3-1,2-3,3-0"; empty without sets.
    QString GetSetResultstext() const;
    void Addset(int ALegs1, int ALegs2) { FSets.push_back({ALegs1, ALegs2}); }

private:
    std::vector<TSets> FSets;
};

}  // namespace qov
