#pragma once

#include "storage/roundrobin/RoundRobinLines.h"

#include <vector>

class QMdiArea;

namespace qov {

class DbConnection;
class TRoundRobin;
class TRoundRobinData;
class TRoundRobinMulti;
class TRoundRobinOOP;

// Starting the match of a round-robin fixture, carrying a finished match's
// result into the grids of a round robin, and the figures of its lines.

// Opens a classic score window for the fixture AHome v AAway of group AGroup
// with the round robin's format and start score (AStarter: the toss value of
// the fixture, 1 the home entry throws first, 2 the away entry, 0 the
// operator is asked), and gives the fixture's RoundRobinpoints rows the new
// match id (the score window writes the legs into them at the end): in the
// standings layout the order-of-play row of cycle ARound, in the cross-table
// layout (ARound 0) the two rows of the entries against each other's line.
// Refused, with a message, while a score window (started here or resumed)
// still plays the match stored for the fixture; a match of the fixture left
// unfinished is no longer the fixture's, and the tournament windows and
// orders of play are told. The match id the fixture took; 0 when no window
// opened or the id could not be recorded (told).
int StartRoundRobinMatch(int AHome, int AAway, int AGroup, int ARound, int AStarter, const TRoundRobinData& ARecord,
                         QMdiArea* AArea, DbConnection& AConnection);

// The result of the stored match AMatchId into the order-of-play grid (and
// so its standings); nothing without a standings grid or a fixture row of
// the match. A fixture that holds no result belongs to a match not ended:
// its row shows the legs won so far, marked as in play or not finished,
// unchecked, not stored and counted by no standing. True when a row took it.
bool AddOopResultFromMatch(TRoundRobinOOP& AGrid, int AMatchId, DbConnection& AConnection);

// The result of the stored match AMatchId into the group table of its group
// (ATables by group number - 1; a missing one is skipped), or, while its
// fixture holds no result, the legs won so far as AddOopResultFromMatch
// shows them. True when a table took it.
bool SetGroupLegsFromMatch(const std::vector<TRoundRobin*>& ATables, int AMatchId, DbConnection& AConnection);

// Asks "Update checkouts and maximums?" and on Yes fills the figures of the
// round robin's lines from its matches (a failure is shown). True when a
// line was written.
bool UpdateCheckoutsAndMaximums(const TRoundRobinData* ARecord, DbConnection& AConnection);

// The operator types the maximums or the highest checkout of the entry in
// row ARow of the standings; the value is stored in its line and shown.
void EditHiOutOrMaximum(TRoundRobinMulti& AGrid, int ARow, int AEntry, TLineFigure AWhich, int AValue, int ARRId,
                        DbConnection& AConnection);

}  // namespace qov
