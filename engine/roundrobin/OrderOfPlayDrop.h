#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;
class TOrderOfPlay;

// A stored match dropped from the match log onto the order of play of a
// group of the standings layout: its result goes to the fixture of its two
// entries in the cycle dropped on.

// The group's order of play the match was dropped onto.
struct TOrderOfPlayTarget {
    int RRId = 0;
    int Group = 0;
    // The cycle of the row dropped on.
    int Round = 0;
    // The round robin's entry type (Drawtype) and best of legs.
    int EntryType = 0;
    int BestOf = 0;
};

// What the drop did.
struct TMatchDrop {
    enum class TOutcome {
        // Not a match of this round robin's kind of entries: nothing done.
        Ignored,
        // No fixture of the cycle between the match's two entries.
        NotFound,
        // The match's result cannot stand in this round robin (Refusal).
        Refused,
        // The result, the match id and the row's new place were stored.
        Saved,
    };
    TOutcome Outcome = TOutcome::Ignored;
    QString Refusal;
    // The row the result went to, and the first free row of its cycle it
    // then moved up to (0 when it stayed).
    int Row = 0;
    int MovedTo = 0;
};

// Drops the stored match AMatchId onto AOrder. A match of the round robin's
// kind (for a "Team of 4 or 5" round robin the team match of the two team
// entries, else the match of the two entries of its first leg) enters its
// legs into the fixture of the two entries in the target's cycle, in either
// orientation; the fixture's row records the match id and moves up to the
// first row of its cycle without a result. The result, the match id and the
// move are stored in one transaction, and AOrder changes only once they are;
// a failure leaves both as they were.
Result<TMatchDrop> DropStoredMatch(DbConnection& AConnection, TOrderOfPlay& AOrder, const TOrderOfPlayTarget& ATarget,
                                   int AMatchId);

}  // namespace qov
