/*
 * Checks the data module against a real database file: averages, the draw query, the player, team
 * and scoring tables, and the tournament filter. Rows are written by the fixture's helpers and
 * read back through the module's queries. Routines such as OpenDrawQuery and ChangeTourfilter take
 * no module; they find the current one by themselves, and the tests then look at its queries to
 * see the effect. The last test covers the case where no module exists.
 */
#include "storage/db/Datamodule.h"
#include "storage/db/ProgramFolders.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The data module with its connection open on the test's database file.
class DatamoduleTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        FModule = std::make_unique<TdmDatamodule>();
        FModule->adoConn.SetConnectionString(u"Data Source="_s + FFile + u';');
        ASSERT_TRUE(FModule->adoConn.Open());
    }

    void TearDown() override
    {
        // The module goes first, so that its connection no longer holds the database file when the
        // base class cleans up.
        FModule.reset();
        RegisterTest::TearDown();
    }

    std::unique_ptr<TdmDatamodule> FModule;
};

TEST_F(DatamoduleTest, TheAverageOfAPlayerInAMatchFromHisStatisticsRow)
{
    // Player 4 has an ordinary row, 5 has darts but no points, and 6 has points but no darts,
    // which must give 0 and not a division by zero.
    Exec(u"INSERT INTO SingleStats (PlayerId,MatchId,Points,Darts) VALUES (4,9,301,27),(5,9,0,12),(6,9,140,0)"_s);
    struct Case {
        int player;
        int match;
        int factor;
        float average;
    };
    // The factor scales the average for one dart: 301 / 27 = 11.15, and times 3 it is 33.44. A
    // player without a row and an id of 0 both give 0.
    const Case cases[] = {{4, 9, 3, 301.0f / 27.0f * 3.0f}, {4, 9, 1, 301.0f / 27.0f}, {5, 9, 3, 0}, {6, 9, 3, 0},
                          {7, 9, 3, 0},  {0, 9, 3, 0}, {4, 0, 3, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(FModule->GetAveFromTable(c.player, c.match, c.factor), c.average)
            << c.player << "/" << c.match;
    EXPECT_NEAR(FModule->GetAveFromTable(4, 9, 3), 33.44, 0.01);

    // A row written after a first read is seen by the next one.
    Exec(u"INSERT INTO SingleStats (PlayerId,MatchId,Points,Darts) VALUES (7,9,100,3)"_s);
    EXPECT_FLOAT_EQ(FModule->GetAveFromTable(7, 9, 3), 100.0f);
}

TEST_F(DatamoduleTest, TheCardQueryGivesThePlaceOfAPlayerInABox)
{
    // Three rows belong to tournament 2; the one of tournament 3 must stay out of the count.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos) VALUES "
         "(2,0,11,-1),(2,0,12,0),(2,8,11,0),(3,0,12,-1)"_s);
    ASSERT_TRUE(OpenDrawQuery(2));
    EXPECT_EQ(FModule->adoQ.RecordCount(), 3);
    // Player 11 has -1 in box 0, which gives true; the 0 of player 12 there, and of player 11 in
    // box 8, gives false.
    EXPECT_TRUE(GetCardPlayerPos(0, 11));
    EXPECT_FALSE(GetCardPlayerPos(0, 12));
    EXPECT_FALSE(GetCardPlayerPos(8, 11));
    // There is no row for box 5, and a missing row answers true, like a position of -1.
    EXPECT_TRUE(GetCardPlayerPos(5, 11));
    // The filter is off again after every look-up.
    EXPECT_EQ(FModule->adoQ.RecordCount(), 3);
    CloseCardQuery();
    EXPECT_FALSE(FModule->adoQ.Active());
    EXPECT_TRUE(FModule->adoQ.Sql().isEmpty());
}

TEST_F(DatamoduleTest, AlphabeticalListFileNames)
{
    EXPECT_EQ(AlphaListPdfName(false, u"Open 2015"_s, u"Men's Singles"_s), u"Open2015MensSingles.pdf"_s);
    // Spaces, slashes, brackets and the other signs drop out of both parts, so that "x/y\z:
    // (1).(2);" shrinks to "xyz12".
    EXPECT_EQ(AlphaListPdfName(false, u"A vs B"_s, u"x/y\\z: (1).(2);+&*`"_s), u"AvsBxyz12.pdf"_s);
    EXPECT_EQ(AlphaListPdfName(true, u"Cup"_s, u"Pairs"_s), GetExportFolder(true) + u"CupPairs.pdf"_s);
}

TEST_F(DatamoduleTest, TablesQueriesAndTournamentFilters)
{
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s, 1, kent);
    const int bob = AddPlayer(u"Bob"_s, u"Day"_s, 0, kent);
    const int cy = AddPlayer(u"Cy"_s, u"Ray"_s, 0, kent);
    Exec(u"UPDATE Players SET Tourfilter=3"_s);
    // All three players have filter 3, but Bob is already in the draw of tournament 8, so the
    // filter query below leaves him out.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId) VALUES (8,0,?)"_s, {bob});

    ASSERT_TRUE(FModule->ActivateTables());
    FModule->tbPlayers.SetFilter([ann](const DbQuery& ARow) { return ARow.AsInteger(u"ID"_s) == ann; });
    ASSERT_EQ(FModule->tbPlayers.RecordCount(), 1);
    // The team columns are readable beside the player's own, and the edit that follows must still
    // be written to Players.
    EXPECT_EQ(FModule->tbPlayers.AsString(u"Teamname"_s), u"Kent"_s);
    EXPECT_EQ(FModule->tbPlayers.AsString(u"Shortname"_s), u"KEN"_s);
    FModule->tbPlayers.Edit();
    FModule->tbPlayers.SetValue(u"Firstname"_s, u"Anne"_s);
    ASSERT_TRUE(FModule->tbPlayers.Post()) << FModule->tbPlayers.LastError().toStdString();
    EXPECT_EQ(Text(u"SELECT Firstname FROM Players WHERE Id=?"_s, {ann}), u"Anne"_s);
    ResetDataSetFilter(FModule->tbPlayers);
    EXPECT_EQ(FModule->tbPlayers.RecordCount(), 3);
    // Resetting the filter also returns to the first row.
    EXPECT_EQ(FModule->tbPlayers.RecNo(), 1);

    ASSERT_TRUE(FModule->OpenTourfilter(3, 8));
    QList<int> free;
    for (FModule->adoTourfilter.First(); !FModule->adoTourfilter.Eof(); FModule->adoTourfilter.Next())
        free << FModule->adoTourfilter.AsInteger(u"Id"_s);
    EXPECT_EQ(free, (QList<int>{ann, cy}));

    // Moves each player from filter 3 to 0, so that opening filter 3 again finds nobody.
    ASSERT_TRUE(ChangeTourfilter(3, 0));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Tourfilter=0"_s), 3);
    EXPECT_TRUE(FModule->adoQuery.Sql().isEmpty());
    ASSERT_TRUE(FModule->OpenTourfilter(3, 8));
    EXPECT_TRUE(FModule->adoTourfilter.IsEmpty());

    AddTeam(u"Devon"_s, u"DEV"_s);
    // The open table still has its old rows, as the new team was stored behind its back; the count
    // grows by one only after reopening.
    const int teams = FModule->tbTeams.RecordCount();
    ReopenTable(FModule->tbTeams);
    EXPECT_EQ(FModule->tbTeams.RecordCount(), teams + 1);
}

TEST_F(DatamoduleTest, TheVisitsOfAScoringSession)
{
    const int older = Insert(u"INSERT INTO Scoring24 (Title) VALUES ('First')"_s);
    const int newer = Insert(u"INSERT INTO Scoring24 (Title) VALUES ('Second')"_s);
    Exec(u"INSERT INTO Scoring24Data (MatchId,Points,Darts) VALUES (?,60,3),(?,45,3),(?,100,3)"_s,
         {newer, older, newer});
    ASSERT_TRUE(FModule->OpenSc24(newer));
    QList<int> points;
    for (FModule->adoSc24.First(); !FModule->adoSc24.Eof(); FModule->adoSc24.Next())
        points << FModule->adoSc24.AsInteger(u"Points"_s);
    EXPECT_EQ(points, (QList<int>{60, 100}));
    ReopenTable(FModule->tbSc24);
    ASSERT_EQ(FModule->tbSc24.RecordCount(), 2);
    // The newer session stands first, although it was inserted second.
    EXPECT_EQ(FModule->tbSc24.AsInteger(u"ID"_s), newer);
    ReopenTable(FModule->tbSc24Data);
    EXPECT_EQ(FModule->tbSc24Data.AsInteger(u"Points"_s), 45);
}

// A plain TEST without the fixture, so no module is created. The assertion comes first because a
// module left over from another test would make the remaining checks meaningless.
TEST(DatamoduleRoutines, WithoutADataModuleTheCardRoutinesDoNothing)
{
    ASSERT_EQ(dmDatamodule(), nullptr);
    EXPECT_FALSE(OpenDrawQuery(1));
    // True here as well, the same answer as for a player without a row.
    EXPECT_TRUE(GetCardPlayerPos(0, 1));
    CloseCardQuery();
    EXPECT_FALSE(ChangeTourfilter(1, 0));
}

}  // namespace
