#include "domain/scoring/MatchFormats.h"
#include "engine/stats/AllStatsRebuild.h"
#include "storage/records/QovMatchlog.h"
#include "storage/stats/QovAverages.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

using namespace qov;

namespace {

// Two one-leg singles matches between players 7 and 8, their statistics
// rows and checkouts made by the program's rebuild. Match 1: 7 wins in 11
// darts (501 points; a ton, a ton-plus, a 180, out 81) against 180 points
// in 9 darts. Match 2: 8 wins in 15 darts (501 points, five tons, out 100)
// against 180 points in 9 darts.
class MatchDeleteStats : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(QStringLiteral("INSERT INTO Teams (Id,Name,ShortName) VALUES (101,'Reds','RED')"));
        Exec(QStringLiteral("INSERT INTO Players (Id,Name,Team,Playertype) VALUES (7,'Ann',101,0),(8,'Bob',101,0)"));
        AddMatch(1, QStringLiteral("100;401;140;261;180;81;81;0;"), 11, QStringLiteral("60;441;60;381;60;321;"), 9);
        AddMatch(2, QStringLiteral("60;441;60;381;60;321;"), 9,
                 QStringLiteral("100;401;100;301;100;201;101;100;100;0;"), 15);
        ASSERT_TRUE(RebuildAllMatchStats({}, Db()).valueOr(TRebuildAllResult{{}, {-1}, {}}).Ok());
    }

    // One leg: the left side (player 7) and the right side (player 8).
    void AddMatch(int AMatch, const QString& ALeft, int ALeftDarts, const QString& ARight, int ARightDarts)
    {
        Exec(QStringLiteral("INSERT INTO Matchlog (Id,MatchType,Gametype,TheDate) VALUES(?,?,?,'2024-05-04 20:00:00')"),
             {AMatch, int(TMatchType::mtSingles), int(TGameType::gtLegMatch)});
        const int leftLeft = ALeft.endsWith(QStringLiteral(";0;")) ? 0 : 321;
        const int rightLeft = ARight.endsWith(QStringLiteral(";0;")) ? 0 : 321;
        for (const auto& [side, player, text, left, darts] :
             {std::tuple{0, 7, ALeft, leftLeft, ALeftDarts}, std::tuple{1, 8, ARight, rightLeft, ARightDarts}})
            Exec(QStringLiteral("INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,Gridtext,FPointsleft,"
                                "FDartsUsed,FTotalInLeg,FGameFormat) VALUES(?,1,?,?,?,?,?,?,501)"),
                 {AMatch, side, player, text, left, darts, 501 - left});
    }

    // Points, darts, legs played, legs won, tons, ton-plus, 180s, best leg and
    // highest checkout of each player, as the averages window reads them.
    std::map<int, std::vector<int>> Figures()
    {
        std::map<int, std::vector<int>> figures;
        const std::vector<TAverageRow> rows = ReadAverageRows(TAverageFilter(), Db()).value();
        for (const TAverageRow& row : rows)
            figures[row.PlayerId] = {row.Points, row.Darts, row.LegsPlayed, row.LegsWon, row.Tons,
                                     row.TonPlus,  row.Maxs,  row.BestLeg,    row.HiOut};
        return figures;
    }
};

}  // namespace

TEST_F(MatchDeleteStats, TheStatisticsOfADeletedMatchsPlayersAreThoseOfTheirRemainingMatches)
{
    ASSERT_EQ(Figures(), (std::map<int, std::vector<int>>{{7, {681, 20, 2, 1, 1, 1, 1, 11, 81}},
                                                          {8, {681, 24, 2, 1, 5, 0, 0, 15, 100}}}));

    ASSERT_TRUE(TQovMatchlog::DeleteMatch(1, Db()));

    // Worked out from match 2 alone: 180 in 9 darts for Ann, 501 in 15 darts
    // with five tons and a 100 checkout for Bob.
    const std::map<int, std::vector<int>> remaining{{7, {180, 9, 1, 0, 0, 0, 0, 0, 0}},
                                                    {8, {501, 15, 1, 1, 5, 0, 0, 15, 100}}};
    EXPECT_EQ(Figures(), remaining);
    // A full rebuild of what is left changes nothing.
    ASSERT_TRUE(RebuildAllMatchStats({}, Db()).valueOr(TRebuildAllResult{{}, {-1}, {}}).Ok());
    EXPECT_EQ(Figures(), remaining);
}
