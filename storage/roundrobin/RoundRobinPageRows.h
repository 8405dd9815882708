#pragma once

#include "domain/roundrobin/GroupTransfer.h"
#include "domain/util/QovResult.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/RoundRobinData.h"

#include <map>
#include <vector>

namespace qov {

class DbConnection;
struct DbParams;

// The database work of the round-robin page of the tournament window and of
// the transfer of the best entries of every group into a knockout draw.

// One line of a group: the entry at it and its highest checkout and
// maximums.
struct TGroupLine {
    int Entry = 0;
    int Line = 0;
    int Outshot = 0;
    int Maxs = 0;
};
// The condition on the rows of round robin ARRId, of group AGroup only when
// above 0 (" WHERE RRId=?[ AND Groupnum=?]"), its values put in AParams.
QString RoundRobinRowsWhere(int ARRId, int AGroup, DbParams& AParams);

// The lines of group AGroup of round robin ARRId, by line.
Result<std::vector<TGroupLine>> ReadGroupLines(DbConnection& AConnection, int ARRId, int AGroup);
// The lines of every group of round robin ARRId (of group AGroup only when
// above 0), by group and line, read with one statement.
Result<std::map<int, std::vector<TGroupLine>>> ReadRoundRobinLines(DbConnection& AConnection, int ARRId,
                                                                  int AGroup = 0);

// Deletes the fixtures and results of group AGroup (its order of play).
Result<void> DeleteGroupFixtures(DbConnection& AConnection, int ARRId, int AGroup);

// Removes an entry from a cross-table round robin in one transaction: its
// line, its result rows as entry and as opponent, and the rows of the other
// entries of its group against its place.
Result<void> DeleteRoundRobinPlayer(DbConnection& AConnection, int ARRId, int AEntry);

// Stores the settings edited in the dialog (AEdited; AStored is the record
// as it was) in one transaction. Groups that are gone lose their lines,
// fixtures and saved fixture order; entries whose line lies beyond a smaller
// number of places are removed with their fixtures and results, and the
// entries that stay keep theirs.
Result<void> StoreEditedRoundRobin(DbConnection& AConnection, const TRoundRobinData& AStored,
                                   const TRoundRobinData& AEdited);

// Deletes a round robin with every row that belongs to it (settings, lines,
// fixtures, saved fixture order, boards and markers, seeds) in one
// transaction.
Result<void> DeleteRoundRobinWithRows(DbConnection& AConnection, int ARRId);

// The knockout tournaments whose draws take a round robin's entries (entry
// type AEntryType), newest first; none for an entry type no draw takes.
Result<TQovTournamentList> TransferTournaments(DbConnection& AConnection, int AEntryType);

// Whether a draw takes a transfer: no real entry stands in it but seeds
// 1 .. ASeeds (-1: no entry at all).
Result<bool> IsDrawEmptyForTransfer(DbConnection& AConnection, int ATournamentId, int ASeeds);

enum class TTransferOutcome { Done, TooManyRows, NothingToSave, SeedTwice, DrawNotEmpty };

// Saves the transfer list as the seeds of tournament ATournamentId (a draw
// of ANumDraw places): refused when the list has more rows than places,
// holds no entry, gives two entries the same seed (they would share one
// place of the draw), or the draw holds a real entry that is not one of the
// list's seeds; otherwise every listed entry (one as well as many) is
// written as a seed on its line of the draw, in one transaction.
Result<TTransferOutcome> SaveTransferToDraw(DbConnection& AConnection, int ATournamentId, int ANumDraw,
                                            const std::vector<TTransferRow>& ARows);

}  // namespace qov
