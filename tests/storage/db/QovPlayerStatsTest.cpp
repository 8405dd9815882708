/*
 * Checks what Clear resets in TQovPlayerStats and how the Max177 setting decides the value that
 * Max177Val reports.
 */
#include "storage/db/QovRegistry.h"
#include "storage/stats/QovPlayerStats.h"
#include "tests/support/TestEnvironment.h"

using namespace qov;

namespace {

class PlayerStatsTest : public qov::test::TestEnvironment {};

TEST_F(PlayerStatsTest, ClearingKeepsOnlyTheIdAndTheTonsPerLeg)
{
    TQovPlayerStats stats;
    stats.SetWin(true);
    stats.SetDarts(30);
    stats.SetPoints(501);
    stats.SetBestLeg(12);
    stats.SetAve(16.7f);
    stats.SetShotstext(QStringLiteral("40,"));
    stats.SetAverages(QStringLiteral("25.1"));
    stats.SetId(8);
    stats.SetTonAvePrLeg(1.5f);
    // A value of 1 is neither 0 nor the default, so the 177 checked below shows that Clear puts
    // the default back.
    stats.SetMax177Val(1);
    stats.Clear();
    EXPECT_FALSE(stats.Win());
    EXPECT_EQ(stats.Darts(), 0);
    EXPECT_EQ(stats.Points(), 0);
    EXPECT_EQ(stats.BestLeg(), 0);
    EXPECT_EQ(stats.Ave(), 0.0f);
    EXPECT_TRUE(stats.Shotstext().isEmpty());
    EXPECT_TRUE(stats.Averages().isEmpty());
    EXPECT_EQ(stats.Id(), 8);
    EXPECT_EQ(stats.TonAvePrLeg(), 1.5f);
    EXPECT_EQ(stats.Max177Val(), 177);
}

TEST_F(PlayerStatsTest, TheNearMaximumFollowsTheSetting)
{
    // The setting is written before the object is made: 169 when it is on, 177 when it is not.
    qov::RegWriteBool(QStringLiteral("Settings"), QStringLiteral("Max177"), true);
    EXPECT_EQ(TQovPlayerStats().Max177Val(), 169);
}

}  // namespace
