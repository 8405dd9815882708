/*
 * Checks the end-of-match statistics screen as plain data: where each label goes, how the header
 * font is fitted to its label, and which text each figure shows. The layout tests pass screen and
 * image sizes to a function and compare the rectangles it returns. The figure tests go through the
 * database: they link two score sheets as opponents, store matches, teams and player rows, and
 * hand only the left sheet to MatchStatsFigures, which reaches the right one through that link.
 * Game type, set flag and match id must be on the sheets before the figures are asked for.
 */
#include "engine/stats/MatchStatsScreenData.h"

#include "domain/scoring/ScoreSheet.h"
#include "storage/records/QovMatchCue.h"
#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/support/TestPrinters.h"

#include <gtest/gtest.h>

using namespace qov;
using namespace Qt::StringLiterals;

TEST(MatchStatsLayout, LabelsSpreadOutwardsFromTheLegsInTheMiddle)
{
    const TMatchStatsLayout l = MatchStatsLayout(1280, 800, 15, 1, 70, {200, 100}, {32, 32});
    EXPECT_EQ(l.Players, QRect(35, 60, 1210, 57));
    // The middle column is a fifth of the screen: 1280 / 5 = 256 wide, starting at 2 * 256 = 512.
    // The county legs repeat it 2 pixels lower, at 138 + 87 + 2 = 227.
    EXPECT_EQ(l.Legs, QRect(512, 138, 256, 87)) << "under the players with their header and spacing";
    EXPECT_EQ(l.CountyLegs, QRect(512, 227, 256, 87));
    // The averages keep 5 pixels from the legs on both sides: 350 + 157 + 5 = 512 and 512 + 256 +
    // 5 = 773.
    EXPECT_EQ(l.Ave1, QRect(350, 138, 157, 61));
    EXPECT_EQ(l.Ave2, QRect(773, 138, 157, 61));
    // Left: tons, ton-plus, 180s and breaks, each 2 pixels left of the last.
    EXPECT_EQ(l.Ton1, QRect(261, 138, 87, 61));
    EXPECT_EQ(l.TonPl1, QRect(172, 138, 87, 61));
    EXPECT_EQ(l.Max1, QRect(97, 138, 73, 61));
    EXPECT_EQ(l.LW1, QRect(34, 138, 61, 61)) << "the breaks box is square";
    // Right: the mirror.
    EXPECT_EQ(l.Ton2, QRect(932, 138, 87, 61));
    EXPECT_EQ(l.TonPl2, QRect(1021, 138, 87, 61));
    EXPECT_EQ(l.Max2, QRect(1110, 138, 73, 61));
    // The outermost box ends at 1185 + 61 = 1246 and leaves 34 pixels, as many as there are to the
    // left of LW1.
    EXPECT_EQ(l.LW2, QRect(1185, 138, 61, 61));
    EXPECT_EQ(l.Scroll, QRect(40, 365, 1200, 70));
    // The logo is centred, (1280 - 200) / 2 = 540, and ends 40 pixels above the bottom. The close
    // button keeps 35 pixels to the right and to the bottom: 1280 - 1213 - 32 and 800 - 733 - 32.
    EXPECT_EQ(l.Logo, QRect(540, 660, 200, 100));
    EXPECT_EQ(l.Close, QRect(1213, 733, 32, 32));
}

TEST(MatchStatsLayout, TheFrameRunsAlongTheEdgesBetweenItsCorners)
{
    const TMatchStatsLayout l = MatchStatsLayout(1280, 800, 15, 1, 70, {200, 100}, {32, 32}, {24, 24});
    EXPECT_EQ(l.LeftUpper, QRect(0, 0, 24, 24));
    EXPECT_EQ(l.RightUpper, QRect(1256, 0, 24, 24));
    EXPECT_EQ(l.BottomLeft, QRect(0, 776, 24, 24));
    EXPECT_EQ(l.BottomRight, QRect(1256, 776, 24, 24));
    // Each edge is shortened by a corner at both ends, 1280 - 2 * 24 = 1232 and 800 - 2 * 24 =
    // 752, so the pieces meet without overlapping.
    EXPECT_EQ(l.Top, QRect(24, 0, 1232, 24));
    EXPECT_EQ(l.Bottom, QRect(24, 776, 1232, 24));
    EXPECT_EQ(l.Left, QRect(0, 24, 24, 752));
    EXPECT_EQ(l.Right, QRect(1256, 24, 24, 752));
}

TEST(MatchStatsLayout, FullHdKeepsEveryLabelOnTheScreen)
{
    const TMatchStatsLayout l = MatchStatsLayout(1920, 1080, 15, 1, 70, {200, 100}, {32, 32});
    EXPECT_GE(l.LW1.left(), 0);
    // QRect::right() is left + width - 1, so 1919 is the last pixel column of a screen 1920 wide.
    EXPECT_LE(l.LW2.right(), 1919);
    EXPECT_EQ(l.Legs.width(), 384);
}

TEST(FitHeaderFontSize, ShrinksInStepsOfFivePercentAtMostSixTimes)
{
    struct Case {
        int Start;
        int CharWidth;  // text width per pixel of font size
        int LabelWidth;
        int Size;
    };
    // Each step rounds before the next one: 27 * 0.95 = 25.65 gives 26, then 25, 24, 23, 22 and
    // 21. The sixth size is returned even if the text is still too wide.
    const Case cases[] = {
        {27, 5, 200, 27},   // fits at once: 135 + 10 <= 200
        {27, 10, 250, 24},  // 26 and 25 do not fit, 24 leaves 5 pixels
        {27, 10, 200, 21},  // never fits: six steps from 27
        {8, 10, 20, 8},     // 95 % of a small size rounds back to itself
    };
    // The lambda makes the text width a multiple of the font size, so the result does not depend
    // on the fonts installed.
    for (const Case& c : cases)
        EXPECT_EQ(FitHeaderFontSize(c.Start, c.LabelWidth, [&c](int ASize) { return ASize * c.CharWidth; }), c.Size)
            << c.Start << " at " << c.CharWidth << " per pixel in " << c.LabelWidth;
}

class MatchStatsNames : public MatchDatabaseTest {};

TEST_F(MatchStatsNames, TeamsAndCountiesAreNamedByTheirSides)
{
    using namespace Qt::StringLiterals;
    ScoreSheet left;
    ScoreSheet right;
    left.SetOpponentGrid(&right);
    struct Case {
        TGameType Game;
        QString Players;
    };
    Exec(u"INSERT INTO FourPersTeam (Id, Display) VALUES (7, 'Red Lions'), (8, 'Blue Bulls')"_s);
    left.SetTeamId(7);
    right.SetTeamId(8);
    left.SetPlayerCountry(u"Kent"_s);
    right.SetPlayerCountry(u"Essex"_s);
    // The sheets hold team ids and county names all the time, so the game type alone decides which
    // pair of names is shown. The names come out in capitals.
    for (const Case& c : {Case{TGameType::gtLegMatch, u"ANNA * BERT"_s}, Case{TGameType::gtTeam, u"RED LIONS * BLUE BULLS"_s},
                          Case{TGameType::gtCounty, u"KENT * ESSEX"_s}, Case{TGameType::gtCelticCup, u"KENT * ESSEX"_s}}) {
        left.SetGameType(c.Game);
        right.SetGameType(c.Game);
        EXPECT_EQ(MatchStatsFigures(left, u"Anna"_s, u"Bert"_s, u"0"_s, u"0"_s, Db()).value().Players, c.Players);
    }
}

// What the end-of-match screen counts as each side's result and figures.
class MatchStatsResult : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        Left.SetOpponentGrid(&Right);
        Right.SetOpponentGrid(&Left);
    }
    // Leaves the counters of the sheets alone, so a test can switch the mode and see which of the
    // values already set is shown.
    void Sheets(TGameType AGame, bool ASets, int AMatchId)
    {
        for (ScoreSheet* sheet : {&Left, &Right}) {
            sheet->SetGameType(AGame);
            sheet->SetSetActive(ASets);
            sheet->SetMatchID(AMatchId);
        }
    }
    TMatchStatsFigures Figures() { return MatchStatsFigures(Left, u"Anna"_s, u"Bert"_s, u"0"_s, u"0"_s, Db()).value(); }
    int NewMatch(int AGameType)
    {
        return CreateMatchlogEntry(u"M"_s, 0, 501, QDateTime::currentDateTime(), 0, AGameType, false, Db()).value();
    }

    ScoreSheet Left;
    ScoreSheet Right;
};

TEST_F(MatchStatsResult, SetsCountWithTheChainAndTotalLegsWhereTheyAreShown)
{
    // A chain whose earlier match ended 3-1.
    const int earlier = NewMatch(5);
    ASSERT_TRUE(TQovMatchlog::Updateresult(earlier, 3, 1, 0, 0, Db()));
    const int cue = TQovMatchCue::AddMatchToEmptyCue(earlier, Db()).valueOr(0);
    const int match = NewMatch(5);
    ASSERT_TRUE(TQovMatchCue::AddToCue(cue, match, Db()));
    Sheets(TGameType::gtSuperLeague, true, match);
    Left.SetSetsWon(2);
    Right.SetSetsWon(4);
    Left.SetTotalegswon(9);
    Right.SetTotalegswon(13);
    // The earlier 3-1 is added to the 2-4 on the sheets: 3 + 2 = 5 and 1 + 4 = 5.
    EXPECT_EQ(Figures().Legs, u"5-5"_s) << "the sets of the chain's earlier match count";
    for (ScoreSheet* sheet : {&Left, &Right})
        sheet->SetShowLegsAsSet(true);
    EXPECT_EQ(Figures().Legs, u"9-13"_s) << "\"Show total legs won\"";

    // Outside a chain the sets alone; a legs match its legs.
    const int single = NewMatch(1);
    Sheets(TGameType::gtSetMatch, true, single);
    for (ScoreSheet* sheet : {&Left, &Right})
        sheet->SetShowLegsAsSet(false);
    EXPECT_EQ(Figures().Legs, u"2-4"_s);
    // The sheets still hold 2 and 4 sets here, so 3-1 can only come from the legs won.
    Sheets(TGameType::gtLegMatch, false, single);
    Left.SetLegsWon(3);
    Right.SetLegsWon(1);
    EXPECT_EQ(Figures().Legs, u"3-1"_s);
}

TEST_F(MatchStatsResult, CountyGamesShowTheTeamsTotalsAndTheGamesWon)
{
    const int devonTeam = AddTeam(u"Devon"_s, u"DEV"_s);
    const int kentTeam = AddTeam(u"Kent"_s, u"KEN"_s);
    const std::vector<int> home{AddPlayer(u"Al"_s, u"One"_s), AddPlayer(u"Bo"_s, u"Two"_s)};
    const std::vector<int> away{AddPlayer(u"Cy"_s, u"Three"_s), AddPlayer(u"Di"_s, u"Four"_s)};
    const int devon = AddCountyTeam(u"Devon"_s, home, devonTeam);
    const int kent = AddCountyTeam(u"Kent"_s, away, kentTeam);
    const int match = NewMatch(3);
    // Devon wins the first and the third game, Kent the second.
    StoreTeamLeg(match, 1, devon, home[0], kent, away[0], 1, 0);
    // The last two arguments are the running score in games: 1-0, then 1-1, then 2-1 after the
    // third.
    StoreTeamLeg(match, 2, devon, home[1], kent, away[1], 1, 1);
    StoreTeamLeg(match, 3, devon, home[1], kent, away[1], 2, 1);
    const auto stats = [&](int APlayer, int APoints, int ADarts, int ATons) {
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,Tons,Tonplus,Maxs) VALUES (?,?,?,?,?,1,0)"_s,
             {match, APlayer, APoints, ADarts, ATons});
    };
    stats(home[0], 1002, 60, 3);
    stats(home[1], 501, 18, 2);
    stats(away[0], 800, 60, 1);
    stats(away[1], 501, 30, 0);
    Sheets(TGameType::gtCounty, true, match);
    Left.SetPlayerType(TPlayerType::ptMen);
    Left.SetTons(2);
    Left.SetTonPlus(0);

    // Statistics that run over the whole match: the sheets' own figures.
    TMatchStatsFigures f = Figures();
    // The stored rows would give Devon 3 + 2 = 5 tons, so the 2 shows that the sheet was read.
    EXPECT_EQ(f.Ton1, u"2"_s);
    EXPECT_EQ(f.CountyGames, u"2-1"_s) << "the county games each team won";

    // "Individual stats in SL and County": the sheets restarted with every
    // game, so the screen adds up each team's players.
    Left.SetResetstats(true);
    // Setting the flag on the left sheet switches both sides: the right team's ton now comes from
    // its players' rows too.
    f = Figures();
    EXPECT_EQ(f.Ton1, u"5"_s);
    EXPECT_EQ(f.Ton2, u"1"_s);
    EXPECT_EQ(f.TonPl1, u"2"_s);
    // Points and darts are summed before dividing, per single dart: (1002 + 501) / (60 + 18) =
    // 19.27. The mean of the two players' averages, 16.70 and 27.83, would be 22.27. Kent has 1301
    // / 90 = 14.46.
    EXPECT_EQ(f.Ave1, u"19.27"_s);
    EXPECT_EQ(f.Ave2, u"14.46"_s);

    // Women's County counts the games too; other player types do not.
    Left.SetPlayerType(TPlayerType::ptBoys);
    EXPECT_TRUE(Figures().CountyGames.isEmpty());
}
