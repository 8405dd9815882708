#pragma once

namespace qov {

// The sizes of a knockout draw. A draw type of ordinal t (0 to 8) has
// P = 2^(t+3) places; its P - 1 match boxes are numbered 0 to P - 2, first
// round first, each later round after it, the final last. The ordinals are
// stored in the database (tournament rows, draw rows), so the numbering is
// fixed.

enum class TDrawType { dr8 = 0, dr16 = 1, dr32 = 2, dr64 = 3, dr128 = 4, dr256 = 5, dr512 = 6, dr1024 = 7, dr2048 = 8 };

// What DrawtypeToValue counts: the first-round boxes (P/2), the places (P),
// the boxes of the draw (P - 1) or the highest box index (P - 2).
enum class TDHelpertype { hpBoxes = 0, hpPlayers = 1, hpDrawBoxes = 2, hpId = 3 };

// What Distance gives: the first box index of a round, or the number of
// boxes of the round before it.
enum class TDistancetype { dtRound = 0, dtDistance = 1 };

class TDDrawhelper {
public:
    TDDrawhelper() = delete;

    static int DrawtypeToValue(TDrawType ADrawtype, TDHelpertype AHelpertype);
    static int DrawtypeToValue(int ADrawtype, TDHelpertype AHelpertype);
    // The draw type of a stored ordinal; ordinals outside 0 to 8 give the
    // nearest size, so that a damaged row never makes a draw of no size.
    static TDrawType IntToDrawtype(int ADrawtype);
    // 2^t: 1 for dr8, 256 for dr2048.
    static int DrawtypeToFactor(TDrawType ADrawtype);
    // The number of rounds, t + 3.
    static int ArrayLength(TDrawType ADrawtype);
    static int ArrayLength(int ADrawtype);
    // 0 for a round below 2; otherwise with dtRound the first box index of
    // round ARoundnum (1-based), with dtDistance the number of boxes of the
    // round before it.
    static int Distance(TDrawType ADrawtype, int ARoundnum, TDistancetype AType);
};

}  // namespace qov
