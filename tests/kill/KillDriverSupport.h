#pragma once

#include "domain/scoring/ScoreSheet.h"

#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>

// What the two kill drivers share: how they stop on an error and the visits
// they throw.
namespace qov::kill {

[[noreturn]] inline void Die(const char* AWhat, const QString& ADetail = QString())
{
    std::fprintf(stderr, "kill driver: %s %s\n", AWhat, qPrintable(ADetail));
    std::exit(2);
}

// A score that keeps the leg going: the checkout when it is one, else a
// random visit that leaves at least 2 (60 or what leaves 2 when the random
// one would not).
inline int NextScore(const qov::ScoreSheet& ASheet, std::mt19937& ARandom)
{
    const int left = ASheet.PointsLeft();
    if (left <= 170 && qov::ScoreSheet::IsOutShotLegal(left, true))
        return left;
    static constexpr std::array<int, 8> visits = {26, 41, 45, 60, 81, 100, 140, 180};
    const int score = visits[std::uniform_int_distribution<std::size_t>(0, visits.size() - 1)(ARandom)];
    if (left - score >= 2)
        return score;
    return left > 61 ? 60 : left - 2;
}

}  // namespace qov::kill
