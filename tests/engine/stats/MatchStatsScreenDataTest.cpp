#include "engine/stats/MatchStatsScreenData.h"

#include "domain/scoring/ScoreSheet.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/TestPrinters.h"

#include <gtest/gtest.h>

using namespace qov;

TEST(MatchStatsLayout, LabelsSpreadOutwardsFromTheLegsInTheMiddle)
{
    const TMatchStatsLayout l = MatchStatsLayout(1280, 800, 15, 1, 70, {200, 100}, {32, 32});
    EXPECT_EQ(l.Players, QRect(35, 60, 1210, 57));
    EXPECT_EQ(l.Legs, QRect(512, 138, 256, 87)) << "under the players with their header and spacing";
    EXPECT_EQ(l.CountyLegs, QRect(512, 227, 256, 87));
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
    EXPECT_EQ(l.LW2, QRect(1185, 138, 61, 61));
    EXPECT_EQ(l.Scroll, QRect(40, 365, 1200, 70));
    EXPECT_EQ(l.Logo, QRect(540, 660, 200, 100));
    EXPECT_EQ(l.Close, QRect(1213, 733, 32, 32));
}

TEST(MatchStatsLayout, FullHdKeepsEveryLabelOnTheScreen)
{
    const TMatchStatsLayout l = MatchStatsLayout(1920, 1080, 15, 1, 70, {200, 100}, {32, 32});
    EXPECT_GE(l.LW1.left(), 0);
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
    const Case cases[] = {
        {27, 5, 200, 27},   // fits at once: 135 + 10 <= 200
        {27, 10, 250, 24},  // 26 and 25 do not fit, 24 leaves 5 pixels
        {27, 10, 200, 21},  // never fits: six steps from 27
        {8, 10, 20, 8},     // 95 % of a small size rounds back to itself
    };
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
    for (const Case& c : {Case{TGameType::gtLegMatch, u"ANNA * BERT"_s}, Case{TGameType::gtTeam, u"RED LIONS * BLUE BULLS"_s},
                          Case{TGameType::gtCounty, u"KENT * ESSEX"_s}, Case{TGameType::gtCelticCup, u"KENT * ESSEX"_s}}) {
        left.SetGameType(c.Game);
        right.SetGameType(c.Game);
        EXPECT_EQ(MatchStatsFigures(left, u"Anna"_s, u"Bert"_s, u"0"_s, u"0"_s, Db()).Players, c.Players);
    }
}
