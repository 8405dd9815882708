#pragma once

#include <QByteArray>
#include <QList>

#include <random>

// Makes new inputs from known ones, as a coverage-guided fuzzer does without
// the coverage: flipped and replaced bytes, cut and repeated pieces, the
// numbers and separators the readers care about, and pieces of other inputs.
// Driven by one seeded generator, so a run is the same every time.

namespace qov::fuzz {

class Mutator {
public:
    explicit Mutator(unsigned ASeed) : FRandom(ASeed) {}

    // AInput changed one to four times, never longer than kMaxSize.
    QByteArray Mutate(const QByteArray& AInput, const QList<QByteArray>& AOthers);

    static constexpr qsizetype kMaxSize = 4096;

private:
    int Below(qsizetype ALimit);
    void MutateOnce(QByteArray& AData, const QList<QByteArray>& AOthers);

    std::mt19937 FRandom;
};

}  // namespace qov::fuzz
