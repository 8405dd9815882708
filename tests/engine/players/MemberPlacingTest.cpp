/*
 * Checks how players and pairs are put into the numbered boxes of a team. The first tests use
 * TMemberBoxes alone: finding a box, searching for an id, swapping and removing. The others go
 * through PlacePlayerInBox and PlacePairInBox, which look the member up in the register, apply the
 * rules for room, duplicates and team, and then fill a box or return an error. Boxes count from 1;
 * as a box number 0 means none, and as an id it marks an empty box.
 */
#include "domain/players/MemberBoxes.h"
#include "engine/players/MemberPlacing.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;

namespace {

TEST(MemberBoxes, PicksGoToTheFirstFreeEnabledBox)
{
    TMemberBoxes boxes;
    boxes.Layout(3);
    EXPECT_EQ(boxes.EnabledCount(), 3);
    // The first argument is the wanted box, with 0 for no wish, and the second is the highest box
    // that may be used. The result 0 means that no box can take the pick.
    EXPECT_EQ(boxes.TargetBox(0, 3), 1);
    boxes.Set(1, QStringLiteral("Ann Lee"), 5);
    EXPECT_EQ(boxes.TargetBox(0, 3), 2);
    // A given box counts when it is enabled, free or not.
    EXPECT_EQ(boxes.TargetBox(1, 3), 1);
    EXPECT_EQ(boxes.TargetBox(4, 3), 0);
    boxes.Set(2, QStringLiteral("Bea Cox"), 6);
    boxes.Set(3, QStringLiteral("Cat Day"), 7);
    EXPECT_EQ(boxes.TargetBox(0, 3), 0);
    // The last argument is a box to pass over, and id 6 stands in box 2. Passing over box 1 still
    // finds it, passing over box 2 doesn't. In the third call id 7 stands in box 3, beyond the
    // bound of 2.
    EXPECT_TRUE(boxes.HoldsId(6, 3, 1));
    EXPECT_FALSE(boxes.HoldsId(6, 3, 2));
    EXPECT_FALSE(boxes.HoldsId(7, 2, 0));
}

TEST(MemberBoxes, SwapAndRemoveSearchTheEnabledBoxesOnly)
{
    TMemberBoxes boxes;
    boxes.Layout(2);
    boxes.Set(1, QStringLiteral("Ann Lee"), 5);
    boxes.Set(2, QStringLiteral("Bea Cox"), 6);
    // Box 3 lies outside the two enabled ones but can still be filled. Swapping and removing don't
    // find its id 7, while Ids(3) at the end still reads it.
    boxes.Set(3, QStringLiteral("Hidden"), 7);
    ASSERT_TRUE(boxes.SwapIds(5, 6));
    EXPECT_EQ(boxes.Box(1).Text, QStringLiteral("Bea Cox"));
    EXPECT_EQ(boxes.Box(1).Id, 6);
    EXPECT_EQ(boxes.Box(2).Id, 5);
    EXPECT_FALSE(boxes.SwapIds(5, 7));
    EXPECT_FALSE(boxes.RemoveId(7));
    ASSERT_TRUE(boxes.RemoveId(5));
    EXPECT_EQ(boxes.Box(2).Id, 0);
    EXPECT_TRUE(boxes.Box(2).Text.isEmpty());
    // A removed member leaves a 0 in his place; the boxes behind it don't move up.
    EXPECT_EQ(boxes.Ids(3), (std::vector<int>{6, 0, 7}));
}

// Gives the tests a register with one player in each of two teams and three empty enabled boxes.
// FBoxes keeps its contents between the calls of Place within a test.
class PlacingTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        FKent = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"), 1);
        FEssex = AddTeam(QStringLiteral("Essex"), QStringLiteral("ESS"), 1);
        FAnn = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, FKent);
        FBea = AddPlayer(QStringLiteral("Bea"), QStringLiteral("Cox"), 1, FEssex);
        FBoxes.Layout(3);
    }

    Result<TPlacedMember> Place(int AId, int ABound, bool ANoDuplicates = true, int ARequiredTeam = 0,
                                int ATarget = 0)
    {
        // The request takes the target box before the bound, unlike the parameters of this helper,
        // so the order here matters: all of these are plain numbers and a mix-up between them
        // would compile.
        return PlacePlayerInBox(FBoxes, {AId, ATarget, ABound, ANoDuplicates, ARequiredTeam}, Db());
    }

    int FKent = 0;
    int FEssex = 0;
    int FAnn = 0;
    int FBea = 0;
    TMemberBoxes FBoxes;
};

TEST_F(PlacingTest, APlayerGoesIntoTheFirstFreeBoxWithHisName)
{
    const Result<TPlacedMember> placed = Place(FAnn, 3);
    ASSERT_TRUE(placed) << placed.error().toStdString();
    EXPECT_EQ(placed.value().Box, 1);
    EXPECT_EQ(placed.value().TeamId, FKent);
    EXPECT_EQ(placed.value().TeamName, QStringLiteral("Kent"));
    EXPECT_EQ(FBoxes.Box(1).Text, QStringLiteral("Ann Lee"));
    EXPECT_EQ(FBoxes.Box(1).Id, FAnn);
    // Dropped on box 3: that box takes her.
    ASSERT_TRUE(Place(FBea, 3, true, 0, 3));
    EXPECT_EQ(FBoxes.Box(3).Id, FBea);
}

TEST_F(PlacingTest, RefusalsLeaveTheBoxesAsTheyWere)
{
    // Boxes 1 and 2 are filled first. With a bound of 2 no box is free, which gives the "full"
    // case; the other cases use 3, so that box 3 is free and the refusal has to come from another
    // rule.
    ASSERT_TRUE(Place(FAnn, 2));
    ASSERT_TRUE(Place(FBea, 2));
    const struct {
        const char* what;
        int id;
        int bound;
        bool noDuplicates;
        int requiredTeam;
        QString message;
    } cases[] = {
        {"full", AddPlayer(QStringLiteral("Cat"), QStringLiteral("Day"), 1, FKent), 2, true, 0,
         QString::fromUtf16(TeamIsFullText)},
        {"duplicate", FAnn, 3, true, 0, QString::fromUtf16(MemberInUseText)},
        {"other team", AddPlayer(QStringLiteral("Dot"), QStringLiteral("Eve"), 1, FEssex), 3, true, FKent,
         QString::fromUtf16(NotTeamMemberText)},
        {"not stored", 999, 3, true, 0, QStringLiteral("Player 999 not found !")},
        {"no player", 0, 3, true, 0, QString()},
    };
    for (const auto& c : cases) {
        const Result<TPlacedMember> placed = Place(c.id, c.bound, c.noDuplicates, c.requiredTeam);
        ASSERT_FALSE(placed) << c.what;
        EXPECT_EQ(placed.error(), c.message) << c.what;
        // Compares all three boxes after each refusal, so a member written before his check failed
        // would show up here. Id 0 is refused too, but with an empty message.
        EXPECT_EQ(FBoxes.Ids(3), (std::vector<int>{FAnn, FBea, 0})) << c.what;
    }
    // Without the duplicate check the same player fills a second box.
    ASSERT_TRUE(Place(FAnn, 3, false));
    EXPECT_EQ(FBoxes.Ids(3), (std::vector<int>{FAnn, FBea, FAnn}));
}

TEST_F(PlacingTest, APairShowsItsInitialsAndMustBelongToTheTeam)
{
    const int pair = Insert(QStringLiteral("INSERT INTO Pairs (Player1,Player2,TeamId,Playertype) VALUES (?,?,?,1)"),
                            {FAnn, FBea, FKent});
    TMemberBoxes boxes;
    boxes.Layout(2);
    // The pair is stored under Kent, so asking for Essex refuses it, although one of its players
    // belongs to that team. The pair's own team decides.
    const Result<TPlacedMember> wrongTeam = PlacePairInBox(boxes, {pair, 0, 2, false, FEssex}, Db());
    ASSERT_FALSE(wrongTeam);
    EXPECT_EQ(wrongTeam.error(), QString::fromUtf16(NotTeamMemberText));
    const Result<TPlacedMember> placed = PlacePairInBox(boxes, {pair, 0, 2, false, FKent}, Db());
    ASSERT_TRUE(placed) << placed.error().toStdString();
    EXPECT_EQ(boxes.Box(1).Text, QStringLiteral("A.Lee/B.Cox"));
    EXPECT_EQ(boxes.Box(1).Id, pair);
    // Pairs are never taken twice, whatever the flag says.
    const Result<TPlacedMember> twice = PlacePairInBox(boxes, {pair, 0, 2, false, FKent}, Db());
    ASSERT_FALSE(twice);
    EXPECT_EQ(twice.error(), QString::fromUtf16(MemberInUseText));
    // Nor dropped onto a second box.
    EXPECT_FALSE(PlacePairInBox(boxes, {pair, 2, 2, false, 0}, Db()));
    boxes.Set(2, QStringLiteral("K.Day/L.Fox"), 77);
    // Both boxes are taken and no pair 999 was stored, yet the answer is that the team is full:
    // the room is checked before the pair is looked up.
    const Result<TPlacedMember> full = PlacePairInBox(boxes, {999, 0, 2, true, 0}, Db());
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error(), QString::fromUtf16(PairTeamIsFullText));
}

}  // namespace
