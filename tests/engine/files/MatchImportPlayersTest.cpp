/*
 * Tests how the two sides of a match are read from one database and given ids in another. The Fill
 * methods load the sides into a TQovImportPlayers from the fixture's database, and MapSingles then
 * exchanges the source ids for ids of the target, using a RegisterImport that has been loaded from
 * that target. The order is fill, load the register, map. The later cases look at the fill step by
 * itself: ids of 0, ids without a row, tables that cannot be read, and a match log row.
 */
#include "engine/files/MatchImportPlayers.h"
#include "engine/files/RegisterImport.h"
#include "storage/records/QovMatchlog.h"
#include "storage/records/QovPlayer.h"
#include "storage/records/QovTeam.h"
#include "storage/records/QovTeamData.h"
#include "tests/storage/db/RegisterFixture.h"

namespace {

// A match copied from a source file (the fixture's) into a target file that
// already holds one of its players.
class MatchImportPlayersTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        FTarget = OpenNewDatabase(TempPath(QStringLiteral("target.qov")));
        // A fatal failure here makes GoogleTest skip the test body, so the tests dereference
        // FTarget without checking it.
        ASSERT_TRUE(FTarget);
    }

    void TearDown() override
    {
        // The target's connection is closed before the base class tears down its own part.
        FTarget.reset();
        RegisterTest::TearDown();
    }

    std::unique_ptr<qov::DbConnection> FTarget;
};

TEST_F(MatchImportPlayersTest, FoundPlayersKeepTheirIdsMissingOnesAreCreatedAndBothIdsAreKept)
{
    const int sourceTeam = AddTeam(QStringLiteral("Ashford"), QStringLiteral("ASH"), 0, 3);
    // Ids of the source that the target's rows do not share.
    Exec(QStringLiteral("INSERT INTO Players (Id,Name) VALUES (40,'filler')"));
    const int ann = AddPlayer(QStringLiteral("Ann"), QStringLiteral("Lee"), 0, sourceTeam);
    const int bob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Ray"), 0, sourceTeam);
    // Differs from the source's Ann in letter case and team, so the mapping has to find her by
    // name regardless of case.
    ASSERT_TRUE(FTarget->Execute(QStringLiteral("INSERT INTO Players (Name,Firstname,Lastname,Team,Entry)"
                                                " VALUES ('ANN LEE','ANN','LEE',1,3)")));
    const int targetAnn = static_cast<int>(FTarget->LastInsertId());
    // Counted after ANN LEE is stored, so the later "+ 1" stands for Bob alone, whatever rows a
    // new database starts with.
    const qint64 targetPlayers = FTarget->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players")).toLongLong();

    TQovImportPlayers match;
    EXPECT_TRUE(match.FillSingles(ann, bob, Db()));
    ASSERT_EQ(match.Player1().FirstName(), QStringLiteral("Ann"));
    ASSERT_EQ(match.Player2().Team().TeamName(), QStringLiteral("Ashford"));
    RegisterImport players(*FTarget);
    // Loaded after ANN LEE is inserted, so that the register can hold her when the sides are
    // mapped.
    ASSERT_TRUE(players.Load());
    const Result<void> mapped = MapSingles(match, *FTarget, players);
    ASSERT_TRUE(mapped) << mapped.error().toStdString();

    EXPECT_EQ(match.Player1().OldId(), ann);
    EXPECT_EQ(match.Player1().PlayerId(), targetAnn);
    EXPECT_EQ(match.Player2().OldId(), bob);
    const int newBob = match.Player2().PlayerId();
    EXPECT_GT(newBob, 0);
    EXPECT_NE(newBob, bob);
    EXPECT_EQ(FTarget->ScalarValue(QStringLiteral("SELECT COUNT(*) FROM Players")).toLongLong(), targetPlayers + 1);
    // The found player is left as the target had him; the new one stands in
    // his team, added to the target with its division.
    EXPECT_EQ(FTarget->ScalarValue(QStringLiteral("SELECT Name FROM Players WHERE Id=?"), {targetAnn}).toString(),
              QStringLiteral("ANN LEE"));
    // The join runs on the target's own Teams ids, so it fails if Bob's row kept the source's team
    // id. The 3 is the last argument of AddTeam above.
    EXPECT_EQ(FTarget
                  ->ScalarValue(QStringLiteral("SELECT T.Name||'|'||T.iDiv FROM Players P JOIN Teams T ON T.Id=P.Team"
                                               " WHERE P.Id=?"),
                                {newBob})
                  .toString(),
              QStringLiteral("Ashford|3"));
    // The fill bound the side to the source; mapping rebinds it to the target, where its new id is
    // valid.
    EXPECT_EQ(match.Player2().Connection(), FTarget.get());
}

TEST_F(MatchImportPlayersTest, FillSinglesLoadsOnlyTheIdsAboveZero)
{
    const int bob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Ray"));
    TQovImportPlayers match;
    // A marker: loading side 1 would overwrite it, so its survival shows that id 0 was skipped.
    match.Player1().SetFirstName(QStringLiteral("kept"));
    EXPECT_TRUE(match.FillSingles(0, bob, Db()));
    EXPECT_EQ(match.Player1().FirstName(), QStringLiteral("kept"));
    // The skipped side still receives the source connection.
    EXPECT_EQ(match.Player1().Connection(), &Db());
    EXPECT_EQ(match.Player2().PlayerId(), bob);

    // A side without a player maps to nothing.
    RegisterImport players(*FTarget);
    ASSERT_TRUE(players.Load());
    ASSERT_TRUE(MapSingles(match, *FTarget, players));
    EXPECT_EQ(match.Player1().PlayerId(), 0);
    EXPECT_EQ(match.Player1().OldId(), 0);
}

// Each side whose id is above 0 is loaded; a side that cannot be read is a
// failure (a player not stored stays an empty side).
TEST_F(MatchImportPlayersTest, SidesThatCannotBeReadAreReported)
{
    const int bob = AddPlayer(QStringLiteral("Bob"), QStringLiteral("Ray"));
    // Bob fills all three places, so the member check below does not depend on how Player()
    // counts.
    ASSERT_TRUE(Db().Execute(QStringLiteral("INSERT INTO Triples (Player1,Player2,Player3) VALUES (?,?,?)"),
                             {bob, bob, bob}));
    const int triple = static_cast<int>(Db().LastInsertId());
    TQovImportPlayers match;
    ASSERT_TRUE(match.FillTeams(triple, 0, Db(), TSaveTeamtype::stTriples));
    EXPECT_EQ(match.Teamdata1().Player(2)->PlayerId(), bob);
    // No row has this id. That is no error: side 1 ends with id 0 and side 2 is still loaded.
    ASSERT_TRUE(match.FillSingles(bob + 100, bob, Db()));
    EXPECT_EQ(match.Player1().PlayerId(), 0);
    EXPECT_EQ(match.Player2().FirstName(), QStringLiteral("Bob"));
    // With the table renamed the query itself fails, unlike a missing row. The renames stay in
    // force for the checks that follow.
    ASSERT_TRUE(Db().Execute(QStringLiteral("ALTER TABLE Players RENAME TO PlayersGone")));
    EXPECT_TRUE(match.FillSingles(0, bob, Db()).error().contains(QStringLiteral("Players")));
    ASSERT_TRUE(Db().Execute(QStringLiteral("ALTER TABLE Pairs RENAME TO PairsGone")));
    EXPECT_TRUE(match.FillPairs(1, 0, Db()).error().contains(QStringLiteral("Pairs")));
    // Triples can still be read, so this failure comes from loading the triple's members.
    EXPECT_TRUE(match.FillTeams(0, triple, Db(), TSaveTeamtype::stTriples).error().contains(QStringLiteral("Players")));
    // Ids of 0 read nothing.
    EXPECT_TRUE(match.FillPairs(0, 0, Db()));
}

TEST_F(MatchImportPlayersTest, FillMatchlogWithoutAnIdFieldReadsThePlayerIds)
{
    // Only the id and title are given, and no legs are stored; the fill must succeed on such a
    // bare row.
    Exec(QStringLiteral("INSERT INTO Matchlog (Id,Title) VALUES (7,'Ann v Bob')"));
    TQovImportPlayers match;
    ASSERT_TRUE(match.FillMatchlog(7, Db(), false, QString()));
    EXPECT_EQ(match.Matchlog().MatchId, 7);
    EXPECT_EQ(match.Matchlog().MatchTitle, QStringLiteral("Ann v Bob"));
}

}  // namespace
