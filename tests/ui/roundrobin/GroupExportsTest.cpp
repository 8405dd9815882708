/*
 * Checks the workbooks exported for one round-robin group by reading their cells back. The fixture
 * links a standings grid and an order-of-play grid, fills both with the same four players and
 * stores the resulting order in the database. A test queues its answer, runs an export and hands
 * the returned path to Sent, which unpacks the workbook. The first test exports what the two grids
 * show; the second exports fixtures from the database and so depends on the save that ends SetUp.
 */
#include "storage/db/ProgramFolders.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/WorkbookReader.h"
#include "ui/roundrobin/GroupExports.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/StandingsGrid.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// One group of four singles players in the standings layout, its order of
// play stored as the round-robin page stores it, and the export folder in a
// folder of the test.
class GroupExportsTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Players (Id,Name,Team,Playertype) VALUES (11,'Abe',0,0),(12,'Bob',0,0),(13,'Cid',0,0),"
             "(14,'Dan',0,0)"_s);
        Program = TempPath(u"program"_s);
        QDir().mkpath(Program);
        // This folder is state outside the fixture: the exports take no folder argument, Sent
        // expects their files in its export subfolder, and TearDown has to reset it.
        SetProgramFolder(Program);
        Page = std::make_unique<QWidget>();
        Standings = new TRoundRobinMulti(Page.get());
        Order = new TRoundRobinOOP(Page.get());
        Standings->SetOrderOfPlay(Order);
        Order->SetRoundRobin(Standings);
        Standings->SetMaxplayers(4);
        // Both grids carry the key 7 and 1 under which the lines and the order are stored below.
        for (TCustomRoundRobin* grid : std::initializer_list<TCustomRoundRobin*>{Standings, Order}) {
            grid->Id = 7;
            grid->Groupnum = 1;
        }
        Standings->SetTitle(u"Spring League - Group 1"_s);
        Order->SetTitle(u"Order of play - Best of 5 legs"_s);
        int line = 1;
        for (const auto& [id, name] : {std::pair{11, u"Abe"_s}, {12, u"Bob"_s}, {13, u"Cid"_s}, {14, u"Dan"_s}}) {
            Standings->Addplayer(name, id, true);
            Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (7,1,?,?)"_s, {id, line++});
        }
        // The fixtures are built once all players are in, since the rows saved next come from this
        // grid. Four entries meeting once give 4 * 3 / 2 = 6.
        Order->ShowPlayers();
        EXPECT_TRUE(SaveGroupOrderOfPlay(Db(), Order->Order().Rows(), 1, 7));
    }

    void TearDown() override
    {
        SetProgramFolder(QString());
        MatchDatabaseTest::TearDown();
    }

    // The workbook written, read back; nothing to open.
    test::ReadBook Sent(const QString& AFile)
    {
        EXPECT_EQ(QFileInfo(AFile).dir(), QDir(Program + u"/export"_s));
        // The counter gives each workbook its own folder, so the four read by the second test do
        // not mix: unpacked1 to unpacked4.
        return test::ReadWorkbook(AFile, TempPath(u"unpacked%1"_s.arg(++FUnpacked)));
    }

    QString Program;
    // Page is the parent of both grids and deletes them; the raw pointers below are valid as long
    // as it lives.
    std::unique_ptr<QWidget> Page;
    TRoundRobinMulti* Standings = nullptr;
    TRoundRobinOOP* Order = nullptr;
    int FUnpacked = 0;
};

TEST_F(GroupExportsTest, TheTableAndTheOrderOfPlayAsShown)
{
    ASSERT_EQ(Order->Order().Count(), 6);
    ASSERT_GT(Order->AddResult(11, 12, 1, 3, 1), 0);

    // The answer must be queued before the call, because the export asks its question while it
    // runs.
    Script().Choose(1);
    const test::ReadBook table = Sent(ExportGroupTableToExcel(*Standings));
    ASSERT_EQ(table.Sheets.size(), 1u);
    EXPECT_EQ(table.Sheets[0], u"Spring League - Group 1"_s);
    EXPECT_EQ(table.Cells[0].at(u"A1"_s), u"Num"_s);
    // The sheet puts a number column in front, so its column B is grid column 0, and sheet row 2
    // is grid row 1.
    EXPECT_EQ(table.Cells[0].at(u"B1"_s), Standings->Cells(0, 0));
    EXPECT_EQ(table.Cells[0].at(u"A2"_s), u"1"_s);
    EXPECT_EQ(table.Cells[0].at(u"B2"_s), Standings->Cells(0, 1));
    EXPECT_EQ(table.Cells[0].at(u"A5"_s), u"4"_s);
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text, u"Open file in Excel?"_s);

    Script().Choose(1);
    const test::ReadBook order = Sent(ExportOrderOfPlayToExcel(*Order));
    const auto& cells = order.Cells[0];
    EXPECT_EQ(cells.at(u"D1"_s), u"Result"_s);
    EXPECT_EQ(cells.at(u"A7"_s), u"6"_s);
    // Either entry may be at home, so 3-1 and 1-3 both count. Exactly one of the six rows has a
    // result.
    int results = 0;
    for (int row = 2; row <= 7; ++row)
        if (cells.at(u"D%1"_s.arg(row)) == u"3-1"_s || cells.at(u"D%1"_s.arg(row)) == u"1-3"_s)
            ++results;
    EXPECT_EQ(results, 1);
}

TEST_F(GroupExportsTest, TheStoredFixturesByRoundAndByPlayer)
{
    Script().Choose(1);
    const test::ReadBook byRound = Sent(FillOrderOfPlayByRound(Db(), 0, *Order));
    const auto& round = byRound.Cells[0];
    // 4 entries: blocks of 2 fixtures, 3 columns; the entries numbered by id
    // below an empty row.
    EXPECT_TRUE(round.at(u"A1"_s).startsWith(u"Match 1"_s));
    EXPECT_TRUE(round.at(u"C1"_s).startsWith(u"Match 3"_s));
    // The cell may be absent or present but empty; both mean that there is no fourth column.
    EXPECT_FALSE(round.contains(u"D1"_s) && !round.at(u"D1"_s).isEmpty());
    EXPECT_TRUE(round.at(u"A2"_s).contains(u" v "_s));
    EXPECT_EQ(round.at(u"A5"_s), u"1 Abe"_s);
    EXPECT_EQ(round.at(u"A8"_s), u"4 Dan"_s);

    Script().Choose(1);
    const test::ReadBook byPlayer = Sent(FillOrderOfPlayByPlayer(Db(), 0, 0, *Order));
    const auto& player = byPlayer.Cells[0];
    EXPECT_EQ(player.at(u"A1"_s), u"Num"_s);
    EXPECT_EQ(player.at(u"E1"_s), u"Date"_s);
    // Every fixture once, under its home entry.
    int fixtures = 0;
    int headers = 0;
    for (const auto& [cell, value] : player) {
        if (cell.startsWith(u'A') && value == u"Num"_s)
            ++headers;
        else if (cell.startsWith(u'C') && !value.isEmpty() && value != u"Opponent"_s)
            ++fixtures;
    }
    EXPECT_EQ(fixtures, 6);
    // An entry plays three matches, so six home fixtures need at least two entries, each with its
    // own header.
    EXPECT_GE(headers, 2);

    // A team round robin names its teams.
    Exec(u"DELETE FROM Teams WHERE Id BETWEEN 11 AND 14"_s);
    // The teams take over the ids of the players, so the stored fixtures stay as they are and just
    // the arguments 7 and 7 select the other names.
    Exec(u"INSERT INTO Teams (Id,Name,ShortName,County) VALUES (11,'Malta','',0),(12,'Spain','',0),(13,'Italy','',0),"
         "(14,'Wales','',0)"_s);
    Script().Choose(1);
    const test::ReadBook teams = Sent(FillOrderOfPlayByPlayer(Db(), 7, 7, *Order));
    const QStringList nations{u"Malta"_s, u"Spain"_s, u"Italy"_s, u"Wales"_s};
    EXPECT_TRUE(nations.contains(teams.Cells[0].at(u"B2"_s)));
    EXPECT_TRUE(nations.contains(teams.Cells[0].at(u"C2"_s)));

    // A pairs round robin has no names by player: a sheet without fixtures.
    Script().Choose(1);
    const test::ReadBook pairs = Sent(FillOrderOfPlayByPlayer(Db(), 1, 1, *Order));
    for (const auto& [cell, value] : pairs.Cells[0])
        EXPECT_TRUE(value.isEmpty()) << cell.toStdString();
}

}  // namespace
