/*
 * Draws the whole numbers from one engine seeded at construction, so equal seeds and equal calls
 * repeat a sequence.
 */
#include "domain/games/AutoplayRandom.h"

#include <chrono>

namespace qov {

namespace {

std::uint32_t ClockSeed()
{
    std::random_device device;
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    return device() ^ static_cast<std::uint32_t>(ticks);
}

}  // namespace

TAutoplayRandom::TAutoplayRandom() : FEngine(ClockSeed()) {}

TAutoplayRandom::TAutoplayRandom(std::uint32_t ASeed) : FEngine(ASeed) {}

int TAutoplayRandom::Between(int ALow, int AHigh)
{
    // The distribution requires a low bound not above the high one; this exit leaves the engine
    // unadvanced.
    if (AHigh <= ALow)
        return ALow;
    return std::uniform_int_distribution<int>(ALow, AHigh)(FEngine);
}

}  // namespace qov
