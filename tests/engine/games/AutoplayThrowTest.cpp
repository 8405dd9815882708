// The visits of the template computer player: the bends near a checkout, the
// misses and forced finishes, and whole legs played to their end.

#include "domain/games/AutoplayThrow.h"
#include "domain/scoring/ScoreRules.h"
#include "engine/games/AutoplayTemplates.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SideDatabases.h"
#include "tests/domain/games/ScriptedDraws.h"
#include "tests/domain/scoring/SheetFixture.h"

#include <QVector>

using namespace qov;

namespace {

// A computer whose draws the test gives: index first, then the draws of the
// checkout chance and the set-up, in the order the rules take them.
std::unique_ptr<TAutoplaybase> Computer(const QVector<int>& AScores, int AHighestOut,
                                        std::initializer_list<int> ADraws)
{
    auto computer = std::make_unique<TAutoplaybase>(std::make_unique<ScriptedDraws>(ADraws));
    computer->FillRandomscore(AScores);
    computer->SetHighestOut(AHighestOut);
    return computer;
}

TEST(AutoplayThrow, VisitsNearAndFarFromAFinish)
{
    const struct {
        const char* name;
        QVector<int> scores;
        int highestOut;
        int left;
        std::initializer_list<int> draws;
        int sent;
    } cases[] = {
        {"far from a finish the draw goes unchanged", {60}, 60, 301, {0}, 60},
        {"an odd leave from 41 to 69 becomes even", {60}, 60, 101, {0}, 59},
        {"an even-leave score that is no visit becomes 140", {164}, 60, 205, {0}, 140},
        {"a checkout chance taken", {60}, 60, 36, {0, 0, 2}, 36},
        {"a missed checkout of 40 or less leaves 8, then the set-up leaves a table value", {60}, 60, 36,
         {0, 1, 1, /*set-up*/ 3}, 24},
        {"a miss of 8 or less leaves 2", {60}, 60, 8, {0, 3, 1}, 6},
        {"a miss above 40 leaves a value of table A", {100}, 100, 60, {0, 2, /*A*/ 0, 1, /*set-up A*/ 0}, 44},
        {"beyond the reach the computer leaves 32 (the set-up keeps it)", {140}, 60, 100, {0, 0, 0}, 68},
        {"below 32 of reach it leaves its highest checkout, then sets up", {140}, 24, 100, {0, 2}, 64},
        {"a draw equal to the points left checks out whatever the reach", {100}, 60, 100, {0}, 100},
        {"a set-up with a template holding more", {26, 60}, 60, 30, {0, /*A*/ 3}, 18},
        {"a set-up far below the candidate leaves a value of table B", {20, 60}, 60, 58, {0, /*A*/ 4, /*B*/ 1},
         18},
        {"170 one time in ten whatever the reach", {60}, 40, 170, {0, 5}, 170},
        {"170 the other nine times", {60}, 40, 170, {0, 4}, 60},
        {"161 one time in eight", {60}, 40, 161, {0, 10}, 161},
        {"a bust beyond the reach leaves 32", {180}, 60, 150, {0, 0, 0}, 118},
        {"an impossible finish within the reach is not aimed at", {180}, 170, 169, {0, 0, 0}, 137},
        {"a template without scores throws nothing", {}, 60, 301, {}, 0},
    };
    for (const auto& c : cases) {
        auto computer = Computer(c.scores, c.highestOut, c.draws);
        EXPECT_EQ(computer->ChooseVisit(c.left), c.sent) << c.name;
    }
}

TEST(AutoplayThrow, MissesCountUntilTheForcedFinish)
{
    // 36 left, a drawn 60: two misses in a row, then a limit of 2 forces the
    // checkout and the count starts again.
    auto computer = Computer({60}, 60, {0, 1, 1, 0, /*second*/ 0, 3, 2});
    EXPECT_NE(computer->ChooseVisit(36), 36);
    EXPECT_EQ(computer->Missed(), 1);
    EXPECT_EQ(computer->ChooseVisit(36), 36);
    EXPECT_EQ(computer->Missed(), 0);
    EXPECT_EQ(computer->CurrentScore(), 60);
    EXPECT_EQ(computer->RandomIndex(), 0);
}

TEST(AutoplayThrow, IntervalsOfTheThrowAndTheDartSound)
{
    EXPECT_EQ(TAutoplaybase::IntervalMs(7), 7000u);
    EXPECT_EQ(TAutoplaybase::IntervalMs(49), 49000u);
    EXPECT_EQ(TAutoplaybase::IntervalMs(50), 50u);
    EXPECT_EQ(TAutoplaybase::SoundIntervalMs(800), 30);
    EXPECT_EQ(TAutoplaybase::SoundIntervalMs(5000), 2000);
    EXPECT_EQ(TAutoplaybase::SoundIntervalMs(1005), 402);
    EXPECT_EQ(TAutoplaybase::SoundIntervalMs(1001), 400);
}

// The computer on the left sheet plays a 501 leg against a side that scores
// nothing, through the sheet's own entry.
class AutoplayLeg : public TwoSheets {
protected:
    void SetUp() override
    {
        TwoSheets::SetUp();
        SetProgramFolder(TempPath(QStringLiteral("program")) + u'/');
        ASSERT_TRUE(EnsureAutoplayDatabase());
    }

    void TearDown() override
    {
        SetProgramFolder(QString());
        TwoSheets::TearDown();
    }

    // Plays one leg with the computer; the visits sent, in order.
    QVector<int> PlayLeg(TAutoplaybase& AComputer)
    {
        Format(TGameType::gtLegMatch, 3);
        Left.SetAutoplayOn(true);
        QVector<int> sent;
        for (int visit = 0; visit < 200 && !Left.GameShot(); ++visit) {
            const int left = Left.PointsLeft();
            const int score = AComputer.ChooseVisit(left);
            sent << score;
            EXPECT_TRUE(IsLegalScoreValue(score)) << score;
            if (score == left) {
                EXPECT_TRUE(IsLegalOutshotValue(score)) << "a checkout of " << score;
                EXPECT_TRUE(Visit(Left, score));
                break;
            }
            if (!Visit(Left, score)) {
                // Only a real bust is refused; it counts as a visit of nothing.
                EXPECT_TRUE(left - score < 0 || left - score == 1) << score << " from " << left;
                EXPECT_TRUE(Visit(Left, 0));
            }
            EXPECT_TRUE(Visit(Right, 0));
        }
        return sent;
    }
};

TEST_F(AutoplayLeg, PlaysA501LegToItsEndAtEachDefaultLevel)
{
    // The five default templates of the template database, many legs each.
    for (int level = 1; level <= 5; ++level) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            TAutoplaybase computer(std::make_unique<TAutoplayRandom>(seed));
            LoadAutoplayTemplate(computer, level);
            ASSERT_FALSE(computer.Scores().isEmpty());
            const QVector<int> sent = PlayLeg(computer);
            ASSERT_TRUE(Left.GameShot()) << "level " << level << " seed " << seed;
            EXPECT_EQ(Left.LegsWon(), 1);
            EXPECT_LT(sent.size(), 60) << "level " << level << " seed " << seed;
        }
    }
}

TEST_F(AutoplayLeg, TheSameSeedPlaysTheSameLeg)
{
    const QVector<int> scores{26, 41, 45, 60, 60, 81, 85, 100, 140, 180};
    TAutoplaybase first(std::make_unique<TAutoplayRandom>(77));
    TAutoplaybase second(std::make_unique<TAutoplayRandom>(77));
    first.FillRandomscore(scores);
    second.FillRandomscore(scores);
    const QVector<int> once = PlayLeg(first);
    const QVector<int> again = PlayLeg(second);
    EXPECT_EQ(once, again);
}

}  // namespace
