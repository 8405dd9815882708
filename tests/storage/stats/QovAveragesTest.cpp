#include "storage/stats/QovAverages.h"

#include "storage/stats/QovStats.h"
#include "tests/storage/db/RegisterFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qov;
using namespace Qt::StringLiterals;

// Two match days, the statistics rows written by the statistics record:
//   match 1 (1 March)  Anna 501 points in 45 darts, 2 legs, 1 won, 1 ton,
//                      checkout 40 in 15 darts, 1 of 4 at doubles;
//                      Bert 900 in 45, 2 legs, 1 won, best shot kept 121,
//                      0 throws at a double; the pair whose id is Bert's
//                      checked out 141 in 18 darts
//   match 2 (8 March)  Anna 1002 in 45, 2 legs, 2 won, 3 tons, 1 ton-plus,
//                      1 maximum, checkouts 60 in 12 darts and 120 in 9 darts in
//                      a triples match, 1 of 4 at doubles; the mixed pair
//                      whose id is Anna's checked out 130 in 8 darts;
//                      Cleo (ladies) 300 in 30, 1 leg
//   Dan's team has no row; Eve threw no darts.
// By hand, all days: Anna 1503/90 = 16.7 (50.1 per three darts), best leg
// 12 (no pair's or triple's leg), highest checkout 60 (not the triples 120
// nor the mixed pair's 130), Hit%
// 2 of 8 = 25; Bert 20.0, highest checkout 121 from the kept best shot.
class QovAveragesTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int red = AddTeam(u"Reds"_s, u"RED"_s);
        const int blue = AddTeam(u"Blues"_s, u"BLU"_s);
        FAnna = AddPlayer(u"Anna"_s, u"Berg"_s, 0, red);
        FBert = AddPlayer(u"Bert"_s, u"Lund"_s, 0, blue);
        FCleo = AddPlayer(u"Cleo"_s, u"Moss"_s, 1, red);
        FDan = AddPlayer(u"Dan"_s, u"Nash"_s, 0, 99);
        FEve = AddPlayer(u"Eve"_s, u"Ohm"_s, 0, red);
        Exec(u"INSERT INTO Matchlog (Id,TheDate) VALUES (1,?),(2,?)"_s,
             {QDateTime(QDate(2026, 3, 1), QTime(20, 0)), QDateTime(QDate(2026, 3, 8), QTime(19, 30))});
        Stats(1, FAnna, 501, 45, 2, 1, 1, 0, 0, 40);
        Stats(1, FBert, 900, 45, 2, 1, 0, 0, 0, 121);
        Stats(2, FAnna, 1002, 45, 2, 2, 3, 1, 1, 60);
        Stats(2, FCleo, 300, 30, 1, 0, 0, 0, 0, 0);
        Stats(2, FDan, 400, 30, 1, 1, 0, 0, 0, 0);
        Stats(2, FEve, 0, 0, 1, 0, 0, 0, 0, 0);
        Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,MatchType) VALUES "
             u"(1,?,15,40,0),(1,?,18,141,1),(2,?,12,60,0),(2,?,9,120,4),(2,?,8,130,3)"_s,
             {FAnna, FBert, FAnna, FAnna, FAnna});
        Exec(u"INSERT INTO Hits (MatchId,PlayerId,ThrowsOnDouble,Hits,Legnum) VALUES "
             u"(1,?,4,1,1),(1,?,0,0,1),(2,?,4,1,1)"_s,
             {FAnna, FBert, FAnna});
    }

    void Stats(int AMatch, int APlayer, int APoints, int ADarts, int ALegs, int AWon, int ATons, int ATonPlus,
               int AMax, int ABest)
    {
        TQovStats stats;
        stats.SetPoints(APoints);
        stats.SetDarts(ADarts);
        stats.SetLegsplayed(ALegs);
        stats.SetLegsWon(AWon);
        stats.SetTons(ATons);
        stats.SetTonPlus(ATonPlus);
        stats.SetMax(AMax);
        stats.SetBestShot(ABest);
        ASSERT_TRUE(stats.Save(AMatch, APlayer, Db()));
    }

    std::vector<TAverageRow> Read(int APlayerType, const QDate& ADay = {})
    {
        Result<std::vector<TAverageRow>> rows = ReadAverageRows({APlayerType, ADay}, Db());
        EXPECT_TRUE(rows) << rows.error().toStdString();
        std::vector<TAverageRow> result = rows ? rows.value() : std::vector<TAverageRow>{};
        std::sort(result.begin(), result.end(),
                  [](const TAverageRow& A, const TAverageRow& B) { return A.PlayerId < B.PlayerId; });
        return result;
    }

    int FAnna = 0, FBert = 0, FCleo = 0, FDan = 0, FEve = 0;
};

TEST_F(QovAveragesTest, EveryFigureOfThePlayersOverAllDays)
{
    const std::vector<TAverageRow> rows = Read(-1);
    ASSERT_EQ(rows.size(), 3u) << "Dan has no team row, Eve no darts";
    const TAverageRow& anna = rows[0];
    EXPECT_EQ(anna.PlayerId, FAnna);
    EXPECT_EQ(anna.Team, u"RED"_s);
    EXPECT_NEAR(anna.Average(1), 16.7, 1e-4);
    EXPECT_NEAR(anna.Average(3), 50.1, 1e-4);
    EXPECT_EQ(anna.LegsPlayed, 4);
    EXPECT_EQ(anna.LegsWon, 3);
    EXPECT_EQ(anna.Tons, 4);
    EXPECT_EQ(anna.TonPlus, 1);
    EXPECT_EQ(anna.Maxs, 1);
    EXPECT_EQ(anna.BestLeg, 12);
    EXPECT_EQ(anna.HiOut, 60);
    EXPECT_DOUBLE_EQ(anna.HitPercent(), 25.0);

    const TAverageRow& bert = rows[1];
    EXPECT_EQ(bert.Team, u"BLU"_s);
    EXPECT_NEAR(bert.Average(1), 20.0, 1e-4);
    EXPECT_EQ(bert.BestLeg, 0) << "a pairs checkout is no best leg";
    EXPECT_EQ(bert.HiOut, 121) << "the pair's 141 is no checkout of Bert's";
    EXPECT_EQ(bert.HitPercent(), 0);

    EXPECT_EQ(rows[2].PlayerId, FCleo);
    EXPECT_NEAR(rows[2].Average(1), 10.0, 1e-4);
}

TEST_F(QovAveragesTest, PlayerTypeFiltersByThePlayersOwnType)
{
    const std::vector<TAverageRow> mens = Read(0);
    ASSERT_EQ(mens.size(), 2u);
    EXPECT_EQ(mens[0].PlayerId, FAnna);
    EXPECT_EQ(mens[1].PlayerId, FBert);
    const std::vector<TAverageRow> ladies = Read(1);
    ASSERT_EQ(ladies.size(), 1u);
    EXPECT_EQ(ladies[0].PlayerId, FCleo);
    EXPECT_TRUE(Read(2).empty());
}

TEST_F(QovAveragesTest, ADayCountsOnlyItsMatchesInEveryFigure)
{
    const std::vector<TAverageRow> first = Read(-1, QDate(2026, 3, 1));
    ASSERT_EQ(first.size(), 2u);
    const TAverageRow& anna = first[0];
    EXPECT_NEAR(anna.Average(3), 33.4, 1e-4);
    EXPECT_EQ(anna.LegsPlayed, 2);
    EXPECT_EQ(anna.Tons, 1);
    EXPECT_EQ(anna.BestLeg, 15);
    EXPECT_EQ(anna.HiOut, 40);
    EXPECT_DOUBLE_EQ(anna.HitPercent(), 25.0);
    EXPECT_EQ(first[1].PlayerId, FBert);
    EXPECT_TRUE(Read(-1, QDate(2026, 3, 2)).empty());
}

// The best leg counts the won legs of singles, team and mixed-doubles
// matches. A pairs match's leg is no partner's best leg; a mixed pair's leg
// reaches both its players through the Pairs table, and neither check-out
// is read as the leg of a player whose id the pair's happens to be.
TEST_F(QovAveragesTest, ThePairsLegsOfABestLegAreOnlyThoseOfMixedDoubles)
{
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2) VALUES (77,?,?),(78,?,?)"_s, {FAnna, FBert, FCleo, FAnna});
    Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,MatchType) VALUES "
         u"(1,77,9,141,1),(2,78,10,101,3),(2,78,0,0,3)"_s);
    std::vector<TAverageRow> rows = Read(-1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].BestLeg, 10) << "Anna: the mixed pair's 10 darts beat her own 12";
    EXPECT_EQ(rows[1].BestLeg, 0) << "Bert won a leg with his pair only";
    EXPECT_EQ(rows[2].BestLeg, 10) << "Cleo, first of the mixed pair";
    EXPECT_EQ(rows[1].HiOut, 121) << "a pair's checkout stays the pair's";
    const std::vector<TAverageRow> second = Read(-1, QDate(2026, 3, 8));
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].BestLeg, 10);
    EXPECT_EQ(second[1].PlayerId, FCleo);
    EXPECT_EQ(second[1].BestLeg, 10);

    // Without the mixed pair's leg Anna's own 12 stands against the pairs 9.
    Exec(u"DELETE FROM DartsOut WHERE MatchType=3"_s);
    rows = Read(-1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].BestLeg, 12);
    EXPECT_EQ(rows[1].BestLeg, 0);
    EXPECT_EQ(rows[2].BestLeg, 0);
}
