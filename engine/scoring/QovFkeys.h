#pragma once

#include "domain/util/QovResult.h"

#include <array>
#include <memory>
#include <optional>

namespace qov {

class DbConnection;

// One function-key score: the key's virtual-key code (112 to 123 for F1 to
// F12), whether Shift is held, and the score it enters.
class TQovScorekey {
public:
    int Key() const { return FKey; }
    void SetKey(int AValue) { FKey = AValue; }
    bool Shift() const { return FShift; }
    void SetShift(bool AValue) { FShift = AValue; }
    int Score() const { return FScore; }
    void SetScore(int AValue) { FScore = AValue; }

private:
    int FKey = 0;
    bool FShift = false;
    int FScore = 0;
};

// The scores of F1 to F12, plain and with Shift, from table Fkeys: 24 slots.
class TQovFkeys {
public:
    static constexpr int Keys() { return 24; }

    // Fills the slots in the order of the table's keys; a refill overwrites
    // as many slots as there are rows and leaves the others, and rows beyond
    // the 24th are ignored.
    // A failure, the slots as they were, when the keys cannot be read.
    Result<void> FillKeys(DbConnection& AConnection);
    // The score of the first slot for the key and Shift state (0 is a score
    // too); nothing when no slot holds the key.
    std::optional<int> Score(int AKey, bool AShift) const;
    // The slot, or null outside 0 to 23.
    const TQovScorekey* Key(int AIndex) const;

private:
    std::array<TQovScorekey, 24> FSlots;
};

// A new TQovFkeys filled from table Fkeys of the connection's database; a
// failure when the table cannot be read.
Result<std::unique_ptr<TQovFkeys>> LoadFkeys(DbConnection& AConnection);

}  // namespace qov
