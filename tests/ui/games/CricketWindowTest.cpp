/*
 * Drives the Cricket score window the way an operator does, through keys, mouse clicks and a spin
 * box, and checks the result in three places: the match engine, the marks and points drawn on the
 * board, and the data of the strip on top. The fixture fills a test database with one team and two
 * players and queues the answers to the questions the window will ask. A queued answer has to be
 * in place before the call that needs it, so every test scripts first and acts second. The last
 * test opens its windows itself, because it needs them both inside an MDI area and on their own.
 */
#include "ui/games/CricketWindow.h"

#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/records/QovSetupGame.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/StatusBar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QSpinBox>
#include <QTest>

using namespace qov;

// Holds the window under test together with helpers that type into it and read its labels. Text
// and Marks look up the component on each call, so they report what the window shows at that
// moment.
class CricketWindow : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Exec(QStringLiteral("INSERT INTO Teams (Id,Name) VALUES (101,'Dartford')"));
        // Only Ann gets team 101. Bob's team 0 matches no row in Teams, so the team name can be
        // checked on her side alone.
        Exec(QStringLiteral("INSERT INTO Players (Id,Name,Firstname,Lastname,Team,Playertype) VALUES "
                            "(11,'Ann Able','Ann','Able',101,1),(22,'Bob Brown','Bob','Brown',0,0)"));
    }

    // The window of a match of players 11 (left) and 22, ALeftStarts
    // answering who starts.
    TfrmCricket* Open(bool ALeftStarts)
    {
        TQovSetupGame setup;
        setup.PlayerLeft = 11;
        setup.PlayerRight = 22;
        // Opening the window asks who starts, so the answer is queued before OpenCricketWindow:
        // choice 0 is the left side, 1 the right.
        Script().Choose(ALeftStarts ? 0 : 1);
        TfrmCricket* window = OpenCricketWindow(setup, nullptr, Db());
        FWindow.reset(window);
        // FWindow owns the window from here on. Were it also to delete itself on closing, the
        // pointer would be left dangling and the window deleted twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        return window;
    }

    // Sends every key to the window itself and not to a child, so the window's own key handling is
    // what gets tested. A window must have been opened before.
    void Keys(const QList<Qt::Key>& AKeys)
    {
        for (const Qt::Key key : AKeys)
            QTest::keyClick(FWindow.get(), key);
    }

    QString Text(TComptype AType, int ANumber, TCricketside ASide) const
    {
        // The cast is unchecked, so AType has to be a kind that is built as a QLabel. ctSpin is
        // not: it is a QSpinBox.
        return static_cast<QLabel*>(FWindow->FindTheComponent(AType, ANumber, ASide))->text();
    }
    // A mark's box is numbered ten times the number plus the mark, so 20 gives 201, 202 and 203,
    // and the bull, 25, gives 251 to 253.
    QStringList Marks(int ANumber, TCricketside ASide) const
    {
        QStringList marks;
        for (int mark = 1; mark <= 3; ++mark)
            marks << Text(TComptype::ctHits, ANumber * 10 + mark, ASide);
        return marks;
    }

    std::unique_ptr<TfrmCricket> FWindow;
};

namespace {

constexpr TCricketside L = TCricketside::csLeft;
constexpr TCricketside R = TCricketside::csRight;

}  // namespace

TEST_F(CricketWindow, TheSetUpPutsTheSidesOnTheStripAndTheStarterThrows)
{
    TfrmCricket* window = Open(false);
    const TQovTopPanelData& strip = window->panTop().Data();
    EXPECT_EQ(strip.Players.Leftvalue, QStringLiteral("Ann Able"));
    EXPECT_EQ(strip.Teams.Leftvalue, QStringLiteral("Dartford"));
    EXPECT_EQ(strip.PlayerIds.Rightvalue(), 22);
    EXPECT_TRUE(strip.Cricket());
    EXPECT_TRUE(strip.ShowGames);
    // In Cricket this field counts the marks still needed to close everything: 7 numbers x 3 marks
    // x 2 sides = 42.
    EXPECT_EQ(strip.Leg, 42);
    EXPECT_EQ(window->Match().Active(), R);
    EXPECT_EQ(strip.GetLegLegaverage(0), QStringLiteral("0.00"));
    // The side that is not throwing has the parent of its spin boxes disabled, which locks its
    // entries in one go.
    EXPECT_FALSE(window->FindTheComponent(TComptype::ctSpin, 20, L)->parentWidget()->isEnabled());
    EXPECT_TRUE(window->FindTheComponent(TComptype::ctSpin, 20, R)->parentWidget()->isEnabled());
    EXPECT_EQ(window->FindTheComponent(TComptype::ctHits, 253, R)->objectName(), QStringLiteral("labR253"));
}

TEST_F(CricketWindow, KeysMarkShowPointsAndStrikeOutAClosedNumber)
{
    TfrmCricket* window = Open(true);
    // Five marks on 20 while the right side has none: X, X, X and 40.
    Keys({Qt::Key_F10, Qt::Key_F10, Qt::Key_F10, Qt::Key_F10, Qt::Key_F10});
    EXPECT_EQ(Marks(20, L), (QStringList{QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X")}));
    EXPECT_EQ(Text(TComptype::ctPoints, 20, L), QStringLiteral("40"));
    EXPECT_EQ(window->panTop().Data().Points.Leftvalue(), 40);
    EXPECT_EQ(window->panTop().Data().Pentpoints.Leftvalue(), 40);
    EXPECT_EQ(window->panTop().Data().Games.Leftvalue(), 5);
    // Only the three marks that closed 20 count here, 42 - 3 = 39. The two scoring marks after
    // them change nothing.
    EXPECT_EQ(window->panTop().Data().Leg, 39);
    // The right side closes 20: struck out, and the left scores no more on it.
    Keys({Qt::Key_Space, Qt::Key_F10, Qt::Key_F10, Qt::Key_F10, Qt::Key_Space, Qt::Key_F10});
    EXPECT_TRUE(window->FindTheComponent(TComptype::ctNumbers, 20, L)->font().strikeOut());
    EXPECT_EQ(Text(TComptype::ctPoints, 20, L), QStringLiteral("40"));
    EXPECT_EQ(window->panTop().Data().Darts.Leftvalue(), 3);
    EXPECT_EQ(window->panTop().Data().Darts.Rightvalue(), 3);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    // The strip tells the state of the leg; the status bar holds no text.
    const auto* status = window->findChild<TQovStatusBar*>();
    ASSERT_NE(status, nullptr);
    for (int panel = 0; panel < status->PanelCount(); ++panel)
        EXPECT_EQ(status->PanelText(panel), QString()) << "panel " << panel;
}

TEST_F(CricketWindow, TheTenthMarkOfATurnShowsTheMaximumMessage)
{
    TfrmCricket* window = Open(true);
    // These three keys bring the turn to exactly nine marks, which is still allowed, so no message
    // is due yet.
    Keys({Qt::Key_M, Qt::Key_N, Qt::Key_M});
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    Keys({Qt::Key_F5});
    EXPECT_EQ(Script().MessageTexts(), QStringList{TfrmCricket::MaxHitsText()});
    // The tenth mark is refused as well as reported: F5 would have marked 15.
    EXPECT_EQ(window->Match().Marks(L, 15), 0);
    EXPECT_EQ(TfrmCricket::MaxHitsText(),
              QStringLiteral("Maximum number of hits (9) pr. turn has been reached, press SPACE to switch side!"));
}

TEST_F(CricketWindow, MouseClicksMarkAndUnmarkWithoutUsingTheTurn)
{
    TfrmCricket* window = Open(true);
    window->resize(800, 560);
    QWidget* second = window->FindTheComponent(TComptype::ctHits, 192, L);
    // Both clicks land on the second box. The first fills box 191, since marks fill from the left,
    // so box 192 still shows "-" and the second click adds another mark.
    QTest::mouseClick(second, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_EQ(window->Match().Marks(L, 19), 2);
    // A click on an "X" takes a mark away.
    QTest::mouseClick(window->FindTheComponent(TComptype::ctHits, 191, L), Qt::LeftButton);
    EXPECT_EQ(Marks(19, L), (QStringList{QStringLiteral("X"), QStringLiteral("-"), QStringLiteral("-")}));
    // The points box: left button adds, right takes away.
    QWidget* points = window->FindTheComponent(TComptype::ctPoints, 18, L);
    // Four marks added and one taken away leave 3.
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(points, Qt::LeftButton);
    QTest::mouseClick(points, Qt::RightButton);
    EXPECT_EQ(window->Match().Marks(L, 18), 3);
    static_cast<QSpinBox*>(window->FindTheComponent(TComptype::ctSpin, 17, L))->stepUp();
    EXPECT_EQ(window->Match().Marks(L, 17), 1);
    // Marks set by mouse or spin box correct the board, so they do not use up the nine marks of a
    // turn.
    EXPECT_EQ(window->Match().Engine().Keypress.Value(L), 0);
}

TEST_F(CricketWindow, AWholeLegEndsInGameShotWithItsTimedMessage)
{
    TfrmCricket* window = Open(true);
    // The left side closes two numbers a turn, six marks and so below the limit of nine, and the
    // right side passes each time with a second Space. Three marks a number score no points, so
    // the last B closes the bull at 0-0 and wins the leg.
    const QList<Qt::Key> closeAll{Qt::Key_F10, Qt::Key_F10, Qt::Key_F10, Qt::Key_F9, Qt::Key_F9, Qt::Key_F9,
                                  Qt::Key_Space, Qt::Key_Space, Qt::Key_F8, Qt::Key_F8, Qt::Key_F8,
                                  Qt::Key_F7, Qt::Key_F7, Qt::Key_F7, Qt::Key_Space, Qt::Key_Space,
                                  Qt::Key_F6, Qt::Key_F6, Qt::Key_F6, Qt::Key_F5, Qt::Key_F5, Qt::Key_F5,
                                  Qt::Key_Space, Qt::Key_Space, Qt::Key_B, Qt::Key_B, Qt::Key_B};
    Keys(closeAll);
    const auto messages = Script().Requests<MessageRequest>();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.front().text, QStringLiteral("Game Shot, leg 1"));
    EXPECT_EQ(messages.front().caption, QStringLiteral("Cricket"));
    EXPECT_EQ(messages.front().timeoutMs, 3000);
    const TQovTopPanelData& strip = window->panTop().Data();
    EXPECT_EQ(strip.Legs.Leftvalue(), 1);
    // Leg 2: a clean board, and the right side throws first.
    EXPECT_EQ(strip.Leg, 42);
    EXPECT_EQ(Marks(20, L), (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
    EXPECT_EQ(window->Match().Active(), R);
    EXPECT_EQ(strip.Bulletside, TQovPanelSide::pasRight);
    EXPECT_EQ(strip.Darts.Leftvalue(), 0);
}

// The window takes the size it had at every show, restored from minimised
// too, kept within the room of the main window's area (on its own, within
// the room on its screen), though it had that size on a larger screen.
TEST_F(CricketWindow, EveryShowFitsTheSizeItHadIntoTheAreaOrTheScreen)
{
    test::ShownMainWindowWithArea shown({900, 600});
    QMdiArea* area = shown.Area;
    for (QMdiArea* within : {area, static_cast<QMdiArea*>(nullptr)}) {
        // Written anew on each pass, so that the second window also starts from the oversize,
        // whatever closing the first one stored.
        Setting::frmCricketW.Write(5000);
        Setting::frmCricketH.Write(4000);
        TQovSetupGame setup;
        setup.PlayerLeft = 11;
        setup.PlayerRight = 22;
        Script().Choose(0);
        TfrmCricket* window = OpenCricketWindow(setup, within, Db());
        QWidget& frame = ChildFrame(*window);
        const QSize room = within ? RoomInArea(*within) : RoomOnScreen(frame);
        // The size is checked at the top of each pass, so the second pass measures the frame as
        // the first pass restored it.
        for (const char* show : {"first show", "restored"}) {
            QCoreApplication::processEvents();
            EXPECT_LE(frame.width(), room.width()) << show << (within ? " in the area" : " on its own");
            EXPECT_LE(frame.height(), room.height()) << show << (within ? " in the area" : " on its own");
            frame.showMinimized();
            QCoreApplication::processEvents();
            frame.showNormal();
        }
        frame.close();
        // A window that deletes itself on closing does so by a deferred event, which is not
        // delivered while no event loop runs. Sending it here removes the first window before the
        // next one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
