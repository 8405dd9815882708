#pragma once

namespace qov {

// The legs or sets of the two sides of a match (or of several), with the id
// of what they belong to (a tournament, a match chain); in a round robin's
// list of results also the two entries, the cycle, the match number and
// whether the operator edited the values.
struct TQovlegsets {
    int LegSet1 = 0;
    int LegSet2 = 0;
    int Id = 0;
    int Playerid1 = 0;
    int Playerid2 = 0;
    int Round = 0;
    int Matchnum = 0;
    bool Edit = false;
};

}  // namespace qov
