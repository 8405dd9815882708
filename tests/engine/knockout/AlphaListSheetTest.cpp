/*
 * Checks the alphabetical list of a tournament's entrants, built from the register and the stored
 * rows of the draw. Each test writes the tournament, its entries and their boxes straight into the
 * database, then reads back the finished table of headers and rows. Group and session follow from
 * the first-round box, while board and time come from the match the entrant really plays next. No
 * draw sheet is involved, so the rows must be laid out here as the draw would store them.
 */
#include "engine/knockout/AlphaListSheet.h"

#include "domain/util/EntryIds.h"
#include "tests/storage/db/RegisterFixture.h"

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class AlphaListSheetTest : public RegisterTest {
protected:
    void Tournament(int AId, int ADrawtype, int AMatchtype)
    {
        // The number of groups is fixed at 2, which the expected group column relies on.
        Exec(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Matchtype,Groups) "
             u"VALUES (?,'Open','',DATE('now'),?,?,2)"_s,
             {AId, ADrawtype, AMatchtype});
    }
    // Writes into tournament 1 whatever the test created; the upper place is stored as -1 and the
    // lower as 0.
    void Place(int ABox, int AEntry, bool AUpper, const QString& ABoard = u"0"_s, const QString& ATime = u"00:00"_s)
    {
        Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId,Playerpos,Board,BTime) VALUES (1,?,?,?,?,?)"_s,
             {ABox, AEntry, AUpper ? -1 : 0, ABoard, ATime});
    }
};

// A 16-place singles draw in two groups of eight places: boxes 0..3 are
// group 1, 4..7 group 2. Adams faces the bye and has moved on to box 8;
// Brown faces the bye and has not.
TEST_F(AlphaListSheetTest, EntrantsInOrderWithGroupBoardTimeAndSessionAndTheByeRule)
{
    Tournament(1, 1, 0);
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    const int adams = AddPlayer(u"Al"_s, u"Adams"_s, 0, kent, 12);
    const int brown = AddPlayer(u"Bo"_s, u"Brown"_s, 0, kent, 3);
    const int cole = AddPlayer(u"Cy"_s, u"Cole"_s, 0, kent, 4);
    const int dunn = AddPlayer(u"Di"_s, u"Dunn"_s, 0, kent, 5);
    Place(0, adams, true, u"1"_s, u"19:00"_s);
    Place(0, ByeId, false);
    // The row in the next round gives Adams board 5 and 20:15 in place of the values of the bye
    // box, yet the group still comes from box 0.
    Place(8, adams, true, u"5"_s, u"20:15"_s);
    // Brown has no row beyond the bye box, so the list shows BYE and not board 2 at 19:30.
    Place(5, brown, false, u"2"_s, u"19:30"_s);
    Place(5, ByeId, true);
    Place(6, cole, true, u"3"_s, u"19:45"_s);
    Place(6, dunn, false, u"3"_s, u"19:45"_s);

    const Result<TSheetTable> table = AlphaListSheet(Db(), 1, 2, 2);
    ASSERT_TRUE(table) << table.error().toStdString();
    EXPECT_EQ(table.value().Headers, (QStringList{u"Entry"_s, u"Lastname"_s, u"Firstname"_s, u"Team"_s, u"Group"_s,
                                                  u"Board"_s, u"Time"_s, u"Session"_s}));
    // Entry numbers are padded to four digits, and the bye gets no row. With two groups over two
    // sessions, group 1 plays in session 1 and group 2 in session 2.
    const std::vector<QStringList> expected = {
        {u"0012"_s, u"Adams"_s, u"Al"_s, u"Kent"_s, u"1"_s, u"5"_s, u"20:15"_s, u"1"_s},
        {u"0003"_s, u"Brown"_s, u"Bo"_s, u"Kent"_s, u"2"_s, u"BYE"_s, u"BYE"_s, u"2"_s},
        {u"0004"_s, u"Cole"_s, u"Cy"_s, u"Kent"_s, u"2"_s, u"3"_s, u"19:45"_s, u"2"_s},
        {u"0005"_s, u"Dunn"_s, u"Di"_s, u"Kent"_s, u"2"_s, u"3"_s, u"19:45"_s, u"2"_s},
    };
    EXPECT_EQ(table.value().Rows, expected);
    EXPECT_EQ(table.value().ColumnPixels.size(), 8U);
}

TEST_F(AlphaListSheetTest, OneSessionHasNoSessionColumnAndTeamsHaveNoBoxes)
{
    Tournament(1, 1, 6);
    const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
    Place(0, kent, true, u"1"_s, u"19:00"_s);
    const Result<TSheetTable> table = AlphaListSheet(Db(), 1, 2, 1);
    ASSERT_TRUE(table) << table.error().toStdString();
    EXPECT_EQ(table.value().Headers.size(), 7);
    ASSERT_EQ(table.value().Rows.size(), 1U);
    // A team is listed under its own id, with its short name in the first-name column. Group,
    // board and time stay empty although the team has a row in the draw.
    EXPECT_EQ(table.value().Rows[0],
              (QStringList{QStringLiteral("%1").arg(kent, 4, 10, QLatin1Char('0')), u"Kent"_s, u"KEN"_s, QString(),
                           QString(), QString(), QString()}));
}

TEST_F(AlphaListSheetTest, AReadErrorIsReported)
{
    Tournament(1, 1, 0);
    // Without the table the query must fail, and the caller gets an error and not an empty list.
    Exec(u"DROP TABLE Draw"_s);
    EXPECT_FALSE(AlphaListSheet(Db(), 1, 2, 1));
}

}  // namespace
