/*
 * Checks the ranking window of a single group as it is reached from the round robin page, and the
 * sheet built from ranking grids. The fixture stores a group of five with its results, then
 * creates the page and selects the round robin, so a test only has to press the group's button and
 * look up the window that opens. Saving is followed through to the stored points and to the notice
 * the main window receives, which a message log stands in for. Windows opened by a test are
 * top-level and are deleted in the teardown.
 */
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/WdfTables.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "tests/ui/support/MessageLog.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/roundrobin/RankingGrid.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/RoundRobinPage.h"
#include "ui/roundrobin/SortAllWindow.h"
#include "ui/roundrobin/SortGroupWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A Europe Cup girls' singles round robin (WDF type 8) of one group of five
// on the page, linked to a Europe Cup girls' table that holds every player's
// country. Place 3 beats everyone, place 5 beats places 1, 2 and 4, place 1
// beats place 2; places 2 and 4 win none and have not met.
class SortGroupWindowTest : public MatchDatabaseTest {
protected:
    // The database is filled before the page is created and the round robin selected, so the page
    // shows finished results. A failed fatal check here keeps the test body from running.
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Table = CreateWdfTable(Db(), 3, u"Europe Girls"_s).value();
        TRoundRobinData settings;
        settings.Title = u"Girls"_s;
        settings.Groups = 1;
        settings.Players = 5;
        settings.BestOfLegs = 5;
        settings.PointsWin = 2;
        RRId = TRoundRobinData::GetNewRoundRobinId(Db(), settings).value();
        Exec(u"UPDATE RoundRobin SET Wdftype=8, Wdftable=?, Num=3 WHERE Id=?"_s, {Table, RRId});
        for (int p = 1; p <= 5; ++p) {
            Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,'X',0)"_s, {u"Land%1"_s.arg(p)});
            // Kept beside the player's id because the table's points are stored by country, while
            // lines and matches use the player.
            Countries.push_back(Db().ScalarValue(u"SELECT max(Id) FROM Teams"_s).toInt());
            ASSERT_TRUE(AddTeamToWdfTable(Db(), Table, Countries.back(), p));
            Exec(u"INSERT INTO Players (Firstname,Lastname,Team,Suf) VALUES ('Girl',?,?,'A')"_s,
                 {u"No%1"_s.arg(p), Countries.back()});
            Entries.push_back(Db().ScalarValue(u"SELECT max(Id) FROM Players"_s).toInt());
            Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (?,1,?,?)"_s,
                 {RRId, Entries.back(), p});
        }
        // With the loops below, places 3, 5 and 1 get four, three and one wins. Places 2 and 4 get
        // none, with leg differences of 3-9 = -6 and 3-6 = -3.
        for (int other : {1, 2, 4, 5})
            Store(3, other, 3, 1);
        for (int other : {1, 2, 4})
            Store(5, other, 3, 2);
        Store(1, 2, 3, 0);
        Main = std::make_unique<test::MessageLog>();
        Page = new TRoundRobinPage(Db(), nullptr, nullptr, Main.get());
        ASSERT_TRUE(Page->SelectRoundRobin(RRId));
    }

    // The windows go first, while the message log given to the page still exists. They are picked
    // by object name, so other top-level widgets are left alone.
    void TearDown() override
    {
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) {
            return AWindow->objectName() == u"frmSortRR"_s || AWindow->objectName() == u"frmSortAll"_s;
        });
        Main.reset();
        MatchDatabaseTest::TearDown();
    }

    // Stores the match once from each side with the legs swapped, as a player's row holds only
    // that player's own legs. Places count from 1 and the group is always 1.
    void Store(int APlace1, int APlace2, int ALegs1, int ALegs2)
    {
        for (const auto& [own, other, legsFor, legsAg] :
             {std::tuple{APlace1, APlace2, ALegs1, ALegs2}, std::tuple{APlace2, APlace1, ALegs2, ALegs1}})
            Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Line,Matchnum,Legfor,Legag) VALUES (?,1,?,?,?,?,?)"_s,
                 {RRId, Entries[static_cast<std::size_t>(own - 1)], own, other, legsFor, legsAg});
    }

    // The ranking window the group's "Sort" button opens.
    TfrmSortRR* PressSort()
    {
        // A non-fatal check with an early return, since a fatal one cannot be used in a function
        // that returns a value. Callers must test the result for null.
        auto* sort = Page->findChild<QPushButton*>(u"cmdSort1"_s);
        EXPECT_NE(sort, nullptr);
        if (!sort)
            return nullptr;
        QTest::mouseClick(sort, Qt::LeftButton);
        return test::FindTopLevelWindow<TfrmSortRR>();
    }

    // Reads one points column of a country in the linked table. The column name is put into the
    // statement text because SQL can bind values but not names.
    int Points(int ACountry, const QString& AField)
    {
        return Db().ScalarValue(u"SELECT %1 FROM WdfLines WHERE WdfId=? AND Team=?"_s.arg(AField), {Table, ACountry})
            .toInt();
    }

    int Table = 0;
    int RRId = 0;
    // Countries and Entries run in step: place p has its team id and its player id at index p - 1.
    std::vector<int> Countries;
    std::vector<int> Entries;
    // Receives what is sent to the main window; the page holds a plain pointer to it.
    std::unique_ptr<test::MessageLog> Main;
    TRoundRobinPage* Page = nullptr;
};

TEST_F(SortGroupWindowTest, TheSortButtonRanksTheGroupBestFirst)
{
    TfrmSortRR* window = PressSort();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Girls - Group 1"_s);
    const auto* grid = window->findChild<TQovGrid*>(u"strGrid"_s);
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->RowCount(), 6);
    // Places by rank: 3, 5 and 1 by their wins, then 4 before 2, as neither won and -3 is the
    // better leg difference.
    const int order[] = {3, 5, 1, 4, 2};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(grid->Objects(1, r), Entries[static_cast<std::size_t>(order[r - 1] - 1)]) << r;
        EXPECT_EQ(grid->Cells(0, r), QString::number(r));
        EXPECT_EQ(grid->Cells(9, r), QString::number(r));
    }
    // Place 3 won four times 3-1: 12 legs for, 4 against, +8, and four wins at 2 points make 8.
    // The name is taken from the grid, so this compares the figures only.
    EXPECT_EQ(RankingGridRows(*grid).front(),
              (QStringList{u"1"_s, grid->Cells(1, 1), u"12"_s, u"4"_s, u"+8"_s, u"4"_s, u"0"_s, u"0"_s, u"8"_s,
                           u"1"_s}));
    // The totals columns as wide as the group table's.
    const TRoundRobin& table = *Page->CrossTables().front();
    EXPECT_EQ(grid->ColWidths(2), table.ColWidths(table.ForColumn()));
    EXPECT_EQ(grid->ColWidths(9), table.ColWidths(table.PosColumn()));
}

TEST_F(SortGroupWindowTest, SavePointsWritesTheRankingWithThePlayersThrough)
{
    TfrmSortRR* window = PressSort();
    ASSERT_NE(window, nullptr);
    auto* spin = window->findChild<QSpinBox*>(u"spPlayers"_s);
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->isHidden());
    EXPECT_TRUE(spin->isEnabled());
    EXPECT_EQ(spin->value(), 3);  // as stored
    // One step down is stored at once, without a save. It also moves the limit to two players,
    // which puts the third row directly below it for the points checked further down.
    spin->stepDown();
    EXPECT_EQ(Db().ScalarValue(u"SELECT Num FROM RoundRobin WHERE Id=?"_s, {RRId}).toInt(), 2);

    window->findChild<QAction*>(u"cmdWdf"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Points successfully saved to table \"Europe Girls\""_s});
    // One notice is sent, carrying the id of the changed table.
    EXPECT_EQ(Main->LParams(msg::mainwindow::WdfTableChanged), std::vector<qint64>{Table});
    // Girls singles of suffix A: S3 = wins; the third row, the first below
    // the two that go through, earns one more for its win.
    EXPECT_EQ(Points(Countries[2], u"S3"_s), 4);
    EXPECT_EQ(Points(Countries[4], u"S3"_s), 3);
    // Place 1 ranks third with one win, so 1 + 1 = 2. Place 4 follows without a win and stays at
    // 0.
    EXPECT_EQ(Points(Countries[0], u"S3"_s), 2);
    EXPECT_EQ(Points(Countries[1], u"S3"_s), 0);
    EXPECT_EQ(Points(Countries[3], u"S3"_s), 0);
}

TEST_F(SortGroupWindowTest, WithoutAWdfTableNothingIsSavedAndTheSpinBoxFollowsTheType)
{
    Exec(u"UPDATE RoundRobin SET Wdftype=1, Wdftable=0 WHERE Id=?"_s, {RRId});
    // The page was filled before the update, so the list is reloaded and the round robin selected
    // again before the window opens.
    Page->RefreshRoundRobinList();
    ASSERT_TRUE(Page->SelectRoundRobin(RRId));
    TfrmSortRR* window = PressSort();
    ASSERT_NE(window, nullptr);
    QAction* save = window->findChild<QAction*>(u"cmdWdf"_s);
    EXPECT_FALSE(save->isEnabled());
    // Called directly because triggering a disabled action does nothing; the method itself has to
    // stay silent without a table.
    window->SaveWdfPoints();
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    // Type 1 counts no players through: no spin box in either window.
    EXPECT_TRUE(window->findChild<QSpinBox*>(u"spPlayers"_s)->isHidden());
    TfrmSortAll all(Db(), RRId);
    // Qt also reports a child as hidden before its window was ever shown, so the check means
    // something only after show().
    all.show();
    EXPECT_TRUE(all.findChild<QSpinBox*>(u"spPlayers"_s)->isHidden());
}

TEST_F(SortGroupWindowTest, TheRankingIsSavedAsAWorkbook)
{
    TfrmSortRR* window = PressSort();
    ASSERT_NE(window, nullptr);
    const QString file = TempPath(u"group.xlsx"_s);
    // The first dialog is cancelled and the second picks the file. The export returns no result
    // here, so the file's presence tells the two apart.
    Script().Files({}).Files({file});
    window->ExportToExcel();
    EXPECT_FALSE(QFile::exists(file));
    window->ExportToExcel();
    ASSERT_TRUE(QFile::exists(file));
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, u"Save to Excel sheet"_s);
    EXPECT_EQ(asked[0].fileName, u"RoundRobin.xlsx"_s);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A workbook of this format is a zip archive, which starts with the letters PK.
    EXPECT_TRUE(written.read(2) == "PK");
}

TEST_F(SortGroupWindowTest, TheWorkbookCarriesEveryGroupUnderItsTitleAndHeader)
{
    TfrmSortAll all(Db(), RRId);
    const auto* grid = all.findChild<TQovGrid*>(u"strRR1"_s);
    ASSERT_NE(grid, nullptr);
    // The same grid is passed twice, which gives two blocks from a round robin of one group.
    const TSheetTable book = RankingSheet({u"Group 1"_s, u"Group 2"_s}, {grid, grid});
    // The column headers are repeated as an ordinary row in each block, so the sheet has no header
    // row of its own.
    EXPECT_TRUE(book.Headers.isEmpty());
    const std::size_t rows = RankingGridRows(*grid).size();
    // A block is a title, a header and the ranked rows: five players give 2 * (5 + 2) = 14 rows,
    // with the second title at index 7.
    ASSERT_EQ(book.Rows.size(), 2 * (rows + 2));
    EXPECT_EQ(book.Rows[0], QStringList{u"Group 1"_s});
    EXPECT_EQ(book.Rows[1], RankingGridHeaders());
    EXPECT_EQ(book.Rows[2], RankingGridRows(*grid).front());
    EXPECT_EQ(book.Rows[rows + 2], QStringList{u"Group 2"_s});
}

}  // namespace
