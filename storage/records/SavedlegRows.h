#pragma once

#include "domain/util/QovResult.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace qov {

class DbConnection;

// Statements on the rows of Savedlegs that the play and the statistics run
// besides the record class TQovSavedlegs: two rows a finished leg, score side
// 0 (left) and 1 (right), the winner's row without points left. Each fails
// with the engine's text when the database refused.

// The end of one side's leg.
struct TSavedlegEnd {
    qint64 Id = 0;
    int Legnum = 0;
    int Scoreside = 0;
    int Pointsleft = 0;
};

// Every row of a match by leg, score side and id.
Result<std::vector<TSavedlegEnd>> ReadSavedlegEnds(DbConnection& AConnection, int AMatchId);

// The counters of one row.
Result<void> WriteSavedlegCounters(DbConnection& AConnection, qint64 ARowId, int ALegsWon, int ASetsWon);

// The format of every row of a match: a sets match of AbestOfSets sets of
// ABestOfLegs legs.
Result<void> SetSavedlegsSetsFormat(DbConnection& AConnection, int AMatchId, int ABestOfLegs, int ABestOfSets);
// The format of every row of a match: a legs match, its leg and set counters
// cleared.
Result<void> SetSavedlegsLegsFormat(DbConnection& AConnection, int AMatchId, int ABestOfLegs);
// The best-of-legs of every row of a match.
Result<void> SetSavedlegsBestOfLegs(DbConnection& AConnection, int AMatchId, int ABestOfLegs);

// One side of a stored leg as the score windows name it.
struct TSavedlegSide {
    int PlayerId = 0;
    int TeamId = 0;
    int Gametype = 0;
    int Matchtype = 0;
};

// The rows of leg ALegnum, or of the first stored leg for ALegnum 0, by score
// side; at most two.
Result<std::vector<TSavedlegSide>> ReadSavedlegSides(DbConnection& AConnection, int AMatchId, int ALegnum);

// The match totals of a side after a leg.
struct TSavedlegTotals {
    int Points = 0;
    int Darts = 0;
};

// The totals of the rows of the last stored leg of a match by score side; at
// most two.
Result<std::vector<TSavedlegTotals>> ReadLastLegTotals(DbConnection& AConnection, int AMatchId);

// The legs of a match that a score side won.
Result<int> CountLegsWon(DbConnection& AConnection, int AMatchId, int AScoreside);

// Deletes the rows of a match from leg ALegnum on.
Result<void> DeleteSavedlegsFrom(DbConnection& AConnection, int AMatchId, int ALegnum);

// A won leg as its score sheet wrote it.
struct TSavedlegGrid {
    QString Gridtext;
    QString PlayerName;
    // The points the leg started from.
    int StartPoints = 0;
    // The darts the side used in the leg.
    int DartsUsed = 0;
};

// Which won legs ReadWonLegGrids reads: those of a match or of a game format
// (AByMatch false), of the players named (of every player when none is).
struct TWonLegFilter {
    bool ByMatch = true;
    int Key = 0;
    std::vector<int> PlayerIds;
};

// The legs won that were thrown from the leg's start points, by leg and id.
Result<std::vector<TSavedlegGrid>> ReadWonLegGrids(DbConnection& AConnection, const TWonLegFilter& AFilter);

// The format of a match as its first stored row holds it, with the player
// type of its match log row (0 without one).
struct TSavedlegFormat {
    int Gametype = 0;
    int BestOfLegs = 0;
    int BestOfSets = 0;
    int MatchType = 0;
    int Playertype = 0;
};

// Nothing for a match without stored legs.
Result<std::optional<TSavedlegFormat>> ReadSavedlegFormat(DbConnection& AConnection, int AMatchId);

// The counters of a side after a leg.
struct TSavedlegCounters {
    int Legnum = 0;
    int LegsWon = 0;
    int SetsWon = 0;
};

// Every row of a match by leg and score side.
Result<std::vector<TSavedlegCounters>> ReadSavedlegCounters(DbConnection& AConnection, int AMatchId);

// What a side threw in one leg.
struct TSavedlegScore {
    int Points = 0;
    int Darts = 0;
};

// The rows of a player in legs AFromLeg to AToLeg of a match, by leg and
// score side.
Result<std::vector<TSavedlegScore>> ReadPlayerLegScores(DbConnection& AConnection, int AMatchId, int APlayerId,
                                                        int AFromLeg, int AToLeg);

// A side of a leg as seen by one player: whether it is his side and won the
// leg, or the side of another player.
struct TSavedlegDarts {
    qint64 Legnum = 0;
    int Darts = 0;
    bool WonByPlayer = false;
    bool Other = false;
};

// The rows of a match with a leg number, up to leg AToLeg when above 0.
Result<std::vector<TSavedlegDarts>> ReadLegDartsOfPlayer(DbConnection& AConnection, int AMatchId, int APlayerId,
                                                         int AToLeg);

// A leg of a pentathlon as its score sheet wrote it.
struct TSavedlegSheet {
    QString Gridtext;
    int LegStartPoints = 0;
};

// The player's legs of a match outside sets, up to leg AToLeg when above 0,
// by leg.
Result<std::vector<TSavedlegSheet>> ReadPlayerLegSheets(DbConnection& AConnection, int AMatchId, int APlayerId,
                                                        int AToLeg);

// A row of a match with the sets both sides of its leg have won.
struct TSavedlegSetWins {
    int PlayerId = 0;
    int DartsUsed = 0;
    int TotalInLeg = 0;
    int SetsWonInLeg = 0;
};

// Every row of a match by leg and score side.
Result<std::vector<TSavedlegSetWins>> ReadSavedlegSetWins(DbConnection& AConnection, int AMatchId);

// A leg of a player with the sets both sides have won after it and the
// player's points left.
struct TSavedlegSetLeg {
    int Points = 0;
    int Darts = 0;
    int Sets = 0;
    int Pointsleft = 0;
};

// The player's rows of a match by leg.
Result<std::vector<TSavedlegSetLeg>> ReadPlayerSetLegs(DbConnection& AConnection, int AMatchId, int APlayerId);

// A row as the statistics rebuild reads it.
struct TSavedlegStatsRow {
    qint64 Id = 0;
    int MatchId = 0;
    int Scoreside = 0;
    int Legnum = 0;
    int PlayerId = 0;
    int Pointsleft = 0;
    int DartsUsed = 0;
    int GameFormat = 0;
    int Tons = 0;
    int Tonplus = 0;
    int Maximums = 0;
    // The score-sheet text as stored (UTF-8), only counted.
    QByteArray Gridtext;
};

// Every row of the matches AFirstMatchId to ALastMatchId by match, leg,
// score side and id.
Result<std::vector<TSavedlegStatsRow>> ReadSavedlegStatsRows(DbConnection& AConnection, int AFirstMatchId,
                                                             int ALastMatchId);

// The running counters of tons, ton-plus and 180s of a row.
struct TSavedlegBands {
    qint64 Id = 0;
    int Tons = 0;
    int Tonplus = 0;
    int Maximums = 0;
};

// The counters of the rows, with one prepared statement run for each row.
Result<void> WriteSavedlegBands(DbConnection& AConnection, const std::vector<TSavedlegBands>& ARows);

}  // namespace qov
