/*
 * Checks the statistics grid that is built from the stored matches of one tournament. Each test
 * writes its rows directly with Tournament, Match and Leg, lets FillTournamentStats build the
 * grid, mostly through Filled, and compares cells with values worked out from the same numbers.
 * Row 0 of the grid is the heading, and each match then takes two rows, the upper side first. Five
 * fixed columns are followed by one for each leg, or one for each set when the match was played in
 * sets.
 */
#include "engine/knockout/TournamentStats.h"
#include "storage/knockout/TournamentStatsRows.h"

#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class TournamentStatsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int team = AddTeam(u"Kent"_s, u"KEN"_s);
        Ann = AddPlayer(u"Ann"_s, u"Adams"_s, 0, team);
        Bob = AddPlayer(u"Bob"_s, u"Brown"_s, 0, team);
        Cy = AddPlayer(u"Cy"_s, u"Cole"_s, 0, team);
        Di = AddPlayer(u"Di"_s, u"Dunn"_s, 0, team);
    }

    // The id is fixed at 1, which Match and Filled rely on, so a test calls this once and before
    // it fills the grid.
    void Tournament(int ADrawtype, int AMatchtype = 0, int APlayertype = 0)
    {
        Exec(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Matchtype,Playertype,Groups) "
             u"VALUES (1,'Open','',DATE('now'),?,?,?,1)"_s,
             {ADrawtype, AMatchtype, APlayertype});
    }

    // A stored match of two entries in box ABox of the draw.
    int Match(int ABox, int AUpper, int ALower, int AGametype, int APlayertype = 0, int AMatchtype = 0)
    {
        // The match is stored first, because both Draw rows need its id. Playerpos -1 is the upper
        // side and 0 the lower.
        const int match = Insert(u"INSERT INTO Matchlog (Title,MatchType,Playertype,Gametype) VALUES ('m',?,?,?)"_s,
                                 {AMatchtype, APlayertype, AGametype});
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos,MatchId) VALUES (1,?,?,-1,?)"_s,
             {ABox, AUpper, match});
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos,MatchId) VALUES (1,?,?,0,?)"_s,
             {ABox, ALower, match});
        return match;
    }

    // One side of a leg: its running legs and sets won after the leg.
    void Leg(int AMatch, int APlayer, int ALegnum, int ALegsWon, int ASetsWon, int APoints, int ADarts, int ALeft)
    {
        // The points, darts and points left belong to this leg alone, while the legs and sets won
        // are running totals. Each leg needs one call for each side.
        Exec(u"INSERT INTO Savedlegs (FMatchId,FPlayerId,FLegnum,FLegswon,FSetsWon,FTotalInLeg,FDartsUsed,"
             u"FPointsleft,FTeamId) VALUES (?,?,?,?,?,?,?,?,0)"_s,
             {AMatch, APlayer, ALegnum, ALegsWon, ASetsWon, APoints, ADarts, ALeft});
    }

    QStringList Row(const TStatsGrid& AGrid, int ARow) const
    {
        QStringList cells;
        for (int col = 0; col < AGrid.ColCount(); ++col)
            cells << AGrid.Cell(col, ARow);
        return cells;
    }

    // Works on tournament 1 and returns the grid even when filling fails, since the failed
    // expectation already marks the test.
    TStatsGrid Filled()
    {
        TStatsGrid grid;
        const Result<void> filled = FillTournamentStats(grid, 1, Db());
        EXPECT_TRUE(filled) << filled.error().toStdString();
        return grid;
    }

    int Ann = 0;
    int Bob = 0;
    int Cy = 0;
    int Di = 0;
};

// A draw with an entry but no match has nothing to count. The grid keeps its heading and one blank
// row, and the progress callback is not called.
TEST_F(TournamentStatsTest, WithoutStoredMatchesTheGridStaysEmptyWithFiveColumns)
{
    Tournament(0);
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos) VALUES (1,0,?,-1)"_s, {Ann});
    std::vector<int> progress;
    TStatsGrid grid;
    ASSERT_TRUE(FillTournamentStats(grid, 1, Db(), [&](int APosition, int) { progress.push_back(APosition); }));
    EXPECT_EQ(grid.ColCount(), 5);
    EXPECT_EQ(grid.RowCount(), 2);
    // QStringList(5) is a list of five empty texts, not a list that holds a 5.
    EXPECT_EQ(Row(grid, 1), QStringList(5));
    EXPECT_TRUE(progress.empty());
    // A tournament that does not exist changes nothing either.
    ASSERT_TRUE(FillTournamentStats(grid, 99, Db()));
    EXPECT_EQ(grid.RowCount(), 2);
}

// Ann wins 3-1: her row has the darts of her three legs and one empty cell,
// Bob's the darts of the leg he won.
TEST_F(TournamentStatsTest, LegsMatchShowsTheDartsOfEveryWonLeg)
{
    Tournament(0);
    const int match = Match(0, Ann, Bob, 0);
    // The legs are running totals: in the third row Bob goes from 0 to 1 while Ann stays at 2, so
    // that leg is his. She had 32 left, which makes 469 points.
    const struct {
        int annLegs, bobLegs, annDarts, bobDarts, annLeft, bobLeft;
    } legs[] = {{1, 0, 15, 15, 0, 101}, {2, 0, 18, 18, 0, 40}, {2, 1, 21, 21, 32, 0}, {3, 1, 12, 12, 0, 261}};
    for (int leg = 0; leg < 4; ++leg) {
        const auto& l = legs[leg];
        Leg(match, Ann, leg + 1, l.annLegs, 0, 501 - l.annLeft, l.annDarts, l.annLeft);
        Leg(match, Bob, leg + 1, l.bobLegs, 0, 501 - l.bobLeft, l.bobDarts, l.bobLeft);
    }
    const TStatsGrid grid = Filled();
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(Row(grid, 0), (QStringList{u"Match"_s, u"Round"_s, u"Name"_s, u"Won"_s, u"Average"_s, u"Leg 1"_s,
                                         u"Leg 2"_s, u"Leg 3"_s, u"Leg 4"_s}));
    // The average is points per dart and counts the lost leg too: 1503 + 469 = 1972 points with 15
    // + 18 + 21 + 12 = 66 darts, shown as 29.88.
    const double annAve = (501.0 * 3 + 469) / 66;
    EXPECT_EQ(Row(grid, 1), (QStringList{u"1"_s, u"QF"_s, u"Ann Adams"_s, u"3"_s, QString::number(annAve, 'f', 2),
                                         u"15"_s, u"18"_s, QString(), u"12"_s}));
    // Bob's average in column 4 is left out of the comparison, so his row is checked in two parts.
    EXPECT_EQ(Row(grid, 2).mid(0, 4), (QStringList{u"1"_s, u"QF"_s, u"Bob Brown"_s, u"1"_s}));
    EXPECT_EQ(Row(grid, 2).mid(5), (QStringList{QString(), QString(), u"21"_s, QString()}));
}

// Two sets: Ann wins the first 2-1, Bob the second 2-0.
TEST_F(TournamentStatsTest, SetMatchShowsTheAverageOfEverySet)
{
    Tournament(0);
    const int match = Match(0, Ann, Bob, 1);
    // Legs 1 to 5: each side's sets won after the leg, its points and darts.
    const struct {
        // The first set ends with the third row, where Ann's sets go from 0 to 1, and the second
        // with the fifth, where Bob's do. The running legs are passed as 0 throughout, so nothing
        // expected here can come from them.
        int annSets, bobSets, annPoints, annDarts, bobPoints, bobDarts;
    } legs[] = {{0, 0, 501, 15, 400, 15}, {0, 0, 300, 15, 501, 15}, {1, 0, 501, 18, 420, 18},
                {1, 0, 200, 12, 501, 12}, {1, 1, 360, 15, 501, 15}};
    for (int leg = 0; leg < 5; ++leg) {
        const auto& l = legs[leg];
        Leg(match, Ann, leg + 1, 0, l.annSets, l.annPoints, l.annDarts, 501 - l.annPoints);
        Leg(match, Bob, leg + 1, 0, l.bobSets, l.bobPoints, l.bobDarts, 501 - l.bobPoints);
    }
    const TStatsGrid grid = Filled();
    ASSERT_EQ(grid.ColCount(), 7);
    EXPECT_EQ(grid.Cell(5, 0), u"Set 1"_s);
    EXPECT_EQ(grid.Cell(6, 0), u"Set 2"_s);
    EXPECT_EQ(grid.Cell(3, 1), u"1"_s);
    // A set counts all its legs, won or lost: 501 + 300 + 501 = 1302 points with 15 + 15 + 18 = 48
    // darts. Ann's second set has 200 + 360 = 560 points with 27 darts.
    EXPECT_EQ(grid.Cell(5, 1), QString::number(1302.0 / 48, 'f', 2));
    EXPECT_EQ(grid.Cell(6, 1), QString::number(560.0 / 27, 'f', 2));
    EXPECT_EQ(grid.Cell(3, 2), u"1"_s);
    EXPECT_EQ(grid.Cell(5, 2), QString::number(1321.0 / 48, 'f', 2));
    EXPECT_EQ(grid.Cell(6, 2), QString::number(1002.0 / 27, 'f', 2));

    const Result<std::vector<TSetTotal>> sets = CollectSetTotals(Db(), match, Ann);
    ASSERT_TRUE(sets);
    // The flag tells whether this player won the set, so it is false for the second one.
    EXPECT_EQ(sets.value(), (std::vector<TSetTotal>{{1302, 48, true}, {560, 27, false}}));
}

// The matches of a 512-place draw: the round names of that size, a counter
// per match, and only matches of the tournament's player type.
TEST_F(TournamentStatsTest, RoundNamesOfA512PlaceDrawAndOneCounterPerMatch)
{
    Tournament(6);
    // With 512 places the first round has boxes 0 to 255, the semi-finals are 508 and 509, and the
    // final is 510.
    for (const auto& [box, upper, lower] : {std::tuple{0, Ann, Bob}, std::tuple{508, Cy, Di}, std::tuple{510, Ann, Cy}}) {
        const int match = Match(box, upper, lower, 0);
        Leg(match, upper, 1, 1, 0, 501, 18, 0);
        Leg(match, lower, 1, 0, 0, 300, 18, 201);
    }
    // This match stands in the same draw but has player type 1, while the tournament has 0. It
    // must add no rows: the heading and three matches of two rows make 7.
    const int women = Match(1, Bob, Di, 0, 1);
    Leg(women, Bob, 1, 1, 0, 501, 18, 0);
    const TStatsGrid grid = Filled();
    ASSERT_EQ(grid.RowCount(), 7);
    QStringList counters;
    QStringList rounds;
    for (int row = 1; row < grid.RowCount(); ++row) {
        counters << grid.Cell(0, row);
        rounds << grid.Cell(1, row);
    }
    EXPECT_EQ(counters, (QStringList{u"1"_s, u"1"_s, u"2"_s, u"2"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(rounds, (QStringList{u"L512"_s, u"L512"_s, u"SF"_s, u"SF"_s, u"F"_s, u"F"_s}));
    // 501 points with 18 darts are 27.83 a dart.
    EXPECT_EQ(grid.Cell(4, 1), u"27.83"_s);
}

// Pairs draws are played as doubles: their sides are named by the two last
// names.
TEST_F(TournamentStatsTest, PairsAreNamedByTheirLastNames)
{
    Tournament(0, 1);
    // The ids of the pairs, not those of the players, go into Draw and Savedlegs. The names have
    // to be found through the Pairs row and its two players.
    const int pair1 = Insert(u"INSERT INTO Pairs (Player1,Player2) VALUES (?,?)"_s, {Ann, Bob});
    const int pair2 = Insert(u"INSERT INTO Pairs (Player1,Player2) VALUES (?,?)"_s, {Cy, Di});
    const int match = Match(0, pair1, pair2, 0, 0, 1);
    Leg(match, pair1, 1, 1, 0, 501, 21, 0);
    Leg(match, pair2, 1, 0, 0, 401, 21, 100);
    const TStatsGrid grid = Filled();
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(2, 1), u"Adams/Brown"_s);
    EXPECT_EQ(grid.Cell(2, 2), u"Cole/Dunn"_s);
    // The match type of a draw and that of its stored matches are numbered differently: 4 becomes
    // 2 and 3 becomes 1, while 0 stays 0.
    EXPECT_EQ(StoredMatchtypeOfDraw(4), 2);
    EXPECT_EQ(StoredMatchtypeOfDraw(3), 1);
    EXPECT_EQ(StoredMatchtypeOfDraw(0), 0);
}

}  // namespace
