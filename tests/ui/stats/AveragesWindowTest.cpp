/*
 * Drives the averages window against a small seeded database and reads the results back from its
 * grid, status text, scripted message boxes and saved files. A test sets filters on a window, runs
 * the query and compares whole columns through Column. Grid row 0 holds the headings, so data
 * starts at row 1, and a table without records still has one blank data row. Filter and order
 * controls changed from code take effect at the next RunQuery, unless the test also emits the
 * signal that a user's choice would send.
 */
#include "ui/stats/AveragesWindow.h"

#include "engine/files/GridWorkbook.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/print/TablePrintout.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

// Three men and a lady with one statistics row each (Cid's in a match of
// 8 March), and the averages by hand: Cid 600/30 = 20, Bob 450/30 = 15,
// Abe 300/30 = 10, Dee (ladies) 900/30 = 30.
class AveragesWindow : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        // The base fixture is prepared first, because the inserts below go into the database it
        // provides.
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (101,'Reds','RED'),(102,'Blues','BLU')"_s);
        Exec(u"INSERT INTO Players (Id,Name,Team,Playertype) VALUES (11,'Abe',101,0),(12,'Bob',102,0),(13,'Cid',101,0),"
             u"(14,'Dee',102,1)"_s);
        Exec(u"INSERT INTO Matchlog (Id,TheDate) VALUES (1,?),(2,?)"_s,
             {QDateTime(QDate(2026, 3, 1), QTime(20, 0)), QDateTime(QDate(2026, 3, 8), QTime(20, 0))});
        // Tons and the like are not given and no DartsOut row is stored, which is why Cid's saved
        // row shows 0 for his best leg, highest out and tons.
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon) VALUES "
             u"(1,11,300,30,2,1),(1,12,450,30,2,1),(2,13,600,30,3,2),(1,14,900,30,1,1)"_s);
    }

    // Reads one column from top to bottom without its heading. A table with no records gives a
    // list of one empty string, not an empty list, because its blank row 1 is read too.
    static QStringList Column(TfrmAve& AWindow, int ACol)
    {
        QStringList cells;
        for (int row = 1; row < AWindow.Grid().RowCount(); ++row)
            cells << AWindow.Grid().Cells(ACol, row);
        return cells;
    }
};

TEST_F(AveragesWindow, OpensOnMensWithoutRunningTheQuery)
{
    // Written before the window is constructed, since the checkbox takes its first state from the
    // setting; the last line of the test sets it to false again.
    Setting::Average3.Write(true);
    TfrmAve window(Db());
    EXPECT_EQ(window.windowTitle(), u"Averages"_s);
    EXPECT_EQ(window.PlayerType().currentText(), u"Mens"_s);
    EXPECT_TRUE(window.ThreeDartAverage().isChecked()) << "from the setting";
    EXPECT_TRUE(window.Grid().isColumnHidden(TfrmAve::colId));
    EXPECT_EQ(window.Grid().Cells(TfrmAve::colName, 1), QString());
    // The match days, newest first, after "<select date>".
    ASSERT_EQ(window.Dates().count(), 3);
    // Each date item carries its day as a count from 30 December 1899: 8 March 2026 is day 46089.
    // Item 0 is the prompt, so the newest match day is item 1.
    EXPECT_EQ(window.Dates().itemData(1).toInt(), QDate(1899, 12, 30).daysTo(QDate(2026, 3, 8)));
    Setting::Average3.Write(false);
}

// The window opens on "Mens" with an empty table: it is filled when a filter
// changes or Refresh is pressed, and its headings are never cut.
TEST_F(AveragesWindow, OpensEmptyUntilAFilterRunsTheQuery)
{
    QMdiArea area;
    TfrmAve* window = OpenAverages(&area, Db());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->PlayerType().currentText(), u"Mens"_s);
    EXPECT_EQ(window->Grid().Cells(TfrmAve::colName, 1), QString());
    EXPECT_EQ(window->StatusText(), QString());
    EXPECT_FALSE(window->ExcelAction()->isEnabled());
    const QHeaderView& header = *window->Grid().horizontalHeader();
    for (int col = 0; col < TfrmAve::colId; ++col)
        EXPECT_GE(header.sectionSize(col), header.sectionSizeHint(col)) << "column " << col;
    window->RunQuery();
    EXPECT_EQ(Column(*window, TfrmAve::colName).size(), 3);
    EXPECT_EQ(window->StatusText(), u"3 records"_s);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

// "No records !" when the filters leave nobody; a file without any
// statistics row fills nothing and says nothing.
TEST_F(AveragesWindow, NoRecordsOnlyWhenTheFileHasStatistics)
{
    TfrmAve window(Db());
    // None of the seeded players is listed under type 4, so the query finds nobody although
    // SingleStats has rows.
    window.PlayerType().setCurrentIndex(4);
    window.RunQuery();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No records !"_s});

    Exec(u"DELETE FROM SingleStats"_s);
    window.PlayerType().setCurrentIndex(1);
    window.RunQuery();
    // The script keeps the messages of both runs, so a list that still has one entry shows that
    // the second run was silent.
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No records !"_s}) << "no second message";
    EXPECT_EQ(window.Grid().Cells(TfrmAve::colName, 1), QString());
    EXPECT_EQ(window.Grid().RowCount(), 2) << "one empty data row";
}

// Abe won a singles leg in 12 darts and, with Bob, a pairs leg in 9: the pairs
// leg is neither's best leg, on the screen, in the workbook's sheet and on
// the printed list alike.
TEST_F(AveragesWindow, APairsLegIsNoPartnersBestLeg)
{
    // The pair has an id of its own, 21, and its 9-dart leg is stored under that id with MatchType
    // 1. If it were credited to the partners, Bob and Abe would both show 9 instead of 0 and 12.
    Exec(u"INSERT INTO Pairs (Id,Player1,Player2) VALUES (21,11,12)"_s);
    Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,MatchType) VALUES (1,11,12,40,0),(1,21,9,141,1)"_s);
    TfrmAve window(Db());
    window.RunQuery();
    ASSERT_EQ(Column(window, TfrmAve::colName), (QStringList{u"Cid"_s, u"Bob"_s, u"Abe"_s}));
    const QStringList bestLegs{u"0"_s, u"0"_s, u"12"_s};
    EXPECT_EQ(Column(window, TfrmAve::colBleg), bestLegs);

    const TSheetTable sheet = window.Grid().SheetTable(window.windowTitle());
    const TSheetTable printed = TablePrintSheet(GridReportPrint(TGridReportType::rtAverages, sheet, u"Averages"_s));
    for (const TSheetTable* table : {&sheet, &printed}) {
        // Columns are found by heading, so the check does not depend on their positions. A missing
        // heading gives -1, and the assertions stop there because value(-1) would only yield empty
        // strings.
        const qsizetype name = table->Headers.indexOf(u"Name"_s);
        const qsizetype bleg = table->Headers.indexOf(u"Bleg"_s);
        ASSERT_GE(name, 0);
        ASSERT_GE(bleg, 0);
        QStringList names;
        QStringList legs;
        for (const QStringList& row : table->Rows) {
            names << row.value(name);
            legs << row.value(bleg);
        }
        EXPECT_EQ(names, (QStringList{u"Cid"_s, u"Bob"_s, u"Abe"_s})) << (table == &sheet ? "workbook" : "printout");
        EXPECT_EQ(legs, bestLegs) << (table == &sheet ? "workbook" : "printout");
    }
}

// Changing the order or the three-dart box leaves the rows as they are until RunQuery. Ordered by
// team, the Blues' Bob comes before the Reds although the Reds have the lower id, and within the
// Reds the higher average leads, so Cid stands before Abe.
TEST_F(AveragesWindow, RanksByAverageOrByTeamAndNumbersTheRows)
{
    TfrmAve window(Db());
    window.ThreeDartAverage().setChecked(false);
    window.RunQuery();
    EXPECT_EQ(Column(window, TfrmAve::colName), (QStringList{u"Cid"_s, u"Bob"_s, u"Abe"_s}));
    // With the box off the average is per dart, 450/30 = 15.00 for Bob; with it on, the same
    // figures give three times that, 45.00.
    EXPECT_EQ(Column(window, TfrmAve::colAve), (QStringList{u"20.00"_s, u"15.00"_s, u"10.00"_s}));
    EXPECT_EQ(Column(window, TfrmAve::colNo), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(window.Grid().Objects(TfrmAve::colId, 1), 13);
    EXPECT_EQ(window.StatusText(), u"3 records"_s);

    window.OrderByTeam().click();
    EXPECT_FALSE(window.OrderByAverage().isChecked());
    window.ThreeDartAverage().setChecked(true);
    EXPECT_EQ(Column(window, TfrmAve::colName), (QStringList{u"Cid"_s, u"Bob"_s, u"Abe"_s})) << "until refreshed";
    window.RunQuery();
    EXPECT_EQ(Column(window, TfrmAve::colName), (QStringList{u"Bob"_s, u"Cid"_s, u"Abe"_s}));
    EXPECT_EQ(Column(window, TfrmAve::colAve), (QStringList{u"45.00"_s, u"60.00"_s, u"30.00"_s}));

    // Team is the checked order here, so the click unchecks it; the window then checks the other
    // order, so that one is always chosen.
    window.OrderByTeam().click();
    EXPECT_TRUE(window.OrderByAverage().isChecked()) << "exactly one order is checked";
    window.OrderByAverage().click();
    EXPECT_TRUE(window.OrderByTeam().isChecked());
}

TEST_F(AveragesWindow, TypeAndDayFiltersRunAtOnce)
{
    TfrmAve window(Db());
    window.PlayerType().setCurrentIndex(5);
    // Qt sends activated only when the user picks an item, not on setCurrentIndex, so the test
    // emits it to start the query.
    Q_EMIT window.PlayerType().activated(5);
    EXPECT_EQ(Column(window, TfrmAve::colName), (QStringList{u"Dee"_s, u"Cid"_s, u"Bob"_s, u"Abe"_s}));
    window.Dates().setCurrentIndex(1);
    Q_EMIT window.Dates().activated(1);
    // Both filters hold together: type 5 lists all four players, and of these only Cid has a match
    // on 8 March.
    EXPECT_EQ(Column(window, TfrmAve::colName), QStringList{u"Cid"_s});

    // No signal follows this change, so RunQuery is called directly. It must also clear Cid's row
    // from the previous result.
    window.PlayerType().setCurrentIndex(4);
    window.RunQuery();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No records !"_s});
    EXPECT_EQ(window.Grid().Cells(TfrmAve::colName, 1), QString());
    EXPECT_EQ(window.Grid().RowCount(), 2) << "one empty data row";
}

// A first click on a heading sorts ascending and a second one in a row reverses the order. Sorting
// by another column numbers the rows anew from 1, but a sort by No must keep each number with its
// row, or the reversed 3, 2, 1 would at once become 1, 2, 3 again.
TEST_F(AveragesWindow, HeaderClickSortsAndRenumbersExceptOnNo)
{
    TfrmAve window(Db());
    window.RunQuery();
    QHeaderView& header = *window.Grid().horizontalHeader();
    Q_EMIT header.sectionClicked(TfrmAve::colName);
    EXPECT_EQ(Column(window, TfrmAve::colName), (QStringList{u"Abe"_s, u"Bob"_s, u"Cid"_s}));
    EXPECT_EQ(Column(window, TfrmAve::colNo), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(window.Grid().Objects(TfrmAve::colId, 1), 11) << "the objects move with their rows";
    Q_EMIT header.sectionClicked(TfrmAve::colNo);
    EXPECT_EQ(Column(window, TfrmAve::colNo), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(Column(window, TfrmAve::colName), (QStringList{u"Abe"_s, u"Bob"_s, u"Cid"_s}));
    Q_EMIT header.sectionClicked(TfrmAve::colNo);
    EXPECT_EQ(Column(window, TfrmAve::colNo), (QStringList{u"3"_s, u"2"_s, u"1"_s})) << "not renumbered";
    // The reversal left the rows as Cid, Bob, Abe, so this click has to move them: Abe has the
    // lowest average and comes first.
    Q_EMIT header.sectionClicked(TfrmAve::colAve);
    EXPECT_EQ(Column(window, TfrmAve::colName), (QStringList{u"Abe"_s, u"Bob"_s, u"Cid"_s})) << "by value";
}

TEST_F(AveragesWindow, SavesTheTableAsTheChosenFileType)
{
    TfrmAve window(Db());
    // An empty table is saved too: its headings alone.
    const QString empty = TempPath(u"empty.csv"_s);
    // The scripted answer stands in for the user's choice in the save dialog, so it is queued
    // before SaveAs is called.
    Script().Files({empty});
    window.SaveAs();
    ASSERT_EQ(Script().Requests<FileRequest>().size(), 1u) << "the save question without rows too";
    QFile headings(empty);
    ASSERT_TRUE(headings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(headings.readAll()).startsWith(u"No,Name,Team,Aver."_s));
    window.ThreeDartAverage().setChecked(false);
    window.RunQuery();
    const QString file = TempPath(u"ave.csv"_s);
    Script().Files({file});
    window.SaveAs();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    // The hidden id column is not written, and each line ends in CR LF.
    EXPECT_TRUE(text.startsWith(u"No,Name,Team,Aver.,Bleg,Hiout,LegsP,LegsW,Tons,Ton+,Max,Hit%\r\n"_s))
        << text.toStdString();
    // Cid's row carries the team's short name, 600/30 = 20.00, and his 3 legs played and 2 won.
    EXPECT_TRUE(text.contains(u"1,Cid,RED,20.00,0,0,3,2,0,0,0,0.00\r\n"_s)) << text.toStdString();
}
