#include "domain/games/CricketEngine.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace qov {
namespace {

constexpr TCricketside L = TCricketside::csLeft;
constexpr TCricketside R = TCricketside::csRight;

// Plays keys as the window forwards them: "20" ... "15" and "B" mark the
// number for the side to throw, "M" is a missed dart, "_" is Space. Gives
// the outcome of the last entry.
TCricketEntry Play(TCricketMatch& AMatch, const char* AKeys)
{
    TCricketEntry last = TCricketEntry::Marked;
    for (const QString& key : QString::fromLatin1(AKeys).split(u' ', Qt::SkipEmptyParts)) {
        if (key == u"_")
            AMatch.ChangeSide();
        else if (key == u"M")
            last = AMatch.Miss();
        else if (key == u"B")
            last = AMatch.KeyMark(25);
        else
            last = AMatch.KeyMark(key.toInt());
    }
    return last;
}

// Closes every number but 20 for the left side while it throws, six marks a
// turn, the right side passing its turns.
const char* kCloseAllLeft = "19 19 19 18 18 18 _ _ 17 17 17 16 16 16 _ _ 15 15 15 B B B";

struct KeyCase {
    const char* name;
    const char* keys;
    TCricketEntry last;
    int leftMarks20, leftPoints, rightMarks19, rightPoints, openMarks;
};

class CricketKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(CricketKeys, MarksPointsAndTheOutcomeFollowTheKeys)
{
    const KeyCase& c = GetParam();
    TCricketMatch match;
    match.Start(true);
    EXPECT_EQ(Play(match, c.keys), c.last);
    EXPECT_EQ(match.Marks(L, 20), c.leftMarks20);
    EXPECT_EQ(match.Points(L), c.leftPoints);
    EXPECT_EQ(match.Marks(R, 19), c.rightMarks19);
    EXPECT_EQ(match.Points(R), c.rightPoints);
    EXPECT_EQ(match.OpenMarks(), c.openMarks);
}

INSTANTIATE_TEST_SUITE_P(
    Cricket, CricketKeys,
    testing::Values(
        KeyCase{"ThreeMarksCloseWithoutPoints", "20 20 20", TCricketEntry::Marked, 3, 0, 0, 0, 39},
        // Five marks on 20 while the right side has not closed it: 40 points.
        KeyCase{"MarksBeyondTheThirdScore", "20 20 20 20 20", TCricketEntry::Marked, 5, 40, 0, 0, 39},
        KeyCase{"TheBullScoresTwentyFive", "B B B B", TCricketEntry::Marked, 0, 25, 0, 0, 39},
        // The right side closes 20 after the left has scored on it: the
        // points stay; a further left mark on 20 is refused.
        KeyCase{"AClosedNumberIsRefused", "20 20 20 20 _ 20 20 20 _ 20", TCricketEntry::Closed, 4, 20, 0, 0, 36},
        KeyCase{"TheOtherSideScoresOnItsOwnNumbers", "_ 19 19 19 19 19 19", TCricketEntry::Marked, 0, 0, 6, 57, 39},
        // Nine marks is the turn's limit; the tenth is refused.
        KeyCase{"NineMarksATurn", "18 18 18 18 18 18 18 18 18", TCricketEntry::Marked, 0, 108, 0, 0, 39},
        KeyCase{"TheTenthMarkIsRefused", "17 17 17 17 17 17 17 17 17 20", TCricketEntry::MaxHits, 0, 102, 0, 0, 39},
        // Three misses use the turn; a further mark is refused, and Space
        // gives the other side a fresh turn.
        KeyCase{"ThreeMissesUseTheTurn", "M M M 20", TCricketEntry::MaxHits, 0, 0, 0, 0, 42},
        KeyCase{"ANewTurnAfterSpace", "M M M _ 19 _ 20", TCricketEntry::Marked, 1, 0, 1, 0, 40}),
    [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(CricketMatch, AllClosedAndLevelOrAheadIsGameShot)
{
    struct Case {
        const char* name;
        const char* rightKeys;  // the right side's turn before the left closes all
        bool won;
    };
    // The left side scores 60 on 20 first (three extra marks).
    const Case cases[] = {
        {"AheadWins", "", true},
        {"LevelWins", "15 15 15 15 15 15 15", true},        // 60 points on 15
        {"BehindDoesNotWin", "16 16 16 16 16 16 16", false}, // 64 points on 16
    };
    for (const Case& c : cases) {
        TCricketMatch match;
        match.Start(true);
        Play(match, "20 20 20 20 20 20 _");
        Play(match, c.rightKeys);
        Play(match, "_ ");
        const TCricketEntry last = Play(match, kCloseAllLeft);
        EXPECT_EQ(last == TCricketEntry::GameShot, c.won) << c.name;
        EXPECT_EQ(match.Legs(L), c.won ? 1 : 0) << c.name;
        if (c.won) {
            // The board starts again for the next leg.
            EXPECT_EQ(match.OpenMarks(), 42) << c.name;
            EXPECT_EQ(match.Points(L), 0) << c.name;
        }
    }
}

TEST(CricketMatch, BehindWithAllClosedMustScoreWhereTheOtherSideIsOpen)
{
    TCricketMatch match;
    match.Start(true);
    Play(match, "_ 19 19 19 19 19 19 _");  // right: 57 points on 19
    Play(match, "20 20 20");
    EXPECT_NE(Play(match, kCloseAllLeft), TCricketEntry::GameShot);
    // All closed but 0 against 57: the left side must score on 20, which
    // the right side has left open; 60 points win.
    Play(match, "_ _");
    EXPECT_EQ(Play(match, "20"), TCricketEntry::Marked);
    EXPECT_EQ(Play(match, "20"), TCricketEntry::Marked);
    EXPECT_EQ(Play(match, "20"), TCricketEntry::GameShot);
    EXPECT_EQ(match.Legs(L), 1);
}

TEST(CricketMatch, TheStarterOfTheMatchStartsOddLegsAndTheOtherSideEvenLegs)
{
    TCricketMatch match;
    match.Start(false);
    EXPECT_EQ(match.Active(), R);
    Play(match, "_ 20 20 20");
    Play(match, kCloseAllLeft);
    ASSERT_EQ(match.Legs(L), 1);
    EXPECT_EQ(match.LegStarter(), L);
    EXPECT_EQ(match.Active(), L);
    EXPECT_EQ(match.Darts(L), 0);
}

TEST(CricketMatch, SpaceCountsTurnsAndDartsAndClicksDoNotCountTowardsTheLimit)
{
    TCricketMatch match;
    match.Start(true);
    EXPECT_FLOAT_EQ(match.Engine().GetAverage(L), 0.0f);
    Play(match, "20 20 _ 19 _ 18 18 18 18");
    EXPECT_EQ(match.Darts(L), 3);
    EXPECT_EQ(match.Darts(R), 3);
    EXPECT_EQ(match.Engine().Throws.Value(L), 2);
    // Six hit records over two turns.
    EXPECT_FLOAT_EQ(match.Engine().GetAverage(L), 3.0f);
    // A click on the marks of 15 sets them without using the turn.
    EXPECT_EQ(match.SetMarks(L, 15, 3), TCricketEntry::Marked);
    EXPECT_EQ(match.Engine().Keypress.Value(L), 4);
    // Taking a mark off takes its hit record back.
    EXPECT_EQ(match.SetMarks(L, 15, 2), TCricketEntry::Marked);
    EXPECT_EQ(match.Hits(L), 8);
    EXPECT_EQ(match.Engine().Scores().size(), 9u);
}

// Three hits in the first turn are 3.00 a turn, also while the side waits
// for its second turn to begin and when that turn has begun; only an entry
// makes the new turn count.
TEST(CricketMatch, HitsPerTurnCountsTheTurnsThrown)
{
    TCricketMatch match;
    match.Start(true);
    Play(match, "20 20 20");
    EXPECT_FLOAT_EQ(match.HitsPerTurn(L), 3.0f);
    Play(match, "_ 19 19");
    EXPECT_FLOAT_EQ(match.HitsPerTurn(R), 2.0f);
    EXPECT_FLOAT_EQ(match.HitsPerTurn(L), 3.0f);
    Play(match, "_");
    EXPECT_FLOAT_EQ(match.HitsPerTurn(L), 3.0f) << "the new turn has nothing yet";
    EXPECT_FLOAT_EQ(match.HitsPerTurn(R), 2.0f);
    Play(match, "18");
    EXPECT_FLOAT_EQ(match.HitsPerTurn(L), 2.0f);
    EXPECT_EQ(match.Miss(), TCricketEntry::Marked);
    EXPECT_FLOAT_EQ(match.HitsPerTurn(L), 2.0f);
    Play(match, "_");
    EXPECT_EQ(match.Miss(), TCricketEntry::Marked);
    EXPECT_FLOAT_EQ(match.HitsPerTurn(R), 1.0f) << "a turn of misses is a turn thrown";
}

TEST(CricketEngine, HitsPerTurnIsZeroBeforeTheFirstTurnAndHitsOverTurnsAfter)
{
    TQovCricketEngine engine;
    EXPECT_FLOAT_EQ(engine.GetAverage(L), 0.0f);
    for (int i = 0; i < 6; ++i)
        engine.Add(20, 0, 0, L);
    EXPECT_FLOAT_EQ(engine.GetAverage(L), 0.0f);  // no turn yet: no division by zero
    engine.Throws.Add(3, L);
    EXPECT_FLOAT_EQ(engine.GetAverage(L), 2.0f);
    engine.Add(0, 0, 0, L);  // a miss is no hit
    EXPECT_FLOAT_EQ(engine.GetAverage(L), 2.0f);
    EXPECT_EQ(engine.Scores().back().Thrownum, 7);
    EXPECT_EQ(engine.Scores().back().Miss, 1);
}

TEST(CricketEngine, ControlNamesAndWhatIsReadBackFromThem)
{
    EXPECT_EQ(TQovCricketEngine::ComponentName(TComptype::ctHits, 253, R), QStringLiteral("labR253"));
    EXPECT_EQ(TQovCricketEngine::ComponentName(TComptype::ctPoints, 19, R), QStringLiteral("labRP19"));
    EXPECT_EQ(TQovCricketEngine::ComponentName(TComptype::ctSpin, 25, L), QStringLiteral("sp25L"));
    EXPECT_EQ(TQovCricketEngine::ComponentName(TComptype::ctNumbers, 20, L), QStringLiteral("lab20"));
    EXPECT_EQ(TQovCricketEngine::NumFromName(QStringLiteral("labL191")), 19);
    EXPECT_EQ(TQovCricketEngine::NumFromName(QStringLiteral("labL19")), 0);
    EXPECT_EQ(TQovCricketEngine::NumFromName(QStringLiteral("labLxx1")), 0);
    EXPECT_TRUE(TQovCricketEngine::SideFromName(QStringLiteral("labR201"), false));
    EXPECT_FALSE(TQovCricketEngine::SideFromName(QStringLiteral("labL201"), false));
    EXPECT_TRUE(TQovCricketEngine::SideFromName(QStringLiteral("sp20R"), true));
    EXPECT_FALSE(TQovCricketEngine::SideFromName(QStringLiteral("sp"), true));
    for (const int key : {66, 77, 78, 116, 121})
        EXPECT_TRUE(TQovCricketEngine::KeyOk(key)) << key;
    for (const int key : {65, 115, 122, 32})
        EXPECT_FALSE(TQovCricketEngine::KeyOk(key)) << key;
}

TEST(CricketInt, ValuesBySideAndTheirEvent)
{
    TCricketInt counter;
    int events = 0;
    counter.Event = [&events] { ++events; };
    counter.Add(2, L);
    counter.SetRightvalue(5);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(counter.Value(0), 2);
    EXPECT_EQ(counter.Value(1), 5);
    EXPECT_EQ(counter.Value(7), 0);
    counter.Clear(R);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(counter.Rightvalue(), 0);
}

}  // namespace
}  // namespace qov
