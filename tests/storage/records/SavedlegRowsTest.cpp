/*
 * Checks the queries on the stored legs of a match, where each leg has one row per side. The
 * fixture writes rows whose texts and totals are built from match, leg and side, so a test can
 * tell from a value which row it came from. Most tests lay down match 1 with AddMatch, add rows of
 * other matches as neighbours that must stay out of the result, and then call one function. The
 * last test takes the table away to see errors reported.
 */
#include "storage/records/SavedlegRows.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

using namespace qov;

namespace {

class SavedlegRowsTest : public MatchDatabaseTest {
protected:
    // One side of a leg: match, leg, side, player, points left, the points
    // thrown in the leg and the leg's start points.
    void AddSide(int AMatch, int ALeg, int ASide, int APlayer, int ALeft, int AThrown = 501, int AStart = 501,
                 int AFormat = 501)
    {
        // Match 1, leg 2, side 1 gets the text "g1-2-1", 201 points and 21 darts. These totals
        // serve only to identify the row and have no relation to AThrown. Best of legs is fixed at
        // 5, so a change to another number stands out.
        Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FPointsleft,FTotalInLeg,"
                            "FLegStartPoints,FGameFormat,Gridtext,FPlayerName,FBestOfLegs,FTotalPoints,FTotalDarts)"
                            " VALUES (?,?,?,?,?,?,?,?,?,?,5,?,?)"),
             {AMatch, ALeg, ASide, APlayer, ALeft, AThrown, AStart, AFormat,
              QStringLiteral("g%1-%2-%3").arg(AMatch).arg(ALeg).arg(ASide), QStringLiteral("P%1").arg(APlayer),
              100 * ALeg + ASide, 10 * ALeg + ASide});
    }

    // Match 1: player 10 (left) against 20, three legs, 10 wins 1 and 3.
    void AddMatch()
    {
        // A side with 0 points left has won the leg. For the losers the points thrown and the
        // points left add up to the start points, as in 461 + 40 = 501.
        AddSide(1, 1, 0, 10, 0);
        AddSide(1, 1, 1, 20, 40, 461);
        AddSide(1, 2, 0, 10, 32, 469);
        AddSide(1, 2, 1, 20, 0);
        AddSide(1, 3, 0, 10, 0);
        AddSide(1, 3, 1, 20, 100, 401);
    }
};

TEST_F(SavedlegRowsTest, LegsWonCountTheSidesWithoutPointsLeft)
{
    AddMatch();
    AddSide(2, 1, 0, 10, 0);
    EXPECT_EQ(CountLegsWon(Db(), 1, 0).valueOr(-1), 2);
    EXPECT_EQ(CountLegsWon(Db(), 1, 1).valueOr(-1), 1);
    // Match 3 has no rows, which counts as 0 legs won and not as an error.
    EXPECT_EQ(CountLegsWon(Db(), 3, 0).valueOr(-1), 0);
}

TEST_F(SavedlegRowsTest, DeletingFromALegKeepsTheLegsBeforeAndOtherMatches)
{
    AddMatch();
    AddSide(2, 3, 0, 10, 0);
    ASSERT_TRUE(DeleteSavedlegsFrom(Db(), 1, 2));
    // Legs 2 and 3 go with two rows each, so two of the six rows remain. Leg 3 of match 2 lies in
    // the same range of legs but belongs to another match.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=1")), 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT MAX(FLegnum) FROM Savedlegs WHERE FMatchId=1")), 1);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=2")), 1);
}

TEST_F(SavedlegRowsTest, BestOfLegsChangesEveryRowOfTheMatchOnly)
{
    AddMatch();
    AddSide(2, 1, 0, 10, 0);
    ASSERT_TRUE(SetSavedlegsBestOfLegs(Db(), 1, 9));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Savedlegs WHERE FBestOfLegs=9")), 6);
    EXPECT_EQ(Number(QStringLiteral("SELECT FBestOfLegs FROM Savedlegs WHERE FMatchId=2")), 5);
}

TEST_F(SavedlegRowsTest, LastLegTotalsComeLeftFirst)
{
    AddMatch();
    const Result<std::vector<TSavedlegTotals>> totals = ReadLastLegTotals(Db(), 1);
    ASSERT_TRUE(totals) << totals.error().toStdString();
    ASSERT_EQ(totals.value().size(), 2u);
    // Leg 3 is the last one, so side 0 has 100 * 3 + 0 = 300 points and side 1 has 301 points and
    // 10 * 3 + 1 = 31 darts.
    EXPECT_EQ(totals.value()[0].Points, 300);
    EXPECT_EQ(totals.value()[1].Points, 301);
    EXPECT_EQ(totals.value()[1].Darts, 31);
    EXPECT_TRUE(ReadLastLegTotals(Db(), 7).value().empty());
}

TEST_F(SavedlegRowsTest, WonLegGridsKeepLegsThrownFromTheStartOfTheChosenPlayers)
{
    AddMatch();
    // A leg of match 2 that 20 won but did not throw from its start points.
    AddSide(2, 1, 1, 20, 0, 361, 401);
    AddSide(2, 2, 1, 20, 0);
    AddSide(3, 1, 0, 30, 0, 301, 301, 301);
    struct Case {
        TWonLegFilter filter;
        std::vector<const char*> grids;
    };
    // With ByMatch true the key is a match number, otherwise a game format. An empty list of
    // players lets all of them through, and a listed player without a won leg, such as 30 in match
    // 1, adds nothing. The row g2-1-1 is missing from the results for match 2 and for format 501,
    // because only 361 of its 401 start points were thrown.
    const Case cases[] = {
        {{true, 1, {}}, {"g1-1-0", "g1-2-1", "g1-3-0"}},
        {{true, 1, {10}}, {"g1-1-0", "g1-3-0"}},
        {{true, 2, {20}}, {"g2-2-1"}},
        {{true, 1, {30, 20}}, {"g1-2-1"}},
        {{false, 501, {20}}, {"g1-2-1", "g2-2-1"}},
        {{false, 301, {}}, {"g3-1-0"}},
        {{false, 701, {}}, {}},
    };
    for (const Case& c : cases) {
        const Result<std::vector<TSavedlegGrid>> legs = ReadWonLegGrids(Db(), c.filter);
        ASSERT_TRUE(legs) << legs.error().toStdString();
        std::vector<QString> grids;
        for (const TSavedlegGrid& leg : legs.value())
            grids.push_back(leg.Gridtext);
        std::vector<QString> expected;
        for (const char* grid : c.grids)
            expected.push_back(QString::fromLatin1(grid));
        EXPECT_EQ(grids, expected) << c.filter.ByMatch << " " << c.filter.Key;
    }
    EXPECT_EQ(ReadWonLegGrids(Db(), {true, 1, {10}}).value().front().PlayerName, QStringLiteral("P10"));
}

TEST_F(SavedlegRowsTest, AMissingTableIsReportedByReadsAndWrites)
{
    Exec(QStringLiteral("DROP TABLE Savedlegs"));
    EXPECT_FALSE(CountLegsWon(Db(), 1, 0));
    EXPECT_FALSE(DeleteSavedlegsFrom(Db(), 1, 1));
    EXPECT_FALSE(ReadWonLegGrids(Db(), {}));
    EXPECT_FALSE(ReadSavedlegStatsRows(Db(), 1, 1));
    EXPECT_FALSE(WriteSavedlegBands(Db(), {{1, 1, 0, 0}}));
}

}  // namespace
