/*
 * Feeds small hand-built match figures to the average tables and to the Six Nations ranking, and
 * compares cells, totals and order with values worked out by hand. Legs and Nation fill the input
 * structs with the fields a test varies. Several integer totals are compared with ColumnSum, which
 * adds up the cells as displayed, so that a total and its column cannot drift apart unnoticed.
 * Cells are addressed by column number, so a change to a table's layout shifts the indexes used
 * here.
 */
#include "domain/stats/AveragesByMatch.h"
#include "domain/stats/SixNations.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The defaults give 501 points in 45 darts, 11.13 per dart, so a test names points and darts only
// where they matter. Gametype and SetsWon keep the struct's own defaults, and the singles table
// test relies on such a match being judged by its legs.
TSinglesMatchFigures Legs(int AMatchId, int APlayed, int AWon, int APoints = 501, int ADarts = 45)
{
    TSinglesMatchFigures match;
    match.MatchId = AMatchId;
    match.LegsPlayed = APlayed;
    match.LegsWon = AWon;
    match.Points = APoints;
    match.Darts = ADarts;
    return match;
}

// Adds up a column as it is displayed. toInt yields 0 for text that is not a whole number, so a
// column of averages such as 10.00 would add nothing: use it on integer columns only.
int ColumnSum(const TAveTable& ATable, int ACol)
{
    int sum = 0;
    for (const QStringList& row : ATable.Rows)
        sum += row[ACol].toInt();
    return sum;
}

}  // namespace

// Gametypes 0 and 7 are judged by legs: more than half wins, exactly half draws. Gametypes 1 and 8
// are judged by SetsWon, so 5 of 9 legs without it is no win and 2 of 4 legs is no draw.
TEST(AveragesByMatchTest, LegsMatchesAreWonOrDrawnByHalfTheirLegsAndSetMatchesByTheSetsReached)
{
    struct Case {
        int Gametype, Played, Won;
        bool SetsWon, ExpectWon, ExpectDrawn;
    } cases[] = {
        {0, 6, 3, false, false, true},   // exactly half: a draw
        {0, 0, 0, false, false, true},   // no leg finished: half of none, a draw
        {7, 1, 0, false, false, false},  // one leg lost of one
        {0, 7, 3, false, false, false},  // a loss
        {0, 7, 4, false, true, false},  {7, 5, 3, false, true, false},
        {1, 9, 2, true, true, false},  // the side reached the winning number of sets
        {1, 9, 5, false, false, false}, {8, 4, 2, false, false, false},
    };
    for (const Case& c : cases) {
        TSinglesMatchFigures match = Legs(1, c.Played, c.Won);
        match.Gametype = c.Gametype;
        match.SetsWon = c.SetsWon;
        EXPECT_EQ(SinglesMatchWon(match), c.ExpectWon) << c.Gametype << " " << c.Played << "/" << c.Won;
        EXPECT_EQ(SinglesMatchDrawn(match), c.ExpectDrawn) << c.Gametype << " " << c.Played << "/" << c.Won;
    }
}

TEST(AveragesByMatchTest, TheSinglesTableHasAColumnPerMatchOfTheBusiestPlayerAndTotalsEqualTheColumns)
{
    // Ann: three matches (won, drawn, lost), checkouts 100, 170, 121.
    // Bob: five matches, all won, one ton each, one 180 in the first.
    TSinglesPlayer ann{1, u"Ann"_s, u"Reds"_s, {Legs(1, 5, 3, 600, 60), Legs(2, 6, 3), Legs(3, 7, 2)}, {100, 170, 121}};
    ann.Matches[0].Tons = 2;
    TSinglesPlayer bob{2, u"Bob"_s, u"Blues"_s, {}, {}};
    // Bob's five matches set the number of match columns; Ann's three leave her last two match
    // cells empty.
    for (int match = 1; match <= 5; ++match) {
        bob.Matches.push_back(Legs(10 + match, 5, 3, 300, 30));
        bob.Matches.back().Tons = 1;
    }
    bob.Matches[0].Maxs = 1;
    const TAveTable table = SinglesByPlayerTable({ann, bob}, 3);

    ASSERT_EQ(table.MatchColumns, 5);
    // Fifteen fixed columns come first, then one for each match, then the checkouts. The asserts
    // end the test if the shape is wrong, because the indexes below could otherwise reach past the
    // end.
    ASSERT_EQ(table.Headers.size(), 15 + 5 + 1);
    EXPECT_EQ(table.Headers[15], u"Match1"_s);
    EXPECT_EQ(table.Headers[19], u"Match5"_s);
    EXPECT_EQ(table.Headers.last(), u"100+ Checkouts"_s);
    ASSERT_EQ(table.Rows.size(), 2u);
    // Most won first, numbered from 1.
    const QStringList& first = table.Rows[0];
    // Column 0 holds the player's id and column 1 the rank, so Bob shows 2 and then 1. Columns 4
    // to 7 are matches played, won, drawn and lost.
    EXPECT_EQ(first.mid(0, 8), (QStringList{u"2"_s, u"1"_s, u"Bob"_s, u"Blues"_s, u"5"_s, u"5"_s, u"0"_s, u"0"_s}));
    const QStringList& second = table.Rows[1];
    EXPECT_EQ(second.mid(4, 4), (QStringList{u"3"_s, u"1"_s, u"1"_s, u"1"_s}));
    // 600 / 60 = 10 per dart; the match columns times the factor 3.
    EXPECT_EQ(second[15], u"30.00"_s);
    // Ann's second match has the default figures: 501 / 45 = 11.133 per dart, times 3 gives 33.40.
    EXPECT_EQ(second[16], u"33.40"_s);
    EXPECT_TRUE(second[18].isEmpty());
    EXPECT_TRUE(second[19].isEmpty());
    EXPECT_EQ(second.last(), u"170-121-100"_s);
    EXPECT_TRUE(first.last().isEmpty());
    // SDA and 3DA over all the player's matches: 1602 / 150.
    EXPECT_EQ(second[11], u"10.68"_s);
    EXPECT_EQ(second[12], u"32.04"_s);

    EXPECT_EQ(table.Totals.Tons, ColumnSum(table, 8));
    EXPECT_EQ(table.Totals.TonPlus, ColumnSum(table, 9));
    EXPECT_EQ(table.Totals.Maxs, ColumnSum(table, 10));
    EXPECT_EQ(table.Totals.Points, ColumnSum(table, 13));
    EXPECT_EQ(table.Totals.Darts, ColumnSum(table, 14));
    EXPECT_EQ(table.Totals.HiOut, 170);
    // Ann's 1602 and Bob's 1500 points make 3102 in 300 darts: 10.34 per dart and 31.02 per three.
    // Darts stand before points here, while the rows have points in column 13 and darts in column
    // 14.
    EXPECT_EQ(table.Totals.Cells(),
              (QStringList{u"7"_s, u"0"_s, u"1"_s, u"10.34"_s, u"31.02"_s, u"300"_s, u"3102"_s, u"170"_s}));
}

TEST(AveragesByMatchTest, ByMatchTablesFillTheirLayoutsAndSumTheirColumns)
{
    const std::vector<TMatchAverageRow> rows{
        {u"Ann"_s, u"RED"_s, u"A v B"_s, 900, 90, 6, 3, 2, 1, 0, 15, 100},
        {u"Bob"_s, u"BLU"_s, u"A v B"_s, 0, 0, 5, 3, 1, 0, 1, 0, 121},
    };
    const TAveTable county = ByMatchTable(TAveLayout::County, rows);
    ASSERT_EQ(county.Headers.size(), 17);
    EXPECT_EQ(county.Rows[0],
              (QStringList{u"1"_s, u"Ann"_s, u"RED"_s, u"A v B"_s, u"10.00"_s, u"30.00"_s, u"6"_s, u"3"_s, u"3"_s,
                           u"N"_s, u"2"_s, u"1"_s, u"0"_s, u"15"_s, u"100"_s, u"900"_s, u"90"_s}))
        << "a drawn match is no win";
    EXPECT_EQ(county.Rows[1][4], u"0.00"_s) << "no darts, no average";
    EXPECT_EQ(county.Rows[1][9], u"Y"_s);
    EXPECT_EQ(county.Totals.Tons, ColumnSum(county, 10));
    EXPECT_EQ(county.Totals.Maxs, ColumnSum(county, 12));
    EXPECT_EQ(county.Totals.Points, ColumnSum(county, 15));
    // The highest outshot is the larger of 100 and 121, not a sum like the totals above.
    EXPECT_EQ(county.Totals.HiOut, 121);

    const TAveTable team = ByMatchTable(TAveLayout::Team, rows);
    EXPECT_EQ(team.Headers[10], u"180's"_s);
    // In this layout the legs follow the average per dart directly, with no three-dart average
    // between them, so they start at column 5 instead of 6.
    EXPECT_EQ(team.Rows[0].mid(4, 4), (QStringList{u"10.00"_s, u"6"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(team.Totals.Darts, ColumnSum(team, 14));
    EXPECT_EQ(ByMatchTable(TAveLayout::Pairs, rows).Headers[10], u"180"_s);
    EXPECT_EQ(county.Totals.Text(), u"Tons: 3 Ton+: 1 180's: 1 Average: 10.00 3 dart average: 30.00 Total darts: "
                                    u"90 Total points: 900 Highest outshot: 121"_s);
}

namespace {

TSixNationsRow Nation(int AId, int AMatches, int ATeamMatches, int AWon, int APoints, int ADarts)
{
    TSixNationsRow row;
    row.PlayerId = AId;
    row.Matches = AMatches;
    row.Teammatches = ATeamMatches;
    row.Won = AWon;
    row.Points = APoints;
    row.Darts = ADarts;
    return row;
}

}  // namespace

TEST(SixNationsTest, TheSixtySixPercentRuleKeepsAShareOfExactlySixtySixAndDropsOneJustBelow)
{
    // All four players score 19.50 per dart, so the legs won alone decide their order: 40, 30, 10,
    // 5.
    const std::vector<TSixNationsRow> rows{
        Nation(1, 2, 3, 10, 390, 20),    // 66.67 %
        Nation(2, 19, 29, 30, 390, 20),  // 65.52 %
        Nation(3, 33, 50, 5, 390, 20),   // exactly 66 %
        Nation(4, 1, 0, 40, 390, 20),    // a team without counted matches
    };
    std::vector<int> listed;
    for (const TSixNationsRow& row : RankSixNations(rows, true))
        listed.push_back(row.PlayerId);
    // Player 2 must drop out although 65.52 would round to 66, so the share is compared unrounded.
    // Player 4 drops out too: with 0 team matches the share counts as 0 instead of dividing by
    // zero.
    EXPECT_EQ(listed, (std::vector<int>{1, 3}));
    std::vector<int> all;
    std::vector<int> ranks;
    for (const TSixNationsRow& row : RankSixNations(rows, false)) {
        all.push_back(row.PlayerId);
        ranks.push_back(row.Num);
    }
    EXPECT_EQ(all, (std::vector<int>{4, 2, 1, 3}));
    EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(SixNationsCells(rows[0], 1)[4], u"66.67%"_s);
    EXPECT_EQ(SixNationsCells(rows[3], 1)[4], u"0.00%"_s);
}

TEST(SixNationsTest, PlayersRankByLegsWonPlusAverageAndSumTheirRecords)
{
    // 20 legs won at 19.5 per dart (39.50) ranks above 15 won at 24.0 (39.00).
    const std::vector<TSixNationsRecord> records{
        {7, 100, 1950, 12, 20, 3, 1, 0, 80, 15},
        {7, 0, 0, 8, 10, 1, 0, 1, 121, 0},
        {8, 100, 2400, 15, 25, 0, 0, 0, 60, 0},
    };
    // Records are grouped by player id: the two of player 7 become one row with 12 + 8 = 20 legs
    // won and the higher outshot of 80 and 121. The 0 in the second record's last field stands for
    // no best leg and must not replace the 15.
    std::vector<TSixNationsRow> rows = SumSixNationsRecords(records);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Matches, 2);
    EXPECT_EQ(rows[0].Won, 20);
    EXPECT_EQ(rows[0].Bestleg, 15);
    EXPECT_EQ(rows[0].Highestout, 121);
    EXPECT_EQ(rows[1].Bestleg, 0) << "no won leg, no best leg";
    rows = RankSixNations(rows, false);
    EXPECT_EQ(rows[0].PlayerId, 7);
    EXPECT_EQ(SixNationsCells(rows[0], 1)[8], u"39.50"_s);
    EXPECT_EQ(SixNationsCells(rows[1], 2)[8], u"39.00"_s);
}

// 1063 points in 40 darts is 26.575: every table writes the average of the
// program, 26.58, as the averages window and the printouts do.
TEST(AveragesByMatchTest, AnAverageOnTheHalfIsWrittenAsEverywhereElse)
{
    const std::vector<TMatchAverageRow> rows{{u"Ann"_s, u"RED"_s, u"A v B"_s, 1063, 40, 4, 2, 0, 0, 0, 15, 81}};
    const TAveTable county = ByMatchTable(TAveLayout::County, rows);
    // Both values lie on a half of the last digit but go different ways: 26.575 up to 26.58, and
    // three times that, 79.725, down to 79.72. Rounding halves up in decimal would give 79.73 and
    // fail here.
    EXPECT_EQ(county.Rows[0].mid(4, 2), (QStringList{u"26.58"_s, u"79.72"_s}));
    EXPECT_TRUE(county.Totals.Text().contains(u"Average: 26.58 3 dart average: 79.72"_s))
        << county.Totals.Text().toStdString();
    TSixNationsRow nations;
    nations.Points = 1063;
    nations.Darts = 40;
    EXPECT_EQ(SixNationsCells(nations, 1)[7], u"26.58"_s);
}
