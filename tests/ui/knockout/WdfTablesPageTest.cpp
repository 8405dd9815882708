/*
 * Exercises the page of ranked country tables in both directions: points typed and teams dropped
 * on the page must reach the database, and points written to the database must reach the page.
 * SetUp stores two tables and three countries before it builds the page; the tests then select a
 * table by its id and check the grid, often through Shown(), or query WdfLines directly. Dialog
 * answers are queued in Script() before the call that asks. The last test prints rows to PDF and
 * reads the files back.
 */
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/WdfTables.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/WdfTablesPage.h"
#include "ui/widgets/QovGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPdfWriter>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Two men's tables; the first holds three countries with points.
class WdfTablesPageTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        // Both settings are switched off before the page exists, so the timer test can rely on no
        // timer running until it checks the box itself.
        Setting::AutoWDFRefresh.Write(false);
        Setting::WDFAlt.Write(false);
        FFirst = CreateWdfTable(Db(), 0, u"World Cup  2026 - Mens"_s).value();
        FSecond = CreateWdfTable(Db(), 1, u"World Cup  2026 - Womens"_s).value();
        // One row per country, with its points for S1 and TKo. The totals are 5+1=6, 3+3=6 and
        // 2+0=2, so the first two countries tie and the third has to be ranked behind a shared
        // place.
        const int points[][2] = {{5, 1}, {3, 3}, {2, 0}};
        for (int c = 0; c < 3; ++c) {
            Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,'X',0)"_s, {u"Country%1"_s.arg(c + 1)});
            // Read straight after the insert, so the highest Id is that of the country just added.
            FCountries.push_back(Db().ScalarValue(u"SELECT max(Id) FROM Teams"_s).toInt());
            // A failed ASSERT in SetUp makes the test framework skip the test body, so no test
            // runs with Page still null.
            ASSERT_TRUE(AddTeamToWdfTable(Db(), FFirst, FCountries.back(), c + 1));
            ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries.back(), u"S1"_s, points[c][0]));
            ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries.back(), u"TKo"_s, points[c][1]));
        }
        Page = std::make_unique<TWdfTablesPage>(Db());
        Grid = Page->findChild<TQovGrid*>(u"strWDFt"_s);
        Combo = Page->findChild<QComboBox*>(u"cmbTables"_s);
    }

    // Country, total and position of each data row.
    QStringList Shown() const
    {
        QStringList rows;
        // Total and position are the last two columns. Counting them from the right keeps Shown()
        // correct for tables of 12 and of 11 columns.
        const int cols = Grid->ColCount();
        for (int r = 1; r < Grid->RowCount(); ++r)
            if (!Grid->Cells(0, r).isEmpty())
                rows << Grid->Cells(0, r) + u' ' + Grid->Cells(cols - 2, r) + u' ' + Grid->Cells(cols - 1, r);
        return rows;
    }

    int FFirst = 0;
    int FSecond = 0;
    // Ids in the order of creation: FCountries[0] is Country1, FCountries[2] is Country3.
    std::vector<int> FCountries;
    std::unique_ptr<TWdfTablesPage> Page;
    // Grid and Combo belong to Page and are looked up again for each test.
    TQovGrid* Grid = nullptr;
    QComboBox* Combo = nullptr;
};

TEST_F(WdfTablesPageTest, ShowsTheTableRankedWithTiesSharingAPlace)
{
    // The two tables and the prompt, which takes entry 0.
    ASSERT_EQ(Combo->count(), 3);
    EXPECT_EQ(Combo->itemText(0), u"<select WDF table from list>"_s);
    Page->SelectTable(FFirst);
    EXPECT_EQ(Grid->ColCount(), 12);
    // Two countries with 6 points share place 1, and the next one gets place 3, not 2.
    EXPECT_EQ(Shown(), (QStringList{u"Country1 6 1"_s, u"Country2 6 1"_s, u"Country3 2 3"_s}));
}

TEST_F(WdfTablesPageTest, TypedPointsAreStoredAndRankedAgain)
{
    Page->SelectTable(FFirst);
    // Makes sure of the row before it is edited, since the rows are ordered by rank.
    ASSERT_EQ(Grid->Cells(0, 3), u"Country3"_s);
    // item takes the row first and does not count the title row, so row 2 here is row 3 for Cells.
    // Setting the text of the item stands for typing it.
    Grid->item(2, 2)->setText(u"7"_s);  // Country3, "Singles B"
    EXPECT_EQ(Db().ScalarValue(u"SELECT S2 FROM WdfLines WHERE WdfId=? AND Team=?"_s, {FFirst, FCountries[2]}).toInt(), 7);
    // 2 + 7 = 9 beats the two totals of 6, so Country3 moves to the top. That is why the next edit
    // goes to item row 0.
    EXPECT_EQ(Shown().first(), u"Country3 9 1"_s);
    // Not a number: stored as 0.
    Grid->item(0, 2)->setText(u"x"_s);
    EXPECT_EQ(Db().ScalarValue(u"SELECT S2 FROM WdfLines WHERE WdfId=? AND Team=?"_s, {FFirst, FCountries[2]}).toInt(), 0);
}

TEST_F(WdfTablesPageTest, PointsWrittenElsewhereReachThePageByMessageAndTimer)
{
    Page->SelectTable(FFirst);
    // Written past the page, which cannot know of the new points until it is told.
    ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries[2], u"RR"_s, 10));
    // A message about another table must not reload the one shown, so the old total of 2 is still
    // there.
    Page->TableChanged(FSecond);
    EXPECT_EQ(Shown().last(), u"Country3 2 3"_s);
    Page->TableChanged(FFirst);
    // Now the stored points are read: 2 + 10 = 12.
    EXPECT_EQ(Shown().first(), u"Country3 12 1"_s);

    // The tournament window passes the message on to its page.
    ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries[0], u"RR"_s, 20));
    QWidget owner;
    auto* window = new TfrmDraw(Db(), nullptr, &owner);
    // The window has a page of its own, separate from Page, and it needs its own selected table.
    auto* page = window->findChild<TWdfTablesPage*>();
    ASSERT_NE(page, nullptr);
    page->SelectTable(FFirst);
    // Saved after SelectTable, so only the message can bring these points to the grid. Country1
    // stands at 6 + 20 = 26 and Country2 rises to 6 + 30 = 36.
    ASSERT_TRUE(SaveWdfPoints(Db(), FFirst, FCountries[1], u"RR"_s, 30));
    // The last argument carries the id of the changed table.
    SendMessage(window, msg::drawwindow::WdfTableChanged, 0, FFirst);
    auto* grid = page->findChild<TQovGrid*>(u"strWDFt"_s);
    EXPECT_EQ(grid->Cells(0, 1), u"Country2"_s);

    // The timer runs only with "Autorefresh" and a table; with "Alternate"
    // every tick shows the next table.
    EXPECT_FALSE(Page->RefreshTimerActive());
    Page->findChild<QCheckBox*>(u"chkAuto"_s)->setChecked(true);
    EXPECT_TRUE(Page->RefreshTimerActive());
    Page->findChild<QCheckBox*>(u"chkAlt"_s)->setChecked(true);
    // The order matters for the two ticks below: entry 1 is FSecond and entry 2 is FFirst.
    // Starting at entry 2, the first tick wraps round past the prompt to entry 1, and the second
    // goes on to entry 2.
    ASSERT_EQ(Combo->itemData(1).toInt(), FSecond);  // the newest first
    // Called directly in place of a timer tick, so the test need not wait.
    Page->RefreshWdfTable();
    EXPECT_EQ(Page->TableId(), FSecond);
    EXPECT_EQ(Grid->ColCount(), 12);
    Page->RefreshWdfTable();
    EXPECT_EQ(Page->TableId(), FFirst);
    // Id 0 means no table; it stops the timer although the box is still checked.
    Page->SelectTable(0);
    EXPECT_FALSE(Page->RefreshTimerActive());
}

TEST_F(WdfTablesPageTest, TablesAreCreatedTeamsAddedAndLinesDeleted)
{
    Script().Text(u"Boys cup"_s);
    const int id = Page->CreateTable(4);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Page->TableId(), id);
    EXPECT_EQ(Grid->ColCount(), 11);
    // Only the first 11 characters of the proposed title are compared, which is the length of the
    // expected text.
    EXPECT_EQ(Script().Requests<TextInputRequest>().back().value.left(11), u"Europe Cup "_s);

    QTest::mouseClick(Page->findChild<QToolButton*>(u"cmdAddTeams"_s), Qt::LeftButton);
    auto* list = Page->findChild<QListWidget*>(u"lstWdfTeams"_s);
    ASSERT_GE(list->count(), 3);
    list->setCurrentRow(0);
    // The text is copied before the double click, because a team that joins the table leaves the
    // list and its item may be gone afterwards.
    const QString first = list->item(0)->text();
    Q_EMIT list->itemDoubleClicked(list->item(0));
    EXPECT_EQ(Grid->Cells(0, 1), first);
    EXPECT_EQ(Db().ScalarValue(u"SELECT count(*) FROM WdfLines WHERE WdfId=?"_s, {id}).toInt(), 1);

    // Delete works on the current cell, here column 0 of the first data row. Answer 0, queued
    // next, confirms the question.
    Grid->SetCurrentCell(0, 1);
    Script().Choose(0);
    QTest::keyClick(Grid, Qt::Key_Delete);
    EXPECT_EQ(Db().ScalarValue(u"SELECT count(*) FROM WdfLines WHERE WdfId=?"_s, {id}).toInt(), 0);
    EXPECT_TRUE(Shown().isEmpty());

    // A cancelled title creates nothing.
    Script().Text(std::nullopt);
    EXPECT_EQ(Page->CreateTable(0), 0);
}

TEST_F(WdfTablesPageTest, TeamsDroppedOnARowOrMadeNewJoinTheTable)
{
    Page->SelectTable(FSecond);
    QTest::mouseClick(Page->findChild<QToolButton*>(u"cmdAddTeams"_s), Qt::LeftButton);
    auto* list = Page->findChild<QListWidget*>(u"lstWdfTeams"_s);
    // Searches the list anew on each call, so it can be asked before and after a change.
    const auto listed = [list](const QString& AName) { return !list->findItems(AName, Qt::MatchExactly).isEmpty(); };
    ASSERT_TRUE(listed(u"Country2"_s));

    // A drop on the empty row takes its line; the team leaves the list.
    Page->DropTeamOnRow(FCountries[1], 1);
    EXPECT_EQ(Grid->Cells(0, 1), u"Country2"_s);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Team FROM WdfLines WHERE WdfId=? AND Line=1"_s, {FSecond}).toInt(),
              FCountries[1]);
    EXPECT_FALSE(listed(u"Country2"_s));
    // Once in the table it is refused; a drop beside the rows does nothing.
    Page->DropTeamOnRow(FCountries[1], 1);
    // Comparing the whole list also proves that the first drop was accepted without a message.
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Team exists in grid !"_s});
    Page->DropTeamOnRow(FCountries[2], 7);
    EXPECT_EQ(Db().ScalarValue(u"SELECT count(*) FROM WdfLines WHERE WdfId=?"_s, {FSecond}).toInt(), 1);

    // "Add new team": stored with a name and a short name, or as "NO TEAM";
    // otherwise refused, also when the dialog is cancelled.
    const QString refused = u"ERROR: Save aborted. Blank teamnames not allowed !"_s;
    struct Case {
        QString Name;
        QString Short;
        bool Ok;
        bool Stored;
    };
    // Malta is given a small-letter short name to show that it is stored in capitals. Cyprus lacks
    // a short name, Gibraltar is complete but cancelled, and "no team" passes without a short name
    // even in small letters.
    const Case cases[] = {{u"Malta"_s, u"mlt"_s, true, true},
                          {u"Cyprus"_s, QString(), true, false},
                          {u"Gibraltar"_s, u"GIB"_s, false, false},
                          {u"no team"_s, QString(), true, true}};
    auto* add = Page->findChild<QToolButton*>(u"cmdAddTwdf"_s);
    for (const Case& c : cases) {
        Script().ClearShown();
        // The handler has to be in place before the click opens the dialog. It fills in both
        // fields even when it rejects, so Gibraltar is refused for the cancel and not for a blank
        // field.
        Script().Dialog([c](QDialog& ADialog) {
            ADialog.findChild<QLineEdit*>(u"txtTeamName"_s)->setText(c.Name);
            ADialog.findChild<QLineEdit*>(u"txtShortName"_s)->setText(c.Short);
            return c.Ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(Db().ScalarValue(u"SELECT count(*) FROM Teams WHERE Name=?"_s, {c.Name}).toInt(), c.Stored ? 1 : 0)
            << c.Name.toStdString();
        EXPECT_EQ(Script().MessageTexts(), c.Stored ? QStringList() : QStringList{refused}) << c.Name.toStdString();
    }
    EXPECT_TRUE(listed(u"Malta"_s));
    EXPECT_EQ(Db().ScalarValue(u"SELECT ShortName FROM Teams WHERE Name='Malta'"_s).toString(), u"MLT"_s);
}

TEST_F(WdfTablesPageTest, TheTablePrintsInPortraitUnderItsTitle)
{
    QOV_NEED_PDF_TOOLS();
    Page->SelectTable(FFirst);
    EXPECT_TRUE(Page->findChild<QToolButton*>(u"cmdPrintWdf"_s)->isEnabled());
    const std::vector<QStringList> rows = Page->PrintedRows();
    // The title row and three countries; rows[0] holds the titles.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].front(), u"Country1"_s);

    // Prints on a writer set to landscape, checks that the writer is back in landscape afterwards,
    // and returns the path of the file.
    const auto print = [this](const std::vector<QStringList>& ARows, const QString& AName) {
        const QString file = TempPath(AName);
        QPdfWriter writer(file);
        writer.setResolution(600);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(4, 4, 4, 4),
                                         QPageLayout::Millimeter));
        const Result<void> printed = PrintWdfTableOn(writer, u"World Cup  2026 - Mens"_s, ARows, Db());
        EXPECT_TRUE(printed) << printed.error().toStdString();
        EXPECT_EQ(writer.pageLayout().orientation(), QPageLayout::Landscape);
        test::KeepForLooking(file, AName);
        return file;
    };
    test::AtEachStampClock([&] {
        const QString file = print(rows, u"wdf-table.pdf"_s);
        EXPECT_EQ(test::PdfPages(file), 1);
        // A4 is 595 x 842 points when upright, so the page was printed in portrait although the
        // writer came in as landscape.
        EXPECT_TRUE(test::PdfInfoField(file, u"Page size"_s).contains(u"595 x 842"_s));
        test::ExpectTextAsStored(file, u"wdf-table.txt"_s, test::WithoutRunDetails);
        // A title line wider than its column is set smaller, not wrapped
        // into the first country's row.
        EXPECT_TRUE(test::PdfText(file, 1).contains(u"RR Bonus"_s));
    });

    // A long table of nine columns goes on over pages without its title row.
    std::vector<QStringList> longRows{
        {u"Country"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"Total"_s, u"Pos"_s}};
    for (int row = 1; row <= 120; ++row)
        longRows.push_back(
            {u"Nation%1"_s.arg(row), u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"21"_s, QString::number(row)});
    const QString longFile = print(longRows, u"wdf-long.pdf"_s);
    const int pages = test::PdfPages(longFile);
    // The exact number of pages is left open; two are enough to look at the page after a break.
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(test::PdfText(longFile, 2).contains(u"Nation"_s));
    EXPECT_FALSE(test::PdfText(longFile, 2).contains(u"Total"_s));
    // The last row has to be on the last page, so no rows are lost at the end.
    EXPECT_TRUE(test::PdfText(longFile, pages).contains(u"Nation120"_s));
}

}  // namespace
