#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// Seeding of a knockout draw: where each seed number stands in a draw of 8
// to 2048 places, the seed list of a tournament (Seeding rows of seed type
// 0) and the seeded entries' Draw rows. A seed whose first-round opponent is
// a bye also stands in its second-round place at once.

// One seed: its number (in SeedPosInDraw's answer the first-round line
// 1 ... N/2 instead), the entry and its side (true: the upper place).
struct TQovSeeds {
    int Seed = 0;
    int PlayerId = 0;
    bool Pos = false;
};

using TQovSeedinglist = std::vector<TQovSeeds>;

class TQovDraw {
public:
    // The connection every operation runs its statements on.
    explicit TQovDraw(qov::DbConnection& AConnection);

    // The first-round line and side of a seed number in a draw of ANumDraw
    // places: seeds 1 ... N/2 upper, spread so that seeds 1 and 2 can meet
    // only in the final, 1 to 4 only in the semi-finals and so on; seed s
    // above N/2 lower, on the line of seed N + 1 - s. An unknown draw size
    // or a seed number outside 1 ... N gives line 1, upper.
    static TQovSeeds SeedPosInDraw(int ASeed, int ANumDraw);

    // Writes the seed list (a seed number's one row is edited, else a row is
    // appended) and each seed's Draw row, in one transaction; a seed facing a
    // bye also gets its second-round row. Seed numbers outside the draw are
    // skipped. ASeedToPos is not used. When the database refuses, nothing is
    // written and the failure carries the engine's text.
    Result<void> SaveSeeds(int ATournamentId, int ANumDraw, const TQovSeedinglist& AList, int ASeedToPos);
    // The tournament's knockout seeds in seed order.
    Result<TQovSeedinglist> GetSeeds(int ATournamentId);
    // Deletes an entry's knockout seed; the number of rows deleted.
    Result<int> DeleteSeed(int ATournamentId, int APlayerId);
    // The entry's knockout seed number; 0 when unseeded.
    int PlayerSeeding(int ATournamentId, int APlayerId);
    // Whether the draw may be seeded with ASeeds seeds: no real entry stands
    // in it but seeds 1 ... ASeeds (seeding writes over the first round, so
    // any other entry would be lost). TournamentId, when above 0, overrides
    // ATournamentId.
    Result<bool> IsDrawEmpty(int ASeeds, int ATournamentId);
    // The box the winner of AIndex goes to and its side there (APlayerPos
    // true: upper); the final gives itself.
    static int FindNextPosInDraw(int AIndex, int ANumPlayers, bool& APlayerPos);

    int TournamentId() const { return FTournamentId; }
    void SetTournamentId(int AValue) { FTournamentId = AValue; }
    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& AValue) { FTitle = AValue; }
    int Players() const { return FPlayers; }
    void SetPlayers(int AValue) { FPlayers = AValue; }

private:
    Result<void> WriteSeedingRows(int ATournamentId, const TQovSeedinglist& AList);
    Result<void> WriteSeededDrawRows(int ATournamentId, int ANumDraw, const TQovSeedinglist& AList);

    qov::DbConnection& FConnection;
    int FTournamentId = 0;
    QString FTitle;
    int FPlayers = 0;
};

}  // namespace qov
