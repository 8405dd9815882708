/*
 * Checks what a county match's statistics screen shows: the text naming the next game, the placing
 * of its two columns, and the figures of one player's column. The text and layout tests call plain
 * functions with fixed input, while the column tests store rows in a test database and read them
 * back.
 */
#include "engine/stats/CountyStatsScreenData.h"

#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/TestPrinters.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(CountyNextGame, NamesTheNextPairingUntilTheLastGame)
{
    const QStringList left{u"Al"_s, u"Bo"_s, u"Cy"_s, u"Di"_s, u"Ed"_s, u"Fe"_s, u"Gu"_s};
    const QStringList right{u"Hal"_s, u"Ivo"_s, u"Jon"_s, u"Kai"_s, u"Lou"_s, u"Max"_s, u"Ned"_s};
    struct Case {
        int Played, Games;
        QString Text;
    };
    // The games played serve as a zero-based index into both name lists, so 3 gives Di and Kai. 13
    // of 14 is not the last game, but the lists hold seven names, hence MATCH END rather than an
    // empty text.
    const Case cases[] = {
        {3, 7, u"Di v Kai"_s},  // after game 3 of 7: the fourth players (counting from 1)
        {1, 7, u"Bo v Ivo"_s},  {6, 7, u"Gu v Ned"_s},
        {7, 7, QString()},      // after the last game: nothing follows
        {8, 7, QString()},      {0, 7, u"MATCH END"_s}, {13, 14, u"MATCH END"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextGameText(c.Played, c.Games, left, right), c.Text) << c.Played << " of " << c.Games;
}

TEST(CountyNextGame, TheScrollingLineRepeatsItThreeTimes)
{
    EXPECT_EQ(NextGameScroll(u"DI V KAI"_s), u"NEXT: DI V KAI     NEXT: DI V KAI     NEXT: DI V KAI"_s);
    EXPECT_EQ(NextGameScroll(QString()), QString());
    EXPECT_EQ(NextGameScroll(u"A V B"_s), QString()) << "shorter than 6 characters";
}

TEST(CountyStatsLayout, ColumnsMeetInTheMiddle)
{
    const TCountyStatsLayout l = CountyStatsLayout({1280, 800}, {1280, 800}, 60, {75, 25}, {200, 100});
    EXPECT_EQ(l.Leg1, QRect(522, 40, 113, 74));
    EXPECT_EQ(l.Leg2, QRect(645, 40, 113, 74)) << "10 pixels after the left legs";
    // QRect::right() is left + width - 1, here 634, so a difference of 4 leaves three free pixels.
    EXPECT_EQ(l.Ave1.right(), l.Leg1.left() - 4);
    EXPECT_EQ(l.Ave2.left(), l.Leg2.right() + 4);
    EXPECT_EQ(l.Player1, QRect(16, 141, 625, 58)) << "ends at the centre, 27 pixels under the legs";
    EXPECT_EQ(l.Player2.left(), 641);
    EXPECT_EQ(l.Ton1, QRect(496, 202, 139, 68));
    EXPECT_EQ(l.Ton2, QRect(645, 202, 139, 68));
    EXPECT_EQ(l.TonP1.top(), l.Ton1.bottom() + 4);
    // Rows are 71 pixels apart, 68 of height and 3 of gap, which puts the fifth at 486.
    EXPECT_EQ(l.BestShot2.top(), 202 + 4 * 71);
    EXPECT_EQ(l.Scroll, QRect(30, l.BestShot1.bottom() + 5, 1220, 60));
    EXPECT_EQ(l.Close, QRect(1203, 773, 75, 25));
    EXPECT_EQ(l.Logo, QRect(540, 671, 200, 100));
}

class CountyStatsSideTest : public MatchDatabaseTest {};

TEST_F(CountyStatsSideTest, AColumnFromThePlayersRowAndBestLeg)
{
    Exec(u"INSERT INTO SingleStats (MatchId, PlayerId, Points, Darts, LegsPlayed, Legswon, Tons, Tonplus, Maxs, "
         u"BestShot) VALUES (5, 7, 1002, 36, 3, 2, 4, 2, 1, 121)"_s);
    // The last two rows are decoys: 12 darts by another player and 9 in another match would both
    // beat the expected 15.
    Exec(u"INSERT INTO DartsOut (MatchId, PlayerId, Darts, Outshot) VALUES (5, 7, 18, 121), (5, 7, 15, 40), "
         u"(5, 8, 12, 60), (6, 7, 9, 141)"_s);
    const Result<std::optional<TCountyStatsSide>> read = CountyStatsSide(7, 5, 3, Db());
    ASSERT_TRUE(read);
    const std::optional<TCountyStatsSide>& side = read.value();
    ASSERT_TRUE(side);
    EXPECT_EQ(side->Legs, u"2"_s);
    // 1002 points / 36 darts x 3 = 83.50.
    EXPECT_EQ(side->Average, u"83.50"_s);
    EXPECT_EQ(side->Tons, u"4"_s);
    EXPECT_EQ(side->TonPlus, u"2"_s);
    EXPECT_EQ(side->Maxs, u"1"_s);
    EXPECT_EQ(side->BestLeg, u"15"_s) << "his fewest darts in this match";
    EXPECT_EQ(side->BestShot, u"121"_s);
    // Player 8 has a checkout in this match but no SingleStats row, and that alone makes no
    // column.
    const Result<std::optional<TCountyStatsSide>> none = CountyStatsSide(8, 5, 1, Db());
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value()) << "no row: the column keeps its captions";
    // This comes last because it breaks the database for further reads. Player 7's SingleStats row
    // is still there, so the failure comes from the checkouts.
    Exec(u"DROP TABLE DartsOut"_s);
    EXPECT_FALSE(CountyStatsSide(7, 5, 3, Db())) << "a read error is a failure, not an empty column";
}
