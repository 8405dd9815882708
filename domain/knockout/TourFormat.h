#pragma once

#include <array>

namespace qov {

// The best-of formats of a tournament: up to 11 ranges of match numbers,
// each played as best of so many legs, or sets when BestOfSets is above 0.
// When the first range starts at 1 the ranges count match numbers (box
// index + 1), otherwise box indexes.

struct TTourFormat {
    int FormatFrom = 0;
    int FormatTo = 0;
    int BestOfLegs = 0;
    int BestOfSets = 0;
};

struct TTourData {
    static constexpr int MaxRanges = 11;

    int TournamentId = 0;
    int Count = 0;  // ranges in use
    int Startfrom = 0;
    // Ranges 1 to 11; element 0 is not used.
    std::array<TTourFormat, MaxRanges + 1> Data{};

    // The number a box index is looked up as.
    int NumberOfIndex(int AIndex) const { return Data[1].FormatFrom == 1 ? AIndex + 1 : AIndex; }
    // The box index of a range's number.
    int IndexOfNumber(int ANumber) const { return Data[1].FormatFrom == 1 ? ANumber - 1 : ANumber; }
    // The first of all 11 ranges that holds the box; zeros when none does.
    TTourFormat FormatOfIndex(int AIndex) const;
};

// Legs (or sets) a box needs to win: N div 2 + 1 with N the best of sets
// when above 0, else the best of legs; 1 for a box without a format.
int WinningNumber(int ABestOfLegs, int ABestOfSets);

}  // namespace qov
