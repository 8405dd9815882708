#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <vector>

namespace qov {

class ScoreSheet;

class DbConnection;
class TStatsCreditUpdate;

// The statistics rows that the score windows write while a match is played:
// the running SingleStats row of each player, one DartsOut row per won leg and
// the throws at doubles in Hits; and the small readers of those rows that the
// score windows and printouts use. Each runs on the connection it is given;
// a write that fails gives the failure with the engine's text.

// Adds one event of a player to his SingleStats row of the sheet's match
// (created when missing): the points and darts of a visit, the legs played
// and won at a leg end, and the checkout as best shot (the larger is kept). A
// visit of 100 to 139 counts a ton, 140 to 179 a ton-plus, 180 a maximum; a
// negative score takes a visit back: its band is counted -1 and the sheet's own
// counter of that band is lowered by one.
Result<void> AddScoreToStats(ScoreSheet& ASheet, int APlayerId, int AScore, int ADarts, int ALegsPlayed,
                             int ALegsWon, int ABestShot, DbConnection& AConnection);

// One addition to a player's SingleStats row: what a visit, a correction or a
// leg end gives him. The score bands follow from the points as above.
struct TStatsCredit {
    int PlayerId = 0;
    int Points = 0;
    int Darts = 0;
    int LegsPlayed = 0;
    int LegsWon = 0;
    int BestShot = 0;
    bool operator==(const TStatsCredit&) const = default;
};

// Adds the credit to the player's row of the match (created when missing),
// the best shot kept as the larger of stored and new. The sheet's own
// counters are left alone. Nothing is written for a player id of 0 or less.
// AUpdate is the update kept for the running match, when there is one.
Result<void> CreditStats(int AMatchId, const TStatsCredit& ACredit, DbConnection& AConnection,
                         TStatsCreditUpdate* AUpdate = nullptr);
// Writes the credits of a whole match entered at once, which has no
// statistics rows yet: their sum per player (the score bands counted credit
// by credit, the largest best shot) as one new row of each player, in the
// order of the players' first credits. The rows are those CreditStats of
// each credit in turn would leave.
Result<void> CreditStatsTotals(int AMatchId, const std::vector<TStatsCredit>& ACredits, DbConnection& AConnection);
// Takes a credit out of the row again: every counter lowered by what the
// credit added, and, when the credit carried a best shot, the best shot set
// back to ABestShotBefore (the row's value before the credit).
Result<void> ReverseStatsCredit(int AMatchId, const TStatsCredit& ACredit, int ABestShotBefore,
                                DbConnection& AConnection);
// The best shot of the player's row of the match; 0 without a row.
Result<int> StoredBestShot(int AMatchId, int APlayerId, DbConnection& AConnection);

// One DartsOut row for a won leg. Nothing is written unless the player and
// the match ids are above 0 (a leg of a match that was not logged, a side
// without a player); that is no failure.
Result<void> AddDartsOut(int APlayerId, int AMatchId, int ADarts, int AOutshot, int ALegFormat, int AMatchType,
                         int APlayerType, int ALegnum, const QDateTime& ADate, DbConnection& AConnection);

// Adds throws at a double and hits to the player's Hits row of the match (the
// row of leg 1, created when missing); nothing for a player id of 0 or less.
Result<void> AddHitsRow(int AMatchId, int APlayerId, int AThrows, int AHits, DbConnection& AConnection);

// The checkout percentage (hits per 100 throws at a double) of each player in
// the match; 0 for a player without throws at a double.
Result<void> GetDoubleHitPercents(int AMatchId, int APlayer1, int APlayer2, float& APercent1, float& APercent2,
                          DbConnection& AConnection);

// The player's average in each finished set of a sets match, joined by "-";
// empty for a legs match.
Result<void> SetAveragesText(int AMatchId, int APlayerId, QString& AText, DbConnection& AConnection);

// Points, darts and a won flag of one player in one set.
struct TScoreData {
    int Points1 = 0;  // points
    int Points2 = 0;  // 1 when the player won the set's last leg
    int Darts1 = 0;   // darts
    int Darts2 = 0;
    float Ave = 0;
};

// The player's points, darts and won flag per set of the match, each set up
// to and including the leg that decided it; empty without stored legs.
Result<void> GetSetScores(int AMatchId, int APlayerId, DbConnection& AConnection, QVector<TScoreData>& AScores);

}  // namespace qov
