/*
 * Holds two random number engines to one set of rules by running a typed test suite over both. An
 * engine is built from a seed and given its bounds; in unique mode it hands out each free number
 * of the range once and then answers 0. Drawing and the calls that mark or free a number work on
 * the same marks, and the counts of used and free numbers must follow them. Two plain tests cover
 * the one point where the engines differ and an engine that has no bounds yet.
 */
#include "domain/util/RandomEngine.h"

#include <gtest/gtest.h>

#include <set>

using namespace qov;

namespace {

// Both engines answer the same calls; each test runs on both.
template <typename TEngine>
class RandomEngineTest : public ::testing::Test {};

using Engines = ::testing::Types<TQovRandomEngine, TRandomEngine>;
TYPED_TEST_SUITE(RandomEngineTest, Engines);

// Builds an engine that is ready to draw. The bounds are set here, before a caller marks anything,
// because a changed bound forgets the marks. The fixed default seed makes a failing draw
// repeatable.
template <typename TEngine>
TEngine UniqueEngine(int AMin, int AMax, quint32 ASeed = 7)
{
    TEngine engine(ASeed);
    engine.Unique = true;
    engine.SetMinNumber(AMin);
    engine.SetMaxNumber(AMax);
    return engine;
}

TYPED_TEST(RandomEngineTest, UniqueRangeIsHandedOutOnceEachThenZero)
{
    for (quint32 seed : {1u, 2u, 99u}) {
        TypeParam engine = UniqueEngine<TypeParam>(1, 8, seed);
        EXPECT_EQ(engine.NumbersTotal(), 8);
        EXPECT_EQ(engine.NumbersFree(), 8);
        // A multiset keeps repeats, so a number drawn twice would show in the comparison below.
        std::multiset<int> drawn;
        for (int k = 0; k < 8; ++k) {
            const int number = engine.GetRandom();
            EXPECT_TRUE(engine.IsUsed(number)) << number;
            drawn.insert(number);
            // Draw k, counted from 0, leaves 7 - k free: 7 after the first and 0 after the eighth.
            EXPECT_EQ(engine.NumbersFree(), 7 - k);
        }
        EXPECT_EQ(drawn, (std::multiset<int>{1, 2, 3, 4, 5, 6, 7, 8})) << seed;
        // 0 lies outside the range 1 to 8 and so can signal that nothing is left. Asking again
        // neither changes the count nor starts a new round.
        EXPECT_EQ(engine.GetRandom(), 0);
        EXPECT_EQ(engine.GetRandom(), 0);
        EXPECT_EQ(engine.NumbersUsed(), 8);
    }
}

TYPED_TEST(RandomEngineTest, TakenNumbersAreNeverGiven)
{
    TypeParam engine = UniqueEngine<TypeParam>(1, 4);
    engine.SetUsed(3);
    EXPECT_EQ(engine.NumbersFree(), 3);
    std::set<int> drawn;
    for (int k = 0; k < 3; ++k)
        drawn.insert(engine.GetRandom());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 4}));
    EXPECT_EQ(engine.GetRandom(), 0);

    // A larger draw with most places filled: only the free ones come out.
    TypeParam draw = UniqueEngine<TypeParam>(10, 73);
    // The range 10 to 73 has 64 numbers. The multiples of 5 from 10 to 70 stay free, 13 in all,
    // and the other 51 are marked.
    std::set<int> free;
    for (int n = 10; n <= 73; ++n) {
        if (n % 5 == 0)
            free.insert(n);
        else
            draw.SetUsed(n);
    }
    std::set<int> handed;
    for (size_t k = 0; k < free.size(); ++k)
        handed.insert(draw.GetRandom());
    EXPECT_EQ(handed, free);
    EXPECT_EQ(draw.GetRandom(), 0);
}

TYPED_TEST(RandomEngineTest, MarksKeepTheCountTrue)
{
    TypeParam engine = UniqueEngine<TypeParam>(1, 4);
    // Freeing a free number, marking twice and numbers outside the range
    // leave the count as the marks say.
    engine.SetUnUsed(2);
    EXPECT_EQ(engine.NumbersUsed(), 0);
    engine.SetUsed(2);
    engine.SetUsed(2);
    EXPECT_EQ(engine.NumbersUsed(), 1);
    // 0 and 5 are the direct neighbours of the range 1 to 4. Marking and freeing them must leave
    // the one mark on 2 as it is.
    for (int outside : {0, 5, -1, 1000}) {
        engine.SetUsed(outside);
        engine.SetUnUsed(outside);
        EXPECT_FALSE(engine.IsUsed(outside)) << outside;
    }
    EXPECT_EQ(engine.NumbersUsed(), 1);
    engine.SetUnUsed(2);
    engine.SetUnUsed(2);
    EXPECT_EQ(engine.NumbersUsed(), 0);

    // The remaining draw still hands out every number once and then ends.
    engine.SetUsed(4);
    std::set<int> drawn;
    for (int k = 0; k < 3; ++k)
        drawn.insert(engine.GetRandom());
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(engine.GetRandom(), 0);
}

TYPED_TEST(RandomEngineTest, BoundsThatCrossMakeOneNumber)
{
    TypeParam engine(3);
    engine.SetMaxNumber(5);
    // The bound set last wins and drags the other along: a minimum of 10 lifts the maximum from 5
    // to 10, and a maximum of -3 below pulls the minimum down from 10.
    engine.SetMinNumber(10);
    EXPECT_EQ(engine.MinNumber(), 10);
    EXPECT_EQ(engine.MaxNumber(), 10);
    EXPECT_EQ(engine.NumbersTotal(), 1);
    EXPECT_EQ(engine.GetRandom(), 10);

    engine.SetMaxNumber(-3);
    EXPECT_EQ(engine.MinNumber(), -3);
    EXPECT_EQ(engine.MaxNumber(), -3);
    // Unique mode is switched on only now, so the earlier draw of 10 left no mark. The single
    // number comes out once, then 0.
    engine.Unique = true;
    EXPECT_EQ(engine.GetRandom(), -3);
    EXPECT_EQ(engine.GetRandom(), 0);
}

TYPED_TEST(RandomEngineTest, OutsideUniqueModeNumbersRepeatWithinTheRange)
{
    TypeParam engine(11);
    engine.SetMinNumber(-2);
    engine.SetMaxNumber(2);
    std::set<int> seen;
    // Here 0 is an ordinary number of the range, not the sign of an empty one. With 200 draws from
    // five numbers a missing one is very unlikely, and the fixed seed keeps the result the same on
    // each run.
    for (int k = 0; k < 200; ++k) {
        const int number = engine.GetRandom();
        ASSERT_GE(number, -2);
        ASSERT_LE(number, 2);
        seen.insert(number);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(engine.NumbersUsed(), 0);
}

TYPED_TEST(RandomEngineTest, SameSeedGivesTheSameDraw)
{
    TypeParam first = UniqueEngine<TypeParam>(1, 32, 1234);
    TypeParam second = UniqueEngine<TypeParam>(1, 32, 1234);
    // The engines are compared draw by draw, since the order must agree and not just the set of
    // numbers.
    for (int k = 0; k < 32; ++k)
        EXPECT_EQ(first.GetRandom(), second.GetRandom());
}

TEST(RandomEngines, SettingTheSameBoundKeepsMarksOnlyOnTheDrawEngine)
{
    TRandomEngine draw = UniqueEngine<TRandomEngine>(1, 4);
    TQovRandomEngine registration = UniqueEngine<TQovRandomEngine>(1, 4);
    for (int k = 0; k < 2; ++k) {
        draw.GetRandom();
        registration.GetRandom();
    }
    // Setting the maximum to the value it already has is no change for the draw engine, which
    // keeps its 2 marks. The registration engine starts afresh and has all 4 numbers free again.
    draw.SetMaxNumber(4);
    registration.SetMaxNumber(4);
    EXPECT_EQ(draw.NumbersUsed(), 2);
    EXPECT_EQ(registration.NumbersUsed(), 0);
    EXPECT_EQ(registration.NumbersFree(), 4);

    // A changed bound forgets the marks on both.
    draw.SetMaxNumber(6);
    EXPECT_EQ(draw.NumbersUsed(), 0);
    EXPECT_EQ(draw.NumbersTotal(), 6);
}

TEST(RandomEngines, ANewEngineHasNoNumbers)
{
    // Before a bound is set the range is empty, so even 0 can't be marked, and a unique draw
    // answers 0 at once.
    TQovRandomEngine engine(5);
    EXPECT_EQ(engine.NumbersTotal(), 0);
    EXPECT_FALSE(engine.IsUsed(0));
    engine.SetUsed(0);
    EXPECT_EQ(engine.NumbersUsed(), 0);
    engine.Unique = true;
    EXPECT_EQ(engine.GetRandom(), 0);
}

}  // namespace
