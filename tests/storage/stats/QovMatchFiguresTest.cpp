/*
 * Checks three figures worked out from stored rows: the match average, the percentage of hits at a
 * double and the results of the sets. Each test writes its own legs or hits, fills an object from
 * them and reads the figures back. The objects are then filled a second time, so a value left over
 * from the first fill would show.
 */
#include "storage/stats/QovMatchFigures.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

class QovMatchFiguresTest : public MatchDatabaseTest {
protected:
    // One side of a stored leg with the match's running totals.
    void AddSide(int AMatch, int ALeg, int ASide, int APlayer, int APointsLeft, int ASetsWon = 0, bool ASets = false,
                 int ATotalPoints = 0, int ATotalDarts = 0)
    {
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FPointsleft,FSetsWon,FIsSetActive,"
             u"FTotalPoints,FTotalDarts) VALUES(?,?,?,?,?,?,?,?,?)"_s,
             {AMatch, ALeg, ASide, APlayer, APointsLeft, ASetsWon, ASets, ATotalPoints, ATotalDarts});
    }
};

TEST_F(QovMatchFiguresTest, MatchAverageIsTheRunningTotalsOfTheLastLeg)
{
    // The totals run on from leg to leg: player 11 has 501 in 15 darts, then 657 in 24. Adding the
    // legs up would count the first one twice.
    AddSide(1, 1, 0, 11, 0, 0, false, 501, 15);
    AddSide(1, 1, 1, 12, 261, 0, false, 240, 12);
    AddSide(1, 2, 0, 11, 345, 0, false, 657, 24);
    AddSide(1, 2, 1, 12, 0, 0, false, 741, 24);
    // Match 2 stopped in its first leg with one side stored.
    AddSide(2, 1, 0, 11, 301, 0, false, 200, 9);

    TQovMatchAverage average(3);
    ASSERT_TRUE(average.FillAverage(1, Db()));
    EXPECT_NEAR(average.LeftAve(), 657.0 / 24 * 3, 1e-4);
    EXPECT_NEAR(average.RightAve(), 741.0 / 24 * 3, 1e-4);
    EXPECT_EQ(average.Playerleft(), 11);
    EXPECT_EQ(average.Playerright(), 12);

    // The same object now has to drop the figures of match 1. With only one side stored, both
    // averages are 0, although player 11 has 200 points in 9 darts.
    ASSERT_TRUE(average.FillAverage(2, Db()));
    EXPECT_EQ(average.LeftAve(), 0);
    EXPECT_EQ(average.RightAve(), 0);
    EXPECT_EQ(average.Playerleft(), 0);
}

TEST_F(QovMatchFiguresTest, HitsOnDoubleGiveZeroWithoutThrowsAtADouble)
{
    // Player 11 has 2 hits in 3 + 5 throws, which is 25 %. The mean of the two legs' own rates
    // would be about 26.7 %.
    Exec(u"INSERT INTO Hits (ThrowsOnDouble,Hits,MatchId,PlayerId,Legnum) VALUES (3,1,1,11,1),(5,1,1,11,2),"
         u"(0,0,1,12,1)"_s);
    TQovHitsondouble hits;
    ASSERT_TRUE(hits.Fill(1, 11, 12, Db()));
    EXPECT_DOUBLE_EQ(hits.PlayerLeft(), 25.0);
    EXPECT_EQ(hits.PlayerRight(), 0) << "no throws at a double: 0, not a division by zero";
    // Player 11 is now passed as the right player, so the 25 % must change sides.
    ASSERT_TRUE(hits.Fill(1, 13, 11, Db()));
    EXPECT_EQ(hits.PlayerLeft(), 0) << "a player without rows";
    EXPECT_DOUBLE_EQ(hits.PlayerRight(), 25.0);
}

TEST_F(QovMatchFiguresTest, SetsAreRecordedAtTheLegThatRaisedASidesSetsWon)
{
    // Sets 3-1, 2-3, 3-0, then a fourth set in progress at 1-0. Each leg:
    // the winner (0 left, 1 right) and the sets won by each side after it.
    struct Leg {
        int Winner;
        int SetsLeft;
        int SetsRight;
    };
    // A set ends at the leg where one side's sets won go up. In leg 4 the left side goes from 0 to
    // 1, having won legs 1, 2 and 4 against leg 3: 3-1. In leg 9 the right side goes up after
    // winning legs 6, 7 and 9 against 5 and 8: 2-3.
    const Leg legs[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0},             // 3-1
                        {0, 1, 0}, {1, 1, 0}, {1, 1, 0}, {0, 1, 0}, {1, 1, 1},  // 2-3
                        {0, 1, 1}, {0, 1, 1}, {0, 2, 1},                        // 3-0
                        {0, 2, 1}};
    int number = 0;
    for (const Leg& leg : legs) {
        ++number;
        // The winner of a leg has 0 points left; the loser gets 100, which only has to differ from
        // 0.
        AddSide(5, number, 0, 11, leg.Winner == 0 ? 0 : 100, leg.SetsLeft, true);
        AddSide(5, number, 1, 12, leg.Winner == 1 ? 0 : 100, leg.SetsRight, true);
    }
    TQovSetsResults sets;
    ASSERT_TRUE(sets.Fill(5, Db()));
    // Leg 13 raises neither side's sets, so the fourth set is not counted.
    EXPECT_EQ(sets.Sets(), 3);
    EXPECT_EQ(sets.GetSetResultstext(), u"3-1,2-3,3-0"_s);
    EXPECT_EQ(sets.GetMatchresult(), (TSets{2, 1}));
    EXPECT_EQ(sets.GetSetresult(2), (TSets{2, 3}));
    // Sets are numbered from 1. The unfinished fourth set and number 0 both give an empty result.
    EXPECT_EQ(sets.GetSetresult(4), TSets{});
    EXPECT_EQ(sets.GetSetresult(0), TSets{});

    // A match played in legs has no sets.
    AddSide(6, 1, 0, 11, 0);
    // These legs are stored without the set flag, and the three sets of match 5 must be gone from
    // the object.
    AddSide(6, 1, 1, 12, 40);
    ASSERT_TRUE(sets.Fill(6, Db()));
    EXPECT_EQ(sets.Sets(), 0);
    EXPECT_EQ(sets.GetSetResultstext(), QString());
}
