/*
 * Runs the windows for averages by match, Six Nations and single averages on one small database
 * and compares what they show, print and export with figures worked out by hand. A test picks a
 * filter or refreshes, then reads the grid, where row 0 holds the headings and data starts at row
 * 1. Exports land in the export folder below the program folder, a global setting that the tests
 * put back. Questions are answered by the script, so each answer is queued before the call that
 * asks for it.
 */
#include "ui/stats/AveragesByMatchWindow.h"

#include "domain/print/TablePrintPlan.h"
#include "storage/db/ProgramFolders.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/WorkbookReader.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/stats/SingleAveragesWindow.h"
#include "ui/stats/SixNationsWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>

using namespace qov;
using namespace Qt::StringLiterals;

// Men's singles: Ann won match 1 (3 of 5) and drew match 2 (3 of 6); Bob
// lost match 1, drew match 2 and won match 3 (4 of 7). Ann 600/60 and
// 300/30, 2 tons, checkout 121; Bob 400/50, 300/40 with a maximum, 350/35.
// A Six Nations match day of Wales (Ann) and Italy (Bob).
class AveragesByMatchWindowTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (101,'Wales','WAL'),(102,'Italy','ITA')"_s);
        Exec(u"INSERT INTO Players (Id,Name,Team,Playertype) VALUES (11,'Ann',101,0),(12,'Bob',102,0)"_s);
        // The four dates are bound to the question marks in order. Matches 2 and 3 fall on the
        // same day and differ only by the hour. Match 4 has another match type and game type,
        // which keeps it out of the men's singles figures and makes it the one row of the team and
        // Six Nations reports.
        Exec(u"INSERT INTO Matchlog (Id,TheDate,Matchtype,Gametype,Playertype,Title) VALUES "
             u"(1,?,0,0,0,'One'),(2,?,0,0,0,'Two'),(3,?,0,0,0,'Three'),(4,?,2,4,0,'Nations')"_s,
             {QDateTime(QDate(2026, 3, 1), QTime(20, 0)), QDateTime(QDate(2026, 3, 8), QTime(19, 0)),
              QDateTime(QDate(2026, 3, 8), QTime(20, 0)), QDateTime(QDate(2026, 3, 9), QTime(20, 0))});
        // Ann has no row for match 3, which leaves a player with a blank match column to test. The
        // seven rows are also the seven records of the single averages.
        Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,LegsWon,Tons,TonPlus,Maxs) VALUES "
             u"(1,11,600,60,5,3,2,0,0),(2,11,300,30,6,3,0,0,0),(1,12,400,50,5,2,0,0,0),(2,12,300,40,6,3,0,0,1),"
             u"(3,12,350,35,7,4,0,0,0),(4,11,390,20,5,3,0,0,0),(4,12,200,20,5,2,0,0,0)"_s);
        Exec(u"INSERT INTO DartsOut (MatchId,PlayerId,Darts,Outshot,MatchType) VALUES (1,11,15,121,0)"_s);
        Exec(u"INSERT INTO FourPersTeam (Id,TeamId,Playertype) VALUES (1,101,0),(2,102,0)"_s);
        // FTeamId holds the ids of FourPersTeam (1 and 2), which lead on to the Teams ids 101 and
        // 102.
        Exec(u"INSERT INTO Savedlegs (FMatchId,FTeamId,FGametype,FMatchtype,FLegnum) VALUES (4,1,4,2,1),(4,2,4,2,1)"_s);
    }

    static int ColumnSum(TQovGrid& AGrid, int ACol)
    {
        int sum = 0;
        // Starts below the headings. A blank cell converts to 0 and so adds nothing.
        for (int row = 1; row < AGrid.RowCount(); ++row)
            sum += AGrid.Cells(ACol, row).toInt();
        return sum;
    }

    // Finds a preview that is a window of its own. Closed ones are passed over by the visibility
    // check, so a test can print twice if it closes the first preview before the second. Returns
    // null when none is open.
    static TfrmPreview* OpenPreview()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TfrmPreview*>(widget); preview && preview->isVisible())
                return preview;
        return nullptr;
    }
};

TEST_F(AveragesByMatchWindowTest, TheSinglesTableIsWidenedForEveryMatchAndTotalledByColumn)
{
    TfrmAveDet window(Db());
    window.RunFilter(1);
    TQovGrid& grid = window.Grid();
    // 15 fixed columns, one for each of the three singles matches (15 to 17), and the checkouts at
    // 18.
    ASSERT_EQ(grid.ColCount(), 15 + 3 + 1);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_EQ(grid.Cells(17, 0), u"Match3"_s);
    EXPECT_EQ(grid.Cells(18, 0), u"100+ Checkouts"_s);
    ASSERT_EQ(grid.RowCount(), 3);
    // Ann and Bob each won one match; Bob played more.
    EXPECT_EQ(grid.Cells(2, 1), u"Bob"_s);
    // Played, won, drawn and lost: Bob won match 3, drew match 2 and lost match 1.
    EXPECT_EQ((QStringList{grid.Cells(4, 1), grid.Cells(5, 1), grid.Cells(6, 1), grid.Cells(7, 1)}),
              (QStringList{u"3"_s, u"1"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(grid.Cells(17, 2), QString()) << "Ann played two matches";
    EXPECT_EQ(grid.Cells(18, 2), u"121"_s);
    TQovGrid& totals = window.Totals();
    // The totals grid has its own column order: its column 5 sums grid column 14 and its column 6
    // sums grid column 13, so the two must not be paired by position.
    EXPECT_EQ(totals.Cells(0, 1).toInt(), ColumnSum(grid, 8));
    EXPECT_EQ(totals.Cells(2, 1).toInt(), ColumnSum(grid, 10));
    EXPECT_EQ(totals.Cells(5, 1).toInt(), ColumnSum(grid, 14));
    EXPECT_EQ(totals.Cells(6, 1).toInt(), ColumnSum(grid, 13));
    // Ann's 600 + 300 and Bob's 400 + 300 + 350; the points of the Six Nations match stay out.
    EXPECT_EQ(totals.Cells(6, 1), u"1950"_s);
    EXPECT_EQ(window.StatusText(), u"2 records"_s);
    EXPECT_EQ(window.Header().text(), u"Totals - All singles matches"_s);

    // The match columns tell that a double click renames them; the
    // checkouts column, which a double click renames too, does not.
    EXPECT_EQ(window.ColumnHint(14), QString());
    EXPECT_EQ(window.ColumnHint(15), u"Doubleclick to change column header"_s);
    EXPECT_EQ(window.ColumnHint(17), u"Doubleclick to change column header"_s);
    EXPECT_EQ(window.ColumnHint(18), QString());
    // This answer is used up by the next rename. None is queued for column 13 below, because that
    // column must not ask.
    Script().Text(u"Outs"_s);
    window.RenameColumn(18);
    EXPECT_EQ(grid.Cells(18, 0), u"Outs"_s);
    window.RenameColumn(13);
    EXPECT_EQ(grid.Cells(13, 0), u"Points"_s) << "asks nothing";

    // A renamed match column keeps its cells and prints under its new name.
    Script().Text(u"Final"_s);
    window.RenameColumn(16);
    EXPECT_EQ(grid.Cells(16, 0), u"Final"_s);
    const TTablePrint printed = window.PrintTable();
    // Grid column 16 is printed column 15: the hidden grid column 0 is not printed, so printed
    // indexes are one lower.
    EXPECT_EQ(printed.Columns[15].Heading, u"Final"_s);
    EXPECT_TRUE(printed.TotalsText.startsWith(u"Tons: 2 * Ton+: 0 * 180's: 1 * Average: "_s));
    EXPECT_TRUE(printed.Landscape);
}

TEST_F(AveragesByMatchWindowTest, PrintShowsThePagesAndExcelWritesNumbersAsNumbers)
{
    const QString program = TempPath(u"program"_s);
    QDir().mkpath(program);
    SetProgramFolder(program);
    TfrmAveDet window(Db());
    // An empty table prints its headings.
    window.Print();
    TfrmPreview* empty = OpenPreview();
    ASSERT_NE(empty, nullptr) << "the printout without rows too";
    EXPECT_EQ(empty->Preview().PageCount(), 1);
    // Closed so that the next OpenPreview finds the new printout and not this one.
    empty->close();
    window.RunFilter(1);
    window.Print();
    TfrmPreview* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Preview().PageCount(), 1);
    preview->close();

    // Declines the offer to open the written file.
    Script().Choose(1);
    window.SendToExcel();
    const QString file = QDir(program).filePath(u"export/AveragesByMatch1.xlsx"_s);
    const test::ReadBook book = test::ReadWorkbook(file, TempPath(u"book"_s));
    ASSERT_EQ(book.Sheets.size(), 1);
    const auto& cells = book.Cells[0];
    // The hidden grid column 0 is left out of the sheet, so A is grid column 1 and B the name.
    // Sheet row 1 holds the headings, which puts the first player in row 2.
    EXPECT_EQ(cells.at(u"B2"_s), u"Bob"_s);
    EXPECT_EQ(cells.at(u"C2"_s), u"Italy"_s);
    // A cell's style number is an index into the book's number formats; format 0 shows a whole
    // number.
    EXPECT_EQ(book.NumberFormats[std::size_t(book.Styles[0].at(u"D2"_s))], u"0"_s) << "played as a number";
    // The average is points per dart: 400 + 300 + 350 = 1050 over 50 + 40 + 35 = 125 gives 8.4.
    EXPECT_EQ(cells.at(u"K2"_s).toDouble(), 8.4) << "1050 points in 125 darts";
    EXPECT_EQ(cells.at(u"A5"_s), u"TOTALS"_s);
    SetProgramFolder(QString());
}

TEST_F(AveragesByMatchWindowTest, PairsTeamAndCountyItemsFillTheirLayouts)
{
    TfrmAveDet window(Db());
    window.RunFilter(5);
    // Team matches get no column per match, so the width stays at 15 however many matches there
    // are.
    EXPECT_EQ(window.Grid().ColCount(), 15);
    EXPECT_EQ(window.Grid().Cells(10, 0), u"180's"_s);
    ASSERT_EQ(window.Grid().RowCount(), 3) << "the Six Nations match of both players";
    EXPECT_EQ(window.Header().text(), u"Totals - All team matches"_s);
    // The same window changes filter, so columns, hints and the team choice have to be set up
    // again for the county layout. The database has no county match, hence 0 records.
    window.RunFilter(13);
    EXPECT_EQ(window.Grid().ColCount(), 17);
    EXPECT_EQ(window.ColumnHint(15), QString()) << "no column of the county table is renamed";
    EXPECT_TRUE(window.Teams().isEnabled());
    EXPECT_EQ(window.Teams().itemText(0), u"<All teams>"_s);
    EXPECT_EQ(window.StatusText(), u"0 records"_s);
}

TEST_F(AveragesByMatchWindowTest, SixNationsListsByTheRuleAndSingleAveragesBestFirst)
{
    TfrmSixnations nations(Db());
    // Entry 1 is the one that lists players stored with Playertype 0.
    nations.PlayerType().setCurrentIndex(1);
    nations.RunReport();
    TQovGrid& grid = nations.Grid();
    ASSERT_EQ(grid.RowCount(), 3);
    // Ann: 3 won + 19.5 = 22.50; Bob: 2 + 10 = 12.00; each played the one match of his team.
    EXPECT_EQ(grid.Cells(1, 1), u"Ann"_s);
    EXPECT_EQ(grid.Cells(8, 1), u"22.50"_s);
    EXPECT_EQ(grid.Cells(4, 2), u"100.00%"_s);
    EXPECT_EQ(nations.PrintTable().Columns.size(), 14u);

    TfrmAvesingle single(Db());
    single.RunQuery();
    // The headings and one row for each of the seven SingleStats rows; here a player has a row per
    // match, not one in all.
    ASSERT_EQ(single.Grid().RowCount(), 8);
    EXPECT_EQ(single.Grid().Cells(TfrmAvesingle::colPlayer, 1), u"Ann"_s);
    // The number column carries the match id as its object. Ann's 390 / 20 = 19.5 in match 4 beats
    // the others, which reach at most 10.
    EXPECT_EQ(single.Grid().Objects(TfrmAvesingle::colNo, 1), 4);
    EXPECT_EQ(single.StatusText(), u"7 records"_s);
    EXPECT_TRUE(single.ExcelAction()->isEnabled());
}

// The single averages' dates show with their times and two-digit years
// (German: "09.03.26 20:00"): the workbook holds them as that text.
TEST_F(AveragesByMatchWindowTest, TheSingleAveragesWorkbookKeepsDatesWithTheirTimesAsText)
{
    const QString program = TempPath(u"program"_s);
    ASSERT_TRUE(QDir().mkpath(program));
    SetProgramFolder(program);
    // A default constructed QLocale is a copy of the current default, kept here to be put back.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TfrmAvesingle single(Db());
    single.RunQuery();
    Script().Choose(1);  // "Open file in Excel?" Cancel
    single.SendToExcel();
    // Both global settings go back before the next ASSERT, which would leave the test at once on
    // failure. The grid keeps the German texts it was filled with, so it can still be compared.
    QLocale::setDefault(before);
    SetProgramFolder(QString());
    ASSERT_EQ(single.Grid().Cells(TfrmAvesingle::colDate, 1), u"09.03.26 20:00"_s);

    const test::ReadBook book =
        test::ReadWorkbook(QDir(program).filePath(u"export/SingleAveMens1.xlsx"_s), TempPath(u"book"_s));
    ASSERT_EQ(book.Sheets.size(), 1);
    for (int row = 1; row < single.Grid().RowCount(); ++row) {
        // Here sheet column A is grid column 0, so the letter is A plus the grid column. The sheet
        // counts rows from 1 with the headings first, so grid row 1 is sheet row 2.
        const QString cell = QChar(u'A' + TfrmAvesingle::colDate) + QString::number(row + 1);
        EXPECT_TRUE(book.IsText[0].at(cell)) << cell.toStdString();
        EXPECT_EQ(book.Cells[0].at(cell), single.Grid().Cells(TfrmAvesingle::colDate, row)) << cell.toStdString();
    }
}

TEST_F(AveragesByMatchWindowTest, ADoubleClickedSingleAverageOpensItsMatchInTheViewer)
{
    QWidget main;
    auto* area = new QMdiArea(&main);
    // The window is given only the main widget, yet its viewer must turn up in the QMdiArea below
    // that widget. Both are children of main and are deleted with it.
    auto* single = new TfrmAvesingle(Db(), &main);
    single->RunQuery();
    const int match = single->Grid().Objects(TfrmAvesingle::colNo, 1);
    ASSERT_GT(match, 0);

    // The heading row and a row past the list open nothing.
    single->OpenRowMatch(TfrmAvesingle::colPlayer, 0);
    // RowCount includes the heading row, so it is the first index past the last row.
    single->OpenRowMatch(TfrmAvesingle::colPlayer, single->Grid().RowCount());
    EXPECT_EQ(area->findChild<TfrmShow*>(), nullptr);

    // Emitting the grid's signal tests the connection too, which the direct calls above pass by.
    Q_EMIT single->Grid().CellDoubleClicked(TfrmAvesingle::colAverage, 1);
    const auto* viewer = area->findChild<TfrmShow*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Match().MatchId, match);
}

// Both windows open empty, on their first filter, and fill when a filter is
// chosen or Refresh is pressed.
TEST_F(AveragesByMatchWindowTest, BothWindowsOpenEmptyAndFillOnRefresh)
{
    QMdiArea area;
    TfrmAveDet* byMatch = OpenAveragesByMatch(&area, Db());
    EXPECT_EQ(byMatch->Filter().currentIndex(), 1);
    // Row 1 can be read although there are no records: an empty table keeps one blank row under
    // its headings.
    EXPECT_EQ(byMatch->Grid().Cells(2, 1), QString());
    EXPECT_EQ(byMatch->StatusText(), u"0 records"_s);
    byMatch->findChild<QAction*>(u"cmdRefresh"_s)->trigger();
    EXPECT_EQ(byMatch->Grid().Cells(2, 1), u"Bob"_s) << "the men's singles";
    EXPECT_EQ(byMatch->StatusText(), u"2 records"_s);
    EXPECT_EQ(byMatch->Header().text(), u"Totals - All singles matches"_s);

    TfrmAvesingle* single = OpenSingleAverages(&area, Db());
    EXPECT_EQ(single->Grid().Cells(TfrmAvesingle::colPlayer, 1), QString());
    // Unlike the other window, this one shows no count at all before its first query.
    EXPECT_EQ(single->StatusText(), QString());
    // The empty list prints its headings.
    single->Print();
    // The preview may be a window of its own or a child of the area, so both places are searched.
    TfrmPreview* preview = OpenPreview() ? OpenPreview() : area.findChild<TfrmPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Preview().PageCount(), 1);
    preview->close();
    // In this window the refresh action is named cmdFilter, not cmdRefresh.
    auto* refresh = single->findChild<QAction*>(u"cmdFilter"_s);
    ASSERT_NE(refresh, nullptr);
    refresh->trigger();
    EXPECT_EQ(single->Grid().Cells(TfrmAvesingle::colPlayer, 1), u"Ann"_s);
    EXPECT_EQ(single->StatusText(), u"7 records"_s);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    // A match stored while the window is open shows at the next Refresh.
    Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts) VALUES (3,11,500,20)"_s);
    refresh->trigger();
    EXPECT_EQ(single->StatusText(), u"8 records"_s);
    // 500 / 20 = 25 now beats the 19.5 of match 4, so match 3 moves to the top.
    EXPECT_EQ(single->Grid().Objects(TfrmAvesingle::colNo, 1), 3) << "the best average first";
}

// "Save as" asks for a file also while the table is empty, and writes its
// headings with the totals lines under them.
TEST_F(AveragesByMatchWindowTest, AnEmptyTableIsSavedToo)
{
    QMdiArea area;
    TfrmAveDet* window = OpenAveragesByMatch(&area, Db());
    const QString file = TempPath(u"empty-by-match.csv"_s);
    // The file is queued as the answer to the dialog; the check below wants exactly one such
    // request.
    Script().Files({file});
    window->SaveAs();
    ASSERT_EQ(Script().Requests<FileRequest>().size(), 1u);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(saved.readAll());
    EXPECT_TRUE(text.contains(u"TOTALS"_s)) << text.toStdString();
    // The headings and the blank row are left. Totals lines remaining in the grid would be taken
    // for players and written again by the next save.
    EXPECT_EQ(window->Grid().RowCount(), 2) << "the totals lines go again";
}

// A singles match left before any leg was finished (0 legs of 0) is half
// won: a draw, not a loss.
TEST_F(AveragesByMatchWindowTest, ASinglesMatchWithNoLegFinishedCountsAsADraw)
{
    Exec(u"INSERT INTO Matchlog (Id,TheDate,Matchtype,Gametype,Playertype,Title) VALUES (5,?,0,0,0,'Left')"_s,
         {QDateTime(QDate(2026, 3, 10), QTime(20, 0))});
    // Both players get points and darts but 0 legs, so only the leg counts can decide the result.
    Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,LegsWon) VALUES "
         u"(5,11,140,6,0,0),(5,12,100,6,0,0)"_s);
    QMdiArea area;
    TfrmAveDet* window = OpenAveragesByMatch(&area, Db());
    ASSERT_NE(window, nullptr);
    window->Refresh();
    TQovGrid& grid = window->Grid();
    // P, W, D, L of each player.
    const auto results = [&grid](const QString& AName) {
        for (int row = 1; row < grid.RowCount(); ++row)
            if (grid.Cells(2, row) == AName)
                return QStringList{grid.Cells(4, row), grid.Cells(5, row), grid.Cells(6, row), grid.Cells(7, row)};
        // An unknown name gives an empty list, which fails the comparison instead of passing
        // unseen.
        return QStringList();
    };
    // Match 5 adds one played and one drawn to each: Ann goes from 2, 1, 1, 0 to 3, 1, 2, 0 and
    // Bob from 3, 1, 1, 1 to 4, 1, 2, 1.
    EXPECT_EQ(results(u"Ann"_s), (QStringList{u"3"_s, u"1"_s, u"2"_s, u"0"_s}));
    EXPECT_EQ(results(u"Bob"_s), (QStringList{u"4"_s, u"1"_s, u"2"_s, u"1"_s}));
}

// The printed table of team matches heads every column as the window
// does, "W" included, on the page and in its PDF.
TEST_F(AveragesByMatchWindowTest, ThePrintedTeamTableHeadsEveryColumn)
{
    QMdiArea area;
    TfrmAveDet* window = OpenAveragesByMatch(&area, Db());
    ASSERT_NE(window, nullptr);
    window->Filter().setCurrentIndex(5);
    window->findChild<QAction*>(u"cmdRefresh"_s)->trigger();
    // The team layout has W in column 6, where the singles layout has the draws.
    ASSERT_EQ(window->Grid().Cells(6, 0), u"W"_s);
    window->findChild<QAction*>(u"cmdPrint"_s)->trigger();
    TfrmPreview* preview = OpenPreview() ? OpenPreview() : area.findChild<TfrmPreview*>();
    ASSERT_NE(preview, nullptr);
    const QString file = TempPath(u"averages-team.pdf"_s);
    ASSERT_TRUE(preview->Preview().SaveAsPDF(file));
    test::KeepForLooking(file, u"averages-team.pdf"_s);
    preview->close();
    QOV_NEED_PDF_TOOLS();
    const QString text = test::PdfText(file);
    QStringList headings;
    // The heading line is known by its first word. Splitting at blanks works because each heading
    // is a single word; if no line matches, the list stays empty and the whole page text is shown
    // with the failure.
    for (const QString& line : text.split(u'\n'))
        if (line.startsWith(u"No "_s))
            headings = line.split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(headings, (QStringList{u"No"_s, u"Name"_s, u"Team"_s, u"Title"_s, u"Ave"_s, u"P"_s, u"W"_s, u"L"_s,
                                     u"Tons"_s, u"Ton+"_s, u"180's"_s, u"Bleg"_s, u"Bshot"_s, u"Points"_s, u"Darts"_s}))
        << text.toStdString();
}
