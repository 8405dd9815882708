/*
 * Checks the in-memory pentathlon: its numbered player lines, its title and its fixed schedule of
 * pairings. SetUp writes the rows directly, and Fillplayers then carries them into the object,
 * while AddPlayer sets a line without reading a pentathlon. Renaming goes the other way, straight
 * to the table without touching an object.
 */
#include "storage/knockout/QovPentathlon.h"
#include "storage/records/QovPlayer.h"
#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A pentathlon of three players on lines 1, 2 and 20 and one line whose
// player is no longer registered.
class PentathlonTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (1,'Anna Berg','Anna','Berg'),"
             "(2,'Bo Lind','Bo','Lind'),(3,'Cay Moe','Cay','Moe')"_s);
        Exec(u"INSERT INTO Pent (Id,Title) VALUES (5,'Winter pentathlon')"_s);
        Exec(u"INSERT INTO Pentlines (PentId,Line,PlayerId) VALUES (5,20,3),(5,1,1),(5,2,2),(5,7,99),(6,3,2)"_s);
    }
};

TEST_F(PentathlonTest, PlayersAndTitleAreLoadedOntoTheirLines)
{
    TQovPentathlon pentathlon(Db());
    EXPECT_EQ(pentathlon.Players(), 20);
    const Result<void> filled = pentathlon.Fillplayers(5);
    EXPECT_FALSE(filled);
    EXPECT_EQ(filled.error(), u"Player 99 not found !"_s);
    EXPECT_EQ(pentathlon.Title, u"Winter pentathlon"_s);
    const struct {
        int Line;
        int PlayerId;
        QString Name;
    } cases[] = {{1, 1, u"Anna Berg"_s}, {2, 2, u"Bo Lind"_s}, {20, 3, u"Cay Moe"_s}, {7, 0, {}}, {3, 0, {}}};
    for (const auto& c : cases) {
        const TQovPlayer* player = pentathlon.GetPlayer(c.Line);
        ASSERT_NE(player, nullptr) << c.Line;
        EXPECT_EQ(player->PlayerId(), c.PlayerId) << c.Line;
        EXPECT_EQ(player->PName(), c.Name) << c.Line;
        EXPECT_EQ(player->Playernum(), c.Line);
    }
    EXPECT_EQ(pentathlon.GetPlayer(0), nullptr);
    EXPECT_EQ(pentathlon.GetPlayer(21), nullptr);
}

TEST_F(PentathlonTest, AnUnknownPentathlonLeavesPlayersAndTitleAsTheyWere)
{
    TQovPentathlon pentathlon(Db());
    ASSERT_TRUE(pentathlon.AddPlayer(4, 2));
    EXPECT_TRUE(pentathlon.AddPlayer(21, 1));
    pentathlon.Title = u"Kept"_s;
    // An id without rows is no error either, and it clears nothing that was set before.
    EXPECT_TRUE(pentathlon.Fillplayers(77));
    EXPECT_EQ(pentathlon.Title, u"Kept"_s);
    EXPECT_EQ(pentathlon.GetPlayer(4)->PName(), u"Bo Lind"_s);
    EXPECT_EQ(pentathlon.GetPlayer(4)->Playernum(), 4);
}

TEST_F(PentathlonTest, BoardEntriesOfTheSchedule)
{
    TQovPentathlon pentathlon(Db());
    // The schedule is there without Fillplayers. The first argument runs from 1 to 24 and the
    // second from 1 to 10, while the two players of an entry are indexed from 0.
    const TQovPentdata* first = pentathlon.GetPlayerData(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Player(0), 1);
    EXPECT_EQ(first->Player(1), 2);
    const TQovPentdata* last = pentathlon.GetPlayerData(24, 10);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Player(0), 10);
    EXPECT_EQ(last->Player(1), 11);
    EXPECT_EQ(pentathlon.GetPlayerData(25, 1), nullptr);
    EXPECT_EQ(pentathlon.GetPlayerData(1, 11), nullptr);
    EXPECT_EQ(pentathlon.GetPlayerData(0, 1), nullptr);
}

TEST_F(PentathlonTest, RenamingWritesTheRowOnly)
{
    TQovPentathlon pentathlon(Db());
    pentathlon.Title = u"Mine"_s;
    // The apostrophe in the title has to survive the update unchanged.
    ASSERT_TRUE(TQovPentathlon::SetPentathlonTitle(Db(), 5, u"Spring pentathlon's"_s));
    EXPECT_EQ(Db().ScalarValue(u"SELECT Title FROM Pent WHERE Id=5"_s).toString(), u"Spring pentathlon's"_s);
    EXPECT_EQ(pentathlon.Title, u"Mine"_s);
    // Renaming an unknown id succeeds without adding a row, so success does not prove that the
    // pentathlon exists.
    ASSERT_TRUE(TQovPentathlon::SetPentathlonTitle(Db(), 8, u"Nobody"_s));
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Pent"_s).toInt(), 1);
}

}  // namespace
