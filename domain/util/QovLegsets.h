#pragma once

namespace qov {

// The legs or sets of the two sides of a match (or of several), with the id
// of what they belong to (a tournament, a match chain).
struct TQovlegsets {
    int LegSet1 = 0;
    int LegSet2 = 0;
    int Id = 0;
};

}  // namespace qov
