#pragma once

#include <cstdint>
#include <random>

namespace qov {

// The random draws of the computer opponent and the caller: one engine,
// seeded once. A window seeds it from the clock; tests give a fixed seed,
// so that every draw, and a whole leg, can be played again.
class TAutoplayRandom {
public:
    // Seeded from the clock and the system's random device.
    TAutoplayRandom();
    explicit TAutoplayRandom(std::uint32_t ASeed);
    virtual ~TAutoplayRandom() = default;

    // A whole number from ALow to AHigh, each equally likely; ALow when
    // AHigh is not above it.
    virtual int Between(int ALow, int AHigh);

private:
    std::mt19937 FEngine;
};

}  // namespace qov
