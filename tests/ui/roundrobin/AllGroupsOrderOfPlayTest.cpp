/*
 * Drives the window that lists the matches of all groups of a round robin, together with the
 * tournament page, the score window and the database. The fixture builds a tournament window with
 * 16 entries in 4 groups; a test usually opens the order of play through the page's command, acts
 * on one group's grid and compares the grid, the page's cross table and the stored rows. The page
 * reuses its cross tables for whichever round robin it shows, so what the window can read or enter
 * depends on the page. Dialog answers are queued in the script before the call that opens the
 * dialog.
 */
#include "engine/files/GridWorkbook.h"
#include "platform/DbQuery.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "storage/roundrobin/RoundRobinEdit.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/roundrobin/RoundRobinPageFixture.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/roundrobin/AllGroupsOrderOfPlayWindow.h"
#include "ui/roundrobin/GroupOopGrid.h"
#include "ui/roundrobin/GroupOrderOfPlayWindow.h"
#include "ui/roundrobin/OopCards.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/RoundRobinPage.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowResume.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <memory>
#include <tuple>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

using TOopColumn = TGroupOopGrid::TColumn;

// A tournament window (a window of its own, as the score window finds it)
// whose "Round Robin" page shows a round robin of 4 groups of 4 singles
// entries, best of 3 legs.
class AllGroupsOrderOfPlayTest : public ScoreWindowTest {
protected:
    // The round robin must exist before entries are sent to the window, as they go into the one
    // the page shows. Ann and Bob come from the base fixture and 14 more players fill the 4 x 4
    // places. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ScoreWindowTest::SetUp();
        Window = std::make_unique<TfrmDraw>(Db(), nullptr);
        Id = Create(u"Club cup"_s, 4, 4);
        ASSERT_GT(Id, 0);
        Entries = {Ann, Bob};
        for (int i = 3; i <= 16; ++i)
            Entries.push_back(AddPlayer(u"First%1"_s.arg(i), u"Last%1"_s.arg(i)));
        // SendMessage returns after the entry has been handled, so the next entry finds the place
        // before it taken.
        for (int entry : Entries)
            SendMessage(Window.get(), msg::drawwindow::AddRoundRobinEntry, 0, entry);
        ASSERT_EQ(Page().CrossTables().size(), 4u);
    }

    void TearDown() override
    {
        // The tournament window works on the base fixture's database, so it goes before the base
        // is torn down. Previews are windows of their own that don't go with it and are deleted by
        // type.
        Window.reset();
        test::DeleteTopLevelWindows([](const QWidget* AWindow) { return qobject_cast<const TfrmPreview*>(AWindow); });
        ScoreWindowTest::TearDown();
    }

    // Dereferences Window, so it must not be called once a test has reset that pointer to close
    // the tournament window.
    TRoundRobinPage& Page() { return Window->RoundRobinPage(); }

    // Answers the dialog for a new round robin through the script and returns its id. The page
    // shows the new round robin afterwards, which tests use to turn it away from "Club cup".
    int Create(const QString& ATitle, int AGroups, int APlaces, bool AStandings = false)
    {
        return NewRoundRobin(Script(), Page(), ATitle, AGroups, APlaces, AStandings);
    }

    // Triggers the page's command and then looks for the window it opened, first below the
    // tournament window and then among the top-level windows. The second search matters because
    // the order of play can outlive the tournament window. Returns null if the command opened
    // nothing.
    TfrmOopAll* Open()
    {
        Page().Command(u"actOopAll"_s)->trigger();
        auto* window = Window->findChild<TfrmOopAll*>();
        if (!window)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<TfrmOopAll*>(top))
                    window = found;
        return window;
    }

    // Types the result into the result dialog: AHome in "L1", AAway in "L2".
    void TypeResult(int AHome, int AAway) { test::AnswerResult(Script(), AHome, AAway); }

    // Lists a grid's matches as pairs of places, such as "1v4", in row order. Row numbers start at
    // 1, so the loop runs up to and including Rows(). Comparing two such lists shows whether rows
    // have moved.
    static QStringList Fixtures(const TGroupOopGrid& AGrid)
    {
        QStringList fixtures;
        for (int row = 1; row <= AGrid.Rows(); ++row)
            fixtures << AGrid.Cells(TOopColumn::colHomePlace, row) + u'v' + AGrid.Cells(TOopColumn::colAwayPlace, row);
        return fixtures;
    }

    static TfrmMain* ScoreWindow() { return test::FindTopLevelWindow<TfrmMain>(); }

    std::unique_ptr<TfrmDraw> Window;
    std::vector<int> Entries;
    int Id = 0;
};

// Holds the window as a QPointer, as the other tests do, so that it turns null if the window is
// deleted.
TEST_F(AllGroupsOrderOfPlayTest, EveryGroupIsShownSideBySideWithEqualColumns)
{
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->objectName(), u"frmOopAll"_s);
    EXPECT_EQ(window->windowTitle(), u"Order of play - Club cup"_s);
    ASSERT_EQ(window->GroupCount(), 4);
    EXPECT_TRUE(window->Command("actMarkers")->isEnabled());
    // Team sheets print one copy: the copies box stays disabled at 1.
    const auto* copies = window->findChild<QSpinBox*>(u"spCopies"_s);
    ASSERT_NE(copies, nullptr);
    EXPECT_FALSE(copies->isEnabled());
    EXPECT_EQ(copies->value(), 1);
    for (int group = 1; group <= 4; ++group) {
        const TGroupOopGrid& grid = *window->GroupGrid(group);
        // Groups count from 1 but the page's tables from 0, so group 3 is CrossTables()[2].
        const TRoundRobin& table = *Page().CrossTables()[std::size_t(group - 1)];
        EXPECT_EQ(grid.Group(), group);
        EXPECT_EQ(window->findChild<QLabel*>(u"labGrp%1"_s.arg(group))->text(), u"Group %1"_s.arg(group));
        // Four entries meet each other once: 4 * 3 / 2 = 6 matches.
        ASSERT_EQ(grid.Rows(), 6) << group;
        EXPECT_EQ(Fixtures(grid), Fixtures(*window->GroupGrid(1)));
        // The place column holds the entry's place in the group, which the cross table turns into
        // the name; grid and page must agree on it.
        EXPECT_EQ(grid.Cells(TOopColumn::colHome, 1), table.Player(grid.Cells(TOopColumn::colHomePlace, 1).toInt()));
        EXPECT_EQ(grid.CellButton(TOopColumn::colStart, 1), u"Start"_s);
        EXPECT_EQ(grid.CellButton(TOopColumn::colPrint, 1), u"Assignment card"_s);
        // The buttons and the toss list are drawn by the grid: no widget
        // for each row.
        EXPECT_TRUE(grid.viewport()->findChildren<QWidget*>().isEmpty()) << group;
        // Stacked, one below the other.
        if (group > 1) {
            const TGroupOopGrid& above = *window->GroupGrid(group - 1);
            EXPECT_GE(grid.y(), above.y() + above.height());
        }
        for (int col : {int(TOopColumn::colHome), int(TOopColumn::colAway), int(TOopColumn::colMarker)})
            EXPECT_EQ(grid.ColWidths(col), window->GroupGrid(1)->ColWidths(col)) << group << ' ' << col;
        EXPECT_EQ(grid.width(), window->GroupGrid(1)->width());
    }
    window->close();
}

// Create makes the new round robin current, so the command is checked again after each one: a
// single group and a round robin with standings both switch it off. Calling the page directly must
// give null as well, without relying on the disabled command.
TEST_F(AllGroupsOrderOfPlayTest, TheCommandNeedsACrossTableRoundRobinOfTwoOrMoreGroups)
{
    QAction& oop = *Page().Command(u"actOopAll"_s);
    EXPECT_EQ(oop.text(), u"OOP"_s);
    EXPECT_EQ(oop.toolTip(), u"Order of play, all groups"_s);
    EXPECT_TRUE(oop.isEnabled());
    Create(u"One group"_s, 1, 4);
    EXPECT_FALSE(oop.isEnabled());
    EXPECT_EQ(Page().OrderOfPlayAllGroups(), nullptr);
    Create(u"Standings"_s, 2, 4, true);
    EXPECT_FALSE(oop.isEnabled());
    EXPECT_EQ(Page().OrderOfPlayAllGroups(), nullptr);
    Page().RoundRobinList()->setCurrentIndex(Page().RoundRobinList()->findText(u"Club cup"_s));
    EXPECT_TRUE(oop.isEnabled());
    // Selected but not yet shown: nothing to work on.
    EXPECT_EQ(Page().OrderOfPlayAllGroups(), nullptr);
    // Choosing an entry in the list only enables the command; the tables are filled here, and from
    // then on the window can be opened.
    Page().ShowSelectedRoundRobin();
    QPointer<TfrmOopAll> window = Page().OrderOfPlayAllGroups();
    ASSERT_TRUE(window);
    window->close();
}

TEST_F(AllGroupsOrderOfPlayTest, AResultTypedInAnyGroupReachesThePageAndTheDatabase)
{
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    TGroupOopGrid& grid = *window->GroupGrid(3);
    const TRoundRobin& table = *Page().CrossTables()[2];
    // Objects gives the entry's id behind the name in the cell. The ids are turned into places
    // below, as totals and points are kept by place.
    const int home = grid.Objects(TOopColumn::colHome, 2);
    const int away = grid.Objects(TOopColumn::colAway, 2);
    const int homePlace = table.GetPlayerIndex(home);
    const int awayPlace = table.GetPlayerIndex(away);
    // The answer has to be queued first, since EnterResult opens the dialog and returns only after
    // it is answered.
    TypeResult(1, 2);
    ASSERT_TRUE(window->EnterResult(3, 2, TOopColumn::colAwayLegs));
    EXPECT_EQ(grid.Cells(TOopColumn::colHomeLegs, 2), u"1"_s);
    EXPECT_EQ(grid.Cells(TOopColumn::colAwayLegs, 2), u"2"_s);
    // The page's group table ranks the winner.
    EXPECT_EQ(table.Table().Totals(awayPlace).Won, 1);
    EXPECT_EQ(table.Table().Totals(homePlace).Lost, 1);
    EXPECT_EQ(table.Table().Points(awayPlace), 2);
    // A match is stored as two lines, one from each entry's side, with its own place in Line and
    // the opponent's in Matchnum. Legfor*10+Legag packs the legs into one number: the winner's 2-1
    // reads 21 and the loser's 1-2 reads 12.
    EXPECT_EQ(Number(u"SELECT Legfor*10+Legag FROM RoundRobinpoints WHERE RRId=? AND Groupnum=3 AND Player=? "
                     "AND Line=? AND Matchnum=?"_s,
                     {Id, away, awayPlace, homePlace}),
              21);
    EXPECT_EQ(Number(u"SELECT Legfor*10+Legag FROM RoundRobinpoints WHERE RRId=? AND Groupnum=3 AND Player=?"_s,
                     {Id, home}),
              12);
    // Equal legs in a best of 3 are refused and nothing changes.
    Script().ClearShown();
    // Best of 3 needs two legs to win, so 1-1 has no winner. The total of one win checked
    // afterwards shows that the earlier 1-2 still stands.
    TypeResult(1, 1);
    EXPECT_FALSE(window->EnterResult(3, 2, TOopColumn::colHomeLegs));
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').startsWith(u"This match is played best of 3."_s));
    EXPECT_EQ(table.Table().Totals(awayPlace).Won, 1);
    // The page reloaded from the database shows the result too.
    Page().ShowSelectedRoundRobin();
    // Fetched from the page again, so the check is on what the reload put there.
    EXPECT_EQ(Page().CrossTables()[2]->Table().Totals(awayPlace).Won, 1);
    window->close();
}

TEST_F(AllGroupsOrderOfPlayTest, AMatchStartedFromARowComesBackIntoTheWindowAndThePage)
{
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    TGroupOopGrid& grid = *window->GroupGrid(2);
    const int home = grid.Objects(TOopColumn::colHome, 1);
    // With this toss the home entry is on the first sheet, as checked below. The legs rely on
    // that: index 1 gives the leg to the second sheet, the away entry.
    grid.SetRowToss(1, u"L"_s);
    ASSERT_EQ(grid.CellButton(TOopColumn::colStart, 1), u"Start"_s);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(TOopColumn::colStart, 1).center());
    TfrmMain* frm = ScoreWindow();
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->strScore1->Sheet().PlayerId(), home);
    // Tells WinLeg whose turn it is, asked anew at each call because the turn changes as scores
    // are typed.
    const auto side = [frm] { return frm->Side() ? 1 : 0; };
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 1, side);
    // The second leg for the away entry makes it 0-2, which ends a best of 3. Grid and cross table
    // must then show the result while the score window is still open.
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 1, side);
    ASSERT_TRUE(frm->strScore1->Sheet().MatchIsOver());
    EXPECT_EQ(grid.Cells(TOopColumn::colHomeLegs, 1), u"0"_s);
    EXPECT_EQ(grid.Cells(TOopColumn::colAwayLegs, 1), u"2"_s);
    const TRoundRobin& table = *Page().CrossTables()[1];
    EXPECT_EQ(table.Table().Totals(table.GetPlayerIndex(home)).Lost, 1);
    delete frm;
    window->close();
}

// A best-of-3 match of a cross-table group: until it ends, the legs so far
// show in brackets, marked as in play, in the page's cross table, in the
// group's order of play and in the order of play of all groups, and no
// standing counts them. Closed at 1-0 it shows as not finished, counted for
// nobody, also after a reload; resumed and finished, its result lands on
// its fixture once.
TEST_F(AllGroupsOrderOfPlayTest, AMatchNotEndedShowsItsLegsSoFarInEveryViewAndCountsOnlyOnceItEnds)
{
    QPointer<TfrmOopAll> all = Open();
    ASSERT_TRUE(all);
    TGroupOopGrid& grid = *all->GroupGrid(2);
    TRoundRobin& table = *Page().CrossTables()[1];
    QPointer<TfrmRRsched> group = OpenGroupOrderOfPlay(Window.get(), Id, 2, &table, nullptr, Db());
    ASSERT_TRUE(group);
    const int home = grid.Objects(TOopColumn::colHome, 1);
    const int away = grid.Objects(TOopColumn::colAway, 1);
    int groupRow = 0;
    // The group's own window is searched for the fixture by its two entries, so the test doesn't
    // depend on both windows listing the matches in the same row order.
    for (int row = 1; row <= group->Rows() && groupRow == 0; ++row)
        if (group->Grid()->Objects(TOopColumn::colHome, row) == home
            && group->Grid()->Objects(TOopColumn::colAway, row) == away)
            groupRow = row;
    ASSERT_GT(groupRow, 0);
    grid.SetRowToss(1, u"L"_s);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(TOopColumn::colStart, 1).center());
    TfrmMain* frm = ScoreWindow();
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(frm->strScore1->Sheet().PlayerId(), home);
    // Taken now because the score window is deleted before the match is resumed by this id.
    const int match = frm->strScore1->Sheet().MatchID();
    // Captures frm by reference, since the pointer is set to a new score window after the match is
    // resumed.
    const auto side = [&frm] { return frm->Side() ? 1 : 0; };
    // The fixture in each view, home legs first, and what pointing at them
    // says: the order of play of all groups, that of the group, the cross
    // table.
    const auto hint = [](const QTableWidget& AGrid, int ACol, int ARow) -> QString {
        // Takes the last line of what stands before the first colon: a tooltip of "A - B", a line
        // break and "In play: 1-0" would give "In play". Cells counts rows from 1, with the
        // headings outside the widget's items, so the item's row is one less.
        return AGrid.item(ARow - 1, ACol)->toolTip().section(u':', 0, 0).section(u'\n', -1);
    };
    // Gives one line for each of the three views, such as "(1)-(0) In play". In the cross table
    // the row is the entry and the column its opponent, so Cells(awayPlace, homePlace) holds the
    // home entry's legs. The places are looked up at each call, as the page is reloaded in
    // between.
    const auto shown = [&] {
        const TGroupOopGrid& own = *group->Grid();
        const int homePlace = table.GetPlayerIndex(home);
        const int awayPlace = table.GetPlayerIndex(away);
        return QStringList{grid.Cells(TOopColumn::colHomeLegs, 1) + u'-' + grid.Cells(TOopColumn::colAwayLegs, 1) + u' '
                               + hint(grid, TOopColumn::colHomeLegs, 1),
                           own.Cells(TOopColumn::colHomeLegs, groupRow) + u'-'
                               + own.Cells(TOopColumn::colAwayLegs, groupRow) + u' '
                               + hint(own, TOopColumn::colHomeLegs, groupRow),
                           table.Cells(awayPlace, homePlace) + u'-' + table.Cells(homePlace, awayPlace) + u' '
                               + hint(table, awayPlace, homePlace)};
    };
    // The cross table's cells are too narrow for the brackets of the orders
    // of play: their background marks the legs so far.
    const auto shownEverywhere = [](int AHome, int AAway, const QString& AHint) {
        const QString legs = u"(%1)-(%2) "_s.arg(AHome).arg(AAway) + AHint;
        return QStringList{legs, legs, u"%1-%2 "_s.arg(AHome).arg(AAway) + AHint};
    };
    // What the group's standings count of the two entries, on the page and
    // in the group's order of play.
    const auto counted = [&] {
        // Adds up all figures of both entries in both standings. None of them goes below zero, so
        // a sum of 0 means that nothing at all has been counted.
        int figures = 0;
        for (const TGroupTable* standings : {&table.Table(), &group->Table()})
            for (const int entry : {home, away}) {
                const TGroupTable::TTotals& totals = standings->Totals(standings->GetPlayerIndex(entry));
                figures += totals.For + totals.Ag + totals.Won + totals.Drw + totals.Lost + totals.Pts;
            }
        return figures;
    };
    // Counts the lines with legs in them: 0 as long as the match has not ended, 2 afterwards, one
    // for each entry.
    const auto stored = [&] {
        return Number(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Legfor+Legag>0"_s, {Id});
    };

    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 0, side);
    EXPECT_EQ(shown(), shownEverywhere(1, 0, u"In play"_s));
    EXPECT_EQ(counted(), 0) << "1-0";

    frm->close();
    // The closed score window is deleted through a posted event, and no event loop runs here to
    // deliver it. Sending it now completes the closing before the views are read; frm must not be
    // used again until it is set anew.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(), shownEverywhere(1, 0, u"Not finished"_s));
    EXPECT_EQ(counted(), 0) << "closed at 1-0";
    Page().ShowSelectedRoundRobin();
    // Reloading the page doesn't stand in for the two order of play windows, so each is told to
    // read its results again.
    SendMessage(group, msg::orderofplay::Refresh, 0, 0);
    SendMessage(all, msg::orderofplay::Refresh, 0, 0);
    EXPECT_EQ(shown(), shownEverywhere(1, 0, u"Not finished"_s)) << "reloaded";
    EXPECT_EQ(counted(), 0) << "closed at 1-0, reloaded";
    EXPECT_EQ(stored(), 0);

    // Resumed, every view shows it in play again before its next leg ends.
    ASSERT_TRUE(ResumeMatch(match, nullptr));
    frm = ScoreWindow();
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(shown(), shownEverywhere(1, 0, u"In play"_s)) << "resumed";
    // The away entry takes this leg for 1-1, so both legs cells have changed while the match is
    // still open.
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 1, side);
    EXPECT_EQ(shown(), shownEverywhere(1, 1, u"In play"_s));
    EXPECT_EQ(counted(), 0) << "1-1";
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 0, side);
    ASSERT_TRUE(frm->strScore1->Sheet().MatchIsOver());
    // A finished match loses its brackets and shows the hint for editing in both orders of play.
    // The cross table is checked on its own in the next line.
    EXPECT_EQ(shown().mid(0, 2), QStringList(2, u"2-1 Click to edit reults"_s));
    EXPECT_EQ(table.Cells(table.GetPlayerIndex(away), table.GetPlayerIndex(home)), u"2"_s);
    EXPECT_EQ(stored(), 2);
    // The win is counted once: 2 legs for, 1 against, 1 win and 2 points for the home entry, and
    // 1, 2, 1 loss and 0 points for the other. Counting it twice would double these.
    for (const TGroupTable* standings : {&table.Table(), &group->Table()}) {
        const TGroupTable::TTotals& won = standings->Totals(standings->GetPlayerIndex(home));
        const TGroupTable::TTotals& lost = standings->Totals(standings->GetPlayerIndex(away));
        EXPECT_EQ(std::tuple(won.For, won.Ag, won.Won, won.Pts), std::tuple(2, 1, 1, 2));
        EXPECT_EQ(std::tuple(lost.For, lost.Ag, lost.Lost, lost.Pts), std::tuple(1, 2, 1, 0));
    }
    delete frm;
    group->close();
    all->close();
}

TEST_F(AllGroupsOrderOfPlayTest, ResultsWaitForTheTournamentWindowThatStillShowsTheRoundRobin)
{
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    // The page shows another round robin: the tournament window refuses
    // and closes this window.
    Create(u"Other"_s, 2, 4);
    // No answer is queued, because the result dialog must not be reached: the refusal comes first.
    EXPECT_FALSE(window->EnterResult(1, 1, TOopColumn::colHomeLegs));
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"The original Round Robin is no longer active, the \"OOP\" window will now be closed !"_s});
    // The window is only marked for deletion during the call; sending the event deletes it, and
    // the QPointer then turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());

    // The tournament window closed: nothing is entered.
    Page().RoundRobinList()->setCurrentIndex(Page().RoundRobinList()->findText(u"Club cup"_s));
    Page().ShowSelectedRoundRobin();
    window = Open();
    ASSERT_TRUE(window);
    // Destroys the tournament window while the order of play stays open. Page() can't be used from
    // here on, so the last checks go through the window and the database.
    Window.reset();
    Script().ClearShown();
    EXPECT_FALSE(window->EnterResult(1, 1, TOopColumn::colHomeLegs));
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').startsWith(
        u"The \"Tournament/Round Robin\" parent screen has been closed."_s));
    // Counted over all round robins, so a result that landed in "Other" would be found too.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE Legfor>0"_s), 0);
    window->close();
}

// The page turns the same table object to another round robin, so comparing pointers alone can't
// tell whether it still serves the window. Control must therefore go by the table's Id.
TEST_F(AllGroupsOrderOfPlayTest, AGroupTableTurnedToAnotherRoundRobinNoLongerFeedsTheWindow)
{
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    TGroupOopGrid& grid = *window->GroupGrid(1);
    TRoundRobin* table = Page().CrossTables()[0];
    EXPECT_EQ(grid.Control(), table);
    const auto legs = [&grid] {
        QStringList cells;
        for (int row = 1; row <= grid.Rows(); ++row)
            cells << grid.Cells(TOopColumn::colHomeLegs, row) + u':' + grid.Cells(TOopColumn::colAwayLegs, row);
        return cells;
    };
    // The legs before the switch, to be compared after it. They would change if the window took
    // results from the table by place alone.
    const QStringList before = legs();

    // Another round robin of the same make whose group 1 holds the same
    // entries in the same places, with a result of its own: the page shows
    // it in the same tables.
    const int other = Create(u"Other"_s, 4, 4);
    ASSERT_GT(other, 0);
    DbQuery lines(&Db());
    // Ordered by Line so that players[0] is the entry at place 1 and players[1] the one at place
    // 2, as the results saved below assume.
    ASSERT_TRUE(lines.Open(u"SELECT Player,Line FROM RoundRobinlines WHERE RRId=? AND Groupnum=1 ORDER BY Line"_s, {Id}));
    std::vector<int> players;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        players.push_back(lines.AsInteger(0));
        ASSERT_TRUE(TRoundRobinData::AddEditPlayerRoundRobin(Db(), players.back(), lines.AsInteger(1), 1, other));
    }
    ASSERT_EQ(players.size(), 4u);
    // Places 1 and 2 of group 1 meet: 2-0 on the line of the first and 0-2 on the line of the
    // second. Both sides have to be written, as one match is two lines.
    ASSERT_TRUE(SaveRoundRobinPoints(Db(), other, players[0], 1, 1, 2, 2, 0, 0));
    ASSERT_TRUE(SaveRoundRobinPoints(Db(), other, players[1], 2, 1, 1, 0, 2, 0));
    Page().ShowSelectedRoundRobin();
    // Shows that the page has kept the object and changed only what it holds, which is the case
    // this test is about.
    ASSERT_EQ(Page().CrossTables()[0], table);
    EXPECT_EQ(table->Id, other);
    EXPECT_EQ(grid.Control(), nullptr);
    // With no control for the grid, a refresh leaves the cells as they are and takes nothing from
    // the other round robin.
    window->RefreshResults();
    EXPECT_EQ(legs(), before);

    // Back on the window's round robin, the table serves it again.
    Page().RoundRobinList()->setCurrentIndex(Page().RoundRobinList()->findText(u"Club cup"_s));
    Page().ShowSelectedRoundRobin();
    EXPECT_EQ(grid.Control(), table);
    window->close();
}

TEST_F(AllGroupsOrderOfPlayTest, RowsMoveOnlyWithinTheirGroupAndMarkersAreSetForEveryGroup)
{
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    // Mouse events need laid-out grids whose rows are in view, so the window gets room for several
    // groups and the pending layout events are handled before positions are read.
    window->resize(1000, 1400);
    window->show();
    QCoreApplication::processEvents();
    TGroupOopGrid& second = *window->GroupGrid(2);
    TGroupOopGrid& third = *window->GroupGrid(3);
    const QStringList before = Fixtures(second);
    // Row 5 of group 2 dropped on group 3's grid: refused.
    QTest::mousePress(second.viewport(), Qt::LeftButton, {}, second.CellRect(TOopColumn::colHome, 5).center());
    // The grid that got the press also gets the release, so the target cell in group 3 is carried
    // over the screen's coordinates into group 2's own.
    const QPoint overThird =
        second.viewport()->mapFromGlobal(third.viewport()->mapToGlobal(third.CellRect(TOopColumn::colHome, 2).center()));
    QTest::mouseRelease(second.viewport(), Qt::LeftButton, {}, overThird);
    EXPECT_EQ(Fixtures(second), before);
    EXPECT_EQ(Fixtures(third), before);
    // Row 5 onto row 2 of its own grid: moved and stored.
    QTest::mousePress(second.viewport(), Qt::LeftButton, {}, second.CellRect(TOopColumn::colHome, 5).center());
    QTest::mouseRelease(second.viewport(), Qt::LeftButton, {}, second.CellRect(TOopColumn::colHome, 2).center());
    // Row 5 is taken out and put in at row 2, which pushes the old rows 2 to 4 down by one; row 6
    // stays where it was. The number column counts the new order, so the moved row reads 2.
    const QStringList moved{before[0], before[4], before[1], before[2], before[3], before[5]};
    EXPECT_EQ(Fixtures(second), moved);
    EXPECT_EQ(second.Cells(TOopColumn::colNo, 2), u"2"_s);
    // The move stores a position for all six rows of group 2, while groups that were not touched
    // get none.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM RRpos WHERE RRId=? AND RRGroup=2"_s, {Id}), 6);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM RRpos WHERE RRId=? AND RRGroup<>2"_s, {Id}), 0);

    // Queues the choice that AddMarkers asks for.
    Script().Choose(0);
    window->AddMarkers();
    for (int group = 1; group <= 4; ++group) {
        const TGroupOopGrid& grid = *window->GroupGrid(group);
        for (int row = 1; row <= grid.Rows(); ++row) {
            const QString marker = grid.Cells(TOopColumn::colMarker, row);
            EXPECT_FALSE(marker.isEmpty()) << group << ' ' << row;
            // An entry can't mark its own match.
            EXPECT_NE(marker, grid.Cells(TOopColumn::colHome, row));
            EXPECT_NE(marker, grid.Cells(TOopColumn::colAway, row));
        }
    }
    // Four groups of six matches make 24 rows, each with a marker.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Toss WHERE RRId=? AND Marker<>''"_s, {Id}), 24);
    window->close();

    // Opened again, group 2 keeps its order and every marker.
    window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(Fixtures(*window->GroupGrid(2)), moved);
    EXPECT_FALSE(window->GroupGrid(4)->Cells(TOopColumn::colMarker, 6).isEmpty());
    window->close();
}

TEST_F(AllGroupsOrderOfPlayTest, AGroupOfTwoIsRefusedAndTheOthersStayUsable)
{
    // Leaves places 1 and 2 in group 4, one entry short of the minimum of 3. The page must be
    // reloaded, as the lines are deleted behind its back.
    Exec(u"DELETE FROM RoundRobinlines WHERE RRId=? AND Groupnum=4 AND Line>2"_s, {Id});
    Page().ShowSelectedRoundRobin();
    Script().ClearShown();
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Too few players, 3 players are the minimum number !"_s});
    ASSERT_EQ(window->GroupCount(), 4);
    // The group keeps its grid, empty, so that group numbers still match the grids; with no row 1
    // there, entering a result is refused.
    EXPECT_EQ(window->GroupGrid(4)->Rows(), 0);
    EXPECT_EQ(window->GroupGrid(3)->Rows(), 6);
    EXPECT_FALSE(window->EnterResult(4, 1, TOopColumn::colHomeLegs));
    window->close();
}

// Uses the same window for both outputs: the printed pages are read back from a PDF, and the
// tables for export are checked in memory.
TEST_F(AllGroupsOrderOfPlayTest, TheOrderOfPlayIsPrintedAndExportedGroupByGroup)
{
    QOV_NEED_PDF_TOOLS();
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    // Set in group 2 alone so that the text can be looked for on page 2.
    window->GroupGrid(2)->SetRowText(1, TOopColumn::colMarker, u"Marker Two"_s);
    // Every group starts a page of its own under its title.
    TfrmPreview* preview = window->PrintOrderOfPlay();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Preview().PageCount(), 4);
    const QString file = TempPath(u"all-groups-order.pdf"_s);
    ASSERT_TRUE(preview->Preview().SaveAsPDF(file));
    test::KeepForLooking(file, u"all-groups-order.pdf"_s);
    for (int group = 1; group <= 4; ++group) {
        const QString page = test::PdfText(file, group);
        EXPECT_TRUE(page.contains(u"Club cup - Group %1"_s.arg(group))) << page.toStdString();
        // Pages and groups both count from 1, so page 2 belongs to group 2 and holds its six
        // matches.
        EXPECT_EQ(page.count(u"MATCH"_s), 6);
        EXPECT_TRUE(page.contains(window->GroupGrid(group)->Cells(TOopColumn::colHome, 1)));
        EXPECT_TRUE(page.contains(u"Best of 3 legs"_s));
    }
    EXPECT_TRUE(test::PdfText(file, 2).contains(u"Marker Two"_s));

    const TSheetTable sheet = StackSheetTables(window->GroupTables(), window->windowTitle());
    EXPECT_EQ(sheet.SheetName, u"Order of play - Club cup"_s);
    EXPECT_TRUE(sheet.Headers.isEmpty());
    // Each group takes seven rows, its six matches and a blank one, the last group included: 4 * 7
    // = 28. Counting from 0, row 6 is the first blank and row 7 the first match of group 2.
    ASSERT_EQ(sheet.Rows.size(), 4u * 7u);
    EXPECT_EQ(sheet.Rows[0].mid(0, 2), (QStringList{u"1"_s, window->GroupGrid(1)->Cells(TOopColumn::colHome, 1)}));
    EXPECT_TRUE(sheet.Rows[6].isEmpty());
    EXPECT_EQ(sheet.Rows[7][1], window->GroupGrid(2)->Cells(TOopColumn::colHome, 1));
    window->close();
}

TEST_F(AllGroupsOrderOfPlayTest, ARowPrintsTheAssignmentCardOfItsMatch)
{
    QOV_NEED_PDF_TOOLS();
    QPointer<TfrmOopAll> window = Open();
    ASSERT_TRUE(window);
    TGroupOopGrid& grid = *window->GroupGrid(3);
    // Board 9 differs from the group number 3, so the two can be told apart in the order of the
    // card's texts.
    grid.SetRowText(2, TOopColumn::colBoard, u"9"_s);
    grid.SetRowText(2, TOopColumn::colMarker, u"Marker Three"_s);
    window->txtFooter->setPlainText(u"Good darts"_s);
    // Switched off for a single card, on which "MARKER:" appears once.
    window->CardTools().chkTwo->setChecked(false);
    EXPECT_EQ(grid.CellButton(TOopColumn::colPrint, 2), u"Assignment card"_s);
    // The click goes through the button that the grid draws; PrintRow is then called for the same
    // row because it returns the preview to look into.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(TOopColumn::colPrint, 2).center());
    TfrmPreview* card = window->PrintRow(3, 2);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Preview().PageCount(), 1);
    const QString file = TempPath(u"all-groups-card.pdf"_s);
    ASSERT_TRUE(card->Preview().SaveAsPDF(file));
    const QString text = test::PdfText(file);
    for (const QString& part : {grid.Cells(TOopColumn::colHome, 2), grid.Cells(TOopColumn::colAway, 2),
                                u"Marker Three"_s, u"CLUB CUP"_s, u"Good darts - Best of 3 legs"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " missing in\n" << text.toStdString();
    EXPECT_TRUE(test::InOrder(text, {u"BOARD"_s, u"9"_s, u"TIME"_s, u"GROUP"_s, u"3"_s}));
    EXPECT_EQ(text.count(u"MARKER:"_s), 1);
    // The header in the title font and size of the settings page.
    auto* font = window->findChild<QComboBox*>(u"advFont"_s);
    auto* size = window->findChild<QComboBox*>(u"advFsize"_s);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(window->findChild<QWidget*>(u"tbSettings"_s)->isAncestorOf(size));
    font->setCurrentIndex(0);
    size->setCurrentIndex(size->findText(u"22"_s));
    // The row is printed again, since the new font and size apply to cards made after the change.
    // The painted texts are recorded because the PDF text doesn't tell their fonts.
    const std::vector<TRecordedText> texts = RecordPreviewPage(window->PrintRow(3, 2)->Preview(), 0);
    const TRecordedText* header = FindRecorded(texts, u"CLUB CUP"_s);
    const TRecordedText* label = FindRecorded(texts, u"PLAYER"_s);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(header->Font.family(), font->itemText(0));
    // 22 prints at 8 points, 28 tenths of a millimetre against the label's
    // 42.
    EXPECT_NEAR(double(header->Font.pixelSize()) / label->Font.pixelSize(), 28.0 / 42.0, 0.04);
    // One card for each player, both on the match's page.
    window->CardTools().chkTwo->setChecked(true);
    TfrmPreview* two = window->PrintRow(3, 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->Preview().PageCount(), 1);
    // Group 3 has six rows, so there is no match to print for row 99 and no preview comes back.
    EXPECT_EQ(window->PrintRow(3, 99), nullptr);
    window->close();
}

}  // namespace
