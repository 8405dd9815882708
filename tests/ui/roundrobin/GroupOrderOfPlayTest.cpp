/*
 * Checks the order-of-play window of a round-robin group together with the database, the score
 * window and the dialogs around it. SetUp creates a round robin through the settings dialog, and
 * most tests open a group of it by Id, act on a row and compare the grid, the points table and the
 * stored rows. Answers to dialogs and questions are queued in Script before the call that raises
 * them, because that call waits for the answer. Tests look up a fixture by its two entries, since
 * neither its row nor its home side is assumed. The last tests call the dialogs and the functions
 * that bring match results into the grids directly.
 */
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "tests/ui/roundrobin/RoundRobinPageFixture.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/roundrobin/GroupOrderOfPlayWindow.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/OrderOfPlayStart.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/QovGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

using TColumn = TfrmRRsched::TColumn;

// A round robin of 2 groups of 5 singles entries (best of 3 legs of 501),
// made through the settings dialog: group 1 holds Ann Lee and Bob Hart on
// places 1 and 2.
class GroupOrderOfPlayTest : public ScoreWindowTest {
protected:
    void SetUp() override
    {
        ScoreWindowTest::SetUp();
        // The handler runs inside NewRoundRobinDialog below, and its return value becomes the
        // result of the dialog.
        Script().Dialog([](QDialog& ADialog) {
            auto& dialog = dynamic_cast<TfrmDlgRR&>(ADialog);
            EXPECT_EQ(dialog.windowTitle(), u"Round Robin"_s);
            EXPECT_FALSE(dialog.spSeeds->isEnabled());
            dialog.txtTitle->setText(u"Club night"_s);
            dialog.spGroups->setValue(2);
            dialog.spMaxPlayers->setValue(5);
            dialog.spBestOf->setValue(3);
            dialog.spWinP->setValue(2);
            return int(QDialog::Accepted);
        });
        const TQovRoundRobin settings = NewRoundRobinDialog(0, 501);
        ASSERT_EQ(settings.Modalresult, int(QDialog::Accepted));
        // A failed insert becomes id 0, which the next line rejects before any entry is added
        // under it.
        Id = TRoundRobinData::GetNewRoundRobinId(Db(), settings).valueOr(0);
        ASSERT_GT(Id, 0);
        std::vector<int> entries{Ann, Bob};
        // Eight more players make ten entries. Indexes 0 to 4, from Ann to First5, go into group 1
        // and indexes 5 to 9 into group 2, so places follow the order of this list.
        for (int i = 3; i <= 10; ++i)
            entries.push_back(AddPlayer(u"First%1"_s.arg(i), u"Last%1"_s.arg(i)));
        for (std::size_t i = 0; i < entries.size(); ++i)
            ASSERT_TRUE(TRoundRobinData::AddEditPlayerRoundRobin(Db(), entries[i], 0, i < 5 ? 1 : 2, Id));
    }

    TfrmRRsched* Open(int AGroup = 1, QWidget* AOwner = nullptr)
    {
        // The result is null when the group is refused, as for a group of two entries. No owner is
        // needed for entering results; a given owner is asked whether it still shows the round
        // robin.
        return OpenGroupOrderOfPlay(AOwner, Id, AGroup, nullptr, nullptr, Db());
    }

    // The row of the fixture of the two entries, either at home.
    static int RowOf(const TfrmRRsched& AWindow, int AOne, int AOther)
    {
        // Objects holds the entry id behind a name cell, so the search does not depend on the
        // names shown. Row 0 is the heading, which leaves 0 free to mean that no row was found.
        const TQovGrid& grid = *AWindow.Grid();
        for (int row = 1; row <= AWindow.Rows(); ++row) {
            const int home = grid.Objects(TColumn::colHome, row);
            const int away = grid.Objects(TColumn::colAway, row);
            if ((home == AOne && away == AOther) || (home == AOther && away == AOne))
                return row;
        }
        return 0;
    }

    static QStringList Column(const TfrmRRsched& AWindow, int ACol)
    {
        QStringList texts;
        // Starts below the heading, so index 0 of the list is row 1 of the grid.
        for (int row = 1; row <= AWindow.Rows(); ++row)
            texts << AWindow.Grid()->Cells(ACol, row);
        return texts;
    }

    static QStringList Fixtures(const TfrmRRsched& AWindow)
    {
        // Builds texts such as "1v2" from the places of the entries. Places travel with a fixture
        // when its row is moved, while the numbers in colNo are given anew, so this list is what
        // shows the order.
        QStringList fixtures;
        for (int row = 1; row <= AWindow.Rows(); ++row)
            fixtures << AWindow.Grid()->Cells(TColumn::colHomePlace, row) + u'v'
                    + AWindow.Grid()->Cells(TColumn::colAwayPlace, row);
        return fixtures;
    }

    // StartMatch returns just a bool, so the score window is looked up among the top-level
    // windows. Delete an earlier one before starting the next, or the search may find the wrong
    // window.
    static TfrmMain* ScoreWindow() { return test::FindTopLevelWindow<TfrmMain>(); }

    // Types the result into the result dialog: AHome in "L1", AAway in "L2".
    void TypeResult(int AHome, int AAway) { test::AnswerResult(Script(), AHome, AAway); }

    // Key of the round robin made in SetUp; greater than 0 once SetUp has passed.
    int Id = 0;
};

TEST_F(GroupOrderOfPlayTest, AGroupOfFiveShowsItsTenFixtures)
{
    const TRoundRobinData record = LoadRoundRobinData(Db(), Id).value();
    EXPECT_EQ(record.Title, u"Club night"_s);
    EXPECT_EQ(record.Groups, 2);
    EXPECT_EQ(record.BestOfLegs, 3);
    EXPECT_TRUE(record.Bolegs);
    TfrmRRsched* window = Open();
    EXPECT_EQ(window->objectName(), u"frmRRsched"_s);
    EXPECT_EQ(window->windowTitle(), u"Order of play - Group 1"_s);
    // Five entries meeting once give 5 * 4 / 2 = 10 fixtures.
    ASSERT_EQ(window->Rows(), 10);
    EXPECT_EQ(Column(*window, TColumn::colNo).first(), u"1"_s);
    EXPECT_EQ(Column(*window, TColumn::colNo).last(), u"10"_s);
    EXPECT_EQ(Column(*window, TColumn::colToss), QStringList(10, u"N"_s));
    EXPECT_NE(RowOf(*window, Ann, Bob), 0);
    // The interval of 20 seconds is set from the start, but the timer stands still until its check
    // box is set.
    EXPECT_EQ(window->RefreshTimer()->interval(), 20000);
    EXPECT_FALSE(window->RefreshTimer()->isActive());
}

TEST_F(GroupOrderOfPlayTest, AMatchStartedFromARowBringsItsResultBackIntoRowTableAndPoints)
{
    TfrmRRsched* window = Open();
    const int row = RowOf(*window, Ann, Bob);
    ASSERT_GT(row, 0);
    // The home side may be Ann or Bob, so the expectations below follow the id read from the row.
    const int home = window->Grid()->Objects(TColumn::colHome, row);
    Script().Choose(0);  // the home entry starts
    ASSERT_EQ(window->Grid()->CellButton(TColumn::colStart, row), u"Start"_s);
    // The click goes to the viewport, as an item view gets its mouse events there and the cell
    // rectangle is in viewport coordinates.
    QTest::mouseClick(window->Grid()->viewport(), Qt::LeftButton, {},
                      window->Grid()->CellRect(TColumn::colStart, row).center());
    TfrmMain* frm = ScoreWindow();
    ASSERT_NE(frm, nullptr);
    EXPECT_EQ(frm->strScore1->Sheet().PlayerId(), home);
    EXPECT_EQ(frm->strScore1->Sheet().GameFormat(), 501);
    EXPECT_EQ(frm->strScore1->Sheet().BestOfLegs(), 3);
    const int match = frm->strScore1->Sheet().MatchID();
    // Starting the match already stores one row for each side, before any leg is played.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND MatchId=?"_s, {Id, match}), 2);

    // A second start while the first is played is refused.
    Script().ClearShown();
    EXPECT_FALSE(window->StartMatch(row));
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').contains(u"This match is in progress"_s));
    // The refused start must leave nothing behind, so the log still has the one match.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 1);

    // Passed as a function because the side to throw changes during a leg and has to be read anew.
    // It uses frm, so it must not be called once that window is deleted.
    const auto side = [frm] { return frm->Side() ? 1 : 0; };
    // Two legs for the first side decide a best of 3.
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 0, side);
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 0, side);
    EXPECT_TRUE(frm->strScore1->Sheet().MatchIsOver());

    // The score window's end of match refreshed the order of play.
    EXPECT_EQ(window->Grid()->Cells(TColumn::colHomeLegs, row), u"2"_s);
    EXPECT_EQ(window->Grid()->Cells(TColumn::colAwayLegs, row), u"0"_s);
    // The points table is indexed by place in the group, not by grid row, so the entry id has to
    // be translated first.
    const int homePlace = window->Table().GetPlayerIndex(home);
    EXPECT_EQ(window->Table().Totals(homePlace).For, 2);
    EXPECT_EQ(window->Table().Totals(homePlace).Won, 1);
    // One win at the 2 points set in the settings dialog.
    EXPECT_EQ(window->Table().Points(homePlace), 2);
    // Both leg counts are packed into one number: 2 for and 0 against give 2 * 10 + 0 = 20, and
    // the row of the opponent mirrors it as 0 * 10 + 2 = 2.
    EXPECT_EQ(Number(u"SELECT Legfor*10+Legag FROM RoundRobinpoints WHERE MatchId=? AND Player=?"_s, {match, home}), 20);
    EXPECT_EQ(Number(u"SELECT Legfor*10+Legag FROM RoundRobinpoints WHERE MatchId=? AND Player<>?"_s, {match, home}),
              2);
    EXPECT_EQ(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {match}), 2);

    // Once the window is closed the fixture can be played again; a toss for
    // the away entry makes it throw first without a question.
    delete frm;
    window->SetRowToss(row, u"R"_s);
    Script().ClearShown();
    EXPECT_TRUE(window->StartMatch(row));
    EXPECT_TRUE(Script().Requests<ChoiceRequest>().empty());
    TfrmMain* again = ScoreWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Side());
    EXPECT_TRUE(again->strScore2->Sheet().StartedMatch());
    // The count for the group is still two and both rows belong to the new match, as the next
    // check shows: replaying a fixture replaces its stored result and does not add a second one.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Groupnum=1"_s, {Id}), 2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE MatchId=?"_s, {again->strScore1->Sheet().MatchID()}),
              2);
}

TEST_F(GroupOrderOfPlayTest, AResultTypedIntoARowIsStoredAndSurvivesARefresh)
{
    TfrmRRsched* window = Open();
    const int row = RowOf(*window, Ann, Bob);
    const int home = window->Grid()->Objects(TColumn::colHome, row);
    const int away = window->Grid()->Objects(TColumn::colAway, row);
    TypeResult(2, 1);
    ASSERT_TRUE(window->EnterResult(row, TColumn::colHomeLegs));
    EXPECT_EQ(window->Grid()->Cells(TColumn::colHomeLegs, row), u"2"_s);
    EXPECT_EQ(window->Grid()->Cells(TColumn::colAwayLegs, row), u"1"_s);
    const int homePlace = window->Table().GetPlayerIndex(home);
    const int awayPlace = window->Table().GetPlayerIndex(away);
    // The winner packs to 2 * 100 + 1 * 10 + 1 won = 211. Line is the entry's own place and
    // Matchnum the place of the opponent, so the second row swaps them and packs to 1 * 100 + 2 *
    // 10 + 1 lost = 121.
    EXPECT_EQ(Number(u"SELECT Legfor*100+Legag*10+Won FROM RoundRobinpoints WHERE Player=? AND Line=? AND Matchnum=?"_s,
                     {home, homePlace, awayPlace}),
              211);
    EXPECT_EQ(Number(u"SELECT Legfor*100+Legag*10+Lost FROM RoundRobinpoints WHERE Player=? AND Line=? AND Matchnum=?"_s,
                     {away, awayPlace, homePlace}),
              121);
    // A refresh reads the stored rows again, so a result held just in the grid would be lost here.
    window->RefreshResults();
    EXPECT_EQ(window->Grid()->Cells(TColumn::colHomeLegs, row), u"2"_s);
    EXPECT_EQ(window->Grid()->Cells(TColumn::colAwayLegs, row), u"1"_s);
    EXPECT_EQ(window->Table().Totals(homePlace).For, 2);

    // Equal legs in an odd best of, and a match not yet won, are refused;
    // 0 and 0 clear the result.
    Script().ClearShown();
    TypeResult(1, 1);
    EXPECT_FALSE(window->EnterResult(row, TColumn::colAwayLegs));
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').startsWith(u"This match is played best of 3."_s));
    Script().ClearShown();
    TypeResult(1, 0);
    EXPECT_FALSE(window->EnterResult(row, TColumn::colAwayLegs));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Illegal result: the winner needs exactly 2, the loser less !"_s});
    EXPECT_EQ(window->Grid()->Cells(TColumn::colHomeLegs, row), u"2"_s);
    // The legs of the first result, 2 + 1 = 3, are still stored, so neither refused entry reached
    // the database.
    EXPECT_EQ(Number(u"SELECT SUM(Legfor) FROM RoundRobinpoints"_s), 3);
    // No legs at all is accepted although nobody reaches 2; it is the way to take a result back.
    TypeResult(0, 0);
    ASSERT_TRUE(window->EnterResult(row, TColumn::colAwayLegs));
    EXPECT_EQ(window->Grid()->Cells(TColumn::colHomeLegs, row), u"0"_s);
    EXPECT_EQ(Number(u"SELECT SUM(Legfor) FROM RoundRobinpoints"_s), 0);
    // Leaving the dialog without OK reports false, just as a refused result does.
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_FALSE(window->EnterResult(row, TColumn::colHomeLegs));
}

TEST_F(GroupOrderOfPlayTest, TheRefreshWaitsForTheOpenerAndTheTimerIsKeptInTheSettings)
{
    // Built directly and not through Open, so that loading the group and setting the opener are
    // separate steps and the state between them can be tested.
    auto window = std::make_unique<TfrmRRsched>(Db(), nullptr);
    ASSERT_TRUE(window->InitGroup(Id, 1));
    const int row = RowOf(*window, Ann, Bob);
    const int home = window->Grid()->Objects(TColumn::colHome, row);
    const int away = window->Grid()->Objects(TColumn::colAway, row);
    const int homePlace = window->Table().GetPlayerIndex(home);
    const int awayPlace = window->Table().GetPlayerIndex(away);
    // Another station stores a result.
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Line,Matchnum,Legfor) VALUES (?,1,?,?,?,2)"_s,
         {Id, home, homePlace, awayPlace});
    window->RefreshResults();
    EXPECT_EQ(window->Grid()->Cells(TColumn::colHomeLegs, row), u"0"_s) << "no opener yet";
    // What counts is that the opener has been set; null is accepted as "no owner" and lets the
    // refresh through.
    window->SetOwner(nullptr);
    window->RefreshResults();
    EXPECT_EQ(window->Grid()->Cells(TColumn::colHomeLegs, row), u"2"_s);

    // The check box starts the timer and writes the setting at once, without waiting for the
    // window to close.
    window->TimerCheck()->setChecked(true);
    EXPECT_TRUE(window->RefreshTimer()->isActive());
    EXPECT_TRUE(Setting::RRrestimer.Read());
    // A new window restores the check mark and runs its timer.
    TfrmRRsched second(Db(), nullptr);
    EXPECT_TRUE(second.TimerCheck()->isChecked());
    EXPECT_TRUE(second.RefreshTimer()->isActive());
    window->TimerCheck()->setChecked(false);
    EXPECT_FALSE(window->RefreshTimer()->isActive());
    EXPECT_FALSE(Setting::RRrestimer.Read());
}

TEST_F(GroupOrderOfPlayTest, ReorderedRowsBoardsAndTossesAreThereWhenTheWindowOpensAgain)
{
    TfrmRRsched* window = Open();
    const QStringList before = Fixtures(*window);
    // Row 5 dragged onto row 2.
    window->resize(900, 800);
    QCoreApplication::processEvents();
    QWidget* cells = window->Grid()->viewport();
    // Press and release without a move between them are enough, as the row under the release is
    // taken as the target.
    QTest::mousePress(cells, Qt::LeftButton, {}, window->Grid()->CellRect(TColumn::colHome, 5).center());
    QTest::mouseRelease(cells, Qt::LeftButton, {}, window->Grid()->CellRect(TColumn::colHome, 2).center());
    // The list counts from 0, so row 5 is before[4]. It lands on row 2, and the former rows 2 to 4
    // each move down by one.
    const QStringList moved{before[0], before[4], before[1], before[2], before[3]};
    EXPECT_EQ(Fixtures(*window).mid(0, 5), moved);
    EXPECT_EQ(Column(*window, TColumn::colNo).mid(0, 3), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    window->SetRowText(1, TColumn::colBoard, u"7"_s);
    window->SetRowText(1, TColumn::colTime, u"19:30"_s);
    // The toss cell edits by its list: a click opens it, a choice is
    // stored at once.
    QTest::mouseClick(cells, Qt::LeftButton, {}, window->Grid()->CellRect(TColumn::colToss, 2).center());
    // The list exists as a child of the viewport while the cell is being edited, so it is searched
    // for after the click.
    auto* toss = cells->findChild<QComboBox*>();
    ASSERT_NE(toss, nullptr);
    EXPECT_EQ(toss->count(), 3);
    toss->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the signal is sent by hand. Index 2 is stored as Tossval 2 and shown as R.
    Q_EMIT toss->activated(2);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Toss WHERE RRId=? AND Tossval=2"_s, {Id}), 1);
    // An edit of the marker cell ended with Enter is stored; names are not
    // edited.
    ASSERT_TRUE(window->Grid()->item(2, TColumn::colMarker)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(window->Grid()->item(2, TColumn::colHome)->flags() & Qt::ItemIsEditable);
    window->Grid()->item(2, TColumn::colMarker)->setText(u"Kim"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Toss WHERE RRId=? AND Marker='Kim'"_s, {Id}), 1);
    // Closing the frame around the window ends this session; the next window has to build
    // everything checked below from the database.
    ChildFrame(*window).close();

    TfrmRRsched* again = Open();
    EXPECT_EQ(Fixtures(*again).mid(0, 5), moved);
    EXPECT_EQ(again->Grid()->Cells(TColumn::colBoard, 1), u"7"_s);
    EXPECT_EQ(again->Grid()->Cells(TColumn::colTime, 1), u"19:30"_s);
    EXPECT_EQ(again->Grid()->Cells(TColumn::colToss, 2), u"R"_s);
    EXPECT_EQ(again->Grid()->Cells(TColumn::colMarker, 3), u"Kim"_s);

    // A toss over a toss already made is asked; Cancel leaves every cell.
    Script().Choose(1);
    again->TossGroup();
    // Row 2 has the single toss made before, so nine of the ten rows still show N when the
    // question is cancelled.
    EXPECT_EQ(Column(*again, TColumn::colToss).count(u"N"_s), 9);
    Script().Choose(0);
    again->TossGroup();
    EXPECT_EQ(Column(*again, TColumn::colToss).count(u"N"_s), 0);
    // Which side wins a toss is left open; each of the ten rows just needs a stored value of 1 or
    // 2.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Toss WHERE RRId=? AND Tossval IN (1,2)"_s, {Id}), 10);

    // The same board on every match, and markers from the group.
    Script().Text(u"4"_s);
    again->SameBoardOnAll();
    EXPECT_EQ(Column(*again, TColumn::colBoard), QStringList(10, u"4"_s));
    Script().Choose(0);
    again->AddMarkers();
    // No particular name is expected, just the rule: every match has a marker, and it is neither
    // of the two entries playing.
    for (int row = 1; row <= again->Rows(); ++row) {
        const QString marker = again->Grid()->Cells(TColumn::colMarker, row);
        EXPECT_FALSE(marker.isEmpty());
        EXPECT_NE(marker, again->Grid()->Cells(TColumn::colHome, row));
        EXPECT_NE(marker, again->Grid()->Cells(TColumn::colAway, row));
    }
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Toss WHERE RRId=? AND Board='4' AND Marker<>''"_s, {Id}), 10);
}

// A tournament window that answers whether it shows a round robin.
class TShowingWindow : public QWidget {
public:
    // Id that this window claims to show. The initial 0 matches no stored round robin, as SetUp
    // requires an id above 0.
    int Shown = 0;

protected:
    bool event(QEvent* AEvent) override
    {
        // The type is tested first because the static_cast below is valid for this event class
        // alone; other events keep their normal handling.
        if (AEvent->type() != WinMessageEvent::eventType())
            return QWidget::event(AEvent);
        auto* message = static_cast<WinMessageEvent*>(AEvent);
        // The answer travels back in the event itself: 1 if the id in LParam is the one shown,
        // otherwise 0.
        if (message->Msg == msg::drawwindow::ShowsRoundRobin)
            message->Result = message->LParam == Shown ? 1 : 0;
        return true;
    }
};

TEST_F(GroupOrderOfPlayTest, AResultIsTakenOnlyWhileTheOwnerStillShowsTheRoundRobin)
{
    auto owner = std::make_unique<TShowingWindow>();
    TfrmRRsched* window = Open(1, owner.get());
    const int row = RowOf(*window, Ann, Bob);
    // No dialog is queued here, since the owner is asked before the result dialog opens. Shown is
    // still 0, so it answers no.
    EXPECT_FALSE(window->EnterResult(row, TColumn::colHomeLegs));
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"The original Round Robin is no longer accessable, please close this window !"_s});
    owner->Shown = Id;
    TypeResult(2, 0);
    EXPECT_TRUE(window->EnterResult(row, TColumn::colHomeLegs));
    Script().ClearShown();
    // With the owner destroyed the window itself lives on, and it must notice the loss and not
    // send a message to a dead widget. The message differs from the one for an owner that shows
    // something else.
    owner.reset();
    EXPECT_FALSE(window->EnterResult(row, TColumn::colHomeLegs));
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').startsWith(u"The \"Tournament/Round Robin\" parent screen has been closed."_s));

    QPointer<TfrmRRsched> closing = window;
    SendMessage(window, msg::orderofplay::Close);
    // The window deletes itself later through the event queue. No event loop runs in the test, so
    // the deferred deletion has to be delivered here before the pointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closing.isNull());
}

TEST_F(GroupOrderOfPlayTest, AGroupOfTwoIsRefused)
{
    // Removes places 3 to 5 of group 2, which leaves two entries, one below the minimum of 3.
    Exec(u"DELETE FROM RoundRobinlines WHERE RRId=? AND Groupnum=2 AND Line>2"_s, {Id});
    // The operator is told why, and no empty window opens behind the box.
    EXPECT_EQ(Open(2), nullptr);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Too few players, 3 players are the minimum number !"_s});
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<TfrmRRsched*>(window), nullptr);
}

TEST_F(GroupOrderOfPlayTest, TheSettingsDialogFollowsTheEntryType)
{
    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TfrmDlgRR&>(ADialog);
        // Entry type 3 comes with a fixed best of 17; type 0 below returns to 5 and lets the
        // number be changed.
        EXPECT_EQ(dialog.spBestOf->value(), 17);
        EXPECT_FALSE(dialog.spBestOf->isEnabled());
        dialog.SelectType(0);
        EXPECT_EQ(dialog.spBestOf->value(), 5);
        EXPECT_TRUE(dialog.spBestOf->isEnabled());
        // Points per leg take the place of points for a win or a draw, so the win value drops to 0
        // and the draw value is locked.
        dialog.chkPointP->setChecked(true);
        EXPECT_EQ(dialog.spWinP->value(), 0);
        EXPECT_FALSE(dialog.spDrawP->isEnabled());
        // Playing all legs and best of exclude each other: setting one clears the other.
        dialog.chkEven->setChecked(true);
        EXPECT_FALSE(dialog.chkBestOf->isChecked());
        dialog.spRounds->setValue(3);
        EXPECT_FALSE(dialog.chkMulti->isEnabled());
        EXPECT_EQ(dialog.spMaxPlayers->maximum(), 80);
        // Seeding is offered for 4 groups but not for 3, so the number of groups has to be set
        // before the seeds.
        dialog.spGroups->setValue(4);
        EXPECT_TRUE(dialog.spSeeds->isEnabled());
        dialog.spGroups->setValue(3);
        EXPECT_FALSE(dialog.spSeeds->isEnabled());
        return int(QDialog::Rejected);
    });
    const TQovRoundRobin settings = NewRoundRobinDialog(3, 701);
    // The settings come back filled in even after Cancel, so a caller has to look at Modalresult
    // before using them.
    EXPECT_EQ(settings.Modalresult, int(QDialog::Rejected));
    EXPECT_EQ(settings.Startfrom, 701);
    EXPECT_EQ(settings.Rounds, 3);
    EXPECT_EQ(settings.Layout, 1);
    EXPECT_TRUE(settings.PlayAllLegs);
    EXPECT_TRUE(settings.Pointprleg);
}

TEST_F(GroupOrderOfPlayTest, EditingChangesEverySettingShownAndNothingOnCancel)
{
    TRoundRobinData record = LoadRoundRobinData(Db(), Id).value();
    // These changes stay in memory. They give the dialog a record with two rounds and 60 players,
    // which differs from the one made in SetUp.
    record.Rounds = 2;
    record.Layout = 1;
    record.Players = 60;
    const TRoundRobinData original = record;
    QString title = record.Title;
    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TfrmDlgRR&>(ADialog);
        dialog.txtTitle->setText(u"Changed"_s);
        dialog.spGroups->setValue(7);
        return int(QDialog::Rejected);
    });
    // Cancel returns 0 and leaves both the record and the separate title untouched, although the
    // dialog had new values typed in.
    EXPECT_EQ(EditRoundRobinDialog(record, title), 0);
    EXPECT_EQ(title, u"Club night"_s);
    EXPECT_EQ(record.Groups, original.Groups);

    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TfrmDlgRR&>(ADialog);
        EXPECT_EQ(dialog.windowTitle(), u"Edit Round Robin"_s);
        EXPECT_EQ(dialog.spBestOf->value(), 3);
        EXPECT_EQ(dialog.spRounds->value(), 2);
        // The lower limit is the number of rounds the record already has, so editing can add
        // rounds but not drop below 2 here.
        EXPECT_EQ(dialog.spRounds->minimum(), 2);
        EXPECT_FALSE(dialog.cmbType->isEnabled());
        EXPECT_FALSE(dialog.chkMulti->isEnabled());
        EXPECT_EQ(dialog.spMaxPlayers->value(), 60);
        dialog.txtTitle->setText(u"Club final"_s);
        dialog.spFormat->setValue(301);
        dialog.spRounds->setValue(4);
        dialog.spGroups->setValue(3);
        dialog.spMaxPlayers->setValue(6);
        dialog.spBestOf->setValue(7);
        dialog.spWinP->setValue(3);
        dialog.spDrawP->setValue(2);
        dialog.chkEven->setChecked(true);
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(EditRoundRobinDialog(record, title), int(QDialog::Accepted));
    // The new title is written twice, to the title argument and into the record.
    EXPECT_EQ(title, u"Club final"_s);
    EXPECT_EQ(record.Title, u"Club final"_s);
    EXPECT_EQ(record.Startfrom, 301);
    EXPECT_EQ(record.Rounds, 4);
    EXPECT_EQ(record.Layout, 1);
    EXPECT_EQ(record.Groups, 3);
    EXPECT_EQ(record.Players, 6);
    EXPECT_EQ(record.BestOfLegs, 7);
    EXPECT_EQ(record.PointsWin, 3);
    EXPECT_EQ(record.PointsDraw, 2);
    // Follows from chkEven set in the dialog: all legs are played, so Bolegs is cleared although
    // the record had it set.
    EXPECT_TRUE(record.PlayAllLegs);
    EXPECT_FALSE(record.Bolegs);
}

TEST_F(GroupOrderOfPlayTest, TheResultDialogFillsInTheWinnersLegs)
{
    Script().Dialog([](QDialog& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), u"Enter match result"_s);
        auto* l1 = ADialog.findChild<TNumberEdit*>(u"L1"_s);
        auto* l2 = ADialog.findChild<TNumberEdit*>(u"L2"_s);
        EXPECT_EQ(ADialog.focusWidget(), l1);
        // In a best of 5 the winner has 3 legs. A typed 1 can only be the loser's number, so the
        // other edit is filled with 3 and gets the focus.
        QTest::keyClicks(l1, u"1"_s);
        EXPECT_EQ(l2->iValue(), 3);
        EXPECT_EQ(ADialog.focusWidget(), l2);
        l1->clear();
        QTest::keyClicks(l1, u"9"_s);
        // 9 is more than a best of 5 allows, so the edit cuts it down to 3, which is then returned
        // as Legs1.
        EXPECT_EQ(l1->iValue(), 3) << "at most the winning number";
        return int(QDialog::Accepted);
    });
    const std::optional<TEnteredLegs> legs = EnterMatchResult(true, 0, 0, 0, {5}, u"Ann"_s, u"Bob"_s);
    ASSERT_TRUE(legs);
    EXPECT_EQ(legs->Legs1, 3);

    Script().Dialog([](QDialog& ADialog) {
        auto* l1 = ADialog.findChild<TNumberEdit*>(u"L1"_s);
        auto* l2 = ADialog.findChild<TNumberEdit*>(u"L2"_s);
        EXPECT_EQ(ADialog.focusWidget(), l2);
        l1->clear();
        QTest::keyClicks(l1, u"1"_s);
        // With 6 legs a draw is possible, so one side's number does not settle the other's and L2
        // stays 0.
        EXPECT_EQ(l2->iValue(), 0) << "an even best of fills nothing in";
        return int(QDialog::Accepted);
    });
    const std::optional<TEnteredLegs> even = EnterMatchResult(true, 0, 0, 1, {6, true}, u"Ann"_s, u"Bob"_s);
    ASSERT_TRUE(even);
    EXPECT_EQ(even->Legs1, 1);
    EXPECT_EQ(even->Legs2, 0);
}

TEST_F(GroupOrderOfPlayTest, EnterWalksTheResultDialogAndPressesTheFocusedButton)
{
    // Enter in the first edit moves on; on a button it presses that button.
    struct Case {
        const char* button;
        int result;
    };
    // One pass per button: OK must return the legs, Cancel must return nothing.
    for (const Case& c : {Case{"OK", QDialog::Accepted}, Case{"Cancel", QDialog::Rejected}}) {
        SCOPED_TRACE(c.button);
        Script().Dialog([&c](QDialog& ADialog) {
            auto* l1 = ADialog.findChild<TNumberEdit*>(u"L1"_s);
            auto* l2 = ADialog.findChild<TNumberEdit*>(u"L2"_s);
            auto* ok = ADialog.findChild<QPushButton*>(u"OK"_s);
            // Enter here must move the focus to the second edit and leave the dialog open.
            QTest::keyClick(l1, Qt::Key_Return);
            EXPECT_EQ(ADialog.focusWidget(), l2);
            QTest::keyClicks(l2, u"3"_s);
            // A QDialog presses its default button when Enter reaches it from an edit. With OK as
            // default, Enter in the first edit would close the dialog before the second number is
            // typed.
            EXPECT_FALSE(ok->isDefault()) << "the edits keep their Enter";
            auto* button = ADialog.findChild<QPushButton*>(QString::fromLatin1(c.button));
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            // Hands back what the pressed button has set, so the check below fails if Enter did
            // not press it.
            return ADialog.result();
        });
        const std::optional<TEnteredLegs> legs = EnterMatchResult(false, 2, 0, 0, {5}, u"Ann"_s, u"Bob"_s);
        ASSERT_EQ(legs.has_value(), c.result == QDialog::Accepted);
        if (legs) {
            // L1 keeps the 2 passed in, while the 3 typed into L2 takes the place of its 0.
            EXPECT_EQ(legs->Legs1, 2);
            EXPECT_EQ(legs->Legs2, 3);
        }
    }
}

TEST_F(GroupOrderOfPlayTest, AFinishedMatchReachesTheGridsOfItsGroup)
{
    auto page = std::make_unique<QWidget>();
    auto* standings = new TRoundRobinMulti(page.get());
    auto* order = new TRoundRobinOOP(page.get());
    standings->SetOrderOfPlay(order);
    order->SetRoundRobin(standings);
    standings->Bestof = {3, 0};
    // The entries land on places 1 to 3 in this order, which the Line and Matchnum values stored
    // below refer to.
    for (int entry : {31, 32, 33})
        standings->Addplayer(u"Entry %1"_s.arg(entry), entry, true);
    order->ShowPlayers();
    // Match 501 is 2-1 for entry 31 over 32. Match 502 stands at 1-1 between 31 and 33, which
    // cannot be the end of a best of 3. Each match has a row for entry 31 alone, and the loss of
    // 32 is worked out from it.
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,Round,Line,Matchnum,Legfor,Legag,MatchId) "
         u"VALUES (?,1,31,32,1,1,2,2,1,501),(?,1,31,33,1,2,3,1,1,502)"_s,
         {Id, Id});
    // No stored row has this match id, so there is nothing to take over.
    EXPECT_FALSE(AddOopResultFromMatch(*order, 999, Db()));
    ASSERT_TRUE(AddOopResultFromMatch(*order, 501, Db()));
    EXPECT_EQ(order->GetMatchstats(31).Won, 1);
    EXPECT_EQ(order->GetMatchstats(32).Lost, 1);
    // A match that cannot have ended so is not taken.
    Script().ClearShown();
    EXPECT_FALSE(AddOopResultFromMatch(*order, 502, Db()));
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').startsWith(u"This match is played best of 3."_s));
    EXPECT_EQ(order->GetMatchstats(33).Played, 0);

    auto* table = new TRoundRobin(page.get());
    table->SetPlayers(4);
    table->AddPlayer(u"Ann"_s, 31, 1);
    table->AddPlayer(u"Bob"_s, 32, 2);
    EXPECT_FALSE(SetGroupLegsFromMatch({nullptr}, 501, Db())) << "a group without a table is skipped";
    ASSERT_TRUE(SetGroupLegsFromMatch({table}, 501, Db()));
    // Legs(2, 1) is what place 1 scored against place 2, and Legs(1, 2) the reverse, so the 2-1 of
    // entry 31 appears once in each direction.
    EXPECT_EQ(table->Table().Legs(2, 1), 2);
    EXPECT_EQ(table->Table().Legs(1, 2), 1);
}

TEST_F(GroupOrderOfPlayTest, CheckoutsAndMaximumsAreAskedFilledAndTyped)
{
    const TRoundRobinData record = LoadRoundRobinData(Db(), Id).value();
    // A null record is turned down before anything is asked; the single request counted below
    // belongs to the next call.
    EXPECT_FALSE(UpdateCheckoutsAndMaximums(nullptr, Db()));
    Script().Choose(0);
    EXPECT_FALSE(UpdateCheckoutsAndMaximums(&record, Db())) << "no statistics yet";
    ASSERT_EQ(Script().Requests<ChoiceRequest>().size(), 1u);
    EXPECT_EQ(Script().Requests<ChoiceRequest>()[0].text, u"Update checkouts and maximums?"_s);
    // Match id 40 is the link: the points row ties the match to this round robin and the
    // statistics row gives the figures of Ann in it.
    Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Opponent,MatchId) VALUES (?,1,?,?,40)"_s, {Id, Ann, Bob});
    Exec(u"INSERT INTO Singlestats (MatchId,PlayerId,Maxs,BestShot) VALUES (40,?,2,100)"_s, {Ann});
    Script().Choose(1);
    EXPECT_FALSE(UpdateCheckoutsAndMaximums(&record, Db()));
    Script().Choose(0);
    EXPECT_TRUE(UpdateCheckoutsAndMaximums(&record, Db()));
    // Maximums and checkout are packed into one number: 2 * 1000 + 100 = 2100.
    EXPECT_EQ(Number(u"SELECT Maxs*1000+Outshot FROM RoundRobinlines WHERE RRId=? AND Player=?"_s, {Id, Ann}), 2100);

    TRoundRobinMulti standings;
    standings.Addplayer(u"Ann Lee"_s, Ann, true);
    Script().ClearShown();
    Script().Text(u"5"_s);
    // The current figure, 2, is passed in and offered in the prompt; the typed 5 then replaces it
    // in the stored line.
    EditHiOutOrMaximum(standings, 1, Ann, TLineFigure::Maxs, 2, Id, Db());
    ASSERT_EQ(Script().Requests<TextInputRequest>().size(), 1u);
    EXPECT_EQ(Script().Requests<TextInputRequest>()[0].prompt, u"Maximums - Ann Lee"_s);
    EXPECT_EQ(Script().Requests<TextInputRequest>()[0].value, u"2"_s);
    EXPECT_EQ(Number(u"SELECT Maxs FROM RoundRobinlines WHERE RRId=? AND Player=?"_s, {Id, Ann}), 5);
    // No text stands for a cancelled prompt, which must leave the stored checkout of 100 as it is.
    Script().Text(std::nullopt);
    EditHiOutOrMaximum(standings, 1, Ann, TLineFigure::Outshot, 100, Id, Db());
    EXPECT_EQ(Number(u"SELECT Outshot FROM RoundRobinlines WHERE RRId=? AND Player=?"_s, {Id, Ann}), 100);
}

}  // namespace
