/*
 * Checks the list of singles matches with their double hits, and the loading and saving of one
 * player's leg 1 row. SetUp stores the matches, their leg sides and the hits that both tests start
 * from. The list adds up the hits of all legs, while loading and saving keep to leg 1, so the same
 * stored rows give different figures in the two tests.
 */
#include "storage/stats/QovLegOneHits.h"

#include "platform/DbQuery.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

// Match 1 (singles in legs, 1 March), players 11 and 12, with Hits rows per
// leg; match 2 (singles in sets, 8 March) stopped after one side of its
// first leg; match 3 is a pairs match and match 4 a team match.
class QovLegOneHitsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        // Match 3 differs from a singles match by its MatchType 1, match 4 by its GameType 2. Both
        // are newer than the singles matches, so they would head the list if they were let in.
        Exec(u"INSERT INTO Matchlog (Id,Title,TheDate,MatchType,GameType,LegSetL,LegSetR) VALUES "
             u"(1,'Anna - Bert',?,0,0,3,1),(2,'Anna - Cleo',?,0,1,0,0),(3,'Pairs',?,1,0,2,0),(4,'Team',?,0,2,5,4)"_s,
             {QDateTime(QDate(2026, 3, 1), QTime(20, 0)), QDateTime(QDate(2026, 3, 8), QTime(20, 0)),
              QDateTime(QDate(2026, 3, 9), QTime(20, 0)), QDateTime(QDate(2026, 3, 9), QTime(21, 0))});
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId) VALUES "
             u"(1,1,0,11),(1,1,1,12),(1,2,0,11),(1,2,1,12),(2,1,0,11)"_s);
        // Leg 2 stored before leg 1 for player 11.
        Exec(u"INSERT INTO Hits (MatchId,PlayerId,Legnum,ThrowsOnDouble,Hits) VALUES "
             u"(1,11,2,6,1),(1,11,1,4,2),(1,12,1,5,0)"_s);
    }

    // EXPECT_TRUE is needed here, as the ASSERT macros work only in functions that return void.
    int HitsRows(int AMatch, int APlayer)
    {
        DbQuery query(&Db());
        EXPECT_TRUE(query.Open(u"SELECT COUNT(*) AS N FROM Hits WHERE MatchId=? AND PlayerId=?"_s, {AMatch, APlayer}));
        return query.AsInteger(u"N"_s);
    }
};

TEST_F(QovLegOneHitsTest, ListsTheSinglesMatchesWithTheSumsOfBothPlayers)
{
    const Result<std::vector<TMatchHitsRow>> rows = ListSinglesMatchHits(Db());
    ASSERT_TRUE(rows) << rows.error().toStdString();
    ASSERT_EQ(rows.value().size(), 2u) << "pairs and team matches are not listed";
    const TMatchHitsRow& sets = rows.value()[0];
    EXPECT_EQ(sets.MatchId, 2) << "newest first";
    // Player 11 is stored for that one side, yet the row names no left player.
    EXPECT_EQ(sets.LeftPlayer, 0) << "the last leg has one side only";
    EXPECT_FALSE(sets.Left.Found);
    const TMatchHitsRow& legs = rows.value()[1];
    EXPECT_EQ(legs.Title, u"Anna - Bert"_s);
    EXPECT_EQ(legs.LegSetL, 3);
    EXPECT_EQ(legs.LeftPlayer, 11);
    EXPECT_EQ(legs.RightPlayer, 12);
    // Legs 1 and 2 together: 4 + 6 throws and 2 + 1 hits.
    EXPECT_EQ(legs.Left.Throws, 10);
    EXPECT_EQ(legs.Left.Hits, 3);
    EXPECT_EQ(legs.Right.Throws, 5);
    EXPECT_EQ(legs.Right.Hits, 0);
}

TEST_F(QovLegOneHitsTest, ReadsAndWritesTheSameLegOneRow)
{
    const Result<THitsFigure> stored = LoadLegOneHits(1, 11, Db());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value().Throws, 4) << "the leg-1 row, not the first row of the table";
    EXPECT_EQ(stored.value().Hits, 2);

    // Saving takes the player before the match, loading the match before the player. Both are
    // plain numbers, so the compiler does not notice a swap.
    ASSERT_TRUE(SaveLegOneHits(11, 1, 10, 4, Db()));
    // The two rows are legs 1 and 2; an insert in place of the update would make three.
    EXPECT_EQ(HitsRows(1, 11), 2) << "the leg-1 row is updated";
    EXPECT_EQ(LoadLegOneHits(1, 11, Db()).value().Throws, 10);

    // Player 13 has no row in match 2 yet, so the first save has to append one and the second has
    // to find it.
    ASSERT_TRUE(SaveLegOneHits(13, 2, 8, 2, Db()));
    ASSERT_TRUE(SaveLegOneHits(13, 2, 9, 3, Db()));
    EXPECT_EQ(HitsRows(2, 13), 1) << "appended once, then updated";
    const THitsFigure saved = LoadLegOneHits(2, 13, Db()).value();
    EXPECT_TRUE(saved.Found);
    EXPECT_EQ(saved.Throws, 9);
    EXPECT_EQ(saved.Hits, 3);

    // A zero id is no error: the save reports success and writes no row.
    ASSERT_TRUE(SaveLegOneHits(0, 2, 8, 2, Db()));
    ASSERT_TRUE(SaveLegOneHits(13, 0, 8, 2, Db()));
    EXPECT_EQ(HitsRows(0, 13) + HitsRows(2, 0), 0) << "nothing without both ids";
    // Found tells a player without a row from one whose stored figures are zero.
    EXPECT_FALSE(LoadLegOneHits(2, 14, Db()).value().Found);
}
