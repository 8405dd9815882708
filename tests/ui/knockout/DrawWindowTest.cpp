#include "domain/knockout/BoxNumbering.h"
#include "domain/util/EntryIds.h"
#include "domain/util/QovLegsets.h"
#include "engine/knockout/DrawDragData.h"
#include "engine/knockout/DrawFiles.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/DrawWindowRules.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/DrawRows.h"
#include "storage/knockout/QovTournaments.h"
#include "tests/ui/knockout/DrawWindowFixture.h"
#include "tests/ui/support/ResultDialog.h"
#include "ui/knockout/AutoDrawWindow.h"
#include "ui/knockout/DrawMatchStart.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/NumberEdit.h"
#include "ui/knockout/SeedWindow.h"
#include "ui/knockout/TimeWindow.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/shell/ColourBox.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace qov;

namespace {

// The tournament window on the test's database with a register of 64
// players, Ann Lee and Bob Hart first. The window lives inside a frame that
// stands for the main window, so that the score windows' result messages
// reach it as they reach every "frmDraw".
class DrawWindowTest : public DrawWindowFixture {
protected:
    DrawSheet& Finals() { return Window->FinalsSheet().Sheet(); }

    // "Create a new tournament..." answered with a draw of the size index,
    // the first round best of AFirstRoundLegs legs, every other of five.
    int CreateThroughWindow(int ASizeIndex, const QString& AName, int AFirstRoundLegs = 5)
    {
        Script().Choose(0);
        Script().Dialog([ASizeIndex, AName, AFirstRoundLegs](QDialog& ADialog) {
            ADialog.findChild<QComboBox*>(QStringLiteral("cmbNumPlayers"))->setCurrentIndex(ASizeIndex);
            ADialog.findChild<QSpinBox*>(QStringLiteral("lR1"))->setValue(AFirstRoundLegs);
            ADialog.findChild<QLineEdit*>(QStringLiteral("txtTourname"))->setText(AName);
            ADialog.findChild<QLineEdit*>(QStringLiteral("txtDesc"))->setText(QStringLiteral("Open singles"));
            return int(QDialog::Accepted);
        });
        Window->NewTournament();
        return Window->OpenTournamentId();
    }

    // Places the first APlaces players of the register into the first round.
    void PlacePlayers(int APlaces)
    {
        for (int i = 0; i < APlaces; ++i)
            ASSERT_FALSE(Main().InsertIntoFirstAvailable(Players[static_cast<std::size_t>(i)]));
    }

    // The operator clicks the result of the upper place of a box of a sheet
    // and types the legs.
    void TypeResult(DrawSheet& ASheet, int AIndex, int ALegs1, int ALegs2)
    {
        test::AnswerResult(Script(), ALegs1, ALegs2);
        ASheet.ClickedResult(AIndex, true);
    }

    // A score window ends the match of a box, started from the box.
    void FinishByScoreWindow(int AIndex, int ALegs1, int ALegs2)
    {
        const int match = NextMatchId++;
        Main().SetMatchId(AIndex, match);
        ASSERT_TRUE(UpdateBoxMatchId(Db(), Id, AIndex, match));
        FinishDrawMatch(MainWindow.get(), match, ALegs1, ALegs2, Db());
    }

    qint64 Row(const char* AColumn, int AMatchnum, bool AUpper)
    {
        return Number(QStringLiteral("SELECT %1 FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?")
                          .arg(QLatin1StringView(AColumn)),
                      {Id, AMatchnum, AUpper ? -1 : 0});
    }

    // Every box of The Finals shows its box of the main sheet.
    void ExpectFinalsMirrorMain()
    {
        for (int finalsIndex = 0; finalsIndex <= 30; ++finalsIndex) {
            const TDrawLabel& copy = *Finals().GetDrawlabel(finalsIndex);
            const TDrawLabel& box = *Main().GetDrawlabel(MainIndexOfFinalsBox(Main(), finalsIndex));
            EXPECT_EQ(copy.PlayerId1(), box.PlayerId1()) << finalsIndex;
            EXPECT_EQ(copy.PlayerId2(), box.PlayerId2()) << finalsIndex;
            EXPECT_EQ(copy.Legs1(), box.Legs1()) << finalsIndex;
            EXPECT_EQ(copy.Legs2(), box.Legs2()) << finalsIndex;
        }
    }

    int Id = 0;
    int NextMatchId = 9001;
};

TEST_F(DrawWindowTest, ASixtyFourPlaceDrawIsPlayedToItsChampion)
{
    Id = CreateThroughWindow(3, QStringLiteral("Kent Open"));
    ASSERT_GT(Id, 0);
    EXPECT_EQ(Main().Places(), 64);
    EXPECT_TRUE(Window->FinalsVisible());
    EXPECT_EQ(Finals().Title(), QStringLiteral("The Finals - Kent Open"));
    EXPECT_TRUE(Window->Command(QStringLiteral("cmdRandom"))->isEnabled());
    EXPECT_TRUE(Window->Command(QStringLiteral("cmdAdd"))->isEnabled());
    PlacePlayers(64);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND Matchnum<32 AND PlayerId>0"),
                     {Id}),
              64);

    // The random draw replaces the order and the sheet is read again.
    Script().Dialog([this](QDialog& ADialog) {
        auto& form = static_cast<TfrmAutoDraw&>(ADialog);
        form.cmdDrawClick();
        Script().Choose(0);
        form.cmdInsertClick();
        return form.result();
    });
    Window->SheetsPage().StartRandomDraw();
    for (int box = 0; box < 32; ++box) {
        EXPECT_EQ(Main().GetDrawlabel(box)->PlayerId1(), Row("PlayerId", box, true));
        EXPECT_EQ(Main().GetDrawlabel(box)->PlayerId2(), Row("PlayerId", box, false));
    }

    // Round 1: results typed into the boxes of the main sheet.
    for (int box = 0; box < 32; ++box)
        TypeResult(Main(), box, 3, box % 3);
    for (int box = 0; box < 32; ++box) {
        const int winner = Main().GetDrawlabel(box)->PlayerId1();
        EXPECT_EQ(Row("Legswon", box, true), 3);
        EXPECT_EQ(Row("Legswon", box, false), box % 3);
        const int next = NextBoxIndex(64, box);
        EXPECT_EQ(Row("PlayerId", next, GoesToUpperPlace(box)), winner) << box;
        EXPECT_EQ(GoesToUpperPlace(box) ? Main().GetDrawlabel(next)->PlayerId1() : Main().GetDrawlabel(next)->PlayerId2(),
                  winner);
    }
    ExpectFinalsMirrorMain();

    // Round 2: the score windows send the results; the lower side wins.
    for (int box = 32; box < 48; ++box)
        FinishByScoreWindow(box, 1, 3);
    for (int box = 32; box < 48; ++box) {
        EXPECT_EQ(Main().GetDrawlabel(box)->Legs2(), 3);
        EXPECT_EQ(Row("PlayerId", NextBoxIndex(64, box), GoesToUpperPlace(box)), Main().GetDrawlabel(box)->PlayerId2());
    }
    ExpectFinalsMirrorMain();

    // A result for a match no box carries changes nothing and shows nothing.
    const std::size_t shown = Script().Shown().size();
    SendMessage(Window, msg::drawwindow::MatchResult, 424242, PackMatchResult(3, 0));
    EXPECT_EQ(Script().Shown().size(), shown);
    EXPECT_EQ(Main().GetDrawlabel(48)->Legs1() + Main().GetDrawlabel(48)->Legs2(), 0);

    // A round-1 result changed after its winner has played on is refused.
    const int holder = Main().GetDrawlabel(32)->PlayerId1();
    TypeResult(Main(), 0, 1, 3);
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').contains(QStringLiteral("the winner has already played")));
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1(), 3);
    EXPECT_EQ(Main().GetDrawlabel(32)->PlayerId1(), holder);
    EXPECT_EQ(Row("Legswon", 0, true), 3);

    // The rest on The Finals, by its boxes: last 16 (finals 16..23), then
    // by message to the final.
    for (int finalsIndex = 16; finalsIndex < 24; ++finalsIndex)
        TypeResult(Finals(), finalsIndex, 3, 2);
    for (int box = 48; box < 56; ++box) {
        EXPECT_EQ(Main().GetDrawlabel(box)->Legs1(), 3);
        EXPECT_EQ(Row("Legswon", box, true), 3);
        EXPECT_EQ(Row("Legswon", box, false), 2);
    }
    // The Finals write no rows of their own: the first-round boxes that share
    // their numbers keep their results.
    for (int box = 16; box < 24; ++box)
        EXPECT_EQ(Row("Legswon", box, false), box % 3) << box;
    for (int box = 56; box < 63; ++box)
        FinishByScoreWindow(box, 3, 0);
    ExpectFinalsMirrorMain();
    const int champion = Main().GetDrawlabel(62)->PlayerId1();
    EXPECT_NE(champion, EmptyPlace);
    EXPECT_EQ(Row("Legswon", 62, true), 3);
    EXPECT_EQ(Finals().GetDrawlabel(30)->PlayerId1(), champion);
    EXPECT_EQ(Finals().GetDrawlabel(30)->Legs1(), 3);

    // Opened again, the window shows the same draw.
    Window->ReloadTournament();
    EXPECT_EQ(Main().GetDrawlabel(62)->PlayerId1(), champion);
    EXPECT_EQ(Main().GetDrawlabel(62)->Legs1(), 3);
    ExpectFinalsMirrorMain();
}

// A stored match dragged from the match log onto its box is followed up as a
// typed result: The Finals show it, the XML file is written, and the box
// shows the players' averages in the match.
// The information after a new tournament names the button to click by the
// caption the button shows.
TEST_F(DrawWindowTest, TheNewTournamentsHintNamesTheAddButtonAsItReads)
{
    ASSERT_GT(CreateThroughWindow(3, QStringLiteral("Kent Open")), 0);
    const QString caption = QStringLiteral("Add players to draw....");
    EXPECT_TRUE(Script().MessageTexts().contains(
        QStringLiteral("Click on the \"%1\" button on the menu bar to add players to the drawsheet").arg(caption)))
        << Script().MessageTexts().join(u'|').toStdString();
    QAction* add = Window->Command(QStringLiteral("cmdAdd"));
    EXPECT_EQ(add->text(), caption);
    const auto* button =
        qobject_cast<QToolButton*>(Window->findChild<QToolBar*>(QStringLiteral("tBar"))->widgetForAction(add));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), caption);
}

TEST_F(DrawWindowTest, AStoredMatchDroppedOnItsBoxIsFollowedUpAsATypedResult)
{
    Id = CreateThroughWindow(3, QStringLiteral("Kent Open"));
    PlacePlayers(64);
    for (int box = 0; box < 32; ++box)
        TypeResult(Main(), box, 3, 0);
    const int upper = Main().GetDrawlabel(32)->PlayerId1();
    const int lower = Main().GetDrawlabel(32)->PlayerId2();
    for (const auto& [side, player, won] : {std::tuple{0, upper, 3}, {1, lower, 1}})
        Exec(QStringLiteral(
                 "INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId,FLegsWon) VALUES (500,4,?,?,?)"),
             {side, player, won});
    Exec(QStringLiteral("INSERT INTO SingleStats (MatchId,PlayerId,Points,Darts) VALUES (500,?,501,15),(500,?,400,15)"),
         {upper, lower});
    Setting::AutosavedrawtoXML.Write(true);
    const QString xml = DefaultDrawFileName(Main(), QStringLiteral(".xml"));
    QFile::remove(xml);

    TDrawSheet& control = Window->MainSheet();
    const QPoint point = control.ViewportPoint(Main().BoxRect(32).topLeft() + QPoint(100, 5));
    const std::unique_ptr<QMimeData> data =
        DrawDropMimeData({TDrawDragSource::dsMatchGrid, 500, 0, QStringLiteral("R2 - upper v lower")});
    QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(control.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(control.viewport(), &move);
    ASSERT_TRUE(move.isAccepted());
    Script().Choose(0);  // Save
    QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(control.viewport(), &drop);
    Setting::AutosavedrawtoXML.Write(false);

    const TDrawLabel& box = *Main().GetDrawlabel(32);
    EXPECT_EQ(box.MatchId(), 500);
    EXPECT_EQ(Row("Legswon", 32, true), 3);
    EXPECT_EQ(Row("Legswon", 32, false), 1);
    EXPECT_EQ(Row("PlayerId", 48, true), upper);
    EXPECT_NEAR(box.Ave1(), 501.0 / 15 * TQovUtil::AveFactor(), 0.01);
    EXPECT_NEAR(box.Ave2(), 400.0 / 15 * TQovUtil::AveFactor(), 0.01);
    ExpectFinalsMirrorMain();
    EXPECT_EQ(Finals().GetDrawlabel(16)->PlayerId1(), upper);
    EXPECT_TRUE(QFile::exists(xml));
    QFile::remove(xml);
}

// The operator's way: a match started from its box in a score window of the
// main window's area; the result arrives in the box and the winner goes on.
TEST_F(DrawWindowTest, AMatchStartedFromItsBoxReportsItsResult)
{
    QMainWindow frame;
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    frame.show();
    TfrmDraw* window = OpenDrawWindow(0, 0, area, Db());
    ASSERT_NE(window, nullptr);
    delete Window;
    Window = window;
    Id = CreateThroughWindow(0, QStringLiteral("Kent Open"), 1);
    Main().InsertPlayer(Ann, 0, 0, 0, 0, false, true, true);
    Main().InsertPlayer(Bob, 0, 0, 0, 0, false, false, true);

    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChildren<QRadioButton*>()[2]->setChecked(true);
        return int(QDialog::Accepted);
    });
    Script().Choose(0);  // Ann throws first
    Window->SheetsPage().DrawBoxOperation(*Main().GetDrawlabel(0), Ann);
    TfrmMain* score = nullptr;
    for (QMdiSubWindow* child : area->subWindowList())
        if (auto* found = qobject_cast<TfrmMain*>(child->widget()))
            score = found;
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->windowTitle(), QStringLiteral("QF - Ann Lee v Bob Hart"));
    const int match = Main().GetDrawlabel(0)->MatchId();
    EXPECT_EQ(Text(QStringLiteral("SELECT Title FROM Matchlog WHERE Id=?"), {match}), score->windowTitle());
    EXPECT_GT(match, 0);
    EXPECT_EQ(Row("MatchId", 0, true), match);
    WinLeg(score->txtInput, score->strScore1->Sheet(), score->strScore2->Sheet(), 0,
           [score] { return score->Side() ? 1 : 0; });
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1(), 1);
    EXPECT_EQ(Main().GetDrawlabel(4)->PlayerId1(), Ann);
    EXPECT_EQ(Row("PlayerId", 4, true), Ann);
    // Starting it again asks first; the open score window refuses the restart.
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChildren<QRadioButton*>()[2]->setChecked(true);
        return int(QDialog::Accepted);
    });
    Script().ClearShown();
    Script().Choose(0);
    Window->SheetsPage().DrawBoxOperation(*Main().GetDrawlabel(0), Bob);
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').contains(QStringLiteral("This match is in progress.")));
    EXPECT_EQ(Main().GetDrawlabel(0)->MatchId(), match);
}

// A typed result whose rows cannot all be written is told; no part of it is
// stored, and the draw shows the stored rows again.
TEST_F(DrawWindowTest, ATypedResultThatCannotBeStoredLeavesNoPartOfIt)
{
    Id = CreateThroughWindow(0, QStringLiteral("Kent Open"));
    PlacePlayers(8);
    Exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE INSERT ON Draw WHEN NEW.Matchnum=4 "
                        "BEGIN SELECT RAISE(ABORT,'disk full'); END"));
    Script().ClearShown();
    TypeResult(Main(), 0, 3, 1);
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').contains(QStringLiteral("disk full")));
    EXPECT_EQ(Row("Legswon", 0, true), 0);
    EXPECT_EQ(Row("Legswon", 0, false), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1(), 0);
    EXPECT_EQ(Main().GetDrawlabel(4)->PlayerId1(), EmptyPlace);
    Exec(QStringLiteral("DROP TRIGGER Refuse"));
    TypeResult(Main(), 0, 3, 1);
    EXPECT_EQ(Row("Legswon", 0, true), 3);
    EXPECT_EQ(Row("PlayerId", 4, true), Main().GetDrawlabel(0)->PlayerId1());
}

// A score window's result for a box of the draw on screen is the window's to
// apply: a new score whose winner has played on shows in the box, a new
// winner is refused and told.
TEST_F(DrawWindowTest, AScoreWindowsResultForABoxWhoseWinnerPlayedOn)
{
    Id = CreateThroughWindow(0, QStringLiteral("Kent Open"));
    PlacePlayers(8);
    FinishByScoreWindow(0, 3, 1);
    TypeResult(Main(), 1, 3, 0);
    TypeResult(Main(), 4, 3, 0);
    const int match = Main().GetDrawlabel(0)->MatchId();
    Script().ClearShown();
    FinishDrawMatch(MainWindow.get(), match, 3, 2, Db());
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs2(), 2);
    EXPECT_EQ(Row("Legswon", 0, false), 2);
    FinishDrawMatch(MainWindow.get(), match, 1, 3, Db());
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{QStringLiteral("Result not changed: the winner has already played in the next round !")});
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1(), 3);
    EXPECT_EQ(Row("Legswon", 0, true), 3);
    EXPECT_EQ(Row("PlayerId", 4, true), Main().GetDrawlabel(0)->PlayerId1());
}

// A group order of play that counts the refreshes it is sent.
class RefreshCounter final : public QWidget {
public:
    explicit RefreshCounter(QWidget* AParent) : QWidget(AParent) { setObjectName(QStringLiteral("frmRRsched")); }
    int Refreshes = 0;

protected:
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() == WinMessageEvent::eventType()
            && static_cast<WinMessageEvent*>(AEvent)->Msg == msg::orderofplay::Refresh)
            ++Refreshes;
        return QWidget::event(AEvent);
    }
};

// A draw match played on a score window: after every leg the box shows the
// running result and the order of play reads its results again, and the
// winner moves on when the match is won.
TEST_F(DrawWindowTest, TheBoxOfAMatchOnAScoreWindowFollowsItLegByLeg)
{
    auto* orderOfPlay = new RefreshCounter(MainWindow.get());
    Id = CreateThroughWindow(0, QStringLiteral("Kent Open"));
    PlacePlayers(8);
    const TDrawLabel& box = *Main().GetDrawlabel(0);
    TfrmMain* frm = StartDrawMatch(Id, 0, box.PlayerId1(), box.PlayerId2(), 5, 0, 0, 0, 501, false,
                                   QStringLiteral("Kent Open"), &Main(), nullptr, Db(), 1);
    ASSERT_TRUE(frm);
    // The score window lives in the main window with the tournament window.
    frm->setParent(MainWindow.get());
    frm->show();
    ScoreSheet& left = frm->strScore1->Sheet();
    ScoreSheet& right = frm->strScore2->Sheet();
    const auto side = [frm] { return frm->Side() ? 1 : 0; };
    Script().ClearShown();
    const std::pair<int, int> running[] = {{1, 0}, {1, 1}, {2, 1}};
    for (const auto& [legs1, legs2] : running) {
        WinLeg(frm->txtInput, left, right, legs1 > box.Legs1() ? 0 : 1, side);
        EXPECT_EQ(box.Legs1(), legs1);
        EXPECT_EQ(box.Legs2(), legs2);
        EXPECT_EQ(Row("Legswon", 0, true), legs1);
        EXPECT_EQ(Row("PlayerId", 4, true), EmptyPlace) << "nobody moves on before the match is won";
        EXPECT_EQ(orderOfPlay->Refreshes, legs1 + legs2);
    }
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    WinLeg(frm->txtInput, left, right, 0, side);
    EXPECT_EQ(box.Legs1(), 3);
    EXPECT_EQ(Row("PlayerId", 4, true), box.PlayerId1());
    EXPECT_EQ(Main().GetDrawlabel(4)->PlayerId1(), box.PlayerId1());
}

TEST_F(DrawWindowTest, TheFinalsTakeResultsByMessageOnlyWhileShownAndBoardsOfEveryBox)
{
    Id = CreateThroughWindow(3, QStringLiteral("Kent Open"));
    PlacePlayers(64);
    // Up to the last 32 by typed results.
    for (int box = 0; box < 32; ++box)
        TypeResult(Main(), box, 3, 0);
    Main().SetMatchId(32, 77);
    Finals().SetMatchId(0, 77);
    SendMessage(Window, msg::drawwindow::MatchResult, 77, PackMatchResult(3, 1));
    EXPECT_EQ(Finals().GetDrawlabel(0)->Legs1(), 3);
    EXPECT_EQ(Finals().GetDrawlabel(0)->Legs2(), 1);
    EXPECT_EQ(Finals().GetDrawlabel(16)->PlayerId1(), Main().GetDrawlabel(32)->PlayerId1());

    // A result typed on The Finals is stored in the rows of its main box only;
    // box 0 of the first round, where its winner came from, keeps its own.
    TypeResult(Finals(), 0, 2, 3);
    EXPECT_EQ(Row("Legswon", 32, true), 2);
    EXPECT_EQ(Row("Legswon", 32, false), 3);
    EXPECT_EQ(Row("Legswon", 0, true), 3);
    EXPECT_EQ(Finals().GetDrawlabel(16)->PlayerId1(), Main().GetDrawlabel(32)->PlayerId2());

    // The board of each of the 31 finals boxes reaches its main box.
    for (int finalsIndex : {0, 1, 2, 30}) {
        const QString board = QString::number(finalsIndex + 1);
        Script().Dialog([board](QDialog& ADialog) {
            ADialog.findChild<QLineEdit*>(QStringLiteral("Board"))->setText(board);
            return int(QDialog::Accepted);
        });
        Window->SheetsPage().CopyBoardFromFinals(finalsIndex);
        const int mainIndex = MainIndexOfFinalsBox(Main(), finalsIndex);
        EXPECT_EQ(mainIndex, finalsIndex + 32);
        EXPECT_EQ(Main().GetDrawlabel(mainIndex)->Board(), board) << finalsIndex;
        EXPECT_EQ(Finals().GetDrawlabel(finalsIndex)->Board(), board) << finalsIndex;
    }
}

TEST_F(DrawWindowTest, BoxOperationsRefuseWhatCannotBePlayed)
{
    Id = CreateThroughWindow(1, QStringLiteral("Small Open"));
    ASSERT_GT(Id, 0);
    EXPECT_FALSE(Window->FinalsVisible());
    Main().InsertPlayer(Ann, 0, 0, 0, 0, false, true, true);
    Main().InsertPlayer(Bob, 1, 0, 0, 0, false, true, true);
    Main().InsertPlayer(ByeId, 1, 0, 0, 0, false, false, true);
    struct Case {
        int Box;
        int Entry;
        int Operation;  // the item of the box's menu
        const char* Message;
    };
    const Case cases[] = {
        {0, Ann, 2, "Sorry, match not playable. One player is missing"},
        {1, Bob, 2, "Sorry, a \"bye\" match is not playable :)"},
        {0, Ann, 3, "There is no match id assigned or the match has not been played yet!"},
        {0, Ann, 4, "Best of sets: 0\r\nBest of legs: 5"},
    };
    for (const Case& each : cases) {
        Script().ClearShown();
        Script().Dialog([&each](QDialog& ADialog) {
            const QList<QRadioButton*> items = ADialog.findChildren<QRadioButton*>();
            items[each.Operation]->setChecked(true);
            return int(QDialog::Accepted);
        });
        Window->SheetsPage().DrawBoxOperation(*Main().GetDrawlabel(each.Box), each.Entry);
        EXPECT_TRUE(Script().MessageTexts().contains(QString::fromUtf8(each.Message))) << each.Message;
    }
    // "Remove player from draw" takes Ann out of box 0 and her row.
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChildren<QRadioButton*>()[0]->setChecked(true);
        return int(QDialog::Accepted);
    });
    Window->SheetsPage().DrawBoxOperation(*Main().GetDrawlabel(0), Ann);
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), EmptyPlace);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND PlayerId=?"), {Id, Ann}), 0);
}

TEST_F(DrawWindowTest, SearchTellsWhatItFoundAndGroupsScroll)
{
    Script().ClearShown();
    Window->SearchDraw();
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Search aborted. No draw loaded !")});

    Id = CreateThroughWindow(4, QStringLiteral("Big Open"));
    PlacePlayers(64);
    struct Case {
        std::optional<QString> Text;
        QString Message;
    };
    const Case cases[] = {
        {QStringLiteral("  "), QStringLiteral("ERROR: Blank search string not allowed !")},
        {QStringLiteral("Nobody"), QStringLiteral("Nobody not found in draw")},
        {QStringLiteral("No6"),
         QStringLiteral("4 occurrences of the word \"No6\" found in the draw.\r\nScrolling to the first occurrence.\r\n"
                        "All matches are highlighted in green.")},
        {std::nullopt, QString()},
    };
    for (const Case& each : cases) {
        Script().ClearShown();
        Script().Text(each.Text);
        Window->SearchDraw();
        const QStringList texts = Script().MessageTexts();
        EXPECT_EQ(texts.value(0), each.Message);
    }
    EXPECT_TRUE(Main().GetDrawlabel(2)->SearchHit());

    // "Go to": 4 groups of 128 places; group 1 at 40 pixels.
    ASSERT_EQ(Main().Groups(), 4);
    auto* groups = Window->findChild<QComboBox*>(QStringLiteral("cmbGroup"));
    ASSERT_EQ(groups->count(), 4);
    EXPECT_TRUE(groups->isEnabled());
    Window->SheetsPage().ScrollToGroup(1);
    EXPECT_EQ(Window->MainSheet().verticalScrollBar()->value(), 40);
    Window->SheetsPage().ScrollToGroup(3);
    EXPECT_EQ(Window->MainSheet().verticalScrollBar()->value(), GroupScrollPosition(Main(), 3));
    EXPECT_GT(GroupScrollPosition(Main(), 3), GroupScrollPosition(Main(), 2));
    EXPECT_EQ(Window->MainSheet().horizontalScrollBar()->value(), 0);
}

// The list of tournaments: re-dated, reloaded and deleted from the list.
TEST_F(DrawWindowTest, TheAlphaListGoesToAWorkbookAndResultsWaitForTheFinal)
{
    const QString program = TempPath(QStringLiteral("program"));
    QDir().mkpath(program);
    SetProgramFolder(program);
    Id = CreateThroughWindow(0, QStringLiteral("Spring Open"));
    PlacePlayers(8);
    EXPECT_TRUE(Window->Command(QStringLiteral("cmdSortPrint"))->isEnabled());
    EXPECT_TRUE(Window->Command(QStringLiteral("cmdListe"))->isEnabled());

    Script().ClearShown();
    Window->Command(QStringLiteral("mnuPrintList"))->trigger();
    Window->Command(QStringLiteral("mnuPrevList"))->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList(2, QStringLiteral("Sorry, the results can only be printed when all matches are completed !")));

    Script().ClearShown();
    Script().Choose(1);  // do not open it
    Window->Command(QStringLiteral("mnuAExcel"))->trigger();
    EXPECT_TRUE(QFileInfo::exists(QDir(program).filePath(QStringLiteral("export/Alphalist1.xlsx"))));
    ASSERT_EQ(Script().Requests<ChoiceRequest>().size(), 1u);
    EXPECT_EQ(Script().Requests<ChoiceRequest>()[0].text, QStringLiteral("Open file in Excel?"));
    SetProgramFolder(QString());
}

TEST_F(DrawWindowTest, TheListRedatesReloadsAndDeletes)
{
    Id = CreateThroughWindow(0, QStringLiteral("Spring Open"));
    PlacePlayers(8);
    const int other = CreateThroughWindow(0, QStringLiteral("Autumn Open"));
    ASSERT_NE(Id, other);
    EXPECT_EQ(Window->ListedTournaments().size(), 2u);

    // Re-dated: a date is taken, a text that is no date is refused.
    ASSERT_TRUE(Window->SelectTournament(Id));
    Script().Text(QStringLiteral("2024-05-17"));
    Window->ChangeDateOfSelected();
    EXPECT_EQ(LoadTournament(Id, Db()).TheDate, QDate(2024, 5, 17));
    ASSERT_TRUE(Window->SelectTournament(Id));
    Script().ClearShown();
    Script().Text(QStringLiteral("soon"));
    Window->ChangeDateOfSelected();
    EXPECT_EQ(LoadTournament(Id, Db()).TheDate, QDate(2024, 5, 17));
    EXPECT_EQ(Script().Requests<MessageRequest>().size(), 1u);

    // Counted.
    ASSERT_TRUE(Window->SelectTournament(Id));
    Script().ClearShown();
    Window->CountPlayersOfSelected();
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("8 players in Spring Open")});

    // Reloaded: rows written behind the window's back show after a reload.
    Window->OpenTournament(Id);
    Exec(QStringLiteral("UPDATE Draw SET Legswon=1 WHERE TournamentId=? AND Matchnum=0 AND Playerpos=-1"), {Id});
    Window->ReloadTournament();
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1(), 1);

    // Deleting asks; Cancel keeps it, Delete takes it with its rows and
    // resets the open draw.
    ASSERT_TRUE(Window->SelectTournament(Id));
    Script().ClearShown();
    Script().Choose(1);
    Window->DeleteSelected();
    EXPECT_EQ(Script().Requests<ChoiceRequest>()[0].text,
              QStringLiteral("Delete tournament \"Spring Open-Open singles\" from database ?"));
    EXPECT_EQ(Window->ListedTournaments().size(), 2u);
    ASSERT_TRUE(Window->SelectTournament(Id));
    Script().Choose(0);
    Window->DeleteSelected();
    EXPECT_EQ(Window->ListedTournaments(), std::vector<int>{other});
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE TournamentId=?"), {Id}), 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Tourformat WHERE TournamentId=?"), {Id}), 0);
    EXPECT_EQ(Window->OpenTournamentId(), 0);
    EXPECT_EQ(Main().Title(), QStringLiteral("Tournament title"));
    EXPECT_FALSE(Window->Command(QStringLiteral("cmdRefresh"))->isEnabled());

    // A window on another database lists only that database's tournaments.
    std::unique_ptr<DbConnection> elsewhere = OpenNewDatabase(TempPath(QStringLiteral("other.qov")));
    ASSERT_TRUE(elsewhere);
    TfrmDraw otherWindow(*elsewhere, nullptr);
    EXPECT_TRUE(otherWindow.ListedTournaments().empty());
}

TEST_F(DrawWindowTest, MessagesForNoOpenTournamentChangeNothing)
{
    SendMessage(Window, msg::drawwindow::DrawOpened, 0, 0);
    EXPECT_FALSE(Window->Command(QStringLiteral("cmdRefresh"))->isEnabled());
    SendMessage(Window, msg::drawwindow::Sessions, 0, 4);
    EXPECT_EQ(Main().Sessions(), 1);
    Id = CreateThroughWindow(2, QStringLiteral("Kent Open"));
    // The tournament keeps its date and the card texts stored meanwhile.
    Exec(QStringLiteral("UPDATE Tournament SET TheDate='2024-01-02 00:00:00',Header='Kent Open 2026',"
                        "Footer='Entry 5 pounds' WHERE Id=?"),
         {Id});
    SendMessage(Window, msg::drawwindow::Sessions, 0, 2);
    const TQovTournaments stored = LoadTournament(Id, Db());
    EXPECT_EQ(stored.Sessions, 2);
    EXPECT_EQ(stored.TheDate, QDate(2024, 1, 2));
    EXPECT_EQ(stored.Header, QStringLiteral("Kent Open 2026"));
    EXPECT_EQ(stored.Footer, QStringLiteral("Entry 5 pounds"));
}

// A "&" in the tournament's name shows in the list's menu as it stands, not
// as the mark of a shortcut key.
TEST_F(DrawWindowTest, TheListsMenuShowsANameWithAnAmpersandWhole)
{
    Id = CreateThroughWindow(0, QStringLiteral("Fish & Chips Open"));
    Window->ShowPage(TDrawPage::Tournaments);
    auto* list = Window->findChild<QListWidget*>(QStringLiteral("lstTournaments"));
    ASSERT_EQ(list->count(), 1);
    Q_EMIT list->customContextMenuRequested(list->visualItemRect(list->item(0)).center());
    QStringList shown;
    for (const QAction* action : Window->findChildren<QAction*>())
        shown << action->iconText();
    for (QMenu* menu : Window->findChildren<QMenu*>())
        menu->hide();
    EXPECT_TRUE(shown.contains(QStringLiteral("Export \"Fish & Chips Open\" to file")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Delete \"Fish & Chips Open\" from database")));
}

TEST_F(DrawWindowTest, TheListAnswersClicksOnItsRows)
{
    Id = CreateThroughWindow(0, QStringLiteral("Spring Open"));
    Window->ShowPage(TDrawPage::Tournaments);
    Window->resize(900, 600);
    Window->show();
    auto* list = Window->findChild<QListWidget*>(QStringLiteral("lstTournaments"));
    ASSERT_EQ(list->count(), 1);
    const QRect row = list->visualItemRect(list->item(0));

    // A right click names the tournament in the menu.
    Q_EMIT list->customContextMenuRequested(row.center());
    QStringList captions;
    for (const QAction* action : Window->findChildren<QAction*>())
        captions << action->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("Export \"Spring Open\" to file")));
    EXPECT_TRUE(captions.contains(QStringLiteral("Delete \"Spring Open\" from database")));
    for (QMenu* menu : Window->findChildren<QMenu*>())
        menu->hide();

    // A click on the dustbin asks before it deletes; Cancel keeps the row.
    Script().ClearShown();
    Script().Choose(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() - 10, row.center().y()));
    ASSERT_EQ(Script().Requests<ChoiceRequest>().size(), 1u);
    EXPECT_EQ(Script().Requests<ChoiceRequest>()[0].text,
              QStringLiteral("Delete tournament \"Spring Open-Open singles\" from database ?"));
    EXPECT_EQ(Window->ListedTournaments(), std::vector<int>{Id});
    // A click on the name asks nothing; a double click opens the draw.
    Window->ShowPage(TDrawPage::Tournaments);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, row.center().y()));
    EXPECT_EQ(Script().Requests<ChoiceRequest>().size(), 1u);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, row.center().y()));
    EXPECT_EQ(Window->CurrentPage(), TDrawPage::Draw);
}

TEST_F(DrawWindowTest, AListViewResultCountsOnlyForTheOpenTournament)
{
    Id = CreateThroughWindow(0, QStringLiteral("Spring Open"));
    PlacePlayers(8);
    TQovlegsets legsets;
    legsets.LegSet1 = 3;
    legsets.LegSet2 = 1;
    legsets.Id = Id + 1;
    SendMessage(Window, msg::drawwindow::ListViewResult, 0, PointerParam(&legsets));
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1(), 0);
    legsets.Id = Id;
    SendMessage(Window, msg::drawwindow::ListViewResult, 0, PointerParam(&legsets));
    EXPECT_EQ(Main().GetDrawlabel(0)->Legs1(), 3);
    EXPECT_EQ(Main().GetDrawlabel(4)->PlayerId1(), Main().GetDrawlabel(0)->PlayerId1());
    EXPECT_EQ(Row("PlayerId", 4, true), Main().GetDrawlabel(0)->PlayerId1());
}

// The settings pages of a first start, and the values that are corrected.
class DrawWindowSettingsTest : public MatchDatabaseTest {
protected:
    template <class T>
    T* Child(TfrmDraw& AWindow, const char* AName)
    {
        T* child = AWindow.findChild<T*>(QLatin1StringView(AName));
        EXPECT_NE(child, nullptr) << AName;
        return child;
    }
};

TEST_F(DrawWindowSettingsTest, AFirstStartShowsTheDefaults)
{
    TfrmDraw window(Db(), nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tournament mode"));
    EXPECT_EQ(window.objectName(), QStringLiteral("frmDraw"));
    EXPECT_EQ(Child<QSpinBox>(window, "spBoxWidth")->value(), 200);
    EXPECT_EQ(window.MainSheet().Sheet().LabelWidth(), 200);
    EXPECT_EQ(window.FinalsSheet().Sheet().LabelWidth(), 200);
    EXPECT_EQ(Child<QSpinBox>(window, "spFsize")->value(), 8);
    EXPECT_EQ(window.MainSheet().font().pointSize(), 8);
    EXPECT_EQ(Child<QSpinBox>(window, "spFont")->value(), 10);
    EXPECT_FALSE(Child<QSpinBox>(window, "spFont")->isEnabled());
    EXPECT_EQ(Child<QSpinBox>(window, "spRefresh")->value(), 180);
    EXPECT_TRUE(Child<QCheckBox>(window, "chkAutoset")->isChecked());
    EXPECT_TRUE(window.MainSheet().Sheet().Setmaxval());
    EXPECT_EQ(Child<TColourBox>(window, "csPlayer")->Selected(), 0);
    EXPECT_EQ(Child<TColourBox>(window, "csPlFont")->Selected(), 16777215);
    EXPECT_EQ(Child<TColourBox>(window, "csResBk")->Selected(), 65535);
    EXPECT_EQ(Child<TColourBox>(window, "csResFcol")->Selected(), 255);
    EXPECT_EQ(Child<TColourBox>(window, "csBackground")->Selected(), 16777215);
    EXPECT_FALSE(window.FinalsVisible());
    EXPECT_EQ(window.CurrentPage(), TDrawPage::Tournaments);
    for (const char* name : {"cmdClose", "cmdNew", "cmdSearch", "cmdHelp"})
        EXPECT_TRUE(window.Command(QLatin1StringView(name))->isEnabled()) << name;
    for (const char* name : {"cmdAdd", "cmdRandom", "cmdRefresh", "cmdClear", "cmdTime", "cmdEdit", "cmdList",
                             "cmdSeed", "cmdExportDraw", "cmdWdf"})
        EXPECT_FALSE(window.Command(QLatin1StringView(name))->isEnabled()) << name;
    EXPECT_EQ(window.Command(QStringLiteral("cmdRandom"))->toolTip(), QStringLiteral("Randomize draw"));
}

TEST_F(DrawWindowSettingsTest, StoredValuesAreCorrectedAndWindowKeptOnScreen)
{
    struct Case {
        int Refresh;
        int Shown;
    };
    for (const Case each : {Case{30, 60}, Case{0, 0}, Case{59, 60}, Case{600, 600}}) {
        Setting::Refresh.Write(each.Refresh);
        TfrmDraw window(Db(), nullptr);
        EXPECT_EQ(Child<QSpinBox>(window, "spRefresh")->value(), each.Shown) << each.Refresh;
    }
    // The place and size of the last time, kept whole on the screen.
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QRect stored :
         {QRect(-50, -20, 100000, 400), QRect(free.right() - 100, free.bottom() - 100, 600, 400)}) {
        Setting::Dx.Write(stored.x());
        Setting::Dy.Write(stored.y());
        Setting::Dw.Write(stored.width());
        Setting::Dh.Write(stored.height());
        const QPointer<TfrmDraw> shown = OpenDrawWindow(0, 0, nullptr, Db());
        ASSERT_TRUE(shown);
        EXPECT_TRUE(free.contains(shown->frameGeometry())) << stored.x() << "," << stored.y();
        shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TfrmDraw window(Db(), nullptr);
    // The box width and the font size reach both sheets and are stored.
    Child<QSpinBox>(window, "spBoxWidth")->setValue(240);
    EXPECT_EQ(window.FinalsSheet().Sheet().LabelWidth(), 240);
    EXPECT_EQ(Setting::Bwidth.Read(), 240);
    Child<QSpinBox>(window, "spFsize")->setValue(10);
    EXPECT_EQ(window.FinalsSheet().font().pointSize(), 10);
    EXPECT_EQ(Setting::Drawfontsize.Read(), 10);
}

// "Seeds" opens the seeding window of the open tournament; its saved seeds
// come back into the main sheet.
TEST_F(DrawWindowTest, TheSeedsCommandSeedsTheOpenTournament)
{
    QAction* seeds = Window->Command(QStringLiteral("cmdSeed"));
    EXPECT_FALSE(seeds->isEnabled());
    Id = CreateThroughWindow(0, QStringLiteral("Kent Open"));
    Exec(QStringLiteral("UPDATE Tournament SET Seeds=2 WHERE Id=?"), {Id});
    ASSERT_TRUE(seeds->isEnabled());
    seeds->trigger();
    QPointer<TfrmSeed> seeding;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmSeed*>(window))
            seeding = found;
    ASSERT_TRUE(seeding);
    EXPECT_EQ(seeding->Tournament().Id, Id);
    for (const int player : {Players[2], Players[3]}) {
        QListWidget& list = *seeding->Candidates();
        for (int line = 0; line < list.count(); ++line)
            if (list.item(line)->data(Qt::UserRole).toInt() == player)
                list.setCurrentRow(line);
        seeding->ChooseCurrentCandidate();
    }
    Script().ClearShown();
    seeding->SaveSeeds();
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'|').toStdString();
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Seeding WHERE TournamentId=?"), {Id}), 2);
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), Players[2]);
    EXPECT_EQ(Main().GetDrawlabel(3)->PlayerId1(), Players[3]);
    seeding->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(seeding);
}

// "Time" plans a 32-place draw in two sessions: the tournament keeps the
// sessions, each session's half of round 1 gets its boards and start time.
TEST_F(DrawWindowTest, TheTimeCommandPlansBoardsAndTimesBySessions)
{
    QAction* time = Window->Command(QStringLiteral("cmdTime"));
    EXPECT_FALSE(time->isEnabled());
    Id = CreateThroughWindow(2, QStringLiteral("Kent Open"));
    PlacePlayers(32);
    ASSERT_TRUE(time->isEnabled());
    time->trigger();
    QPointer<TfrmTime> planner = Window->findChild<TfrmTime*>();
    ASSERT_TRUE(planner);
    EXPECT_TRUE(planner->isVisible());
    auto* rounds = planner->findChild<QComboBox*>(QStringLiteral("cmbRound"));
    ASSERT_EQ(rounds->count(), 5);
    EXPECT_EQ(rounds->itemText(0), QStringLiteral("R7 - 16 matches - Last 32"));
    EXPECT_EQ(planner->findChild<QSpinBox*>(QStringLiteral("spGroups"))->value(), 2);
    EXPECT_EQ(planner->findChild<QLineEdit*>(QStringLiteral("txtBoards"))->text(), QStringLiteral("4"));
    ASSERT_EQ(planner->Plan().size(), 8u);
    EXPECT_EQ(planner->Grid()->Cells(2, 3), QStringLiteral("11:20"));

    // Two sessions: stored with the tournament; session 2 starts at 15:00.
    planner->StepSessions(true);
    auto* sessions = planner->findChild<QSpinBox*>(QStringLiteral("spSessions"));
    EXPECT_EQ(sessions->value(), 2);
    EXPECT_EQ(Number(QStringLiteral("SELECT Sessions FROM Tournament WHERE Id=?"), {Id}), 2);
    planner->StepSessions(true);
    EXPECT_EQ(sessions->value(), 4) << "3 is stepped over";
    planner->StepSessions(false);
    EXPECT_EQ(sessions->value(), 2);
    planner->findChild<QSpinBox*>(QStringLiteral("spSession"))->setValue(2);
    EXPECT_EQ(planner->findChild<QLineEdit*>(QStringLiteral("txtT"))->text(), QStringLiteral("15:00"));
    planner->SaveToDrawsheet();
    EXPECT_EQ(Main().GetDrawlabel(8)->Board(), QStringLiteral("1"));
    EXPECT_EQ(Main().GetDrawlabel(8)->Time(), QStringLiteral("15:00"));
    // The session's eight matches are one group's plan: boards 1 and 2 from
    // 15:00 every 20 minutes.
    EXPECT_EQ(Main().GetDrawlabel(15)->Board(), QStringLiteral("2"));
    EXPECT_EQ(Main().GetDrawlabel(15)->Time(), QStringLiteral("16:00"));
    EXPECT_EQ(Text(QStringLiteral("SELECT BTime FROM Draw WHERE TournamentId=? AND Matchnum=15 AND Playerpos=0"),
                   {Id}),
              QStringLiteral("16:00"));
    EXPECT_EQ(Main().GetDrawlabel(0)->Board(), QStringLiteral("0")) << "session 1 is not planned yet";

    // Too many groups for the final: the operator is told, nothing is saved.
    Script().ClearShown();
    rounds->setCurrentIndex(4);
    EXPECT_TRUE(Script().MessageTexts().join(u'|').contains(QStringLiteral("The number of matches left are less")));
    EXPECT_TRUE(planner->Plan().empty());
    planner->SaveToDrawsheet();
    EXPECT_EQ(Main().GetDrawlabel(30)->Board(), QStringLiteral("0"));
    planner->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(planner);
}

}  // namespace
