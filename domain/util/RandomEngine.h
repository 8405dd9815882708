#pragma once

#include <QRandomGenerator>

#include <vector>

namespace qov {

// Random whole numbers of a range for the draws, optionally each number only
// once, with numbers that can be marked taken beforehand (places already
// filled). Two engines share the interface: TQovRandomEngine forgets the
// drawn numbers whenever a bound is set, TRandomEngine only when a bound
// changes.
//
// The count of used numbers always agrees with the marks: marking a taken
// number again, freeing a free one and numbers outside the range change
// nothing, so GetRandom always ends.
class RandomEngine {
public:
    // Bounds 0 and 0 with no numbers yet (NumbersTotal 0), not unique.
    int MinNumber() const { return FMinNumber; }
    int MaxNumber() const { return FMaxNumber; }
    int NumbersTotal() const { return FNumbersTotal; }
    int NumbersUsed() const { return FNumbersUsed; }
    int NumbersFree() const { return FNumbersTotal - FNumbersUsed; }

    // Forgets every drawn and taken number.
    void Reset();

    // A random number of the range. In unique mode a number not yet drawn or
    // taken, which is then marked; 0 when every number is used (which is no
    // drawn number when 0 lies outside the range).
    int GetRandom();

    // False for a number outside the range.
    bool IsUsed(int AIndex) const;
    void SetUsed(int AIndex);
    void SetUnUsed(int AIndex);

    // When true, each number is handed out at most once.
    bool Unique = false;

protected:
    // AKeepOnSameBound: a setter given the current bound keeps the marks.
    // Without ASeed the generator is seeded from the system's entropy.
    explicit RandomEngine(bool AKeepOnSameBound);
    RandomEngine(bool AKeepOnSameBound, quint32 ASeed);

    void SetMinNumberValue(int AValue);
    void SetMaxNumberValue(int AValue);

private:
    // The index of AIndex in the marks, or -1 outside them.
    qsizetype MarkIndex(int AIndex) const;

    bool FKeepOnSameBound;
    QRandomGenerator FGenerator;
    std::vector<bool> FUsed;
    int FMinNumber = 0;
    int FMaxNumber = 0;
    int FNumbersTotal = 0;
    int FNumbersUsed = 0;
};

// The engine of the registration, draw-window and round-robin code: setting a
// bound always forgets the drawn numbers.
class TQovRandomEngine : public RandomEngine {
public:
    TQovRandomEngine() : RandomEngine(false) {}
    // A seeded engine repeats its numbers (tests).
    explicit TQovRandomEngine(quint32 ASeed) : RandomEngine(false, ASeed) {}

    // The upper bound follows a lower bound above it.
    void SetMinNumber(int AValue) { SetMinNumberValue(AValue); }
    // The lower bound follows an upper bound below it.
    void SetMaxNumber(int AValue) { SetMaxNumberValue(AValue); }
};

// The engine of the automatic draw, seeding, tournament players and the
// computer opponent: setting a bound to its current value keeps the drawn
// numbers.
class TRandomEngine : public RandomEngine {
public:
    TRandomEngine() : RandomEngine(true) {}
    explicit TRandomEngine(quint32 ASeed) : RandomEngine(true, ASeed) {}

    void SetMinNumber(int AValue) { SetMinNumberValue(AValue); }
    void SetMaxNumber(int AValue) { SetMaxNumberValue(AValue); }
};

}  // namespace qov
