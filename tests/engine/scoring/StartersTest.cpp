#include "engine/scoring/Starters.h"

#include "tests/engine/play/RecorderFixture.h"

#include <array>

class Starters : public RecorderTest {
protected:
    // A nine-dart leg for the side named ('L' or 'R'), whoever starts it; the
    // other side scores 60 in between. Returns the side that started it.
    int PlayLeg(char AWinner)
    {
        const int starter = Recorder->Side();
        const int winner = AWinner == 'L' ? 0 : 1;
        if (starter != winner)
            Throw(60, 0);
        Throw(180, 0);
        Throw(60, 0);
        Throw(180, 0);
        Throw(60, 0);
        Checkout(141, 3);
        return starter;
    }

    // The starter of every leg, "L" or "R" each, with "|" before a new set.
    QString Starts(const char* AWinners)
    {
        QString starts;
        int sets = 0;
        for (const char* c = AWinners; *c; ++c) {
            const int setsNow = Left.SetsWon() + Right.SetsWon();
            if (setsNow != sets)
                starts += u'|';
            sets = setsNow;
            starts += PlayLeg(*c) == 0 ? u'L' : u'R';
        }
        return starts;
    }
};

TEST_F(Starters, LegsAlternateFromTheSideThatStartedTheMatch)
{
    Format(TMatchType::mtSingles, 5);
    EXPECT_EQ(Starts("LLRR"), QStringLiteral("LRLR"));
    EXPECT_EQ(Recorder->Side(), 0) << "leg 5";
}

TEST_F(Starters, SetsAlternateTheirFirstThrowerAndLegsAlternateWithinASet)
{
    Format(TMatchType::mtSingles, 3, 5, TGameType::gtSetMatch);
    // Set 1: L L; set 2: R L R; set 3: L R L.
    EXPECT_EQ(Starts("LLRLRLRL"), QStringLiteral("LR|RLR|LRL"));
}

TEST_F(Starters, ShownLegStarterFollowsTheLegsAndSetsPlayed)
{
    struct Case {
        int legs;
        int sets;
        TGameType game;
        const char* winners;
        const char* shown;
    };
    // After each leg: who started it. A leg that ends a set (the second
    // here) shows the other side than the one that starts the next set.
    for (const Case& c : {Case{5, 0, TGameType::gtLegMatch, "LLRR", "LRLR"},
                          Case{3, 5, TGameType::gtSetMatch, "LLRLRLRL", "LLRLRLRL"}}) {
        Format(TMatchType::mtSingles, c.legs, c.sets, c.game);
        QString shown;
        QString started;
        for (const char* w = c.winners; *w; ++w) {
            started += PlayLeg(*w) == 0 ? u'L' : u'R';
            shown += LeftSideThrowsFirst(Left, Right) ? u'L' : u'R';
        }
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.winners << ", started " << started.toStdString();
    }
}

TEST_F(Starters, SwappingBeforeTheFirstDartMakesTheOtherSideStartTheOddLegs)
{
    Format(TMatchType::mtSingles, 5);
    Recorder->ChangeOrder();
    EXPECT_EQ(Recorder->Side(), 1);
    EXPECT_FALSE(Left.StartedMatch());
    EXPECT_TRUE(Right.StartedMatch());
    EXPECT_EQ(Starts("LRL"), QStringLiteral("RLR"));

    // Once a dart is thrown the arrow only passes the turn.
    ASSERT_EQ(Recorder->Side(), 0);
    Throw(60, 0);
    Recorder->ChangeOrder();
    EXPECT_EQ(Recorder->Side(), 0);
    EXPECT_TRUE(Right.StartedMatch());
}

TEST_F(Starters, TheBullNoticeComesOnlyBeforeTheLastLegOfALevelOddMatch)
{
    struct Case {
        int bestOf;
        const char* winners;
        int notices;
    };
    const std::array<Case, 5> cases = {{
        {5, "LR", 0},
        {5, "LRL", 0},
        {5, "LRLR", 1},
        {5, "LLRR", 1},
        {4, "LRL", 0},
    }};
    int notices = 0;
    for (const Case& c : cases) {
        Format(TMatchType::mtSingles, c.bestOf);
        Recorder->SetThrowForBull(true);
        notices = 0;
        Recorder->OnFinalLeg = [&notices] { ++notices; };
        Starts(c.winners);
        EXPECT_EQ(notices, c.notices) << "best of " << c.bestOf << ", " << c.winners;
    }
    Format(TMatchType::mtSingles, 5);
    Recorder->SetThrowForBull(false);
    notices = 0;
    Recorder->OnFinalLeg = [&notices] { ++notices; };
    Starts("LRLR");
    EXPECT_EQ(notices, 0) << "the setting is off";
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << "the window shows the notice";
}

