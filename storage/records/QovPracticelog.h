#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;

// The kinds of practice game; stored in RTBoardLog.Gametype.
enum class TPracticetype { ptRoundTheBoard = 0 };

// The practice log of round the board on doubles: one RTBoardLog row per
// practice match, on the connection given at creation.
class TQovPracticelog {
public:
    explicit TQovPracticelog(DbConnection& AConnection);

    // The current practice match.
    int MatchId() const { return FMatchId; }
    void SetMatchId(int AValue) { FMatchId = AValue; }

    // A new practice match of the players (0 for none): its title is the
    // players' names joined by " vs. ", its player type the first player's
    // (4 when the second player's differs), with the program's version.
    // Returns the new id.
    Result<int> GetNewMatchId(int APlayer1, int APlayer2, TPracticetype APracticetype);

private:
    DbConnection& FConnection;
    int FMatchId = 0;
};

}  // namespace qov
