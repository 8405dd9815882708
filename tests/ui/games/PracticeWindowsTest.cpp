/*
 * Tests the practice side of the program: round the board on doubles, its log and highscores, the
 * timed scoring session with its printed report, and the practice set-up. Each test works a real
 * window over a test database, with dialogs and questions answered from a script queued
 * beforehand, and then compares what the window shows with the rows it stored. The round-the-board
 * tests share one lazily made board, while the others open their own windows, mostly inside an MDI
 * area. The report test follows the same visits through the preview, the PDF and the workbook.
 */
#include "ui/games/ApstartWindow.h"
#include "ui/games/PracticeLogWindow.h"
#include "ui/games/RoundTheBoardWindow.h"
#include "ui/games/Score24Window.h"

#include "domain/util/QovVersion.h"
#include "engine/scoring/ScoreBoardRoutines.h"
#include "platform/DelphiFormat.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/SideDatabases.h"
#include "storage/games/Scoring24.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/WorkbookReader.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/games/SelectPlayersDialog.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/reports/ScoreReport.h"
#include "ui/scoring/ConfigMatch.h"
#include "ui/scoring/RoundTheBoardPanel.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/NumEdit.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <map>

using namespace qov;

// Adds two players of the same team to the test database and keeps the board window, which the
// round-the-board tests reach through Board() alone.
class PracticeWindows : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(QStringLiteral("INSERT INTO Teams (Id,Name) VALUES (101,'Dartford')"));
        Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname,Team,Playertype) VALUES "
                            "(22,'Bob Brown','Bob','Brown',101,0),(33,'Cid Cole','Cid','Cole',101,0)"));
    }

    // Scripts the select-players dialog: the left player, and the right one
    // when given.
    void ScriptPlayers(const QString& ALeft, const QString& ARight = {})
    {
        // The names are captured by value because the script runs only when the dialog opens,
        // after this method has returned.
        Script().Dialog([ALeft, ARight](QDialog& ADialog) {
            auto& dialog = static_cast<TfrmSelpl&>(ADialog);
            const auto pick = [](QListWidget& AList, const QString& AText) {
                const QList<QListWidgetItem*> found = AList.findItems(AText, Qt::MatchContains);
                // A name that is not in the list picks nothing. The Start button then decides
                // below whether the dialog counts as accepted or cancelled.
                if (found.isEmpty())
                    return;
                AList.setCurrentItem(found.first());
                // Setting the current item does not emit itemClicked, so the signal is emitted by
                // hand for a dialog that listens to clicks.
                Q_EMIT AList.itemClicked(found.first());
            };
            pick(*dialog.lstPlayer1, ALeft);
            if (!ARight.isEmpty())
                pick(*dialog.lstPlayer2, ARight);
            // Accepts only when the dialog itself would let the operator start, so a script cannot
            // begin a match the dialog forbids.
            return dialog.cmdStart->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
    }

    // Makes and shows the board at the first call and returns the same one afterwards, so a test
    // may call it freely and keep references to its parts.
    TfrmRoundtheBoard& Board()
    {
        if (!FBoard) {
            FBoard = std::make_unique<TfrmRoundtheBoard>(Db());
            FBoard->resize(800, 560);
            FBoard->show();
        }
        return *FBoard;
    }

    // Visits typed as the operator does: Space for 0, F1 to F3 for 1 to 3.
    void Visits(const QList<int>& AHits)
    {
        // The number of hits is the index into this table, so a visit has to be 0 to 3. Larger
        // values are tested through the input box instead.
        static const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_F1, Qt::Key_F2, Qt::Key_F3};
        for (const int hits : AHits)
            QTest::keyClick(Board().txtInput, keys[hits]);
    }

    std::unique_ptr<TfrmRoundtheBoard> FBoard;
};

TEST_F(PracticeWindows, OnePlayerFinishesALegThatIsLoggedAndStartsAgain)
{
    ScriptPlayers(QStringLiteral("Cole"));
    // The dialog script is used up in here, which is why ScriptPlayers comes first.
    Board().NewMatch(1);
    const TQovTopPanelData& strip = Board().panTop->Data();
    EXPECT_EQ(strip.Players.Leftvalue, QStringLiteral("Cid Cole"));
    EXPECT_TRUE(Board().rtb1->isEnabled());
    EXPECT_FALSE(Board().rtb2->isEnabled());
    EXPECT_TRUE(Board().LeftTurn());
    // Six visits of three doubles, then the last two with two darts: 20
    // darts, 40 + 22 = 62 points.
    Script().Darts(2);
    // The last visit finishes the leg, as 6 x 3 + 2 = 20 doubles. That makes the board ask for the
    // darts used, and the answer 2 was queued above.
    Visits({3, 3, 3, 3, 3, 3, 2});
    const auto darts = Script().Requests<DartsRequest>();
    ASSERT_EQ(darts.size(), 1u);
    // Two doubles cannot be hit with fewer than two darts, so the question must not offer less.
    EXPECT_EQ(darts.front().fewest, 2);
    EXPECT_EQ(strip.Leg, 2);
    // The panel has already moved on to an empty second leg, while the points and the status bar
    // still show the finished one.
    EXPECT_EQ(Board().rtb1->Leg().Leg, 2);
    EXPECT_EQ(Board().rtb1->Leg().Darts(), 0);
    // A double is worth 2 points, 20 x 2 = 40, and every dart left of the 42 in a leg adds 1: 42 -
    // 20 = 22.
    EXPECT_EQ(strip.Points.Leftvalue(), 62);
    EXPECT_EQ(Board().stBar->PanelText(0), QStringLiteral("62"));
    // One row for each visit, the finishing one included.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 7);
    EXPECT_EQ(Number(QStringLiteral("SELECT LegSetL FROM RTBoardLog")), 62);
    // The next leg: all 42 darts and double 16 still needed: 30 points, the
    // latest leg first in the status bar.
    Visits({3, 3, 3, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Board().stBar->PanelText(0), QStringLiteral("30, 62"));
    EXPECT_EQ(strip.Leg, 3);
}

TEST_F(PracticeWindows, TwoPlayersTakeTurnsAndTheStarterAlternatesOnceBothBoardsAreFull)
{
    ScriptPlayers(QStringLiteral("Brown"), QStringLiteral("Cole"));
    // The question of who starts comes up inside NewMatch, so its answer is queued with the
    // players. Choice 1 is the right side.
    Script().Choose(1);  // the right side starts
    Board().NewMatch(2);
    const TQovTopPanelData& strip = Board().panTop->Data();
    EXPECT_EQ(strip.Players.Rightvalue, QStringLiteral("Cid Cole"));
    EXPECT_FALSE(Board().LeftTurn());
    EXPECT_EQ(strip.Bulletside, TQovPanelSide::pasRight);
    Visits({1});
    EXPECT_TRUE(Board().LeftTurn());
    Visits({2});
    EXPECT_FALSE(Board().LeftTurn());
    // The rest of both legs without a double.
    for (int visit = 0; visit < 13; ++visit)
        Visits({0, 0});
    EXPECT_EQ(strip.Leg, 2);
    // The right side began the first leg, so the turn goes to the left even though the left also
    // threw last.
    EXPECT_TRUE(Board().LeftTurn()) << "the left side starts the second leg";
    EXPECT_EQ(strip.Bulletside, TQovPanelSide::pasLeft);
    // 14 visits for each of the two sides.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 28);
    // The left side hit two doubles and the right side one, at 2 points each. Neither has darts
    // left to add.
    EXPECT_EQ(Number(QStringLiteral("SELECT LegSetL FROM RTBoardLog")), 4);
    EXPECT_EQ(Number(QStringLiteral("SELECT LegSetR FROM RTBoardLog")), 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT Playertype FROM RTBoardLog")), 0);
}

// F1 to F3 enter hits wherever the keyboard is in the window, a button
// included; before a match (the left board disabled) they do nothing.
TEST_F(PracticeWindows, TheHitKeysWorkFromEveryControlOfTheWindow)
{
    // The board exists but no match has begun, so the key must store nothing.
    QTest::keyClick(Board().cmdRules, Qt::Key_F2);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 0);
    ScriptPlayers(QStringLiteral("Cole"));
    Board().NewMatch(1);
    Board().cmdRules->setFocus();
    // The keys go to a button and then to a check box, never to the input box. Both visits must
    // still count: 2 + 3 = 5 hits with 6 darts.
    QTest::keyClick(Board().cmdRules, Qt::Key_F2);
    QTest::keyClick(Board().chkSound, Qt::Key_F3);
    EXPECT_EQ(Board().rtb1->Leg().Hits(), 5);
    EXPECT_EQ(Board().rtb1->Leg().Darts(), 6);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 2);
}

TEST_F(PracticeWindows, ARefusedOrCancelledVisitIsNotStored)
{
    ScriptPlayers(QStringLiteral("Cole"));
    Board().NewMatch(1);
    // 18 of the 20 doubles are hit, so a visit of 3 is one too many and a visit of 2 would finish
    // the leg.
    Visits({3, 3, 3, 3, 3, 3});
    // Forgets what has been shown so far, so that the next check sees only the refusal.
    Script().ClearShown();
    Visits({3});  // only two doubles left
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Score too high!\rPlease set correct score.")});
    // An empty answer stands for the operator cancelling the question.
    Script().Darts(std::nullopt);
    Visits({2});  // the finishing visit, its darts question cancelled
    // Neither the refused nor the cancelled visit leaves a trace: the table keeps its 6 rows and
    // the panel its 18 hits, so the operator can enter the visit again.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 6);
    EXPECT_EQ(Board().rtb1->Leg().Hits(), 18);
    // A typed value above 3 is thrown away.
    Board().txtInput->SetiValue(7);
    Board().EnterHits();
    EXPECT_EQ(Board().txtInput->iValue(), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 6);
}

TEST_F(PracticeWindows, TheLogListsMatchesAndHighscoresAndDeletesAfterAsking)
{
    ScriptPlayers(QStringLiteral("Brown"), QStringLiteral("Cole"));
    Script().Choose(0);
    Board().NewMatch(2);
    // The left side starts, so Brown gets 3 and 2 and Cole gets 1. At 2 points a double that is
    // the 10-2 in the log, although the leg is not finished.
    Visits({3, 1, 2});
    TfrmPracticelog log(Db());
    log.FillMatchlog(-1);
    ASSERT_EQ(log.strGrid->rowCount(), 1);
    EXPECT_EQ(log.strGrid->item(0, 2)->text(), QStringLiteral("Bob Brown vs. Cid Cole"));
    EXPECT_EQ(log.strGrid->item(0, 3)->text(), QStringLiteral("10-2"));
    EXPECT_EQ(log.strGrid->item(0, 5)->text(), QStringLiteral("Round the board"));
    EXPECT_EQ(log.strGrid->item(0, 6)->text(), QStringLiteral("Mens"));

    TfrmPracticelog highscores(Db());
    highscores.InitHighscoreRTB();
    EXPECT_EQ(highscores.windowTitle(), QStringLiteral("Highscores - Round the board on doubles"));
    // The match is one row in the log but two here, because the highscores list each player's leg
    // by itself, the best first.
    ASSERT_EQ(highscores.strGrid->rowCount(), 2);
    EXPECT_EQ(highscores.strGrid->item(0, 2)->text(), QStringLiteral("Bob Brown"));
    EXPECT_EQ(highscores.strGrid->item(0, 3)->text(), QStringLiteral("10"));
    EXPECT_EQ(highscores.mnuDelmatch->text(), QStringLiteral("Delete selected leg"));
    // The answers go the other way round from what one might expect: 1 cancels and 0 deletes. The
    // row must survive the first call and go with the second.
    Script().Choose(1);  // Cancel
    highscores.DeleteRow(0);
    EXPECT_EQ(highscores.strGrid->rowCount(), 2);
    Script().Choose(0);
    highscores.DeleteRow(0);
    EXPECT_EQ(highscores.strGrid->rowCount(), 1);
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text, QStringLiteral("Delete \"Bob Brown\" from the log?"));

    // The log was filled before the highscore row was deleted and still shows the match. Deleting
    // the match must also take the visits that were left, so that no row of RTBoardData stays
    // behind.
    Script().Choose(0);
    log.strGrid->setCurrentCell(0, 2);
    // The key goes to the window and not to the grid. The current cell, set just before, tells
    // which row is meant.
    QTest::keyClick(&log, Qt::Key_Delete);
    EXPECT_EQ(log.strGrid->rowCount(), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM RTBoardData")), 0);
}

TEST_F(PracticeWindows, AScoringSessionCountsTheVisitsAndStopsWhenItsTimeIsUp)
{
    TfrmScore24 window(Db());
    window.resize(800, 560);
    window.show();
    EXPECT_FALSE(window.numScore->isEnabled());
    // The script checks the dialog while it is open: Accept needs both a title and a time above
    // zero, and each is tested missing on its own.
    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = static_cast<TAboutBox&>(ADialog);
        EXPECT_FALSE(dialog.cmdOk->isEnabled()) << "no title yet";
        dialog.spHours->setValue(0);
        dialog.txtTitle->setText(QStringLiteral("Friday"));
        EXPECT_FALSE(dialog.cmdOk->isEnabled()) << "no time";
        // Stepping past 59 minutes carries into the hours, so 0:59 becomes 1:00. The hours were
        // set to 0 above to make the carry visible.
        dialog.spMinutes->setValue(59);
        dialog.spMinutes->stepUp();
        EXPECT_EQ(dialog.spHours->value(), 1);
        EXPECT_EQ(dialog.spMinutes->value(), 0);
        EXPECT_TRUE(dialog.cmdOk->isEnabled());
        return int(QDialog::Accepted);
    });
    window.actNewExecute();
    EXPECT_EQ(window.labTimer->text(), QStringLiteral("01:00:00"));
    // A new session is only prepared by the step before. Scores can be entered once it has been
    // started.
    window.actStartExecute();
    ASSERT_TRUE(window.numScore->isEnabled());
    QTest::keyClicks(window.numScore, QStringLiteral("60"));
    QTest::keyClick(window.numScore, Qt::Key_Return);
    QTest::keyClick(window.numScore, Qt::Key_F7);  // 100
    QTest::keyClick(window.numScore, Qt::Key_F12); // 180
    // No three darts add up to 179, so the score must be refused with a message and left out of
    // the total and the count.
    QTest::keyClicks(window.numScore, QStringLiteral("179"));
    QTest::keyClick(window.numScore, Qt::Key_Return);
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("179 is not a legal score !")});
    EXPECT_EQ(window.labScore->text(), QStringLiteral("340"));
    // The average is per dart: 340 points in 3 visits of 3 darts, 340 / 9 = 37.78.
    EXPECT_EQ(window.labAverage->text(), QStringLiteral("37.78"));
    EXPECT_EQ(window.labVisits->text(), QStringLiteral("3"));
    EXPECT_EQ(window.labPrevscore->text(), QStringLiteral("180"));
    EXPECT_EQ(window.FBandLabels[9]->text(), QStringLiteral("180\n1"));
    // Takes back the latest visit, the 180: 340 - 180 = 160.
    window.actUndoExecute();
    EXPECT_EQ(window.labScore->text(), QStringLiteral("160"));
    // One tick is called directly, so the test does not have to wait a second: 01:00:00 becomes
    // 00:59:59.
    window.TimerTick();
    EXPECT_EQ(window.labTimer->text(), QStringLiteral("00:59:59"));
    window.actStopExecute();
    EXPECT_FALSE(window.numScore->isEnabled());
    // Stopping stores the seconds that are left, 3600 - 1 = 3599.
    EXPECT_EQ(Number(QStringLiteral("SELECT Pos FROM Scoring24")), 3599);
    // Only 60 and 100 remain. The undone 180 has been removed from the table and the refused 179
    // never got there.
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Scoring24Data")), 2);
}

TEST_F(PracticeWindows, TheScoringWindowOpensAtItsStoredSizeAndStoresItWhenClosed)
{
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    QWidget& frame = ChildFrame(*OpenScore24(&area, Db()));
    EXPECT_EQ(frame.size(), QSize(800, 560)) << "nothing stored yet";
    frame.resize(900, 600);
    frame.close();
    // The last argument chooses the direction: true reads the stored size, false, as below, writes
    // the one given.
    EXPECT_EQ(LoadSaveFormSizeXY(QStringLiteral("frmScore24"), QSize(), true), QSize(900, 600));

    // A stored size too small to use is widened.
    LoadSaveFormSizeXY(QStringLiteral("frmScore24"), QSize(0, 30), false);
    EXPECT_EQ(ChildFrame(*OpenScore24(&area, Db())).size(), QSize(640, 420));
}

TEST_F(PracticeWindows, RoundTheBoardOpensMaximisedAmongMaximisedWindows)
{
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    auto* other = new QWidget;
    QMdiSubWindow* frame = area.addSubWindow(other);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // The other window is what matters: a new practice window follows the maximised state it finds
    // in the area.
    frame->showMaximized();
    QMdiSubWindow* practice = qobject_cast<QMdiSubWindow*>(&ChildFrame(*OpenRoundTheBoard(&area, Db())));
    ASSERT_NE(practice, nullptr);
    EXPECT_TRUE(practice->isMaximized());
    EXPECT_EQ(practice->geometry(), area.viewport()->rect());
    practice->close();
    // With the other window back to normal size, the next practice window opens at its own stored
    // size.
    frame->showNormal();
    practice = qobject_cast<QMdiSubWindow*>(&ChildFrame(*OpenRoundTheBoard(&area, Db())));
    EXPECT_FALSE(practice->isMaximized());
    EXPECT_EQ(practice->size(), QSize(Setting::RTBwidth.Read(), Setting::RTBheight.Read()));
}

TEST_F(PracticeWindows, TheSessionReportListsTheChosenSessionsVisitsInFourColumnsAPage)
{
    // 220 visits: 216 fill the four columns of the first page (54 lines
    // each), the last four run on to the second. The first line of each
    // column has a score of its own.
    const Result<int> morning = AddScoring24Session(QStringLiteral("Morning session"), 3600, Db());
    ASSERT_TRUE(morning.ok());
    // Visits 1, 55, 109 and 163 head the four columns, as each column holds 54 lines (3 x 54 + 1 =
    // 163). 217 is the first visit of the second page and 220 the last of all. Every other visit
    // scores 26, so a marked score found in the output points to one place.
    const std::map<int, int> marked{{1, 60}, {55, 41}, {109, 140}, {163, 177}, {217, 180}, {220, 100}};
    for (int visit = 1; visit <= 220; ++visit)
        ASSERT_TRUE(AddScoring24Visit(morning.value(), marked.contains(visit) ? marked.at(visit) : 26, Db()).ok());
    // A second session with a single visit of 171 shows that the report takes only the visits of
    // the chosen session.
    const Result<int> evening = AddScoring24Session(QStringLiteral("Evening session"), 1800, Db());
    ASSERT_TRUE(evening.ok());
    ASSERT_TRUE(AddScoring24Visit(evening.value(), 171, Db()).ok());

    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    TfrmScore24* window = OpenScore24(&area, Db());
    ASSERT_TRUE(window->actShowrep->isEnabled());

    // Cancelled: no report.
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    window->actShowrepExecute();
    EXPECT_EQ(area.subWindowList().size(), 1);

    Script().Dialog([&](QDialog& ADialog) {
        auto& dialog = static_cast<TAboutBox&>(ADialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Show report"));
        // The dialog is the same class as the one for a new session. For a report it hides title
        // and time and shows the list of sessions instead.
        EXPECT_TRUE(dialog.txtTitle->isHidden());
        EXPECT_TRUE(dialog.spHours->isHidden());
        EXPECT_FALSE(dialog.cmdList->isHidden());
        EXPECT_EQ(dialog.cmdList->count(), 2);
        EXPECT_TRUE(dialog.cmdList->itemText(0).endsWith(QStringLiteral("-Evening session")))
            << "newest first";
        EXPECT_FALSE(dialog.cmdOk->isEnabled()) << "nothing selected";
        // The newest session comes first, so index 1 is the morning one with its 220 visits.
        dialog.cmdList->setCurrentIndex(1);
        EXPECT_TRUE(dialog.cmdOk->isEnabled());
        return int(QDialog::Accepted);
    });
    window->actShowrepExecute();
    ASSERT_EQ(area.subWindowList().size(), 2);
    // The sub-windows are listed in the order they were made, so the last one is the preview.
    auto* preview = qobject_cast<TfrmPreview*>(area.subWindowList().last()->widget());
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Preview().PageCount(), 2);
    EXPECT_EQ(preview->Preview().Title(), QStringLiteral("Morning session"));

    const QString file = TempPath(QStringLiteral("session.pdf"));
    ASSERT_TRUE(preview->Preview().SaveAsPDF(file));
    test::KeepForLooking(file, QStringLiteral("score-report.pdf"));
    QOV_NEED_PDF_TOOLS();
    EXPECT_EQ(test::PdfPages(file), 2);
    const QString today = DateToStr(QDate::currentDate());
    const QString first = test::PdfText(file, 1);
    // The text is read across the page: the four headings first, then the top line of all four
    // columns, 1, 55, 109 and 163. Number 216 ends the last column, followed by the footer.
    EXPECT_TRUE(test::InOrder(first, {QStringLiteral("Morning session"), today, QStringLiteral("Score"),
                                      QStringLiteral("Score"), QStringLiteral("Score"), QStringLiteral("Score"),
                                      QStringLiteral("1"), QStringLiteral("60"), today, QStringLiteral("55"),
                                      QStringLiteral("41"), QStringLiteral("109"), QStringLiteral("140"),
                                      QStringLiteral("163"), QStringLiteral("177"), QStringLiteral("216"),
                                      GetVersionFooter(), QStringLiteral("Page 1")}));
    EXPECT_FALSE(first.contains(QStringLiteral("217")));
    const QString second = test::PdfText(file, 2);
    EXPECT_TRUE(test::InOrder(second, {QStringLiteral("Morning session"), QStringLiteral("Score"),
                                       QStringLiteral("217"), QStringLiteral("180"), QStringLiteral("220"),
                                       QStringLiteral("100"), QStringLiteral("Page 2")}));
    EXPECT_FALSE(second.contains(QStringLiteral("221"))) << "the other session's visit";
    // A visit prints as its number, its points and the date it was entered.
    const QRegularExpression visitLine(QStringLiteral("\\b\\d+\\s+\\d+\\s+") + QRegularExpression::escape(today));
    const auto visits = [&visitLine](const QString& AText) {
        int count = 0;
        for (QRegularExpressionMatchIterator found = visitLine.globalMatch(AText); found.hasNext(); found.next())
            ++count;
        return count;
    };
    EXPECT_EQ(visits(first), 216);
    EXPECT_EQ(visits(second), 4);

    // The preview saves the visits as a workbook too: a row a visit in the
    // report's order, the second page beginning above visit 217.
    auto* xls = preview->findChild<QToolButton*>(QStringLiteral("cmdXls"));
    ASSERT_NE(xls, nullptr);
    EXPECT_TRUE(xls->isEnabled());
    const QString book = TempPath(QStringLiteral("session.xlsx"));
    // Answers the question for a file name, which SaveAsWorkbook asks.
    Script().Files({book});
    preview->SaveAsWorkbook();
    const test::ReadBook read = test::ReadWorkbook(book, TempPath(QStringLiteral("book")));
    ASSERT_EQ(read.Sheets, QStringList{QStringLiteral("Morning session")});
    const std::map<QString, QString>& cells = read.Cells[0];
    // Row 1 holds the headings, so a visit stands one row below its number: visit 55 in row 56,
    // visit 217 in row 218 and visit 220 in row 221.
    const std::pair<QString, QString> expected[] = {
        {QStringLiteral("A1"), QStringLiteral("Line")},    {QStringLiteral("B1"), QStringLiteral("Score")},
        {QStringLiteral("C1"), QStringLiteral("TheDate")}, {QStringLiteral("A2"), QStringLiteral("1")},
        {QStringLiteral("B2"), QStringLiteral("60")},      {QStringLiteral("B56"), QStringLiteral("41")},
        {QStringLiteral("A218"), QStringLiteral("217")},   {QStringLiteral("B218"), QStringLiteral("180")},
        {QStringLiteral("A221"), QStringLiteral("220")},   {QStringLiteral("B221"), QStringLiteral("100")}};
    for (const auto& [cell, value] : expected)
        EXPECT_EQ(cells.at(cell), value) << cell.toStdString();
    // Row 222 would be visit 221, the place the evening visit would take if the sessions were
    // mixed.
    EXPECT_FALSE(cells.contains(QStringLiteral("A222"))) << "the other session's visit";
    EXPECT_FALSE(cells.at(QStringLiteral("C2")).isEmpty());
    // The page break is not part of the cell values, so it is looked up in the XML of the sheet.
    const QByteArray sheet =
        test::WorkbookPart(TempPath(QStringLiteral("book")), QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<rowBreaks count=\"1\" manualBreakCount=\"1\">")) << sheet.constData();
    // The break lies below row 217, which holds visit 216, so the second page begins with visit
    // 217 just as in the PDF.
    EXPECT_TRUE(sheet.contains("<brk id=\"217\""));
}

TEST_F(PracticeWindows, TheSessionReportOfASessionWithoutVisitsIsOnePageWithItsHeader)
{
    const Result<int> session = AddScoring24Session(QStringLiteral("Quiet night"), 600, Db());
    ASSERT_TRUE(session.ok());
    QMdiArea area;
    // Calls the report directly with the session, without the scoring window or its dialog. Having
    // no visits must still give a page with title, heading and footer, not a missing preview.
    TfrmPreview* preview = ShowScoreReport(session.value(), Db(), &area);
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Preview().PageCount(), 1);
    const QString file = TempPath(QStringLiteral("quiet.pdf"));
    ASSERT_TRUE(preview->Preview().SaveAsPDF(file));
    QOV_NEED_PDF_TOOLS();
    EXPECT_TRUE(test::InOrder(test::PdfText(file), {QStringLiteral("Quiet night"), QStringLiteral("Score"),
                                                    GetVersionFooter(), QStringLiteral("Page 1")}));
}

TEST_F(PracticeWindows, ThePracticeSetUpHandsItsChoiceToTheMatchSetUp)
{
    // The templates are made in a temporary program folder, which has to be set before
    // EnsureAutoplayDatabase runs. The folder is set by a free function and not on the fixture, so
    // the last line of the test puts it back for the tests that follow.
    SetProgramFolder(TempPath(QStringLiteral("program")) + u'/');
    ASSERT_TRUE(EnsureAutoplayDatabase().ok());
    QMdiArea area;
    TfrmApstart* start = OpenPracticeSetup(&area, Db());
    EXPECT_EQ(start->windowTitle(), QStringLiteral("Practice setup"));
    EXPECT_EQ(start->width(), 408);
    EXPECT_EQ(start->cmbAutoplay->itemText(0), QStringLiteral("Select autoplay template/level"));
    // The prompt at index 0 and five templates.
    EXPECT_EQ(start->cmbAutoplay->count(), 6);
    EXPECT_EQ(start->lstPlayers->count(), 2);
    // The recorded matches show no choice of template or player.
    start->cmdApClick(start->cmdDb);
    EXPECT_TRUE(start->lstPlayers->isHidden());
    EXPECT_FALSE(start->cmdStart->isHidden());
    start->cmdBackClick();
    EXPECT_FALSE(start->cmdAp->isHidden());

    start->cmdApClick(start->cmdAp);
    EXPECT_FALSE(start->lstPlayers->isHidden());
    // Nothing has been chosen yet, so starting only gives the message, and the window stays open
    // for the choices below.
    start->cmdStartClick();
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Select a template and a player.")});
    start->cmbAutoplay->setCurrentIndex(2);
    // Read now, because the practice set-up is gone by the time the level is compared.
    const int level = start->cmbAutoplay->currentData().toInt();
    start->lstPlayers->setCurrentRow(1);  // Cole
    start->cmdStartClick();
    // The set-up window closes itself when the match set-up opens, and its deletion waits as a
    // deferred event. Delivering it here lets the count below find one window; start must not be
    // used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TfrmConfigMatch* setup = nullptr;
    // The match set-up is found by its type among the sub-windows, since the click returns no
    // pointer to it.
    for (QMdiSubWindow* child : area.subWindowList())
        if (auto* found = qobject_cast<TfrmConfigMatch*>(child->widget()))
            setup = found;
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(area.subWindowList().size(), 1) << "the practice set-up has closed";
    EXPECT_EQ(setup->cmbAutoplay->currentData().toInt(), level);
    ASSERT_NE(setup->lstPlayer1->currentItem(), nullptr);
    // Compares the player's id and not the row, so the check holds even if the match set-up orders
    // its list differently.
    EXPECT_EQ(setup->lstPlayer1->currentItem()->data(Qt::UserRole).toInt(), 33);
    SetProgramFolder(QString());
}
