/*
 * Drives the draw page the way an operator would, through child widgets found by object name, and
 * compares labels, grids, written files and database rows with expected values. The spin boxes fix
 * the numbers of teams and players, MakeDraw fills the draw grid from them, and saving or
 * exporting then takes the grid that the sub-pages decide. Dialogs are answered by Script(), so an
 * answer has to be queued before the call that opens the dialog; the messages and requests shown
 * can be read from it afterwards.
 */
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/WorkbookReader.h"
#include "ui/knockout/WdfDrawPage.h"
#include "ui/widgets/QovGrid.h"

#include <QDir>
#include <QKeyEvent>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class WdfDrawPageTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the page below is built on its Db().
        MatchDatabaseTest::SetUp();
        Page = std::make_unique<TWdfDrawPage>(Db());
        Draw = Page->findChild<TQovGrid*>(u"strDraw"_s);
    }

    // Widgets are looked up by object name and used unchecked: findChild returns null for an
    // unknown name, so renaming a widget on the page breaks the test right here.
    void Set(const char* AName, int AValue) { Page->findChild<QSpinBox*>(QString::fromLatin1(AName))->setValue(AValue); }
    QString Label(const char* AName) { return Page->findChild<QLabel*>(QString::fromLatin1(AName))->text(); }

    std::unique_ptr<TWdfDrawPage> Page;
    // Belongs to Page and is valid only as long as Page is.
    TQovGrid* Draw = nullptr;
};

TEST_F(WdfDrawPageTest, SettingsGiveTheDrawSizeAndByes)
{
    // 25 teams of 4 make 100 players; the next power of two is 128, which leaves 128 - 100 = 28
    // byes.
    Set("spTeams", 25);
    Set("txtPpteam", 4);
    EXPECT_EQ(Label("txtPlayers"), u"100"_s);
    EXPECT_EQ(Label("txtDraw"), u"128"_s);
    EXPECT_EQ(Label("txtByes"), u"28"_s);
    // Up from 2 the players per team go to 4.
    Set("txtPpteam", 2);
    // 3 does not stay as a value: the page moves the box on to 4, so the grid checks below see 100
    // players again.
    Set("txtPpteam", 3);
    EXPECT_EQ(Page->findChild<QSpinBox*>(u"txtPpteam"_s)->value(), 4);
    const TQovGrid* setup = Page->findChild<TQovGrid*>(u"strD"_s);
    // Cells takes the column first, then the row, and row 0 holds the titles. Players fill rows 1
    // to 100, so row 101 is the first bye.
    EXPECT_EQ(setup->Cells(1, 1), u"1 - Team A"_s);
    EXPECT_EQ(setup->Cells(3, 1), u"1"_s);
    EXPECT_EQ(setup->Cells(1, 101), u"bye"_s);
}

TEST_F(WdfDrawPageTest, ThePlayersPerTeamStepThroughOneTwoAndFour)
{
    Set("spTeams", 10);
    Set("txtPpteam", 1);
    auto* perTeam = Page->findChild<QSpinBox*>(u"txtPpteam"_s);
    // Each press starts from the value the press before it left. The second Up and the last Down
    // are made at the ends of the range, where 4 and 1 have to stay as they are.
    const struct {
        Qt::Key Key;
        int Value;
    } steps[] = {{Qt::Key_Up, 4},   {Qt::Key_Up, 4},   {Qt::Key_Down, 2}, {Qt::Key_Up, 4},
                 {Qt::Key_Down, 2}, {Qt::Key_Down, 1}, {Qt::Key_Down, 1}};
    for (const auto& step : steps) {
        QTest::keyClick(perTeam, step.Key);
        EXPECT_EQ(perTeam->value(), step.Value);
        // The player count follows every press: 10 teams give 40, 20 or 10 players.
        EXPECT_EQ(Label("txtPlayers"), QString::number(10 * step.Value));
    }
}

TEST_F(WdfDrawPageTest, DrawFillsEveryLineAndSavesAndReopensAsCsv)
{
    Set("spTeams", 10);
    Set("txtPpteam", 4);
    Set("spGroups", 4);
    Page->MakeDraw();
    EXPECT_TRUE(Script().MessageTexts().first().startsWith(u"Draw successful after "_s));
    // 40 players need a draw of 64, and the 24 lines left over must hold text too. The two further
    // rows are the title row and one after the last line. ASSERT is used because the loop reads up
    // to row 64.
    ASSERT_EQ(Draw->RowCount(), 64 + 2);
    for (int line = 1; line <= 64; ++line)
        EXPECT_FALSE(Draw->Cells(1, line).isEmpty()) << line;

    // A second draw asks first; "Cancel" keeps the grid.
    const QString first = Draw->Cells(1, 2);
    Script().Choose(1);
    Page->MakeDraw();
    EXPECT_EQ(Draw->Cells(1, 2), first);

    QTemporaryDir folder;
    const QString file = folder.filePath(u"WDFdraw.csv"_s);
    // SaveCurrentGrid picks its grid by the current tab: index 1 is the draw, index 0 the setup
    // list.
    Page->findChild<QTabWidget*>(u"pgWdf"_s)->setCurrentIndex(1);
    Script().Files({file});
    Page->SaveCurrentGrid();
    ASSERT_TRUE(QFile::exists(file));
    const QString line7 = Draw->Cells(1, 7);
    Draw->ResetRows(2);
    Script().Files({file});
    Page->OpenDrawFile();
    EXPECT_EQ(Draw->Cells(1, 7), line7);
}

TEST_F(WdfDrawPageTest, SaveOffersTheTypeOfEachPageAndWritesTheTypeChosen)
{
    Set("spTeams", 8);
    Set("txtPpteam", 4);
    Page->MakeDraw();
    const QString workbookType = u"Excel file (*.xlsx)"_s;
    const QString csvType = u"CSV file (*.csv)"_s;
    // Each row is one save. In the second and the fourth the operator leaves the proposed type for
    // the other one, so the name and the expected content differ from what the dialog showed
    // first.
    const struct {
        int SubPage;
        QString Shown;     // the type the dialog shows first
        QString Proposed;  // and the name it proposes
        QString Chosen;    // the type the operator leaves or chooses
        QString Name;
        QString Sheet;  // the sheet of a workbook; empty for a CSV file
        QString GridName;
    } cases[] = {
        {1, csvType, u"WDFdraw.csv"_s, csvType, u"WDFdraw.csv"_s, {}, u"strDraw"_s},
        {1, csvType, u"WDFdraw.csv"_s, workbookType, u"WDFdraw.xlsx"_s, u"Tolvane draw"_s, u"strDraw"_s},
        {0, workbookType, u"draw.xlsx"_s, workbookType, u"draw.xlsx"_s, u"Tolvane players"_s, u"strD"_s},
        {0, workbookType, u"draw.xlsx"_s, csvType, u"draw.csv"_s, {}, u"strD"_s},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name.toStdString() + " from sub-page " + std::to_string(test.SubPage));
        QTemporaryDir folder;
        const QString file = folder.filePath(test.Name);
        const TQovGrid* grid = Page->findChild<TQovGrid*>(test.GridName);
        Page->findChild<QTabWidget*>(u"pgWdf"_s)->setCurrentIndex(test.SubPage);
        Script().ClearShown();
        // The second argument is the type that the scripted dialog hands back as chosen.
        Script().Files({file}, test.Chosen);
        Page->SaveCurrentGrid();
        const FileRequest asked = Script().Requests<FileRequest>().back();
        EXPECT_EQ(asked.selectedFilter, test.Shown);
        EXPECT_EQ(asked.fileName, test.Proposed);
        // defaultExt is held without its dot: WDFdraw.csv goes with csv.
        EXPECT_TRUE(asked.fileName.endsWith(u'.' + asked.defaultExt));
        EXPECT_TRUE(asked.filter.split(u";;"_s).contains(asked.selectedFilter));
        ASSERT_TRUE(QFile::exists(file));
        if (test.Sheet.isEmpty()) {
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            const QStringList lines = QString::fromUtf8(written.readAll()).split(u'\n', Qt::SkipEmptyParts);
            ASSERT_GE(lines.size(), 2);
            // A workbook is a zip archive and starts with the letters PK, so this catches a
            // workbook written under a CSV name.
            EXPECT_FALSE(lines[0].startsWith(u"PK"_s));
            // The first line holds the titles, so lines[1] is grid row 1. It carries the other
            // columns as well, hence contains and not equality.
            EXPECT_TRUE(lines[1].contains(grid->Cells(1, 1))) << lines[1].toStdString();
        } else {
            const test::ReadBook book = test::ReadWorkbook(file, folder.filePath(u"unpacked"_s));
            ASSERT_EQ(book.Sheets, QStringList{test.Sheet});
            // The grid counts from 0 and the sheet from A1, so column 1 of row 1 lands in B2.
            EXPECT_EQ(book.Cells[0].at(u"B2"_s), grid->Cells(1, 1));
        }
    }
}

TEST_F(WdfDrawPageTest, TeamsFromTheRegisterNameTheirPlayers)
{
    Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('Atlantis','ATL',0)"_s);
    // The page was built in SetUp, before this insert, so its list has to be read again.
    Page->RefreshWdfTeamList();
    auto* list = Page->findChild<QListWidget*>(u"lstTeams"_s);
    const QList<QListWidgetItem*> wales = list->findItems(u"Atlantis"_s, Qt::MatchExactly);
    ASSERT_EQ(wales.size(), 1);
    Q_EMIT list->itemDoubleClicked(wales.first());
    EXPECT_EQ(Page->findChild<TQovGrid*>(u"strT"_s)->Cells(1, 1), u"Atlantis"_s);
    EXPECT_TRUE(Page->findChild<TQovGrid*>(u"strD"_s)->Cells(1, 1).startsWith(u"1 - Atlantis"_s));
    Q_EMIT list->itemDoubleClicked(wales.first());
    EXPECT_EQ(Script().MessageTexts().last(), u"Failed to insert team. Team exists in list !"_s);
}

TEST_F(WdfDrawPageTest, ATeamDroppedOnARowNamesItOnceAndDeleteTakesItOffTheList)
{
    for (const char* name : {"Atlantis", "Borduria", "Carpania"})
        Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,'X',0)"_s, {QString::fromLatin1(name)});
    Page->RefreshWdfTeamList();
    auto* list = Page->findChild<QListWidget*>(u"lstTeams"_s);
    auto* teams = Page->findChild<TQovGrid*>(u"strT"_s);
    // The list may hold more than the three teams added here, so later counts are compared with
    // this number.
    const int listed = list->count();
    ASSERT_GE(listed, 3);
    EXPECT_EQ(Label("labTeams"), u"Teams (%1)"_s.arg(listed));

    // Row 3 takes the team, and the team's players in the setup list follow.
    EXPECT_TRUE(Page->DropTeam(3, u"Borduria"_s));
    EXPECT_EQ(teams->Cells(1, 3), u"Borduria"_s);
    // Two teams of 4 players take rows 1 to 8, so team 3 starts in row 9.
    EXPECT_TRUE(Page->findChild<TQovGrid*>(u"strD"_s)->Cells(1, 9).startsWith(u"3 - Borduria"_s));
    // The same team a second time is refused; a row without a team number
    // (the empty last row) takes nothing.
    EXPECT_FALSE(Page->DropTeam(5, u"Borduria"_s));
    EXPECT_EQ(Script().MessageTexts().last(), u"Team exists in list !"_s);
    EXPECT_EQ(teams->Cells(1, 5), u"Team"_s);
    EXPECT_FALSE(Page->DropTeam(teams->RowCount() - 1, u"Carpania"_s));
    // Only the refused duplicate left a message; the drop on the last row is turned down silently.
    EXPECT_EQ(Script().MessageTexts().size(), 1);

    // Delete takes the selected team off the list only.
    list->setCurrentItem(list->findItems(u"Atlantis"_s, Qt::MatchExactly).value(0));
    // sendEvent delivers at once and does not take ownership, so the event may live on the stack.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(list, &del);
    EXPECT_EQ(list->count(), listed - 1);
    EXPECT_TRUE(list->findItems(u"Atlantis"_s, Qt::MatchExactly).isEmpty());
    EXPECT_EQ(Label("labTeams"), u"Teams (%1)"_s.arg(listed - 1));
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Teams WHERE Name='Atlantis'"_s), 1);
}

TEST_F(WdfDrawPageTest, OpenInExcelSendsTheLastDrawGridShown)
{
    const QString program = TempPath(u"program"_s);
    QDir().mkpath(program);
    // This setting outlasts the page, so the test has to undo it; until then the export folder
    // lies under the temporary path.
    SetProgramFolder(program);
    Set("spTeams", 8);
    Set("txtPpteam", 2);
    Page->MakeDraw();
    auto* pages = Page->findChild<QTabWidget*>(u"pgWdf"_s);
    pages->setCurrentIndex(1);
    // The round-robin sub-pages keep the draw as the grid to send.
    pages->setCurrentIndex(4);
    // Whatever becomes of the question, the workbook is written and its path returned.
    Script().Choose(1);
    const QString file = Page->OpenGridInExcel();
    // Undone before the first ASSERT, because a failed ASSERT leaves the test at once and later
    // tests would keep this folder.
    SetProgramFolder(QString());
    ASSERT_FALSE(file.isEmpty());
    EXPECT_EQ(QFileInfo(file).dir(), QDir(program + u"/export"_s));
    const test::ReadBook book = test::ReadWorkbook(file, TempPath(u"unpacked"_s));
    ASSERT_EQ(book.Sheets.size(), 1u);
    EXPECT_EQ(book.Sheets[0], u"Tolvane draw"_s);
    // E1 is column 4 of grid row 0, which shows that the title row is exported too.
    EXPECT_EQ(book.Cells[0].at(u"E1"_s), u"Group"_s);
    EXPECT_EQ(book.Cells[0].at(u"B2"_s), Draw->Cells(1, 1));
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text, u"Open file in Excel?"_s);
}

}  // namespace
