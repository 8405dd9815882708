#pragma once

#include "domain/knockout/TourFormat.h"
#include "domain/util/QovResult.h"

#include <vector>

namespace qov {

class DbConnection;

// The best-of formats of a knockout tournament by round (Tourformat: one row
// per range of box indexes) and the ranking points of its finishing
// positions (WDFPoints), stored, read back and looked up.

// Replaces the tournament's rows by the ranges 1 ... Count of AData, in one
// transaction; Count 0 leaves the tournament without rows.
Result<void> SaveTourFormat(DbConnection& AConnection, const TTourData& AData);

// The formats of the main sheet: the tournament's ranges in ascending order
// (at most 11; rows beyond are ignored), Startfrom from the last round's row.
// Without rows: Count 0 and tournament id 0.
Result<TTourData> LoadTourFormat(DbConnection& AConnection, int ATournamentId);

// The formats of "The Finals": the last five rounds on the ranges of a sheet
// of 32 places.
Result<TTourData> LoadFinalsTourFormat(DbConnection& AConnection, int ATournamentId);

// The ranges of the tournament as the new-tournament dialog shows them,
// first round first.
Result<std::vector<TTourFormat>> TourFormatRounds(DbConnection& AConnection, int ATournamentId);

// Writes the points of the finishing positions 1 ... APoints.size() (the
// winner first) of a draw type, editing each position's row or appending it,
// in one transaction.
Result<void> SaveWdfMatchPoints(DbConnection& AConnection, int ATournamentId, int ADrawtype,
                                const std::vector<int>& APoints);
// The points of the positions 1 ... APositions; 0 for a position without a
// row.
Result<std::vector<int>> LoadWdfMatchPoints(DbConnection& AConnection, int ATournamentId, int ADrawtype,
                                            int APositions);

// The format of one match.
struct TQovBestof {
    int BestofLegs = 0;
    int BestofSets = 0;
};

// Looks up the formats and ranking points of one tournament.
class TQovTournament {
public:
    explicit TQovTournament(DbConnection& AConnection, int ATournamentId = 0);

    int TournamentId() const { return FTournamentId; }
    void SetTournamentId(int AValue) { FTournamentId = AValue; }
    void Clear() { FTournamentId = 0; }

    // The format of the range that holds box index AMatchIndex; zeros when
    // none does.
    TQovBestof GetBestOf(int ATournamentId, int AMatchIndex) const;
    // The format of a round (from 1) of a draw type.
    TQovBestof GetBestOfEx(int ATournamentId, int ARound, int ADrawtype) const;
    // The points of the nearest position at or below match number AMatchnum
    // (AUp false), or of the nearest above it (AUp true), of the winner's
    // row (AWin) or of the others; 0 without tournament or row.
    int GetPointsFromRound(int AMatchnum, bool AUp, bool AWin) const;
    // The ranking-points table of the tournament; 0 when none.
    int GetWDFId() const;
    // The player type of a ranking-points table; -1 when it is missing.
    int GetWDFTableType(int ATableId) const;

private:
    DbConnection& FConnection;
    int FTournamentId = 0;
};

}  // namespace qov
