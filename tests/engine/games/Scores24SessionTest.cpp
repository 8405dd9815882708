/*
 * Checks a timed scoring session against a real database: each visit goes into a running tally and
 * a stored row, and undo takes it out of both. The clock is driven by hand, one Tick per second,
 * so no test waits for real time. The fixture keeps one session object, which must be opened
 * before it is scored or started; opening it again replaces the session it holds. The last test
 * checks the tally's bands and the sound names without a database.
 */
#include "engine/games/Scores24Session.h"

#include "domain/games/Scores24.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

#include <gtest/gtest.h>

namespace qov {
namespace {

class Scores24Session : public MatchDatabaseTest {
protected:
    // The ASSERT ends only this helper, so a test goes on after a failed opening.
    void Open(int AHours, int AMinutes)
    {
        const Result<void> opened = FSession.New(QStringLiteral("Monday"), AHours, AMinutes, Db());
        ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
    }
    void Score(int AScore) { ASSERT_TRUE(FSession.Addscore(AScore, Db()).ok()); }
    // Counts the visits of all sessions, which is enough while a test scores in a single one.
    qint64 StoredVisits() { return Number(QStringLiteral("SELECT COUNT(*) FROM Scoring24Data")); }
    qint64 StoredPos() { return Number(QStringLiteral("SELECT Pos FROM Scoring24 WHERE ID=?"), {FSession.Id()}); }

    TQovScores24 FSession;
};

TEST_F(Scores24Session, VisitsAreCountedIntoTotalDartsAverageAndBands)
{
    Open(1, 0);
    for (const int score : {60, 100, 180})
        Score(score);
    const TScores24Tally& tally = FSession.Tally();
    EXPECT_EQ(tally.Totalscore(), 340);
    EXPECT_EQ(tally.Darts(), 9);
    EXPECT_EQ(tally.Visits(), 3);
    // The average is per dart: 340 / 9 = 37.78.
    EXPECT_EQ(tally.AverageText(), QStringLiteral("37.78"));
    // Four tags stand at 1 after three visits, because the 100 is found under both 100 and 125;
    // the 60 falls under 80.
    const std::pair<int, int> bands[] = {{45, 0},  {80, 1},  {99, 0},  {100, 1}, {125, 1},
                                         {139, 0}, {140, 0}, {169, 0}, {177, 0}, {180, 1}};
    for (const auto& [tag, count] : bands)
        EXPECT_EQ(tally.Band(tag), count) << tag;
    EXPECT_EQ(StoredVisits(), 3);
}

TEST_F(Scores24Session, UndoTakesOffTheNewestVisitAndThenTheOneBefore)
{
    Open(1, 0);
    for (const int score : {60, 100, 180})
        Score(score);
    ASSERT_TRUE(FSession.Undo(Db()).ok());
    EXPECT_EQ(FSession.Tally().Totalscore(), 160);
    EXPECT_EQ(FSession.Lastscore(), 100);
    ASSERT_TRUE(FSession.Undo(Db()).ok());
    EXPECT_EQ(FSession.Tally().Totalscore(), 60);
    EXPECT_EQ(FSession.Tally().Darts(), 3);
    EXPECT_EQ(FSession.Tally().Band(100), 0);
    // The query needs no condition, since two undos have left a single row.
    EXPECT_EQ(Number(QStringLiteral("SELECT Points FROM Scoring24Data")), 60);
    EXPECT_EQ(StoredVisits(), 1);
    // Undo down to nothing, then once more: nothing happens.
    ASSERT_TRUE(FSession.Undo(Db()).ok());
    ASSERT_TRUE(FSession.Undo(Db()).ok());
    EXPECT_EQ(FSession.Tally().Darts(), 0);
    // Without darts the average is a plain 0.00 and nothing is divided.
    EXPECT_EQ(FSession.Tally().AverageText(), QStringLiteral("0.00"));
}

TEST_F(Scores24Session, TheClockCountsDownStoresTheSecondsLeftAndStopsAtZero)
{
    Open(0, 1);
    FSession.Start();
    // One minute is 60 ticks and the first 59 must report false. The fallback true turns a failed
    // tick into a failed assertion; the last tick below uses false for the same reason.
    for (int second = 0; second < 59; ++second)
        ASSERT_FALSE(FSession.Tick(Db()).valueOr(true));
    EXPECT_EQ(Scores24ClockText(FSession.Duration()), QStringLiteral("00:00:01"));
    // Each second is stored as it passes, so the row agrees with the clock before any stop.
    EXPECT_EQ(StoredPos(), 1);
    EXPECT_TRUE(FSession.Tick(Db()).valueOr(false));
    EXPECT_FALSE(FSession.Running());
    EXPECT_FALSE(FSession.Enabled());
    EXPECT_EQ(Scores24ClockText(FSession.Duration()), QStringLiteral("00:00:00"));
    EXPECT_EQ(StoredPos(), 0);
}

TEST_F(Scores24Session, StoppingStoresTheSecondsLeftOfItsOwnSession)
{
    Open(1, 0);
    // The id is kept so that the check reads this session's row, where 3600 - 1 = 3599 seconds are
    // left.
    const int first = FSession.Id();
    FSession.Start();
    ASSERT_TRUE(FSession.Tick(Db()).ok());
    // Another session (another window) is newer: the stop still writes to
    // this one.
    Exec(QStringLiteral("INSERT INTO Scoring24 (Title, Duration, Pos) VALUES ('other', 60, 60)"));
    ASSERT_TRUE(FSession.Stop(Db()).ok());
    EXPECT_EQ(Number(QStringLiteral("SELECT Pos FROM Scoring24 WHERE ID=?"), {first}), 3599);
    EXPECT_EQ(Number(QStringLiteral("SELECT Pos FROM Scoring24 WHERE Title='other'")), 60);
    EXPECT_EQ(Scores24ClockText(3599), QStringLiteral("00:59:59"));
}

TEST_F(Scores24Session, ANewSessionStopsTheOpenOneAndStartsFromNothing)
{
    Open(1, 0);
    Score(100);
    const int first = FSession.Id();
    Open(2, 30);
    EXPECT_NE(FSession.Id(), first);
    // 2 * 3600 + 30 * 60 = 9000 seconds.
    EXPECT_EQ(FSession.Duration(), 9000);
    EXPECT_EQ(FSession.Tally().Totalscore(), 0);
    EXPECT_EQ(Scores24ClockText(FSession.Duration()), QStringLiteral("02:30:00"));
}

TEST(Scores24, BandsAndSoundNames)
{
    TScores24Tally tally;
    // The scores sit on the edges of the bands: 45 and 46 part the first two, 139 and 140 part the
    // tons from the ton-plus scores, and 169 and 170 part the next two.
    for (const int score : {0, 45, 46, 99, 126, 139, 140, 169, 170, 177})
        tally.AddDecScore(score, 1);
    EXPECT_EQ(tally.Band(45), 2);
    EXPECT_EQ(tally.Band(80), 1);
    EXPECT_EQ(tally.Band(99), 1);
    EXPECT_EQ(tally.Tons(), 2);
    EXPECT_EQ(tally.Band(139), 2);
    // Counts 140, 169, 170 and 177, across two bands.
    EXPECT_EQ(tally.Tonplus(), 4);
    EXPECT_EQ(tally.Band(169), 2);
    EXPECT_EQ(tally.Band(177), 2);
    EXPECT_EQ(tally.Maxs(), 0);
    // A tag that names no band gives 0.
    EXPECT_EQ(tally.Band(7), 0);
    EXPECT_EQ(Scores24SoundName(QStringLiteral("an_"), 60, 2, true), QStringLiteral("an_60"));
    // The variant number is added for 180 but not for 60, and without the flag 180 loses prefix
    // and variant alike. A score above 180 has no sound.
    EXPECT_EQ(Scores24SoundName(QStringLiteral("an_"), 180, 2, true), QStringLiteral("an_180v2"));
    EXPECT_EQ(Scores24SoundName(QStringLiteral("an_"), 180, 2, false), QStringLiteral("180"));
    EXPECT_EQ(Scores24SoundName(QStringLiteral("an_"), 181, 1, true), QString());
}

}  // namespace
}  // namespace qov
