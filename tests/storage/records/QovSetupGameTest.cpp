/*
 * Checks the set-up record of a game in memory and against the match database. The first test
 * gives fields values other than their empty ones before clearing, so that a field the clear skips
 * would show. The second fills CountyTeam through the fixture's helper and asks a static lookup
 * for a team size, which needs no record, just the connection handed to it.
 */
#include "storage/records/QovSetupGame.h"

#include "tests/storage/db/MatchDatabaseFixture.h"

using namespace qov;

namespace {

class QovSetupGameTest : public MatchDatabaseTest {
protected:
    // A failed insert is reported with the database's own error text. The assertion leaves just
    // this helper, so the calling test runs on without the row.
    void AddCountyTeam(int APlayers, int APlayertype, int ATeamtype)
    {
        ASSERT_TRUE(Db().Execute(QStringLiteral("INSERT INTO CountyTeam (Players,Playertype,Teamtype) VALUES (?,?,?)"),
                                 {APlayers, APlayertype, ATeamtype}))
            << Db().LastError().toStdString();
    }
};

TEST_F(QovSetupGameTest, AFreshObjectAndAClearedOneHoldNothing)
{
    TQovSetupGame fresh;
    EXPECT_EQ(fresh.ModalResult, 0);
    EXPECT_EQ(fresh.GameFormat, 0);
    EXPECT_TRUE(fresh.Matchtitle.isEmpty());
    EXPECT_FALSE(fresh.MatchAg.IsTwo);
    EXPECT_EQ(fresh.MatchAg.Level, 0);
    EXPECT_TRUE(fresh.MatchAg.Connstring.isEmpty());

    TQovSetupGame used;
    used.GameFormat = 501;
    used.GameType = 1;
    used.BestOfSets = 5;
    used.ModalResult = TQovSetupGame::mrChainAndStart;
    used.PlayerLeft = 4;
    used.PlayerRight = 9;
    used.Handicap = 40;
    used.CueId = 3;
    used.Legends = true;
    used.ShowTotalLegs = true;
    used.Matchtitle = QStringLiteral("Final");
    used.Lastnameleft = QStringLiteral("Smith");
    used.Playalllegs = true;
    used.MatchAg.IsTwo = true;
    used.MatchAg.Level = 3;
    used.MatchAg.MatchId = 12;
    used.MatchAg.Name = QStringLiteral("Replay");
    used.Clear();

    EXPECT_EQ(used.GameFormat, 0);
    EXPECT_EQ(used.GameType, 0);
    EXPECT_EQ(used.BestOfSets, 0);
    EXPECT_EQ(used.ModalResult, 0);
    EXPECT_EQ(used.PlayerLeft + used.PlayerRight + used.Handicap + used.CueId, 0);
    EXPECT_FALSE(used.Legends);
    EXPECT_FALSE(used.ShowTotalLegs);
    EXPECT_TRUE(used.Matchtitle.isEmpty());
    EXPECT_FALSE(used.MatchAg.IsTwo);
    EXPECT_EQ(used.MatchAg.Level + used.MatchAg.MatchId, 0);
    EXPECT_TRUE(used.MatchAg.Name.isEmpty());
    // The last names and the play flags are not part of a clear.
    EXPECT_EQ(used.Lastnameleft, QStringLiteral("Smith"));
    EXPECT_TRUE(used.Playalllegs);
}

TEST_F(QovSetupGameTest, SuperLeagueIndexIsTheLargestTeamOfItsKind)
{
    AddCountyTeam(6, 0, 7);
    AddCountyTeam(8, 0, 7);
    AddCountyTeam(12, 1, 7);
    AddCountyTeam(13, 0, 9);

    struct Case {
        int playertype;
        int teamtype;
        int expected;
    };
    // Two rows have player type 0 and team type 7, with 6 and 8 players, so the answer is 8. The
    // 12 belongs to player type 1 and the 13 to team type 9. Where no row matches, the result is a
    // success holding 0, not an error.
    const Case cases[] = {{0, 7, 8}, {1, 7, 12}, {0, 9, 13}, {2, 7, 0}, {0, 5, 0}};
    for (const Case& c : cases) {
        const Result<int> size = TQovSetupGame::GetSuperLeagueIndex(c.playertype, c.teamtype, Db());
        ASSERT_TRUE(size) << size.error().toStdString();
        EXPECT_EQ(size.value(), c.expected) << c.playertype << '/' << c.teamtype;
    }
}

}  // namespace
