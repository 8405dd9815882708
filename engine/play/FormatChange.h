#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// Changing the format of a running legs or sets match: the stored legs of
// the match, its Matchlog row and its Restore row follow the new format.

// The legs and sets each side has won after the last stored leg.
struct TLegSetCounters {
    int LegsLeft = 0;
    int LegsRight = 0;
    int SetsLeft = 0;
    int SetsRight = 0;

    bool operator==(const TLegSetCounters&) const = default;
};

// Who won one stored leg.
struct TStoredLegWinner {
    bool LeftWon = false;
    bool RightWon = false;
};

// The counters one Savedlegs row carries after the leg: legs won (in the
// running set when sets are played) and sets won.
struct TRowCounters {
    int LegsWon = 0;
    int SetsWon = 0;

    bool operator==(const TRowCounters&) const = default;
};

struct TLegCounters {
    TRowCounters Left;
    TRowCounters Right;
};

// The counters of each leg when the legs are counted as a legs match: every
// row holds the legs its side has won up to and including that leg.
std::vector<TLegCounters> CountAsLegsMatch(const std::vector<TStoredLegWinner>& ALegs, TLegSetCounters& ACounters);
// The counters of each leg when the legs are counted as a sets match of
// ALegsPerSet legs a set: legs in the running set (0 in both rows of the leg
// that decides a set) and sets won up to and including that leg.
std::vector<TLegCounters> CountAsSetsMatch(const std::vector<TStoredLegWinner>& ALegs, int ALegsPerSet,
                                           TLegSetCounters& ACounters);

// The legs format of every stored leg of the match (0: unlimited).
Result<void> UpdateMatchBestOfLegs(int AMatchId, int ABestOfLegs, DbConnection& AConnection);
// The stored legs of a sets match made a legs match of ABestOfLegs (0:
// unlimited): format columns and counters; gives the legs won by each side.
Result<TLegSetCounters> ConvertToLegsMatch(int AMatchId, int ABestOfLegs, DbConnection& AConnection);
// The counters of the stored legs recounted as a sets match of ALegsPerSet
// legs a set; the format columns stay as they are. Gives the legs of the
// running set and the sets won by each side.
Result<TLegSetCounters> ConvertToSetsMatch(int AMatchId, int ALegsPerSet, DbConnection& AConnection);

// The format a running match is played in or changed to.
struct TMatchFormat {
    bool Sets = false;
    // Legs of a legs match, legs per set of a sets match; 0 unlimited legs.
    int BestOfLegs = 0;
    // 0: unlimited sets (or a legs match).
    int BestOfSets = 0;
};

// A running match and the format it is to be played in.
struct TFormatChange {
    int MatchId = 0;
    int Gametype = 0;
    int Matchtype = 0;
    TMatchFormat Current;
    TMatchFormat New;
};

// What the change leaves: the game type (legs or sets) and the counters the
// two sheets take over.
struct TFormatChanged {
    int Gametype = 0;
    TLegSetCounters Counters;
};

// Whether the format of a match of game type AGametype may be changed: legs
// and sets matches only. The team of four and Six Nations give the text that
// says why; the league games give an empty text (nothing to say).
Result<void> CanChangeFormat(int AGametype);

// Changes the format of the running match AChange.MatchId in one transaction:
// the stored legs (format columns and counters), the result in Matchlog and
// the format, counters and legs or sets play of its Restore row. A limited
// format that one side has already won (the match would be over at once) is
// refused with its message and nothing is written.
Result<TFormatChanged> ChangeRunningMatchFormat(const TFormatChange& AChange, DbConnection& AConnection);

}  // namespace qov
