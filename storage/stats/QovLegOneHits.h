#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// The throws at a double and the hits of one player in one match.
struct THitsFigure {
    int Throws = 0;
    int Hits = 0;
    // Whether the player has a Hits row in the match.
    bool Found = false;
};

// A singles match (legs or sets) with the summed throws at a double and hits
// of both players; the player ids are those of the last stored leg (0 when
// that leg has not both sides).
struct TMatchHitsRow {
    int MatchId = 0;
    QString Title;
    QDateTime TheDate;
    int LegSetL = 0;
    int LegSetR = 0;
    int LeftPlayer = 0;
    int RightPlayer = 0;
    THitsFigure Left;
    THitsFigure Right;
};

// The singles matches, newest first, read in three queries whatever their
// number.
Result<std::vector<TMatchHitsRow>> ListSinglesMatchHits(DbConnection& AConnection);
// The player's figures of the match as the editor keeps them: its leg-1 row.
Result<THitsFigure> LoadLegOneHits(int AMatchId, int APlayerId, DbConnection& AConnection);
// Writes the figures into the player's leg-1 row of the match (appended when
// missing); nothing when either id is 0.
Result<void> SaveLegOneHits(int APlayerId, int AMatchId, int AThrows, int AHits, DbConnection& AConnection);

}  // namespace qov
