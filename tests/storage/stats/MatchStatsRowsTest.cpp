/*
 * Fills the tables for checkouts, double hits and single statistics, then checks what the
 * functions under test read, add, rewrite and delete there. Checkouts and double hits go in
 * through the storage functions themselves, so those tests cover writing and reading together.
 * Statistics rows go in as plain SQL. Some checks count a whole table, so each test has to start
 * with empty tables. Neighbouring rows of another match or player are there to show up a filter
 * that lets too much through.
 */
#include "storage/stats/MatchStatsRows.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

class MatchStatsRowsTest : public MatchDatabaseTest {
protected:
    // A checkout of a match: player, leg, darts and the score taken out.
    void AddCheckout(int AMatch, int APlayer, int ALeg, int ADarts, int AOutshot = 40)
    {
        // All checkouts get the same date and time, so an expected order can come only from the
        // row ids or the leg numbers.
        TCheckoutRow row;
        row.PlayerId = APlayer;
        row.Legnum = ALeg;
        row.Darts = ADarts;
        row.Outshot = AOutshot;
        row.LegFormat = 501;
        ASSERT_TRUE(InsertCheckout(Db(), AMatch, row, QDateTime(QDate(2024, 5, 1), QTime(20, 0))));
    }

    // A statistics row of a match with its counters.
    void AddStatsRow(int AMatch, const TSingleStatsCounters& ARow)
    {
        // Written as plain SQL so that a test can store negative points or darts. The values must
        // stay in the order of the column list.
        Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tons,Tonplus,"
                            "Maxs,BestShot) VALUES(?,?,?,?,?,?,?,?,?,?)"),
             {AMatch, ARow.PlayerId, ARow.Points, ARow.Darts, ARow.LegsPlayed, ARow.Legswon, ARow.Tons, ARow.Tonplus,
              ARow.Maxs, ARow.BestShot});
    }

    // The darts serve as the mark of a row in the checks. The result must have succeeded, since
    // its value is taken without asking.
    static std::vector<int> DartsOf(const Result<std::vector<TCheckoutRow>>& ARows)
    {
        std::vector<int> darts;
        for (const TCheckoutRow& row : ARows.value())
            darts.push_back(row.Darts);
        return darts;
    }
};

TEST_F(MatchStatsRowsTest, CheckoutsReadInTheirOrderAndForTheirPlayer)
{
    // The legs are stored as 3, 1, 2, so the two orders differ: by id the darts are 15, 18, 12, by
    // leg 18, 12, 15. The 9 darts of match 2 must show up in neither.
    AddCheckout(1, 10, 3, 15);
    AddCheckout(1, 20, 1, 18);
    AddCheckout(1, 10, 2, 12, 121);
    AddCheckout(2, 10, 1, 9);
    EXPECT_EQ(DartsOf(ReadMatchCheckouts(Db(), 1, 0, TCheckoutOrder::ById)), (std::vector<int>{15, 18, 12}));
    EXPECT_EQ(DartsOf(ReadMatchCheckouts(Db(), 1, 0, TCheckoutOrder::ByLeg)), (std::vector<int>{18, 12, 15}));
    const Result<std::vector<TCheckoutRow>> own = ReadMatchCheckouts(Db(), 1, 10, TCheckoutOrder::ById);
    EXPECT_EQ(DartsOf(own), (std::vector<int>{15, 12}));
    EXPECT_EQ(own.value().back().Outshot, 121);
    EXPECT_EQ(own.value().back().Legnum, 2);
    EXPECT_FALSE(own.value().back().HasComments);
    // Only the leg 2 checkout has 12 darts, and it is the last one by id of player 10, so back()
    // is the row changed here.
    Exec(QStringLiteral("UPDATE DartsOut SET Comments='x' WHERE Darts=12"));
    EXPECT_TRUE(ReadMatchCheckouts(Db(), 1, 10, TCheckoutOrder::ById).value().back().HasComments);
}

TEST_F(MatchStatsRowsTest, LastCheckoutDartsComeLastFirstAndDeletingFromALegKeepsTheOnesBefore)
{
    // Darts are 10 plus the leg, so 14 stands for leg 4 and 11 for leg 1.
    for (int leg = 1; leg <= 4; ++leg)
        AddCheckout(1, 10, leg, 10 + leg);
    AddCheckout(2, 10, 3, 30);
    EXPECT_EQ(ReadLastCheckoutDarts(Db(), 1, 2).valueOr({}), (std::vector<int>{14, 13}));
    // A limit of 0 gives an empty list. The fallback {1} makes a failed read differ from that.
    EXPECT_EQ(ReadLastCheckoutDarts(Db(), 1, 0).valueOr({1}), std::vector<int>{});
    // Legs 3 and 4 of match 1 go, which leaves 12 and 11. Leg 3 of match 2 has to stay.
    ASSERT_TRUE(DeleteCheckoutsFrom(Db(), 1, 3));
    EXPECT_EQ(ReadLastCheckoutDarts(Db(), 1, 9).valueOr({}), (std::vector<int>{12, 11}));
    EXPECT_EQ(ReadLastCheckoutDarts(Db(), 2, 9).valueOr({}), (std::vector<int>{30}));
    ASSERT_TRUE(DeleteMatchCheckouts(Db(), 1));
    EXPECT_TRUE(ReadLastCheckoutDarts(Db(), 1, 9).value().empty());
}

TEST_F(MatchStatsRowsTest, DoubleHitsAreAddedToTheOneRowOfThePlayer)
{
    // A player without a row reads as zero throws, not as an error.
    EXPECT_EQ(ReadDoubleHits(Db(), 1, 10).value().Throws, 0);
    ASSERT_TRUE(AddDoubleHits(Db(), 1, 10, 3, 1));
    ASSERT_TRUE(AddDoubleHits(Db(), 1, 10, 2, 1));
    ASSERT_TRUE(AddDoubleHits(Db(), 1, 20, 4, 0));
    const Result<TDoubleHits> hits = ReadDoubleHits(Db(), 1, 10);
    ASSERT_TRUE(hits);
    // 3 + 2 throws and 1 + 1 hits; the 4 throws of player 20 stay out.
    EXPECT_EQ(hits.value().Throws, 5);
    EXPECT_EQ(hits.value().Hits, 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Hits WHERE PlayerId=10")), 1);
}

TEST_F(MatchStatsRowsTest, StatsRowsAreReadAndBrokenOnesDeleted)
{
    AddStatsRow(1, {10, 1002, 33, 2, 1, 2, 1, 0, 60});
    // Negative points make this row a broken one; the row of match 3 below is broken by its
    // negative darts.
    AddStatsRow(1, {20, -5, 3, 1, 0, 0, 0, 0, 0});
    const Result<TSingleStatsCounters> totals = ReadSingleStatsTotals(Db(), 1, 10);
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals.value().Points, 1002);
    EXPECT_EQ(totals.value().Darts, 33);
    EXPECT_EQ(totals.value().Legswon, 1);
    EXPECT_EQ(ReadStoredBestShot(Db(), 1, 10).valueOr(-1), 60);
    AddStatsRow(2, {30, 501, 15, 1, 1, 0, 0, 0, 0});
    const Result<std::vector<TStoredSingleStats>> rows = ReadSingleStatsOfMatches(Db(), 1, 1);
    ASSERT_TRUE(rows);
    // The broken row is still listed at this point, while the row of match 2 is not.
    ASSERT_EQ(rows.value().size(), 2u);
    EXPECT_EQ(rows.value()[0].Counters.Points, 1002);
    AddStatsRow(3, {40, 60, -3, 1, 0, 0, 0, 0, 0});
    ASSERT_TRUE(DeleteBrokenSingleStats(Db()));
    // Four rows were stored. Player 20 in match 1 and player 40 in match 3 are deleted, which
    // leaves two.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats")), 2);
    EXPECT_EQ(ReadSingleStatsTotals(Db(), 1, 20).value().Points, 0);
    // The fallback -1 tells a failed read from the 0 of a player without a row.
    EXPECT_EQ(ReadStoredBestShot(Db(), 1, 20).valueOr(-1), 0);
    EXPECT_EQ(ReadSingleStatsTotals(Db(), 2, 30).value().Points, 501);

    // One row rewritten in place, one appended.
    ASSERT_TRUE(WriteSingleStatsRows(Db(), {{rows.value()[0].Id, 1, {10, 900, 30, 2, 1, 0, 0, 0, 40}, true},
                                            {0, 1, {20, 300, 9, 1, 0, 0, 0, 0, 0}, true}}));
    // The id used for the rewrite was read before the broken rows were deleted; it still holds
    // because the row of player 10 was kept.
    EXPECT_EQ(ReadSingleStatsTotals(Db(), 1, 10).value().Points, 900);
    EXPECT_EQ(ReadStoredBestShot(Db(), 1, 10).valueOr(-1), 40);
    EXPECT_EQ(ReadSingleStatsTotals(Db(), 1, 20).value().Darts, 9);
    // The count would be 3 if the rewritten row had been appended as well.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM SingleStats WHERE MatchId=1")), 2);
}

TEST_F(MatchStatsRowsTest, StatsRowWithBestLegTakesTheFewestDartsOfThePlayersCheckouts)
{
    AddStatsRow(1, {10, 1002, 33, 2, 2, 3, 1, 1, 100});
    AddCheckout(1, 10, 1, 18);
    AddCheckout(1, 10, 2, 15);
    // The 9 darts of another player and the 12 of another match are both fewer than 15, so a
    // missing filter would change the best leg.
    AddCheckout(1, 20, 3, 9);
    AddCheckout(2, 10, 1, 12);
    const Result<std::optional<TSingleStatsWithBestLeg>> row = ReadSingleStatsWithBestLeg(Db(), 1, 10);
    ASSERT_TRUE(row) << row.error().toStdString();
    ASSERT_TRUE(row.value().has_value());
    EXPECT_EQ(row.value()->BestLeg, 15);
    EXPECT_EQ(row.value()->Counters.Maxs, 1);
    EXPECT_EQ(row.value()->Counters.BestShot, 100);
    // Player 10 has a checkout in match 2 but no statistics row: the read succeeds and holds
    // nothing.
    EXPECT_FALSE(ReadSingleStatsWithBestLeg(Db(), 2, 10).value().has_value());
}

}  // namespace
