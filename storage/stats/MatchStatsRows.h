#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace qov {

class DbConnection;

// Statements on the statistics rows of a match besides the record class
// TQovStats: the checkouts (DartsOut, one row a won leg), the throws at
// doubles (Hits) and the counters of a player (SingleStats). Each fails with
// the engine's text when the database refused.

// A checkout row.
struct TCheckoutRow {
    int PlayerId = 0;
    int Darts = 0;
    int Outshot = 0;
    int LegFormat = 0;
    int MatchType = 0;
    int Playertype = 0;
    int Legnum = 0;
    // The date as stored, and whether the row carries a comment.
    QString TheDate;
    bool HasComments = false;
};

// The orders ReadMatchCheckouts reads in: as written, or by leg.
enum class TCheckoutOrder { ById, ByLeg };

// The checkouts of a match (of one player when APlayerId is above 0).
Result<std::vector<TCheckoutRow>> ReadMatchCheckouts(DbConnection& AConnection, int AMatchId, int APlayerId,
                                                     TCheckoutOrder AOrder);

// Appends a checkout of a match played on ADate (TheDate and Comments of
// the row are not read from ARow).
Result<void> InsertCheckout(DbConnection& AConnection, int AMatchId, const TCheckoutRow& ARow, const QDateTime& ADate);

// A checkout row of a match.
struct TMatchCheckout {
    int MatchId = 0;
    TCheckoutRow Row;
};

// The checkouts of the matches AFirstMatchId to ALastMatchId by match, each
// match's as written.
Result<std::vector<TMatchCheckout>> ReadCheckoutsOfMatches(DbConnection& AConnection, int AFirstMatchId,
                                                           int ALastMatchId);
// Appends the checkouts in their order (each with its TheDate, none for a
// null text; Comments empty), one prepared insert run for each row.
Result<void> InsertCheckouts(DbConnection& AConnection, std::span<const TMatchCheckout> ARows);
// The checkouts of the matches AMatchIds replaced by ARows, appended in their
// order (each with its TheDate, none for a null text; Comments empty): one
// prepared delete run for each match, one prepared insert for each row.
Result<void> ReplaceCheckoutsOfMatches(DbConnection& AConnection, const std::vector<int>& AMatchIds,
                                       const std::vector<TMatchCheckout>& ARows);

// Deletes the checkouts of singles, pairs and team matches (match types 0 to
// 2) whose match is not in the match log, with one statement.
Result<void> DeleteCheckoutsOfUnloggedMatches(DbConnection& AConnection);

// Deletes the checkouts of a match.
Result<void> DeleteMatchCheckouts(DbConnection& AConnection, int AMatchId);
// Deletes the checkouts of a match from leg ALegnum on.
Result<void> DeleteCheckoutsFrom(DbConnection& AConnection, int AMatchId, int ALegnum);

// The darts of the last ACount checkouts of a match, the last first.
Result<std::vector<int>> ReadLastCheckoutDarts(DbConnection& AConnection, int AMatchId, int ACount);

// The throws at a double of a player in a match and the doubles hit.
struct TDoubleHits {
    qint64 Throws = 0;
    qint64 Hits = 0;
};

Result<TDoubleHits> ReadDoubleHits(DbConnection& AConnection, int AMatchId, int APlayerId);
// Adds throws and hits to the player's row of the match, appended when
// missing.
Result<void> AddDoubleHits(DbConnection& AConnection, int AMatchId, int APlayerId, int AThrows, int AHits);

// The counters of a player's statistics row.
struct TSingleStatsCounters {
    int PlayerId = 0;
    int Points = 0;
    int Darts = 0;
    int LegsPlayed = 0;
    int Legswon = 0;
    int Tons = 0;
    int Tonplus = 0;
    int Maxs = 0;
    int BestShot = 0;
};

// The points, darts and legs won of the player's first row of the match
// (the rest of the counters 0); all 0 without a row.
Result<TSingleStatsCounters> ReadSingleStatsTotals(DbConnection& AConnection, int AMatchId, int APlayerId);
// The best shot of the player's first row of the match; 0 without a row.
Result<int> ReadStoredBestShot(DbConnection& AConnection, int AMatchId, int APlayerId);
// Prepares what a leg end of a running match runs here (the insert of its
// checkout, the read of a best shot) before the match's first leg ends. A
// statement refused now is prepared again at its first run, which reports
// the failure.
void PrepareLegEndRows(DbConnection& AConnection);
// The player's row of the match replaced by one holding the counters.
Result<void> ReplaceSingleStatsRow(DbConnection& AConnection, int AMatchId, const TSingleStatsCounters& ARow);
// A stored statistics row, and whether every counter holds a value.
struct TStoredSingleStats {
    qint64 Id = 0;
    int MatchId = 0;
    TSingleStatsCounters Counters;
    bool Complete = false;
};

// The rows of the matches AFirstMatchId to ALastMatchId by match and id.
Result<std::vector<TStoredSingleStats>> ReadSingleStatsOfMatches(DbConnection& AConnection, int AFirstMatchId,
                                                                 int ALastMatchId);
// Deletes the broken rows (negative darts or points) of every match, with
// one statement.
Result<void> DeleteBrokenSingleStats(DbConnection& AConnection);
// Each row's counters written into the row of its id, or appended (in their
// order) for an id of 0: a prepared update and a prepared insert, each run
// for its rows.
Result<void> WriteSingleStatsRows(DbConnection& AConnection, const std::vector<TStoredSingleStats>& ARows);

// The player's row of a match with the fewest darts of his checkouts in it.
struct TSingleStatsWithBestLeg {
    TSingleStatsCounters Counters;
    int BestLeg = 0;
};

// Nothing when the player has no row in the match.
Result<std::optional<TSingleStatsWithBestLeg>> ReadSingleStatsWithBestLeg(DbConnection& AConnection, int AMatchId,
                                                                          int APlayerId);

}  // namespace qov
