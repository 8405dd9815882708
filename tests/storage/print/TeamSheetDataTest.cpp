/*
 * Checks how two team entries become a sheet with player names in the order of play, and how a
 * fixture turns into one or two such sheets. SetUp registers the players and clubs before the team
 * entries that refer to them. The tests pass the entry ids Kent and Essex to LoadTeamSheet or
 * AddTeamsheets and compare the resulting texts.
 */
#include "storage/print/TeamSheetData.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Two teams of four: Kent A of the club Kent (K1..K4) and Essex B of the
// club Essex (E1..E3 and an empty fourth place).
class TeamSheetDataTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // essex starts at zero because the loop adds only three players to it. The 0 that remains
        // is stored as Player4 and stands for the empty place.
        int kent[4], essex[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            kent[i] = AddPlayer(u"K%1"_s.arg(i + 1), u"Kent"_s, 0);
            if (i < 3)
                essex[i] = AddPlayer(u"E%1"_s.arg(i + 1), u"Essex"_s, 0);
        }
        Kent = Insert(u"INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,TeamID,Display) "
                      "VALUES (?,?,?,?,?,'Kent A')"_s,
                      {kent[0], kent[1], kent[2], kent[3], AddTeam(u"Kent"_s, u"KEN"_s)});
        Essex = Insert(u"INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,TeamID,Display) "
                       "VALUES (?,?,?,?,?,'Essex B')"_s,
                       {essex[0], essex[1], essex[2], essex[3], AddTeam(u"Essex"_s, u"ESS"_s)});
    }

    int Kent = 0, Essex = 0;
};

}  // namespace

TEST_F(TeamSheetDataTest, TheLegsFollowTheOrderOfPlay)
{
    const Result<TTeamSheet> sheet = LoadTeamSheet(Db(), Kent, Essex);
    ASSERT_TRUE(sheet) << sheet.error().toStdString();
    // The header takes each team's own display name in capitals, while TeamName holds the name of
    // the club: ESSEX B against Essex.
    EXPECT_EQ(sheet.value().Header(), u"KENT A vs ESSEX B"_s);
    EXPECT_EQ(sheet.value().TeamName[1], u"Essex"_s);
    EXPECT_TRUE(sheet.value().Players[0].startsWith(u"1. K1 Kent\r\n2. K2 Kent"_s))
        << sheet.value().Players[0].toStdString();
    // Leg 1 is 1 against 2, leg 3 is 3 against 4 (an empty place), leg 16 is
    // 4 against 2.
    EXPECT_EQ(sheet.value().Player(1, TQovTeamside::tsLeft), u"K1 Kent"_s);
    EXPECT_EQ(sheet.value().Player(1, TQovTeamside::tsRight), u"E2 Essex"_s);
    EXPECT_EQ(sheet.value().Player(3, TQovTeamside::tsRight), QString());
    EXPECT_EQ(sheet.value().Player(16, TQovTeamside::tsLeft), u"K4 Kent"_s);
    EXPECT_EQ(sheet.value().Player(16, TQovTeamside::tsRight), u"E2 Essex"_s);
    EXPECT_EQ(sheet.value().Player(17, TQovTeamside::tsLeft), QString());
}

TEST_F(TeamSheetDataTest, AFixtureWithoutATossGivesACardForEachTeamFirst)
{
    std::vector<TTeamSheet> sheets;
    // A fourth argument of 0 adds two sheets, one with each team first, and 2 adds a single sheet
    // with the second team first. The calls append to the vector, so it ends with 2 + 1 = 3
    // sheets.
    ASSERT_TRUE(AddTeamsheets(Db(), Kent, Essex, 0, sheets, u"3  Time: 19:30"_s));
    ASSERT_TRUE(AddTeamsheets(Db(), Kent, Essex, 2, sheets, QString()));
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(sheets[0].Header(), u"KENT A vs ESSEX B"_s);
    EXPECT_EQ(sheets[1].Header(), u"ESSEX B vs KENT A"_s);
    EXPECT_EQ(sheets[2].Header(), u"ESSEX B vs KENT A"_s);
    for (const TTeamSheet& sheet : sheets)
        EXPECT_EQ(sheet.Start, 1);
    EXPECT_EQ(sheets[1].Board, u"3  Time: 19:30"_s);

    // A team that cannot be read is reported and adds nothing.
    Exec(u"ALTER TABLE FourPersTeam RENAME TO Gone"_s);
    EXPECT_FALSE(AddTeamsheets(Db(), Kent, Essex, 1, sheets, QString()));
    EXPECT_EQ(sheets.size(), 3u);
}
