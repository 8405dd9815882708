#pragma once

#include "domain/games/AutoplayRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

// Draws given by the test, in order; each must lie in the range asked. With
// none left the lowest value of the range is drawn.
class ScriptedDraws final : public qov::TAutoplayRandom {
public:
    ScriptedDraws(std::initializer_list<int> AValues) : TAutoplayRandom(0), FValues(AValues) {}

    int Between(int ALow, int AHigh) override
    {
        if (FValues.empty())
            return ALow;
        const int value = FValues.front();
        FValues.pop_front();
        EXPECT_TRUE(value >= ALow && value <= AHigh) << value << " outside " << ALow << ".." << AHigh;
        return value;
    }

    bool AllUsed() const { return FValues.empty(); }

private:
    std::deque<int> FValues;
};
