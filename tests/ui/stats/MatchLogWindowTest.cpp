/*
 * Drives the match log window, and at the end the averages window, against a test database,
 * without a user or a desktop. Records are inserted first, because a window shows what it read
 * when it was built, initialised or told to refresh. From there they pass into a grid model whose
 * row 0 holds the headings, and the match id of a row leads back to the stored record. The tests
 * filter, sort, rename, delete, drag, print and export, then check the model, the tables and the
 * files. Questions are answered from a script, which must be filled before the call that asks
 * them.
 */
#include "ui/stats/MatchLogWindow.h"

#include "engine/knockout/DrawDragData.h"
#include "platform/DelphiFormat.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/records/QovMatchlog.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/DesktopSink.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAccess.h"
#include "ui/stats/AveragesWindow.h"
#include "ui/stats/MatchLogModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <map>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A score window that plays match AMatch.
class PlayingWindow : public QWidget, public TScoreWindowAccess {
public:
    // The id on the left sheet alone marks the match as being played; the right sheet gets none.
    // That is enough for the log to refuse deleting it.
    explicit PlayingWindow(int AMatch) { FLeft.Sheet().SetMatchID(AMatch); }
    TScoreGrid& LeftSheet() override { return FLeft; }
    TScoreGrid& RightSheet() override { return FRight; }
    bool LastSide() const override { return false; }

private:
    TScoreGrid FLeft;
    TScoreGrid FRight;
};

// The match log of tests/fixtures/matchlog.sql: a chain (1) of three league
// matches of the men on 1 March (ids 1 to 3), women's singles "Ann's final"
// (4, 14 February) and ladies' pairs "Pairs cup" (5, 10 January).
class MatchLogWindowTest : public MatchDatabaseTest {
protected:
    void Load()
    {
        QFile file(test::FixturePath(u"matchlog.sql"_s));
        // A failed ASSERT leaves only Load, not the test that called it, so a missing fixture file
        // also shows up as wrong rows further on.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Each line that starts with INSERT is run as one whole statement and other lines are
        // skipped. A statement in the fixture file must therefore stay on a single line.
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (line.startsWith(u"INSERT"_s))
                Exec(line);
    }

    // The match ids in the order shown. A list without matches gives {0} and not an empty vector,
    // because the model then keeps one empty row, whose id is 0.
    static std::vector<int> Ids(TfrmMatchLog& AWindow)
    {
        std::vector<int> ids;
        for (int row = 1; row < AWindow.Model().RowCount(); ++row)
            ids.push_back(AWindow.MatchIdOfRow(row));
        return ids;
    }

    // The texts of one column from top to bottom, without the heading.
    static QStringList Column(TfrmMatchLog& AWindow, int ACol)
    {
        QStringList cells;
        for (int row = 1; row < AWindow.Model().RowCount(); ++row)
            cells << AWindow.Model().Cells(ACol, row);
        return cells;
    }

    static void Choose(QComboBox& ACombo, int AIndex)
    {
        ACombo.setCurrentIndex(AIndex);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is sent by hand after the index has changed.
        Q_EMIT ACombo.activated(AIndex);
    }

    qint64 Rows(const QString& ATable, const QString& AColumn, int AMatch)
    {
        // A placeholder can stand for a value but not for a table or column name, so those two are
        // joined into the statement and only the match id is bound.
        return Number(u"SELECT COUNT(*) FROM "_s + ATable + u" WHERE "_s + AColumn + u"=?"_s, {AMatch});
    }
};

}  // namespace

TEST_F(MatchLogWindowTest, ListsEveryMatchNewestFirstWithItsDetailsAndChainColours)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    EXPECT_EQ(window.windowTitle(), u"Match & tournament log"_s);
    EXPECT_EQ(window.Grid().objectName(), u"strGrid"_s);
    const TMatchLogModel& grid = window.Model();
    EXPECT_EQ(grid.columnCount(), 11);
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colTitle, 0), u"Title"_s);
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colDel, 0), u"Del"_s);
    EXPECT_EQ(Ids(window), (std::vector<int>{3, 2, 1, 4, 5}));
    // The numbers count the rows as shown and have nothing to do with the ids: match 3 is number 1
    // here.
    EXPECT_EQ(Column(window, TfrmMatchLog::colNo), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colTitle, 4), u"Ann's final"_s);
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colResult, 4), u"3-1"_s);
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colAverage, 4), u"20.07-19.48"_s);
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colDate, 4), DateTimeToStr(QDateTime(QDate(2026, 2, 14), QTime(18, 0))));
    EXPECT_EQ(grid.Cells(TfrmMatchLog::colMT, 3), u"Super League"_s);
    EXPECT_EQ(grid.Objects(TfrmMatchLog::colType, 3), 2) << "the team kind of a Super League match";
    EXPECT_EQ(grid.Objects(TfrmMatchLog::colFormat, 3), 1) << "the chain id";
    EXPECT_EQ(window.StatusText(), u"5 Matches in log"_s);
    // The chain's rows stand out in the colour of its odd id; the others are
    // shaded by the grid.
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(grid.index(row - 1, TfrmMatchLog::colTitle).data(Qt::BackgroundRole).value<QColor>(),
                  QColor(255, 232, 163))
            << row;
    // Qt's index leaves out the heading row, so index row 3 is grid row 4, "Ann's final". It
    // belongs to no chain and gets no background of its own.
    EXPECT_FALSE(grid.index(3, TfrmMatchLog::colTitle).data(Qt::BackgroundRole).isValid());
    // The days of the date filter, newest first, after "<select date>".
    ASSERT_EQ(window.Dates().count(), 4);
    // The four entries are the prompt and three days, since matches 1 to 3 share 1 March.
    EXPECT_TRUE(window.Dates().isEnabled());
    // A day is kept as the number of days since 30 December 1899, the zero of Delphi's dates. 1
    // March 2026 is 46082.
    EXPECT_EQ(window.Dates().itemData(1).toInt(), QDate(1899, 12, 30).daysTo(QDate(2026, 3, 1)));
}

TEST_F(MatchLogWindowTest, FiltersByCategoryDayAndTextTogether)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();

    Choose(window.Filter(), 2);  // Ladies Singles
    EXPECT_EQ(Ids(window), std::vector<int>{4});
    EXPECT_EQ(window.StatusText(), u"1 Match in log"_s);

    // The filters combine, so the category has to go back to all matches first. With Ladies
    // Singles still chosen, 1 March would leave no match.
    Choose(window.Filter(), 0);
    Choose(window.Dates(), 1);  // 1 March
    EXPECT_EQ(Ids(window), (std::vector<int>{3, 2, 1}));

    // The text works on the rows of the category and day, without reading
    // again, and the rows are numbered from 1.
    window.FindText().setText(u"LEE"_s);
    // Capitals find "Lee v Fox" and "Lee/Ray v Fox/Kim" too, so the search ignores case.
    EXPECT_EQ(Ids(window), (std::vector<int>{2, 1}));
    EXPECT_EQ(Column(window, TfrmMatchLog::colNo), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(window.StatusText(), u"2 Matches in log"_s);
    window.FindText().setText(u"Kent"_s);
    EXPECT_EQ(Ids(window), std::vector<int>{3});

    // No match: one empty row, nothing to act on.
    window.FindText().setText(u"nobody"_s);
    // The two rows are the headings and the empty row. Code that acts on a row has to take the id
    // 0 of that row as no match.
    EXPECT_EQ(window.Model().RowCount(), 2);
    EXPECT_EQ(Ids(window), std::vector<int>{0});
    // The plural starts at two, so a count of 0 reads "Match" just as 1 does.
    EXPECT_EQ(window.StatusText(), u"0 Match in log"_s);

    window.FindText().clear();
    Choose(window.Dates(), 0);
    EXPECT_EQ(Ids(window).size(), 5u);
}

TEST_F(MatchLogWindowTest, TheColumnsFitTheirTextsAfterEachFilter)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    const QAbstractItemView& grid = window.Grid();
    const QHeaderView& header = *window.Grid().horizontalHeader();
    // Each text column as wide as its widest text or its header, measured
    // cell by cell as the view measures them.
    const auto fitted = [&grid, &header](const QString& AWhen) {
        // The widths must be equal, not merely large enough, so a column that stays wide after a
        // filter has removed its longest text fails as well. The loop relies on the columns from
        // colTitle to colPT having consecutive numbers.
        for (int col = TfrmMatchLog::colTitle; col <= TfrmMatchLog::colPT; ++col)
            EXPECT_EQ(header.sectionSize(col), std::max(grid.sizeHintForColumn(col), header.sectionSizeHint(col)))
                << AWhen.toStdString() << " column " << col;
    };
    fitted(u"all"_s);
    // The narrow columns show their headings whole.
    for (int col : {int(TfrmMatchLog::colNo), int(TfrmMatchLog::colDel)})
        EXPECT_GE(header.sectionSize(col), header.sectionSizeHint(col)) << "column " << col;
    window.FindText().setText(u"pairs"_s);
    fitted(u"pairs"_s);
    // The find text is still set, so the columns are now fitted to what both filters leave.
    Choose(window.Filter(), 2);
    fitted(u"ladies"_s);
    // Texts measured before are measured again in a new font.
    QFont larger = window.Grid().font();
    // The font changes before the find text does, because the columns are fitted when a filter
    // runs. Widths remembered from the smaller font would then be too narrow.
    larger.setPointSize(larger.pointSize() * 2);
    window.Grid().setFont(larger);
    window.FindText().clear();
    fitted(u"all, larger font"_s);
}

TEST_F(MatchLogWindowTest, AHeaderClickSortsTheRowsAndNumbersThemAgain)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    // The header needs its layout before a section has a position that can be clicked.
    window.show();
    const auto clickHeader = [&window](int ACol) {
        QHeaderView& header = *window.Grid().horizontalHeader();
        // The click goes a few pixels into the section, since a press right on its edge would
        // start resizing the column.
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(ACol) + 5, header.height() / 2));
    };
    // Dates by time, oldest first, numbered from 1 in their new order.
    clickHeader(TfrmMatchLog::colDate);
    EXPECT_EQ(Ids(window), (std::vector<int>{5, 4, 1, 2, 3}));
    // Match 5 was number 5 before the sort and is number 1 now.
    EXPECT_EQ(Column(window, TfrmMatchLog::colNo), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    // Again: newest first.
    clickHeader(TfrmMatchLog::colDate);
    EXPECT_EQ(Ids(window), (std::vector<int>{3, 2, 1, 4, 5}));
    // Titles without regard to case.
    clickHeader(TfrmMatchLog::colTitle);
    EXPECT_EQ(Column(window, TfrmMatchLog::colTitle),
              (QStringList{u"Ann's final"_s, u"Devon v Kent triples"_s, u"Lee v Fox"_s, u"Lee/Ray v Fox/Kim"_s,
                           u"Pairs cup"_s}));
    // The number column turns the numbered order round, each row keeping its
    // number.
    clickHeader(TfrmMatchLog::colNo);
    // The first click sorts by number upwards, which is the order already shown, and the second
    // reverses it. "Pairs cup", last by title with number 5, moves to row 1 and is still number 5,
    // while a sort by another column would number the rows afresh.
    clickHeader(TfrmMatchLog::colNo);
    EXPECT_EQ(Column(window, TfrmMatchLog::colNo), (QStringList{u"5"_s, u"4"_s, u"3"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(window.Model().Cells(TfrmMatchLog::colTitle, 1), u"Pairs cup"_s);
    // The find text shows the rows read in their order again.
    window.FindText().setText(u"Lee"_s);
    EXPECT_EQ(Ids(window), (std::vector<int>{2, 1}));
}

TEST_F(MatchLogWindowTest, TheAveragesStayWithTheirMatchesThroughASortAndADelete)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    // Keyed by match id, so two readings are equal whenever each match has its own average, in
    // whatever order the rows stand.
    const auto averagesById = [&window] {
        std::map<int, QString> averages;
        for (int row = 1; row < window.Model().RowCount(); ++row)
            averages[window.MatchIdOfRow(row)] = window.Model().Cells(TfrmMatchLog::colAverage, row);
        return averages;
    };
    std::map<int, QString> read = averagesById();
    EXPECT_EQ(read[4], u"20.07-19.48"_s);

    window.Model().sort(TfrmMatchLog::colAverage);
    QStringList sorted = Column(window, TfrmMatchLog::colAverage);
    // The cells are compared as texts, so by this order "9.50" would come after "20.07".
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << sorted.join(u' ').toStdString();
    EXPECT_EQ(averagesById(), read);

    // A search for a number looks into the averages texts the sort made.
    window.FindText().setText(u"19.48"_s);
    EXPECT_EQ(Ids(window), std::vector<int>{4});
    window.FindText().clear();

    Script().Choose(0);
    window.DoDelete(1);
    // The expected averages lose match 1 only; the others must read exactly as they did before the
    // delete.
    read.erase(1);
    EXPECT_EQ(averagesById(), read);
    // The deleted row makes later rows move up. Averages texts remembered by row number would now
    // belong to the wrong matches, and the search would miss match 4.
    window.FindText().setText(u"19.48"_s);
    EXPECT_EQ(Ids(window), std::vector<int>{4});
}

TEST_F(MatchLogWindowTest, DeletingAMatchAsksRemovesItsRowAndRenumbers)
{
    Load();
    QMdiArea area;
    // The log is opened with an area because the last part of the test needs a score window next
    // to it.
    TfrmMatchLog* window = OpenMatchLog(&area, Db());

    Script().Choose(1);  // Cancel
    // DoDelete takes a match id, not a row: match 1 stands in row 3. After Cancel both the row and
    // the record must still be there.
    window->DoDelete(1);
    EXPECT_EQ(Script().Shown().back().text, u"Delete match from database ?"_s);
    EXPECT_EQ(Script().Shown().back().buttons, (QStringList{u"Delete"_s, u"Cancel"_s}));
    EXPECT_EQ(Ids(*window).size(), 5u);
    EXPECT_EQ(Rows(u"Matchlog"_s, u"Id"_s, 1), 1);

    // A click on the delete mark of a row.
    Script().Choose(0);
    window->show();
    QTableView& grid = window->Grid();
    // Index row 3 is grid row 4, which holds match 4. The window is shown first so that the cell
    // has a place to click on.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(window->Model().index(3, TfrmMatchLog::colDel)).center());
    EXPECT_EQ(Rows(u"Matchlog"_s, u"Id"_s, 4), 0);
    // The saved legs must go with their match, or they would stay behind under an id that no
    // longer exists.
    EXPECT_EQ(Rows(u"Savedlegs"_s, u"FMatchId"_s, 4), 0);
    EXPECT_EQ(Ids(*window), (std::vector<int>{3, 2, 1, 5}));
    EXPECT_EQ(Column(*window, TfrmMatchLog::colNo), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(window->StatusText(), u"4 Matches in log"_s);

    // A match a score window plays is refused, and nothing is asked.
    auto* playing = new PlayingWindow(2);
    // The area takes ownership of the widget, so nothing here deletes it.
    area.addSubWindow(playing);
    // This drops the two delete questions asked before, so that what is shown afterwards comes
    // from the refused delete alone.
    Script().ClearShown();
    window->DoDelete(2);
    ASSERT_EQ(Script().MessageTexts(), QStringList{u"You are not allowed to delete an ongoing match !"_s});
    EXPECT_EQ(Rows(u"Matchlog"_s, u"Id"_s, 2), 1);
}

TEST_F(MatchLogWindowTest, TheLastMatchDeletedLeavesOneEmptyRowAndAnEmptyLogDoesNothing)
{
    // The log holds this one match only, so deleting it takes the window from a filled list to an
    // empty one.
    ASSERT_TRUE(CreateMatchlogEntry(u"Only match"_s, 0, 501, QDateTime(QDate(2026, 5, 1), QTime(20, 0)), 0, 0, false, Db()));
    TfrmMatchLog window(Db());
    window.Init();
    ASSERT_EQ(window.StatusText(), u"1 Match in log"_s);
    Script().Choose(0);
    window.DoDelete(window.MatchIdOfRow(1));
    EXPECT_EQ(window.Model().RowCount(), 2);
    EXPECT_EQ(window.Model().Cells(TfrmMatchLog::colTitle, 1), QString());
    EXPECT_EQ(window.StatusText(), u"0 Match in log"_s);

    // Nothing to delete, rename, save or drag, and nothing asked.
    Script().ClearShown();
    // The empty row is made the current one, because renaming, saving and exporting act without
    // being given a row or an id.
    window.SetCurrentRow(1);
    // The id passed here is 0, which must end the call before any question is put.
    window.DoDelete(window.MatchIdOfRow(1));
    window.RenameMatch();
    window.SaveAs();
    window.SendToExcel();
    // An empty row gives no drag data at all, so a drag from it has nothing to carry.
    EXPECT_EQ(window.DragDataOfRow(1), nullptr);
    window.PrepareRowMenu(1);
    EXPECT_FALSE(window.Command(u"mnuDelmatch"_s)->isEnabled());
    EXPECT_FALSE(window.Command(u"mnuRename"_s)->isEnabled());
    // A single check covers every call since ClearShown: a question, a message or a file dialog
    // from any of them would be listed.
    EXPECT_TRUE(Script().Shown().empty());
}

TEST_F(MatchLogWindowTest, RenamingStoresATitleOfMoreThanOneCharacter)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    // With the newest match first, match 5 of 10 January is in row 5.
    window.SetCurrentRow(5);  // Pairs cup
    const auto stored = [this] { return Db().ScalarValue(u"SELECT Title FROM Matchlog WHERE Id=5"_s).toString(); };

    // The answers are used in this order, one for each RenameMatch: a cancelled dialog, a title of
    // one character and a good title. The first two must leave the stored title alone.
    Script().Text(std::nullopt).Text(u"X"_s).Text(u"Pairs cup final"_s);
    window.RenameMatch();
    window.RenameMatch();
    EXPECT_EQ(stored(), u"Pairs cup"_s);
    window.RenameMatch();
    // The last dialog still offers "Pairs cup", so neither earlier answer has reached the title in
    // the window.
    const TextInputRequest asked = Script().Requests<TextInputRequest>().back();
    EXPECT_EQ(asked.caption, u"Match title"_s);
    EXPECT_EQ(asked.prompt, u"Title"_s);
    EXPECT_EQ(asked.value, u"Pairs cup"_s);
    EXPECT_EQ(stored(), u"Pairs cup final"_s);
    // The cell has to change together with the record, since the list is not read again after a
    // rename.
    EXPECT_EQ(window.Model().Cells(TfrmMatchLog::colTitle, 5), u"Pairs cup final"_s);
    // The text filter finds the new title without reading again.
    window.FindText().setText(u"final"_s);
    // "Ann's final" contains the word as well and is the newer match, so it comes first.
    EXPECT_EQ(Ids(window), (std::vector<int>{4, 5}));
}

TEST_F(MatchLogWindowTest, ARowIsDraggedAsAStoredMatchOfAGrid)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    // Row 3 holds match 1, so the id carried by the drag differs from the row number, and a mix-up
    // of the two would show below.
    const std::unique_ptr<QMimeData> data = window.DragDataOfRow(3);
    ASSERT_NE(data, nullptr);
    // The data is decoded by the function for drops, so writing and reading the drag format are
    // tested against each other.
    const std::optional<TDrawDrop> drop = DrawDropFromMimeData(*data);
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->Source, TDrawDragSource::dsMatchGrid);
    EXPECT_EQ(drop->Id, 1);
    EXPECT_EQ(drop->Title, u"Lee v Fox"_s);
}

TEST_F(MatchLogWindowTest, TheRowMenuFollowsTheGameTypeAndKeepsTheCommandsToComeDisabled)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    // The same menu serves every row, so it has to be prepared again for each one. The checks
    // after a call hold for that row only.
    window.PrepareRowMenu(3);  // Lee v Fox, Super League
    EXPECT_EQ(window.Command(u"mnoNone"_s)->text(), u"Lee v Fox"_s);
    EXPECT_TRUE(window.Command(u"mnuBicc"_s)->isVisible());
    EXPECT_FALSE(window.Command(u"mnuBDO"_s)->isVisible());
    EXPECT_FALSE(window.Command(u"mnuAmatches"_s)->isVisible());
    window.PrepareRowMenu(4);  // Ann's final, legs
    // The call for row 4 has to hide again what the one for the Super League match had shown.
    EXPECT_FALSE(window.Command(u"mnuBicc"_s)->isVisible());
    EXPECT_TRUE(window.Command(u"mnuPDFother"_s)->isVisible());
    EXPECT_TRUE(window.Command(u"mnuDelmatch"_s)->isEnabled());
    EXPECT_TRUE(window.Command(u"mnuRename"_s)->isEnabled());
    EXPECT_TRUE(window.Command(u"mnuDetails"_s)->isEnabled());
    // A singles match of legs prints its score sheets and, as its detailed
    // sheet, the BDO singles sheet.
    EXPECT_TRUE(window.Command(u"mnuPrint"_s)->isEnabled());
    EXPECT_TRUE(window.Command(u"mnuBDO"_s)->isEnabled());
    EXPECT_TRUE(window.Command(u"mnuPDFother"_s)->isEnabled());
    for (const char* built : {"mnuViewM", "mnuMatchEdit", "mnuExp", "mnuExcel", "mnuExpDb"})
        EXPECT_TRUE(window.Command(QString::fromLatin1(built))->isEnabled()) << built;
    window.PrepareRowMenu(5);  // Pairs cup
    EXPECT_TRUE(window.Command(u"mnuBDO"_s)->isEnabled());
    EXPECT_TRUE(window.Command(u"mnuPrint"_s)->isEnabled());
}

TEST_F(MatchLogWindowTest, TheRefreshMessageReadsTheLogAgain)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    window.FindText().setText(u"cup"_s);
    // The entry goes straight into the database, so the window cannot know of it before the
    // message arrives.
    ASSERT_TRUE(CreateMatchlogEntry(u"Cup semi"_s, 0, 501, QDateTime(QDate(2026, 4, 1), QTime(20, 0)), 0, 0, false, Db()));
    // The rows are checked right after this call, so the refresh has to be finished when
    // SendMessage returns.
    SendMessage(&window, msg::matchlog::Refresh);
    // The find text "cup" outlives the refresh and is applied to the rows just read. The new match
    // of April comes before the one of January.
    EXPECT_EQ(Column(window, TfrmMatchLog::colTitle), (QStringList{u"Cup semi"_s, u"Pairs cup"_s}));
}

TEST_F(MatchLogWindowTest, TheListsShowTournamentsRoundRobinsAndPentathlonsAndATournamentIsDeleted)
{
    Exec(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Groups,Playertype) "
         u"VALUES (4,'Kent Open','Singles','2026-04-05',1,1,1)"_s);
    // One entry in the draw, to show later that deleting the tournament removes its draw too.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,PlayerId) VALUES (4,1,11)"_s);
    Exec(u"INSERT INTO RoundRobin (Id,Title,TheDate) VALUES (2,'Winter league','2026-01-01 10:00:00'),"
         u"(3,'Spring league','2026-03-01 10:00:00')"_s);
    Exec(u"INSERT INTO Pent (Id,Title) VALUES (6,'Pentathlon 2026')"_s);
    // The constructor fills these three lists, without Init, so their records must be stored
    // before this line.
    TfrmMatchLog window(Db());
    ASSERT_EQ(window.Tournaments().count(), 1);
    EXPECT_TRUE(window.Tournaments().item(0)->text().contains(u"Kent Open(16) Desc: Singles (women)"_s))
        << window.Tournaments().item(0)->text().toStdString();
    ASSERT_EQ(window.RoundRobins().count(), 2);
    // The newest date comes first: the spring league of March stands above the winter league of
    // January, although it was inserted after it.
    EXPECT_EQ(window.RoundRobins().item(0)->text(), u"Spring league"_s);
    // The item carries the id of its record as user data, because its text shows only the title.
    EXPECT_EQ(window.RoundRobins().item(1)->data(Qt::UserRole).toInt(), 2);
    ASSERT_EQ(window.Pentathlons().count(), 1);
    EXPECT_EQ(window.Pentathlons().item(0)->data(Qt::UserRole).toInt(), 6);

    window.Tournaments().setCurrentRow(0);
    // The first press of Delete is answered with Cancel and the second with Delete, so the
    // tournament has to survive the first one.
    Script().Choose(1).Choose(0);
    QTest::keyClick(&window.Tournaments(), Qt::Key_Delete);
    EXPECT_EQ(Script().Shown().back().text, u"Delete tournament \"Kent Open\" from database ?"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament"_s), 1);
    QTest::keyClick(&window.Tournaments(), Qt::Key_Delete);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Tournament"_s), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=4"_s), 0);
    // The count is still 1 because a placeholder takes the place of the last tournament. The count
    // alone therefore does not tell whether the list is empty.
    ASSERT_EQ(window.Tournaments().count(), 1);
    EXPECT_EQ(window.Tournaments().item(0)->text(), u"<no tournaments in database>"_s);
    // The placeholder deletes nothing and asks nothing.
    QTest::keyClick(&window.Tournaments(), Qt::Key_Delete);
}

TEST_F(MatchLogWindowTest, TheDetailsAndATournamentOpenInTheMainWindowsArea)
{
    Load();
    Exec(u"INSERT INTO Tournament (Id,Name,Description,TheDate,Drawtype,Groups,Playertype) "
         u"VALUES (4,'Kent Open','Singles','2026-04-05',1,1,1)"_s);
    // The main widget is the parent of the area and the window, and destroys both when the test
    // ends.
    QWidget main;
    auto* area = new QMdiArea(&main);
    // The window is given only its parent, not the area, so it has to find the area from there.
    auto* window = new TfrmMatchLog(Db(), &main);
    window->Init();
    const std::vector<int> ids = Ids(*window);
    // The position in the ids counts from 0 and the grid rows from 1 below the headings: match 4
    // is at position 3, hence row 4.
    const auto row = static_cast<int>(std::find(ids.begin(), ids.end(), 4) - ids.begin()) + 1;
    window->SetCurrentRow(row);
    window->Command(u"mnuDetails"_s)->trigger();
    // The window is looked up by object name below the area, which shows both that it opened and
    // that it opened in the right place.
    const QWidget* details = area->findChild<QWidget*>(u"frmMatchDetails"_s);
    ASSERT_NE(details, nullptr);

    window->Tournaments().setCurrentRow(0);
    // The signal is emitted directly, because the log is not shown and there is no item on screen
    // to double-click.
    Q_EMIT window->Tournaments().itemDoubleClicked(window->Tournaments().item(0));
    const auto* draw = area->findChild<TfrmDraw*>(u"frmDraw"_s);
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->MainSheet().Sheet().TournamentId(), 4);
}

TEST_F(MatchLogWindowTest, PrintShowsTheListedMatchesInLandscape)
{
    // The first window is opened on an empty database, before Load, to show that printing then
    // opens nothing.
    TfrmMatchLog window(Db());
    window.Init();
    window.DoPrint();
    const auto previews = [] {
        // Only visible previews count, since a closed window can remain among the top level
        // widgets until it is deleted.
        int shown = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmPreview*>(widget) && widget->isVisible())
                ++shown;
        return shown;
    };
    EXPECT_EQ(previews(), 0) << "nothing to print in an empty log";
    Load();
    // The first window was initialised before the matches were loaded and still has an empty list,
    // so a second one is needed.
    TfrmMatchLog filled(Db());
    filled.Init();
    filled.DoPrint();
    TfrmPreview* preview = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<TfrmPreview*>(widget); shown && shown->isVisible())
            preview = shown;
    ASSERT_NE(preview, nullptr);
    EXPECT_GE(preview->Preview().PageCount(), 1);
    EXPECT_EQ(preview->Preview().Orientation(), TPrinterOrientation::poLandscape);
    // Closed here so that no visible preview is left for a later test to count.
    preview->close();
}

// Sends the exports to a program folder inside the test's own directory. Each test begins without
// earlier workbooks there, which is why the expected numbers start at 1.
class MatchLogExcel : public MatchLogWindowTest {
protected:
    void SetUp() override
    {
        MatchLogWindowTest::SetUp();
        FProgram = TempPath(u"program"_s);
        QDir().mkpath(FProgram);
        SetProgramFolder(FProgram);
    }

    void TearDown() override
    {
        // The program folder is set for the whole process and not for this fixture, so it is reset
        // here, before the base class cleans up.
        SetProgramFolder(QString());
        MatchLogWindowTest::TearDown();
    }

    QString Exported(const QString& AName) const { return QDir(FProgram).filePath(u"export/"_s + AName); }

    QString FProgram;
    // What the Excel commands open with the desktop, so that no program starts.
    test::DesktopSink FDesktop{{u"file"_s}};
};

TEST_F(MatchLogExcel, TheGridGoesToANumberedWorkbookOpenedOnlyWhenAsked)
{
    Load();
    TfrmMatchLog window(Db());
    window.Init();
    // Choice 1 is Cancel and choice 0 is Open, one for each of the two exports.
    Script().Choose(1).Choose(0);
    window.SendToExcel();
    EXPECT_EQ(Script().Shown().back().text, u"Open file in Excel?"_s);
    EXPECT_EQ(Script().Shown().back().buttons, (QStringList{u"Open"_s, u"Cancel"_s}));
    // The workbook exists although the question was answered with Cancel: the answer decides only
    // about opening it, not about writing it.
    EXPECT_TRUE(QFileInfo::exists(Exported(u"MatchLog1.xlsx"_s)));
    EXPECT_TRUE(FDesktop.Opened.isEmpty());

    window.SendToExcel();
    ASSERT_EQ(FDesktop.Opened.size(), 1);
    // The first workbook is still in the folder, so the second export takes number 2, and that is
    // the file to be opened.
    EXPECT_EQ(FDesktop.Opened[0], QUrl::fromLocalFile(Exported(u"MatchLog2.xlsx"_s)));
}

TEST_F(MatchLogExcel, TheAveragesGoToAWorkbookNamedAfterThePlayerType)
{
    Exec(u"INSERT INTO Teams (Id,Name,ShortName) VALUES (101,'Reds','RED')"_s);
    Exec(u"INSERT INTO Players (Id,Name,Team,Playertype) VALUES (11,'Abe',101,0)"_s);
    Exec(u"INSERT INTO Matchlog (Id,TheDate) VALUES (1,'2026-03-01 20:00:00')"_s);
    // The statistics row refers to the match and the player stored above, and the player to the
    // team, so the averages query has one complete line to show.
    Exec(u"INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts,LegsPlayed,Legswon) VALUES (1,11,300,30,2,1)"_s);
    TfrmAve window(Db());
    // The export stays disabled until RunQuery has brought rows, so an empty table cannot be
    // exported.
    EXPECT_FALSE(window.ExcelAction()->isEnabled()) << "no rows yet";
    window.RunQuery();
    ASSERT_TRUE(window.ExcelAction()->isEnabled());
    // Answered with Cancel, as this test is only about the name of the workbook.
    Script().Choose(1);
    window.ExcelAction()->trigger();
    // "Mens" in the name is the player type, and the 1 is the number of the first export.
    EXPECT_TRUE(QFileInfo::exists(Exported(u"TotAveMens1.xlsx"_s)));

}
