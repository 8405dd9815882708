// The small routines the score windows share: the darts pop-up of a
// checkout, the function-key scores, the strip's averages and the names,
// arrows and sizes of the windows.

#include "domain/board/DataPanel.h"
#include "domain/board/TopPanelData.h"
#include "domain/scoring/MatchSides.h"
#include "domain/scoring/Numdarts.h"
#include "engine/scoring/PentathlonPoints.h"
#include "engine/scoring/QovFkeys.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "storage/db/QovRegistry.h"
#include "tests/domain/scoring/SheetFixture.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;

namespace {

using ScoringSupport = TwoSheets;

// Each case scripts the pop-up's answer and checks two things: the lowest count it was told to
// offer and the count that comes back. 40 goes out with one dart, 41 needs two (1 and double 20)
// and 170 needs three. An answer below the lowest count becomes Cancelled, as with 41 answered by
// 1. An empty answer is Cancelled too.
TEST_F(ScoringSupport, TheDartsPopUpOffersOnlyTheCountsThatCanFinish)
{
    const struct {
        int score;
        int fewest;
        std::optional<int> answer;
        int darts;
    } cases[] = {
        {40, 1, 1, 1},
        {50, 1, 2, 2},
        {41, 2, 2, 2},
        {41, 2, 1, TQovNumdarts::Cancelled},
        {170, 3, 3, 3},
        {170, 3, 2, TQovNumdarts::Cancelled},
        // No finish: no count is offered, three darts still answer.
        {169, 4, 3, 3},
        {169, 4, 2, TQovNumdarts::Cancelled},
        {99, 3, std::nullopt, TQovNumdarts::Cancelled},
    };
    for (const auto& c : cases) {
        // Without this the requests of earlier cases would pile up, and both the count of one and
        // front() would look at the wrong pop-up.
        Script().ClearShown();
        Script().Darts(c.answer);
        EXPECT_EQ(TQovNumdarts::GetDartsUsed(c.score), c.darts) << c.score;
        ASSERT_EQ(Script().Requests<DartsRequest>().size(), 1u);
        EXPECT_EQ(Script().Requests<DartsRequest>().front().fewest, c.fewest) << c.score;
    }
}

TEST(TPlayersTest, HoldsBothSides)
{
    TPlayers players;
    EXPECT_EQ(players.PlayerLefti(), 0);
    players.SetPlayerLeft(QStringLiteral("ANN"));
    players.SetPlayerRighti(7);
    EXPECT_EQ(players.PlayerLeft(), QStringLiteral("ANN"));
    EXPECT_EQ(players.PlayerRighti(), 7);
}

class FunctionKeys : public MatchDatabaseTest {};

// Score takes a key code with its shift state, while Key takes a position in the list. Positions
// outside the list, here 24 and -1, give a null pointer instead of failing.
TEST_F(FunctionKeys, TheScoresOfTheKeysComeFromTheTable)
{
    auto keys = LoadFkeys(Db()).take();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->Score(123, true), 177);
    ASSERT_TRUE(keys->Key(0));
    EXPECT_EQ(keys->Key(0)->Key(), 112);
    EXPECT_EQ(keys->Key(24), nullptr);
    EXPECT_EQ(keys->Key(-1), nullptr);

    // The table stores shift as -1 and no shift as 0, so these edits touch the shifted 116 and the
    // plain 117. The keys are loaded again afterwards, and the deleted row gives no score rather
    // than zero.
    ASSERT_TRUE(Db().Execute(QStringLiteral("DELETE FROM Fkeys WHERE Fkey=116 AND Shift=-1")));
    ASSERT_TRUE(Db().Execute(QStringLiteral("UPDATE Fkeys SET Keyvalue=45 WHERE Fkey=117 AND Shift=0")));
    keys = LoadFkeys(Db()).take();
    EXPECT_EQ(keys->Score(116, true), std::nullopt);
    EXPECT_EQ(keys->Score(117, false), 45);

    ASSERT_TRUE(Db().Execute(QStringLiteral("ALTER TABLE Fkeys RENAME TO Gone")));
    EXPECT_FALSE(LoadFkeys(Db())) << "keys that cannot be read are a failure";
}

TEST_F(ScoringSupport, TheStripTakesEachSidesAveragesLegsAndPanelValues)
{
    TQovTopPanelData strip;
    TQovDataPanelData leftPanel;
    TQovDataPanelData rightPanel;
    strip.ShowSets = true;
    Left.SetShow3dartAverage(true);
    Visit(Left, 100);
    Visit(Right, 45);
    Visit(Left, 140);
    // The left side shows a three-dart average: 100 + 140 = 240 points in 6 darts is 40 a dart, so
    // 120.00. The right side was not switched over and shows points per dart: 45 in 3 darts is
    // 15.00.
    UpdateStripAverages(strip, &leftPanel, &rightPanel, Left, Right);
    EXPECT_EQ(strip.Averages.Leftvalue, QStringLiteral("120.00"));
    EXPECT_EQ(strip.Averages.Rightvalue, QStringLiteral("15.00"));
    EXPECT_EQ(strip.GetLegLegaverage(0), QStringLiteral("120.00"));
    EXPECT_EQ(leftPanel.Value(TQovBoxpos::bpDarts), 6);
    // The visit of exactly 100 counts as a ton and the 140 as a ton plus, so neither visit is
    // counted in both boxes.
    EXPECT_EQ(leftPanel.Value(TQovBoxpos::bpTons), 1);
    EXPECT_EQ(leftPanel.Value(TQovBoxpos::bpTonPlus), 1);
    EXPECT_EQ(rightPanel.Value(TQovBoxpos::bpDarts), 3);

    // A new leg without darts keeps the last leg average.
    Right.InitNewLeg();
    Left.SetLegsWon(1);
    UpdateStripAverages(strip, &leftPanel, &rightPanel, Left, Right);
    EXPECT_EQ(strip.Legs.Leftvalue(), 1);
    EXPECT_EQ(strip.TotalLegsWon.Leftvalue(), Left.Totalegswon());
    EXPECT_EQ(strip.GetLegLegaverage(1), QStringLiteral("15.00"));
}

// 170 is the highest score three darts can finish. 169 lies below it but has no finish, and 1
// leaves no double, so both stay black.
TEST(ScoreBoardRoutines, PointsLeftColourMarksAFinish)
{
    EXPECT_EQ(PointsLeftColour(169), 0x000000);
    EXPECT_EQ(PointsLeftColour(170), 0x4A1100);
    EXPECT_EQ(PointsLeftColour(1), 0x000000);
}

// The first argument is the number of games played, counted from zero, while the game number shown
// starts at one. With six games, 5 played gives player index 5, 6 played stays there, and 7 has no
// slot at all.
TEST(ScoreBoardRoutines, CountyGamesAndPairsNameTheirThrower)
{
    EXPECT_EQ(CountyGameSlot(0, 6)->PlayerIndex, 0);
    EXPECT_EQ(CountyGameSlot(0, 6)->GameNumber, 1);
    EXPECT_EQ(CountyGameSlot(5, 6)->PlayerIndex, 5);
    // After the last game both sides keep its players and number.
    EXPECT_EQ(CountyGameSlot(6, 6)->PlayerIndex, 5);
    EXPECT_EQ(CountyGameSlot(6, 6)->GameNumber, 6);
    EXPECT_FALSE(CountyGameSlot(7, 6));
    EXPECT_EQ(SLPairIndex(3, 1, 1, 0), 3);
    EXPECT_EQ(SLPairIndex(1, 1, 0, 0), 1);
    EXPECT_EQ(PairRowPlayer(0), 0);
    EXPECT_EQ(PairRowPlayer(3), 1);
}

TEST(ScoreBoardRoutines, ArrowsAreSizedFromTheWindowAndDrawnBothWays)
{
    // The size is the width over the divisor, at least 34 and made even upwards: 600 / 30 = 20
    // becomes 34, 1230 / 30 = 41 becomes 42, and 400 / 8 = 50 stays.
    const struct {
        int width;
        int divisor;
        int size;
    } cases[] = {{600, 30, 34}, {1200, 30, 40}, {1230, 30, 42}, {990, 30, 34}, {1020, 30, 34}, {400, 8, 50}};
    for (const auto& c : cases)
        EXPECT_EQ(ArrowSize(c.width, c.divisor), c.size) << c.width;

    // The second argument decides whether the arrow is drawn; when false only the background is
    // left. In a 40 pixel image the mirror of column 25 is 39 - 25 = 14, which is why the left
    // arrow is probed there.
    const QImage right = DrawArrowBitmap(true, true, 40, 0x282828);
    const QImage left = DrawArrowBitmap(false, true, 40, 0x282828);
    ASSERT_EQ(right.size(), QSize(40, 40));
    EXPECT_EQ(right.format(), QImage::Format_RGB888);
    // Inside the head red, the corner the background; the mirror points left.
    EXPECT_EQ(right.pixelColor(25, 20), QColor(Qt::red));
    EXPECT_EQ(right.pixelColor(0, 0), QColor(0x28, 0x28, 0x28));
    EXPECT_EQ(left.pixelColor(14, 20), QColor(Qt::red));
    EXPECT_EQ(left, right.mirrored(true, false));
    const QImage empty = DrawArrowBitmap(true, false, 40, 0x282828);
    EXPECT_EQ(empty.pixelColor(25, 20), QColor(0x28, 0x28, 0x28));

    // Mirroring takes only 24-bit images, such as the RGB888 ones drawn above. A 32-bit image
    // comes back as an error with its text, not as an empty image.
    const Result<QImage> refused = MirrorBitmap(QImage(8, 8, QImage::Format_ARGB32));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), QStringLiteral("can flip/reverse only 24-bit bitmap"));
}

using WindowSizes = qov::test::TestEnvironment;

// The last argument chooses between loading (true) and saving (false). When loading, the size
// passed in is just the default: it comes back while nothing is stored, and gives way to the saved
// size afterwards.
TEST_F(WindowSizes, AreKeptInTheSettings)
{
    EXPECT_EQ(LoadSaveScoreWindowSize(QSize(800, 600), true), QSize(800, 600));
    LoadSaveScoreWindowSize(QSize(1024, 700), false);
    EXPECT_EQ(LoadSaveScoreWindowSize(QSize(800, 600), true), QSize(1024, 700));
    EXPECT_EQ(RegReadInt(QStringLiteral("Settings"), QStringLiteral("SCWidthEx")), 1024);
    LoadSaveFormSizeXY(QStringLiteral("frmRTB"), QSize(500, 400), false);
    EXPECT_EQ(RegReadInt(QStringLiteral("Settings"), QStringLiteral("frmRTBy")), 400);
    EXPECT_EQ(LoadSaveFormSizeXY(QStringLiteral("frmRTB"), QSize(1, 1), true), QSize(500, 400));
    EXPECT_EQ(ScoreWindowColour(), 0x282828);
}

}  // namespace

TEST(PentathlonPointsAllowed, OnlySinglesLegsMatchesOfTheFourPlayerTypes)
{
    struct Case {
        int playerType, gameType, matchType;
        bool allowed;
    };
    // Each refused case changes one value of an allowed one, so it shows which argument alone is
    // enough to refuse.
    const Case cases[] = {
        {0, 0, 0, true}, {3, 0, 0, true}, {4, 0, 0, false}, {0, 1, 0, false}, {0, 0, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PentathlonPointsAllowed(c.playerType, c.gameType, c.matchType), c.allowed)
            << c.playerType << " " << c.gameType << " " << c.matchType;
}
