#include "domain/stats/ScoreSplitter.h"
#include "engine/play/PlayStats.h"
#include "engine/stats/MatchDetails.h"
#include "storage/records/ObjectLoaders.h"
#include "storage/records/QovCounties.h"
#include "storage/records/QovPlayer.h"
#include "storage/stats/MatchLegRecords.h"
#include "storage/stats/MatchPrintFigures.h"
#include "storage/stats/QovPlayerStats.h"
#include "tests/engine/play/RecorderFixture.h"
#include "tests/engine/stats/CountyMatchFixture.h"
#include "tests/engine/stats/SuperLeaguePairsFixture.h"
#include "tests/storage/db/RegisterFixture.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// The row of the table as texts from column 0 on.
QStringList RowTexts(const TDetailsTable& ATable, int ARow)
{
    QStringList texts;
    for (int col = 0; col < ATable.ColCount(); ++col)
        texts << ATable.Text(col, ARow);
    return texts;
}

// Matches played through the recorder between players of the register; the
// figures every test expects are worked out by hand in its comments.
class MatchDetailsTest : public RecorderTest {
protected:
    void Insert(const QString& ASql, const DbParams& AParams = {}) { Exec(ASql, AParams); }

    TDetailsTable Details(int& AKind)
    {
        TDetailsTable table;
        const Result<TMatchDetailsFill> filled = FillMatchDetails(Match, AKind, table, Db());
        EXPECT_TRUE(filled) << filled.error().toStdString();
        return table;
    }
};

TEST_F(MatchDetailsTest, ASinglesMatchShowsEachPlayersFiguresTextsAndCheckoutPercentage)
{
    Insert(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (901,'Red Lions','RL'),(902,'No team','NT')"_s);
    AddPlayer(11, u"Ann Lee"_s, 901);
    AddPlayer(22, u"Bob Ray"_s, 902);
    Format(TMatchType::mtSingles, 3);
    Left.SetPlayerId(11);
    Right.SetPlayerId(22);
    // Leg 1, Ann starts: 180, 180, 141 (9 darts); Bob 60, 60.
    NineDarter(11, 22, 1);
    // Leg 2, Bob starts: 180, 180, 141; Ann 140, 100.
    Throw(180, 22);
    Throw(140, 11);
    Throw(180, 22);
    Throw(100, 11);
    Checkout(141, 3);
    // Leg 3, Ann starts: 100 four times and 101 (15 darts); Bob 26, 45, 60,
    // 100.
    for (const int bob : {26, 45, 60, 100}) {
        Throw(100, 11);
        Throw(bob, 22);
    }
    Checkout(101, 3);
    ASSERT_TRUE(AddHitsRow(Match, 11, 8, 2, Db()));

    int kind = 0;
    const TDetailsTable table = Details(kind);
    EXPECT_EQ(kind, 0);
    ASSERT_EQ(table.RowCount(), 9);
    ASSERT_EQ(table.ColCount(), 11);
    // Ann: 1242 points in 30 darts; first nine 501 + 300 (leg 2 had two
    // visits) in 3 legs; tons 100 x4, 101, 100 = 6; ton-plus 141, 140;
    // 180s 2; visits of 100 or more 10 in 3 legs; 2 hits in 8 darts.
    EXPECT_EQ(RowTexts(table, 1), (QStringList{u"Ann Lee"_s, u"Red Lions"_s, u"2"_s, u"41.40"_s, u"124.20"_s,
                                               u"29.67"_s, u"6"_s, u"2"_s, u"2"_s, u"3.33"_s, u"25.00"_s}));
    // Bob: 120 + 501 + 231 = 852 in 27 darts; first nine 501 + 131; his team
    // "No team" is not shown; no throws at a double: 0, not a division by 0.
    EXPECT_EQ(RowTexts(table, 2), (QStringList{u"Bob Ray"_s, QString(), u"1"_s, u"31.56"_s, u"94.67"_s, u"23.41"_s,
                                               u"1"_s, u"1"_s, u"2"_s, u"1.33"_s, u"0.00"_s}));
    EXPECT_EQ(table.Text(0, 3), u"Darts"_s);
    EXPECT_EQ(table.Text(1, 4), u"9,*,15,"_s);
    EXPECT_EQ(table.Text(1, 5), u"*,9,*,"_s);
    EXPECT_EQ(table.Text(0, 6), u"Shot"_s);
    EXPECT_EQ(table.Text(1, 7), u"141,*,101,"_s);
    EXPECT_EQ(table.Text(1, 8), u"*,141,*,"_s);
    EXPECT_EQ(table.Cell(0, 2).Object, DetailsShadeObject);
    EXPECT_EQ(table.Cell(0, 1).Object, 0);
    EXPECT_TRUE(table.InSpan(5, 3)) << "the header rows span the whole row";
    EXPECT_TRUE(table.InSpan(4, 4)) << "the texts span from column 1";
    EXPECT_FALSE(table.InSpan(0, 4));

    // The figures of the printouts: the running totals after leg 2 and after
    // the last leg, and the legs won.
    const Result<TRevertData> afterTwo = FillRevertData(Match, 2, Db());
    ASSERT_TRUE(afterTwo);
    EXPECT_EQ(afterTwo.value().Points[1], 741);
    EXPECT_EQ(afterTwo.value().Darts[1], 15);
    EXPECT_EQ(afterTwo.value().LegsWon[1], 1);
    EXPECT_EQ(afterTwo.value().LegsPlayed[2], 2);
    EXPECT_EQ(afterTwo.value().Points[2], 621);
    const Result<TRevertData> all = FillRevertData(Match, 0, Db());
    ASSERT_TRUE(all);
    EXPECT_EQ(all.value().Points[1], 1242);
    EXPECT_EQ(all.value().Max[2], 2);
    EXPECT_EQ(GetLegsWonPerSide(Match, Db()).valueOr({}), QPoint(2, 1));
    EXPECT_EQ(GetMaxLegDarts(Match, Db()).valueOr(0), 15);
}

TEST_F(MatchDetailsTest, ASetsMatchAddsEachPlayersSetAveragesAndTheSetScores)
{
    AddPlayer(11, u"Ann Lee"_s);
    AddPlayer(22, u"Bob Ray"_s);
    // Best of 3 sets of one leg each.
    Format(TMatchType::mtSingles, 1, 3, TGameType::gtSetMatch);
    Left.SetPlayerId(11);
    Right.SetPlayerId(22);
    // Set 1: Ann in 9 darts against Bob's 60, 60.
    NineDarter(11, 22, 1);
    // Set 2, Bob starts: 180, 180, 141 against Ann's 140, 100.
    Throw(180, 22);
    Throw(140, 11);
    Throw(180, 22);
    Throw(100, 11);
    // At one set all, no tie-break.
    Script().Darts(3).Answer(DialogResult::No);
    ASSERT_TRUE(Recorder->EnterScore(141).valueOr(false));
    // Set 3: Ann 100 four times and 101 against Bob's 26, 45, 60, 100.
    for (const int bob : {26, 45, 60, 100}) {
        Throw(100, 11);
        Throw(bob, 22);
    }
    Checkout(101, 3);

    int kind = 0;
    TDetailsTable table;
    const Result<TMatchDetailsFill> filled = FillMatchDetails(Match, kind, table, Db());
    ASSERT_TRUE(filled) << filled.error().toStdString();
    EXPECT_EQ(filled.value().ExtraHeight, 100);
    ASSERT_EQ(table.RowCount(), 14);
    EXPECT_EQ(table.Text(2, 1), u"2"_s) << "sets won";
    EXPECT_EQ(table.Text(2, 2), u"1"_s);
    EXPECT_EQ(table.Text(0, 9), u"Set Averages"_s);
    // Ann: 501 in 9, 240 in 6, 501 in 15 darts; Bob: 120 in 6, 501 in 9,
    // 231 in 12.
    EXPECT_EQ(table.Text(1, 10), u"55.67-40.00-33.40"_s);
    EXPECT_EQ(table.Text(1, 11), u"20.00-55.67-19.25"_s);
    EXPECT_EQ(table.Text(0, 12), u"Set Scores"_s);
    EXPECT_EQ(table.Text(0, 13), u"1-0,0-1,1-0"_s);
    EXPECT_TRUE(table.InSpan(10, 13));
}

TEST_F(MatchDetailsTest, APairsMatchShowsThePairsTheirPartnersAndTheirCheckouts)
{
    PlayPairs();

    int kind = 1;
    const TDetailsTable table = Details(kind);
    ASSERT_EQ(table.RowCount(), 15);
    // The left pair: 501 + 240 in 9 + 12 darts; tons none, ton-plus 1 (141),
    // 180s 2; 3 visits of 100 or more in 2 legs.
    EXPECT_EQ(RowTexts(table, 1), (QStringList{u"One/Two"_s, QString(), u"1"_s, u"35.29"_s, u"105.86"_s, u"0"_s,
                                               u"1"_s, u"2"_s, u"1.50"_s}));
    // The right pair: 120 + 501 in 6 + 14 darts; tons 5.
    EXPECT_EQ(RowTexts(table, 2), (QStringList{u"Three/Four"_s, QString(), u"1"_s, u"31.05"_s, u"93.15"_s, u"5"_s,
                                               u"0"_s, u"0"_s, u"2.50"_s}));
    // Al alone: 180 + 141 + 60 + 60 = 441 in 12 darts.
    EXPECT_EQ(table.Text(0, 4), u"Al One"_s);
    EXPECT_EQ(table.Text(3, 4), u"36.75"_s);
    EXPECT_EQ(table.Text(7, 4), u"1"_s) << "Al's one 180";
    EXPECT_EQ(table.Text(0, 6), u"Three/Four"_s);
    EXPECT_EQ(table.Text(3, 6), u"Ave"_s) << "the block's header repeats the column titles";
    EXPECT_EQ(table.Text(0, 10), u"Darts"_s);
    EXPECT_EQ(table.Text(1, 10), u"9,*,"_s);
    EXPECT_EQ(table.Text(1, 11), u"141,*,"_s);
    EXPECT_EQ(table.Text(1, 13), u"*,14,"_s);
    EXPECT_EQ(table.Text(1, 14), u"*,101,"_s);

    const Result<TPairStats> pairs = FillPairsMatchStats(Match, 0, Db());
    ASSERT_TRUE(pairs);
    const TPairStats& p = pairs.value();
    EXPECT_EQ(p.TotalScore[1], 441);
    EXPECT_EQ(p.TotalScore[0], 741);
    EXPECT_EQ(p.TotalScore[5], 621);
    EXPECT_EQ(p.TotalMax[2], 1);
    // First nine: the left pair 501 + 180, the right pair 120 (two visits)
    // + 300.
    EXPECT_EQ(p.First9, (std::array<int, 2>{681, 420}));
    EXPECT_EQ(p.First9darts, (std::array<int, 2>{18, 15}));
    EXPECT_EQ(p.LegsTxt, (std::array{u"9,*"_s, u"*,14"_s}));
    EXPECT_EQ(p.ShotsTxt[0], u"141,*"_s);
    EXPECT_EQ(p.Legswon[0], 1);
    EXPECT_EQ(p.Legswon[5], 1);
    EXPECT_EQ(p.Legsplayed, 2);
    const Result<TPairStats> firstLeg = FillPairsMatchStats(Match, 1, Db());
    ASSERT_TRUE(firstLeg);
    EXPECT_EQ(firstLeg.value().First9[1], 120);
    EXPECT_EQ(firstLeg.value().TotalScore[5], 621) << "the totals are those of the whole match";
}

TEST_F(MatchDetailsTest, ATriplesMatchShowsEachTriplesOwnFiguresAndItsMembersWonLost)
{
    for (int i = 1; i <= 3; ++i) {
        AddPlayer(50 + i, u"Left M%1"_s.arg(i));
        AddPlayer(60 + i, u"Right M%1"_s.arg(i));
    }
    Insert(u"INSERT INTO Triples (Id,Player1,Player2,Player3,DisplayName) "
           u"VALUES (500,51,52,53,'Trio A'),(600,61,62,63,'Trio B')"_s);
    Format(TMatchType::mtTriples, 3);
    SetTripleSides();
    // Leg 1: 180, 180 and 141 of the left triple (9 darts), 60 and 60 of the
    // right. Leg 2, the right triple starts: 100 four times and 101 (15
    // darts) against 60 four times.
    Throw(180, 51);
    Throw(60, 61);
    Throw(180, 52);
    Throw(60, 62);
    Checkout(141, 3);
    for (int visit = 0; visit < 4; ++visit) {
        Throw(100, 0);
        Throw(60, 0);
    }
    Checkout(101, 3);

    int kind = 0;
    const TDetailsTable table = Details(kind);
    EXPECT_EQ(kind, int(TDetailsKind::Triples));
    ASSERT_EQ(table.RowCount(), 17);
    // Trio A: 741 points in 21 darts, its own first nine 501 + 180 over its
    // 2 legs (counted once, not once per member), won 1.
    EXPECT_EQ(RowTexts(table, 1), (QStringList{u"Trio A"_s, u"1"_s, u"35.29"_s, u"105.86"_s, u"37.83"_s, u"0"_s,
                                               u"1"_s, u"2"_s, u"1.50"_s}));
    // Trio B: 621 points in 21 darts, first nine 300 (leg 1 had two visits).
    EXPECT_EQ(RowTexts(table, 2), (QStringList{u"Trio B"_s, u"1"_s, u"29.57"_s, u"88.71"_s, u"16.67"_s, u"5"_s,
                                               u"0"_s, u"0"_s, u"2.50"_s}));
    EXPECT_EQ(table.Text(0, 4), u"Left M1"_s);
    EXPECT_EQ(table.Text(1, 4), u"1-1"_s) << "won-lost";
    EXPECT_EQ(table.Text(0, 7), u"Trio B"_s);
    EXPECT_EQ(table.Text(0, 11), u"Darts"_s);
    EXPECT_EQ(table.Text(1, 12), u"9,*,"_s);
    EXPECT_EQ(table.Text(1, 13), u"*,15,"_s);
    EXPECT_EQ(table.Text(0, 14), u"Shot"_s);
    EXPECT_EQ(table.Text(1, 15), u"141,*,"_s);
    EXPECT_EQ(table.Text(1, 16), u"*,101,"_s);
    EXPECT_EQ(table.LastFigureRow(), 10);
}

// A team of four playing all 16 legs and the deciding leg 17: the starter of
// each leg wins it in nine darts, the left side the odd legs.
class TeamDetailsTest : public MatchDetailsTest {
protected:
    void SetUp() override
    {
        MatchDetailsTest::SetUp();
        PlayTeamOfFour();
    }
};

TEST_F(TeamDetailsTest, TheDetailsCountEveryLegOfTheOrderAndTheDecidingLeg)
{
    int kind = 2;
    const TDetailsTable table = Details(kind);
    ASSERT_EQ(table.RowCount(), 39);
    // The Lions won 9 legs: 9 x 501 + 8 x 120 = 5469 points in 129 darts,
    // 18 + 9 = 27 visits of 100 or more in 17 legs; the first nine of the
    // eight won legs of the order, 4008 points, over 17 legs.
    EXPECT_EQ(RowTexts(table, 1), (QStringList{u"Lions"_s, u"9"_s, u"42.40"_s, u"127.19"_s, u"26.20"_s, u"0"_s,
                                               u"9"_s, u"18"_s, u"1.59"_s}));
    EXPECT_EQ(table.Text(1, 2), u"8"_s);
    // Home P3 plays legs 3, 8, 12 and 15 by the order and the deciding leg:
    // won 3, 15 and 17, lost 8 and 12: 1743 points in 39 darts; his first
    // nine counts legs 3 and 15 (the deciding leg has no order, a lost leg
    // two visits).
    EXPECT_EQ(table.Text(0, 6), u"Home P3"_s);
    EXPECT_EQ(RowTexts(table, 6).mid(1),
              (QStringList{u"3"_s, u"44.69"_s, u"134.08"_s, u"22.27"_s, u"0"_s, u"3"_s, u"6"_s, u"1.80"_s}));
    // Away P2: legs 1, 5, 12, 16 and 17, won 12 and 16.
    EXPECT_EQ(table.Text(0, 10), u"Away P2"_s);
    EXPECT_EQ(RowTexts(table, 10).mid(1),
              (QStringList{u"2"_s, u"37.83"_s, u"113.50"_s, u"22.27"_s, u"0"_s, u"2"_s, u"4"_s, u"1.20"_s}));
    EXPECT_EQ(table.LastFigureRow(), 12);
    // The darts texts: one entry per checkout of the match.
    EXPECT_EQ(table.Text(0, 13), u"Lions"_s);
    EXPECT_EQ(table.Text(1, 13), u"Darts"_s);
    EXPECT_EQ(table.Text(1, 16), u"*,*,9,*,*,*,*,*,*,*,*,*,*,*,9,*,9,"_s) << "Home P3";
    EXPECT_EQ(table.Text(0, 23), u"Lions"_s);
    EXPECT_EQ(table.Text(1, 23), u"Shot"_s);
    EXPECT_EQ(table.Text(0, 33), u"Lions"_s);
    EXPECT_EQ(table.Text(1, 34), u"9,*,9,*,9,*,9,*,9,*,9,*,9,*,9,*,9,"_s);
    EXPECT_EQ(table.Text(1, 38), u"*,141,*,141,*,141,*,141,*,141,*,141,*,141,*,141,*,"_s);
}

TEST_F(TeamDetailsTest, ThePrintFiguresFindTheDecidingLegPlayersByTheirIds)
{
    const Result<TRevertData> decided = FillRevertData(Match, 0, Db());
    ASSERT_TRUE(decided);
    const TRevertData& d = decided.value();
    // Leg 17 between Home P3 (place 3) and Away P2 (place 2, index 6).
    EXPECT_EQ(d.Player[3], u"Home P3"_s);
    EXPECT_EQ(d.LegsPlayed[3], 5);
    EXPECT_EQ(d.LegsWon[3], 3);
    EXPECT_EQ(d.Points[3], 1743);
    EXPECT_EQ(d.Max[3], 6);
    EXPECT_EQ(d.Player[6], u"Away P2"_s);
    EXPECT_EQ(d.Points[6], 1362);
    EXPECT_EQ(d.LegsWon[9], 8);
    EXPECT_EQ(d.LegsWon[0], 9);
    EXPECT_EQ(d.Points[1], 0) << "only the players of the last leg read";

    // Up to leg 14 (Home P2 against Away P4 by the order).
    const Result<TRevertData> leg14 = FillRevertData(Match, 14, Db());
    ASSERT_TRUE(leg14);
    EXPECT_EQ(leg14.value().Player[2], u"Home P2"_s);
    EXPECT_EQ(leg14.value().LegsPlayed[2], 4) << "legs 2, 5, 11 and 14";
    EXPECT_EQ(leg14.value().LegsPlayed[8], 4) << "Away P4: legs 3, 6, 9 and 14";

    const Result<TRevertData> whole = FillTeamMatchStats(Match, Db());
    ASSERT_TRUE(whole);
    const TRevertData& w = whole.value();
    EXPECT_EQ(w.Points[0], 5469);
    EXPECT_EQ(w.Points[9], 5088);
    EXPECT_EQ(w.LegsPlayed[3], 5);
    // Home P3's legs 3, 15 and 17 (501 each) and 8 and 12 (two visits, 120).
    EXPECT_EQ(w.First9[3], 1743);
    EXPECT_EQ(w.First9darts[3], 39);
    EXPECT_EQ(w.ShotsTxt[3], u"*,*,141,*,*,*,*,*,*,*,*,*,*,*,141,*,141"_s);
    EXPECT_EQ(w.LegsTxt[9], u"*,9,*,9,*,9,*,9,*,9,*,9,*,9,*,9,*"_s);
}

}  // namespace

namespace {


TEST_F(CountyDetailsTest, EachSideShowsThePlayersWhoPlayedOnceAndTheGamesWon)
{
    int kind = 0;
    TDetailsTable table;
    const Result<TMatchDetailsFill> filled = FillMatchDetails(match, kind, table, Db());
    ASSERT_TRUE(filled) << filled.error().toStdString();
    EXPECT_EQ(filled.value().Gametype, 3);
    EXPECT_EQ(table.Tag(), 1);
    // Two Devon players and three Kent players: 2 + 3 + 7 rows, Kent's
    // header after Devon's two, the set scores after Kent's three.
    ASSERT_EQ(table.RowCount(), 12);
    // Devon: H1 once and H2, 1758 points in 51 darts; the first nine of the
    // legs of three visits or more (300 + 135 + 501 + 420 = 1356) over 5
    // legs.
    EXPECT_EQ(RowTexts(table, 1), (QStringList{u"Devon"_s, u"2"_s, u"34.47"_s, u"103.41"_s, u"30.13"_s, u"6"_s,
                                               u"2"_s, u"3"_s, u"2.20"_s}));
    EXPECT_EQ(table.Text(1, 2), u"2"_s) << "Kent won two games";
    EXPECT_EQ(table.Text(0, 3), u"Devon"_s);
    EXPECT_EQ(RowTexts(table, 4), (QStringList{u"H1 Home"_s, u"1-2"_s, u"25.20"_s, u"75.60"_s, u"16.11"_s, u"5"_s,
                                               u"0"_s, u"0"_s, u"1.67"_s}));
    EXPECT_EQ(table.Text(0, 5), u"H2 Home"_s);
    EXPECT_EQ(table.Text(0, 6), u"Kent"_s);
    EXPECT_EQ(RowTexts(table, 9), (QStringList{u"K3 Away"_s, u"1-0"_s, u"55.67"_s, u"167.00"_s, u"55.67"_s, u"0"_s,
                                               u"3"_s, u"0"_s, u"3.00"_s}));
    EXPECT_EQ(table.Text(0, 10), u"Set scores"_s);
    EXPECT_EQ(table.Text(0, 11), u"1-0,0-1,2-0,0-1"_s);
    EXPECT_TRUE(DetailsResultCell(kind, table.Tag(), 1, 2));
    EXPECT_FALSE(DetailsResultCell(kind, table.Tag(), 2, 2));

    // Set to show the total legs won, the result cells show those.
    ASSERT_TRUE(TQovMatchlog::SetShowTotallegswon(match, true, Db()));
    const Result<TMatchDetailsFill> legs = FillMatchDetails(match, kind, table, Db());
    ASSERT_TRUE(legs);
    EXPECT_EQ(table.Text(1, 1), u"3"_s);
    EXPECT_EQ(table.Text(1, 2), u"2"_s);
}

TEST_F(CountyDetailsTest, PlayersWhoCannotBeReadAreAFailureNotEmptyDetails)
{
    Exec(u"ALTER TABLE Players RENAME TO PlayersGone"_s);
    int kind = 0;
    TDetailsTable table;
    const Result<TMatchDetailsFill> filled = FillMatchDetails(match, kind, table, Db());
    EXPECT_FALSE(filled);
    EXPECT_FALSE(filled.error().isEmpty());
}

TEST_F(CountyDetailsTest, CheckoutTextsAndFirstNineReachEveryPlayerOfTheLargerSide)
{
    const auto counties = LoadMatchCounties(match, Db()).take();
    ASSERT_TRUE(counties->FillFirst9County(match));
    ASSERT_TRUE(counties->FillLegsShotText(match));
    const TQovTeamData& kentSide = counties->Team2();
    ASSERT_EQ(kentSide.Players(), 3);
    // K3, Kent's third player, made the last of the five checkouts.
    EXPECT_EQ(kentSide.Player(2)->PlayerStats().Shotstext(), u"*,*,*,*,161,"_s);
    EXPECT_EQ(kentSide.Player(2)->PlayerStats().Legstext(), u"*,*,*,*,9,"_s);
    EXPECT_EQ(kentSide.Stats().Shotstext(), u"*,100,*,*,161,"_s);
    EXPECT_EQ(counties->Team1().Stats().Legstext(), u"15,*,9,12,*,"_s);
    EXPECT_EQ(counties->Team1().Player(0)->PlayerStats().Points9(), 435) << "legs 1 and 2; leg 5 had two visits";
    EXPECT_EQ(kentSide.Player(1)->PlayerStats().Points9(), 255) << "leg 4 only";
    EXPECT_EQ(counties->Team1().Stats().Points(), 1758) << "H1 counted once";
}

}  // namespace

namespace {

class PrintFiguresTest : public MatchDatabaseTest {};

TEST_F(PrintFiguresTest, ALegNeedsItsLongestLegInWholeVisitsBetweenNineAndSixtyThreeDarts)
{
    struct Case {
        std::vector<int> Darts;
        int Columns;
    };
    const Case cases[] = {{{25, 12}, 27}, {{62}, 63}, {{70, 9}, 63}, {{7, 5}, 9}, {{}, 9}, {{1}, 9}, {{18}, 18}};
    int match = 0;
    for (const Case& c : cases) {
        ++match;
        int leg = 0;
        for (const int darts : c.Darts)
            Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FDartsUsed) VALUES (?,?,0,?)"_s,
                 {match, ++leg, darts});
        EXPECT_EQ(GetMaxLegDarts(match, Db()).valueOr(-1), c.Columns) << "match " << match;
    }
}

}  // namespace

namespace {

// A women's Six Nations match: three players a side, three legs by the
// women's order (leg 1 places 1 v 1, leg 2 2 v 2, leg 3 3 v 3), each won by
// the left player in nine darts against 60, 60.
class SixNationsDetailsTest : public RegisterTest {};

TEST_F(SixNationsDetailsTest, AWomensMatchShowsThreePlayersASideInThirtyThreeRows)
{
    std::vector<int> left;
    std::vector<int> right;
    for (int i = 1; i <= 3; ++i) {
        left.push_back(AddPlayer(u"Wales"_s, u"W%1"_s.arg(i), 1));
        right.push_back(AddPlayer(u"Scotland"_s, u"S%1"_s.arg(i), 1));
    }
    Exec(u"INSERT INTO FourPersTeam (Id,Display,Playertype,Player1,Player2,Player3) VALUES (1,'Wales',1,?,?,?),"
         u"(2,'Scotland',1,?,?,?)"_s,
         {left[0], left[1], left[2], right[0], right[1], right[2]});
    const int match =
        CreateMatchlogEntry(u"Wales v Scotland"_s, 2, 501, QDateTime::currentDateTime(), 1, 4, false, Db()).value();
    for (int leg = 1; leg <= 3; ++leg) {
        const int l = left[std::size_t(leg - 1)];
        const int r = right[std::size_t(leg - 1)];
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FTeamId,FPlayerId,FGametype,FMatchType,FPointsleft,"
             u"FDartsUsed,FTotalInLeg,Gridtext) VALUES (?,?,0,1,1,4,2,0,9,501,'180;321;180;141;141;0;'),"
             u"(?,?,1,2,2,4,2,381,6,120,'60;441;60;381;')"_s,
             {match, leg, match, leg});
        Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,Legnum) VALUES (?,?,9,141,?)"_s, {match, l, leg});
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tonplus,Maxs) VALUES "
             u"(?,?,501,9,1,1,1,2),(?,?,120,6,1,0,0,0)"_s,
             {match, l, match, r});
    }
    int kind = MatchDetailsKind(2, 4);
    EXPECT_EQ(kind, int(TDetailsKind::SixNations));
    TDetailsTable table;
    const Result<TMatchDetailsFill> filled = FillMatchDetails(match, kind, table, Db());
    ASSERT_TRUE(filled) << filled.error().toStdString();
    ASSERT_EQ(table.RowCount(), 33);
    EXPECT_EQ(RowTexts(table, 1), (QStringList{u"Wales"_s, u"3"_s, u"55.67"_s, u"167.00"_s, u"55.67"_s, u"0"_s,
                                               u"3"_s, u"6"_s, u"3.00"_s}));
    EXPECT_EQ(table.Text(0, 3), u"Wales"_s);
    EXPECT_EQ(table.Text(0, 6), u"Wales W3"_s);
    EXPECT_EQ(table.Text(0, 7), u"Scotland"_s);
    EXPECT_EQ(table.Text(4, 8), u"0.00"_s) << "S1's first nine: two visits";
    EXPECT_EQ(table.LastFigureRow(), 10);
    // The texts from row 2n + 5: Wales' darts, Scotland's, then the shots,
    // then each team's darts and shots.
    EXPECT_EQ(table.Text(1, 11), u"Darts"_s);
    EXPECT_EQ(table.Text(1, 12), u"9,*,*,"_s) << "W1";
    EXPECT_EQ(table.Text(0, 15), u"Scotland"_s);
    EXPECT_EQ(table.Text(1, 19), u"Shot"_s);
    EXPECT_EQ(table.Text(0, 27), u"Wales"_s);
    EXPECT_EQ(table.Text(1, 28), u"9,9,9,"_s);
    EXPECT_EQ(table.Text(0, 30), u"Scotland"_s);
    EXPECT_EQ(table.Text(1, 32), u"*,*,*,"_s);
}

}  // namespace

namespace {

// A Super League pairs match of two legs between two teams of two pairs:
// leg 1 pair A1 (Al 180, 141; Bo 180) beats B1 (60, 60), leg 2 pair B2 (Gus
// 180, 141; Hal 180) beats A2 (60, 60).
class SuperLeaguePairsDetailsTest : public RegisterTest {};

TEST_F(SuperLeaguePairsDetailsTest, EveryPairShowsBothPlayersAndTheTotalsHaveNoFirstNine)
{
    const QStringList names{u"Al"_s, u"Bo"_s, u"Cy"_s, u"Di"_s, u"Ed"_s, u"Fy"_s, u"Gus"_s, u"Hal"_s};
    std::vector<int> ids;
    for (const QString& name : names)
        ids.push_back(AddPlayer(name, u"X"_s));
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2) VALUES (100,?,?),(101,?,?),(200,?,?),(201,?,?)"_s,
         {ids[0], ids[1], ids[2], ids[3], ids[4], ids[5], ids[6], ids[7]});
    Exec(u"INSERT INTO CountyTeam (Id,DisplayName,Players,Player1,Player2,Teamtype) VALUES "
         u"(31,'Team A',2,100,101,5),(32,'Team B',2,200,201,5)"_s);
    const int match =
        CreateMatchlogEntry(u"Team A v Team B"_s, 1, 501, QDateTime::currentDateTime(), 0, 9, false, Db()).value();
    ASSERT_TRUE(TQovMatchlog::Updateresult(match, 1, 1, 0, 0, Db()));
    for (const auto& [leg, left, right] : {std::tuple{1, 100, 200}, std::tuple{2, 101, 201}})
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FTeamId,FPlayerId,FGametype,FMatchType) "
             u"VALUES (?,?,0,31,?,9,1),(?,?,1,32,?,9,1)"_s,
             {match, leg, left, match, leg, right});
    const auto stats = [&](int APlayer, int APoints, int ADarts, int AWon, int ATonplus, int AMaxs) {
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon,Tonplus,Maxs) "
             u"VALUES (?,?,?,?,1,?,?,?)"_s,
             {match, ids[std::size_t(APlayer)], APoints, ADarts, AWon, ATonplus, AMaxs});
    };
    stats(0, 321, 6, 1, 1, 1);
    stats(1, 180, 3, 1, 0, 1);
    stats(2, 60, 3, 0, 0, 0);
    stats(3, 60, 3, 0, 0, 0);
    stats(4, 60, 3, 0, 0, 0);
    stats(5, 60, 3, 0, 0, 0);
    stats(6, 321, 6, 1, 1, 1);
    stats(7, 180, 3, 1, 0, 1);
    Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,Legnum) VALUES (?,?,9,141,1),(?,?,9,141,2)"_s,
         {match, ids[0], match, ids[6]});

    int kind = MatchDetailsKind(1, 9);
    TDetailsTable table;
    const Result<TMatchDetailsFill> filled = FillMatchDetails(match, kind, table, Db());
    ASSERT_TRUE(filled) << filled.error().toStdString();
    EXPECT_EQ(kind, int(TDetailsKind::SuperLeaguePairs));
    EXPECT_EQ(filled.value().ExtraHeight, 120);
    // Two pairs a side: four player rows each, 4 x 2 + 16 rows.
    ASSERT_EQ(table.RowCount(), 24);
    // Team A: 621 points in 15 darts, 3 visits of 100 or more in 2 legs.
    EXPECT_EQ(RowTexts(table, 1), (QStringList{u"Team A"_s, u"1"_s, u"41.40"_s, u"124.20"_s, u"N/A"_s, u"0"_s,
                                               u"1"_s, u"2"_s, u"1.50"_s}));
    EXPECT_EQ(RowTexts(table, 4), (QStringList{u"Al X"_s, u"1"_s, u"53.50"_s, u"160.50"_s, u"N/A"_s, u"0"_s,
                                               u"1"_s, u"1"_s, u"2.00"_s}));
    EXPECT_EQ(table.Text(0, 7), u"Di X"_s);
    EXPECT_EQ(table.Text(0, 8), u"Team B"_s);
    EXPECT_EQ(table.Text(0, 12), u"Hal X"_s);
    EXPECT_EQ(table.Text(0, 13), u"Team A"_s);
    EXPECT_EQ(table.Text(1, 14), u"9,*,"_s);
    EXPECT_EQ(table.Text(1, 15), u"141,*,"_s);
    EXPECT_EQ(table.Text(1, 17), u"*,9,"_s);
    EXPECT_EQ(table.Text(0, 19), u"Set Averages"_s);
    EXPECT_EQ(table.Text(0, 22), u"Set Scores"_s);
    EXPECT_TRUE(DetailsCellCentred(table, kind, 2, 4));
    EXPECT_FALSE(DetailsCellCentred(table, kind, 2, 14)) << "a merged text";
}

}  // namespace


namespace {

TEST_F(TeamDetailsTest, TheLegRecordsOfThePlainReportNameTheDecidingLegsPlayersByTheirIds)
{
    const Result<std::vector<TStreamRec>> plain = ReadMatchLegRecords(Match, TLegRecordsFor::PdfFile, true, Db());
    ASSERT_TRUE(plain) << plain.error().toStdString();
    const std::vector<TStreamRec>& legs = plain.value();
    ASSERT_EQ(legs.size(), 34u);
    EXPECT_EQ(legs[0].FMatchType, TMatchType::mtTeam);
    EXPECT_EQ(legs[0].FCountry, u"Lions"_s);
    EXPECT_EQ(legs[0].FPlayerName, u"Home P1"_s) << "leg 1: places 1 and 2";
    EXPECT_EQ(legs[1].FPlayerName, u"Away P2"_s);
    EXPECT_EQ(legs[1].FCountry, u"Bulls"_s);
    // Leg 17 names its players by id (103 and 202): no id is taken for a
    // place among the members.
    EXPECT_EQ(legs[32].FLegnum, 17);
    EXPECT_EQ(legs[32].FPlayerName, u"Home P3"_s);
    EXPECT_EQ(legs[33].FPlayerName, u"Away P2"_s);

    // Other layouts keep the names stored with the rows.
    const Result<std::vector<TStreamRec>> stored = ReadMatchLegRecords(Match, TLegRecordsFor::Preview, false, Db());
    ASSERT_TRUE(stored);
    const QString leftName = Db().ScalarValue(u"SELECT FPlayerName FROM Savedlegs WHERE FMatchId=? AND FLegnum=17 "
                                              u"AND FScoreside=0"_s,
                                              {Match}).toString();
    EXPECT_EQ(stored.value()[32].FPlayerName, leftName);
    EXPECT_EQ(stored.value()[32].FPLayerId, 1) << "the side's entry";
}

TEST_F(PrintFiguresTest, TheLegRecordsComeLeftSideFirstWithTheirTypesAndSets)
{
    Exec(u"INSERT INTO Players (Id,Name,Lastname) VALUES (11,'Ann Lee','Lee'),(22,'Bob Ray','Ray')"_s);
    // Match 1: singles, the right side stored first in leg 1; match 2: a
    // stored mixed-doubles match; match 3: a county match with its games;
    // match 4: one side of one leg only.
    const auto row = [this](int AMatch, int ALeg, int ASide, int APlayer, int AType, int AGame, int ASets) {
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FMatchType,FGametype,FSetsWon,Gridtext) "
             u"VALUES (?,?,?,?,?,?,?,'60;441;')"_s,
             {AMatch, ALeg, ASide, APlayer, AType, AGame, ASets});
    };
    row(1, 1, 1, 22, 0, 0, 0);
    row(1, 1, 0, 11, 0, 0, 0);
    row(1, 2, 0, 11, 0, 0, 1);
    row(1, 2, 1, 22, 0, 0, 0);
    row(2, 1, 0, 5, 3, 0, 0);
    row(2, 1, 1, 6, 3, 0, 0);
    row(3, 1, 0, 11, 0, 3, 1);
    row(3, 1, 1, 22, 0, 3, 0);
    row(4, 1, 0, 11, 0, 0, 0);

    struct Case {
        int Match;
        TLegRecordsFor For;
        std::vector<QString> Names;
    };
    const Case cases[] = {
        {1, TLegRecordsFor::PdfFile, {u"Ann Lee"_s, u"Bob Ray"_s, u"Ann Lee"_s, u"Bob Ray"_s}},
        {1, TLegRecordsFor::Preview, {u"Ann Lee"_s, u"Bob Ray"_s, u"Ann Lee"_s, u"Bob Ray"_s}},
        {2, TLegRecordsFor::PdfFile, {QString(), QString()}},
        {4, TLegRecordsFor::Preview, {u"Ann Lee"_s}},
        {9, TLegRecordsFor::PdfFile, {}},
    };
    for (const Case& c : cases) {
        const Result<std::vector<TStreamRec>> read = ReadMatchLegRecords(c.Match, c.For, false, Db());
        ASSERT_TRUE(read);
        std::vector<QString> names;
        for (const TStreamRec& record : read.value())
            names.push_back(record.FPlayerName);
        EXPECT_EQ(names, c.Names) << "match " << c.Match;
    }
    EXPECT_EQ(ReadMatchLegRecords(2, TLegRecordsFor::PdfFile, false, Db()).value()[0].FMatchType, TMatchType::mtDoubles)
        << "mixed doubles are recorded as doubles";
    // A legs match carries no sets; a county match the games won.
    EXPECT_EQ(ReadMatchLegRecords(1, TLegRecordsFor::PdfFile, false, Db()).value()[2].FSetsWon, 0);
    const std::vector<TStreamRec> county = ReadMatchLegRecords(3, TLegRecordsFor::PdfFile, false, Db()).value();
    EXPECT_EQ(county[0].FGameType, TGameType::gtCounty);
    EXPECT_EQ(county[0].FSetsWon, 1);
}

// The match log's printouts name each leg of a Super League pairs match
// after its team and the team's pair of the game, and carry the games won;
// the PDF file's records keep the rows' own pairs and no games.
TEST_F(SuperLeaguePairsTest, TheMatchLogsRecordsNameTheTeamsPairOfEachGameAndCarryTheGamesWon)
{
    const Result<std::vector<TStreamRec>> read = ReadMatchLegRecords(match, TLegRecordsFor::MatchLog, false, Db());
    ASSERT_TRUE(read) << read.error().toStdString();
    const std::vector<TStreamRec>& legs = read.value();
    ASSERT_EQ(legs.size(), 10u);
    std::vector<QString> names;
    std::vector<int> ids;
    std::vector<int> sets;
    for (const TStreamRec& record : legs) {
        names.push_back(record.FCountry + u' ' + record.FPlayerName);
        ids.push_back(record.FPLayerId);
        sets.push_back(record.FSetsWon);
    }
    const QString game1[] = {u"Devon A.Lee/B.Ray"_s, u"Kent E.Moss/F.Nye"_s};
    const QString game2[] = {u"Devon C.Fox/D.Hart"_s, u"Kent G.Orr/H.Pike"_s};
    EXPECT_EQ(names, (std::vector<QString>{game1[0], game1[1], game1[0], game1[1], game2[0], game2[1], game2[0],
                                           game2[1], game2[0], game2[1]}));
    EXPECT_EQ(ids[0], devonPairs[0]);
    EXPECT_EQ(ids[9], kentPairs[1]);
    EXPECT_EQ(sets, (std::vector<int>{0, 0, 1, 0, 1, 0, 1, 0, 1, 1}));
    EXPECT_EQ(legs[0].FMatchType, TMatchType::mtDoubles);

    const std::vector<TStreamRec> pdf = ReadMatchLegRecords(match, TLegRecordsFor::PdfFile, false, Db()).value();
    EXPECT_EQ(pdf[9].FSetsWon, 0);
    EXPECT_EQ(pdf[9].FPlayerName, u"Orr/Pike"_s);
}

// The match log's printouts name the pairs of other pairs matches by initial
// and last name with their team, and a mixed-doubles row neither by name nor
// by id.
TEST_F(PrintFiguresTest, TheMatchLogsRecordsNamePairsByInitialAndLastName)
{
    Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (901,'Red Lions','RL')"_s);
    Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (11,'Ann Lee','Ann','Lee'),(22,'Bob Ray','Bob',"
         u"'Ray'),(33,'Cy Fox','Cy','Fox'),(44,'Di Hart','Di','Hart')"_s);
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2,TeamId) VALUES (5,11,22,901),(6,33,44,0)"_s);
    for (const int type : {1, 3})
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FMatchType,FGametype,Gridtext) "
             u"VALUES (?,1,0,5,?,0,'60;441;'),(?,1,1,6,?,0,'60;441;')"_s,
             {type, type, type, type});
    const std::vector<TStreamRec> pairs = ReadMatchLegRecords(1, TLegRecordsFor::MatchLog, false, Db()).value();
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].FPlayerName, u"A.Lee/B.Ray"_s);
    EXPECT_EQ(pairs[0].FCountry, u"Red Lions"_s);
    EXPECT_EQ(pairs[1].FPlayerName, u"C.Fox/D.Hart"_s);
    EXPECT_EQ(pairs[1].FPLayerId, 6);
    const std::vector<TStreamRec> mixed = ReadMatchLegRecords(3, TLegRecordsFor::MatchLog, false, Db()).value();
    ASSERT_EQ(mixed.size(), 2u);
    EXPECT_EQ(mixed[0].FMatchType, TMatchType::mtDoubles);
    EXPECT_EQ(mixed[0].FPlayerName, QString());
    EXPECT_EQ(mixed[0].FPLayerId, 0);
}

}  // namespace
