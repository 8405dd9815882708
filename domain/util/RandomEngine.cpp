/*
 * Draws random whole numbers between two bounds, with or without repeats. FUsed holds one mark per
 * number of the range and FNumbersUsed counts the marks set; both start afresh in Reset, which a
 * change of bound calls. MarkIndex is the one way from a number to its mark.
 */
#include "domain/util/RandomEngine.h"

#include <algorithm>
#include <limits>

namespace qov {

RandomEngine::RandomEngine(bool AKeepOnSameBound)
    : RandomEngine(AKeepOnSameBound, QRandomGenerator::system()->generate())
{
}

// The same seed gives the same sequence of numbers.
RandomEngine::RandomEngine(bool AKeepOnSameBound, quint32 ASeed)
    : FKeepOnSameBound(AKeepOnSameBound), FGenerator(ASeed)
{
}

void RandomEngine::SetMinNumberValue(int AValue)
{
    // With FKeepOnSameBound, setting the present bound again keeps the marks; without it they are
    // cleared.
    if (FKeepOnSameBound && AValue == FMinNumber)
        return;
    FMinNumber = AValue;
    // The other bound is pulled along so that the range never turns round: 1 to 10 with a minimum
    // of 20 becomes 20 to 20.
    if (FMaxNumber < FMinNumber)
        FMaxNumber = FMinNumber;
    Reset();
}

void RandomEngine::SetMaxNumberValue(int AValue)
{
    if (FKeepOnSameBound && AValue == FMaxNumber)
        return;
    FMaxNumber = AValue;
    if (FMinNumber > FMaxNumber)
        FMinNumber = FMaxNumber;
    Reset();
}

void RandomEngine::Reset()
{
    // Computed wide: the full int range does not fit an int.
    const qint64 total = qint64(FMaxNumber) - FMinNumber + 1;
    FNumbersTotal = static_cast<int>(std::min<qint64>(total, std::numeric_limits<int>::max()));
    FUsed.assign(static_cast<size_t>(FNumbersTotal), false);
    FNumbersUsed = 0;
}

int RandomEngine::GetRandom()
{
    // Without this exit the loop below would never end once each number is marked.
    if (Unique && FNumbersUsed >= FNumbersTotal)
        return 0;
    for (;;) {
        // The upper limit is exclusive, hence the + 1, added in 64 bits because the largest int
        // would overflow.
        const int number = static_cast<int>(FGenerator.bounded(qint64(FMinNumber), qint64(FMaxNumber) + 1));
        if (!Unique)
            return number;
        const qsizetype index = MarkIndex(number);
        if (index >= 0 && !FUsed[size_t(index)]) {
            FUsed[size_t(index)] = true;
            ++FNumbersUsed;
            return number;
        }
    }
}

qsizetype RandomEngine::MarkIndex(int AIndex) const
{
    if (AIndex < FMinNumber || AIndex > FMaxNumber)
        return -1;
    // In a range from 5 to 9 the number 7 has mark 2.
    const qint64 index = qint64(AIndex) - FMinNumber;
    return index < qint64(FUsed.size()) ? qsizetype(index) : -1;
}

bool RandomEngine::IsUsed(int AIndex) const
{
    const qsizetype index = MarkIndex(AIndex);
    return index >= 0 && FUsed[size_t(index)];
}

void RandomEngine::SetUsed(int AIndex)
{
    const qsizetype index = MarkIndex(AIndex);
    // A number already marked is not counted twice, which keeps FNumbersUsed equal to the marks
    // set.
    if (index < 0 || FUsed[size_t(index)])
        return;
    FUsed[size_t(index)] = true;
    ++FNumbersUsed;
}

void RandomEngine::SetUnUsed(int AIndex)
{
    const qsizetype index = MarkIndex(AIndex);
    if (index < 0 || !FUsed[size_t(index)])
        return;
    FUsed[size_t(index)] = false;
    --FNumbersUsed;
}

}  // namespace qov
