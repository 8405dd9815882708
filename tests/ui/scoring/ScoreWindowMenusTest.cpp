// The pop-up menus that both score windows share: the pentathlon points
// switched on during a match, the status bar's menus and the result line
// that a finished match puts on the live page.

#include "engine/publishing/FacebookPosting.h"
#include "engine/publishing/LivePublisher.h"
#include "engine/scoring/CallerSounds.h"
#include "engine/scoring/LivePageTexts.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/support/TestPrinters.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/games/Autoplay.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Counts the snapshots a window hands to live publishing.
class UploadCounter : public TLiveSnapshotSink {
public:
    // The count belongs to the test and is held by reference, because SetLivePublishing takes
    // ownership of the sink: the test can still read it and set it back to 0 while the sink is in
    // use.
    explicit UploadCounter(int& AUploads) : FUploads(AUploads) {}
    void StartLiveUpload(TQovLivescore) override { ++FUploads; }
    // Exports and text uploads leave the count alone, so a test that reads it sees snapshots and
    // nothing else.
    void StartLiveExport(TQovLivescore) override {}
    void StartLiveTextUpload(const QString&, const QString&, bool) override {}

private:
    int& FUploads;
};

// A main window as the score windows see it: an area for them, and the
// private messages it was sent.
class MessageHost : public QWidget {
public:
    MessageHost()
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(Area);
        resize(1000, 800);
    }
    // Created before the constructor's body runs; the layout then makes it a child of the host,
    // which deletes it.
    QMdiArea* Area = new QMdiArea;
    // The message number and its LParam, in order of arrival. For the main window's Command
    // message the LParam says which command is asked for.
    QList<std::pair<int, qint64>> Messages;

protected:
    bool event(QEvent* AEvent) override
    {
        // Ordinary events must still reach QWidget, or the host would neither lay out its area nor
        // show itself properly. The test of the type is also what makes the cast below valid.
        if (AEvent->type() != WinMessageEvent::eventType())
            return QWidget::event(AEvent);
        const auto* message = static_cast<WinMessageEvent*>(AEvent);
        Messages.append({message->Msg, message->LParam});
        // Reported as handled: the message is recorded and goes no further.
        return true;
    }
};

// Runs the same steps in the classic and the simple window where they share a menu. The helpers
// take the input box, the two sheets and a function for the side to throw, as the two windows name
// their sheets differently.
class ScoreMenusTest : public ScoreWindowTest {
protected:
    void TearDown() override
    {
        // Live publishing and the Facebook log-on are set through free functions and outlast a
        // test, so they are put back here however the test ended. The base then deletes the score
        // windows that are still open.
        SetLivePublishing(nullptr);
        SetFacebookLoggedOn(false);
        ScoreWindowTest::TearDown();
    }

    // The visits of both windows' matches: Ann wins the first leg in nine
    // darts, then Ann throws 100 and Bob 140 in the second.
    void Play(QLineEdit* AInput, ScoreSheet& ALeft, ScoreSheet& ARight, const std::function<int()>& ASide)
    {
        // The leg goes 501, 321, 141, 0 for Ann while Bob scores 0 at each of his visits.
        WinLeg(AInput, ALeft, ARight, 0, ASide);
        // Goes on until neither sheet stands at 501, so it does not matter who begins the second
        // leg: with one visit each, Ann is left with 401 and Bob with 361.
        while (ALeft.PointsLeft() == 501 || ARight.PointsLeft() == 501)
            Type(AInput, ASide() == 0 ? u"100"_s : u"140"_s);
    }

    // The pentathlon points of both sides, for the match and for the leg in play. The defaulted
    // comparison covers all four values, and Points{} stands for nothing counted.
    struct Points {
        int Left = 0, Right = 0, LeftInLeg = 0, RightInLeg = 0;
        bool operator==(const Points&) const = default;
    };
    static Points PointsOf(const TQovTopPanelData& AStrip)
    {
        return {AStrip.Pentpoints.Leftvalue(), AStrip.Pentpoints.Rightvalue(), AStrip.Pentpointinleg.Leftvalue(),
                AStrip.Pentpointinleg.Rightvalue()};
    }
    // Reads the switch from the match's row, so a test can tell what was stored from what the
    // strip shows.
    qint64 StoredSwitch(int AMatchId) { return Number(u"SELECT Pentpoints FROM Matchlog WHERE Id=?"_s, {AMatchId}); }
};

}  // namespace

// A match with the points on from the start gives the expected values. The same visits are then
// played with the points off in each window, and switching them on afterwards has to arrive at the
// same four numbers.
TEST_F(ScoreMenusTest, PentathlonPointsSwitchedOnLateAreRecountedAsPlayCountedThem)
{
    Format(3);
    Setup.Showpentpoints = true;
    // The answer to the question which side starts, here the left one. It has to be queued before
    // the window opens, since the question comes while it opens.
    Script().Choose(0);
    QPointer<TfrmMain> counted = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(counted);
    Play(counted->txtInput, counted->strScore1->Sheet(), counted->strScore2->Sheet(),
         [&] { return counted->Side() ? 1 : 0; });
    // A copy of the numbers, so it remains valid once this window is deleted.
    const Points played = PointsOf(counted->panTop->Data());
    // Guards the comparison below: with no points from the first leg, or none for Bob, a recount
    // that left them out would still look right.
    ASSERT_GT(played.Left, played.LeftInLeg) << "the first leg's visits and bonus count";
    ASSERT_GT(played.RightInLeg, 0);
    delete counted.data();

    Setup.Showpentpoints = false;
    const auto check = [&](QMenu& AMenu, QAction& AItem, TQovTopPanelData& AStrip, int AMatchId) {
        EXPECT_EQ(PointsOf(AStrip), Points{}) << "nothing counted while they are off";
        // The menu is never put on the screen here, so the signal is sent by hand to let the
        // window bring its items up to date.
        Q_EMIT AMenu.aboutToShow();
        // The item sits in a submenu, and it is the submenu's entry in the menu above that is
        // shown or hidden, so that entry is looked at.
        ASSERT_TRUE(qobject_cast<QMenu*>(AItem.parent())->menuAction()->isVisible());
        // The item works as a switch: the first trigger turns the points on, recounts them and
        // stores the switch, the second turns it off again on the strip and in the database.
        AItem.trigger();
        EXPECT_TRUE(AStrip.ShowPentPoints());
        EXPECT_EQ(PointsOf(AStrip), played);
        EXPECT_NE(StoredSwitch(AMatchId), 0);
        AItem.trigger();
        EXPECT_FALSE(AStrip.ShowPentPoints());
        EXPECT_EQ(StoredSwitch(AMatchId), 0);
    };
    {
        SCOPED_TRACE("classic window");
        Script().Choose(0);
        QPointer<TfrmMain> late = OpenClassicScoreWindow(Setup, nullptr, Db());
        ASSERT_TRUE(late);
        Play(late->txtInput, late->strScore1->Sheet(), late->strScore2->Sheet(), [&] { return late->Side() ? 1 : 0; });
        check(*late->mnuTurnOffAve, *late->mnuShpon, late->panTop->Data(), late->strScore1->Sheet().MatchID());
        delete late.data();
    }
    {
        SCOPED_TRACE("simple window");
        Script().Choose(0);
        QPointer<TfrmScore> late = OpenSimpleScoreWindow(Setup, nullptr);
        ASSERT_TRUE(late);
        Play(late->txtInput, late->sc1->Sheet(), late->sc2->Sheet(), [&] { return late->Side() ? 1 : 0; });
        check(*late->mnuTurnOffAve, *late->mnuShpon, late->panTop->Data(), late->sc1->Sheet().MatchID());
        delete late.data();
    }
}

TEST_F(ScoreMenusTest, PentathlonPointsAreOfferedInSinglesLegsMatchesOnly)
{
    // The number of sets and the player type vary separately: the third case differs from the
    // first in its sets alone, the fourth in its player type alone.
    const struct {
        const char* Name;
        int BestOfSets;
        int PlayerType;
        bool Offered;
    } cases[] = {{"men, legs", 0, 0, true}, {"girls, legs", 0, 3, true}, {"men, sets", 3, 0, false},
                 {"a fifth player type", 0, 4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Above 0 the number of sets also turns the set-up into a set match of game type 1; with 0
        // it stays a legs match of game type 0.
        Format(3, c.BestOfSets);
        Setup.PlayerType = c.PlayerType;
        Script().Choose(0);
        QPointer<TfrmScore> window = OpenSimpleScoreWindow(Setup, nullptr);
        ASSERT_TRUE(window);
        Q_EMIT window->mnuTurnOffAve->aboutToShow();
        EXPECT_EQ(qobject_cast<QMenu*>(window->mnuShpon->parent())->menuAction()->isVisible(), c.Offered);
        delete window.data();
    }
}

TEST_F(ScoreMenusTest, TheStatusBarOffersTheTemplatesOverTheIndicatorAndLiveScoringElsewhere)
{
    Format(3);
    Script().Choose(0);
    QPointer<TfrmScore> window = OpenSimpleScoreWindow(Setup, nullptr);
    ASSERT_TRUE(window);
    // Shown so that the status bar is laid out and the centres of its panels are real positions.
    window->show();
    TQovStatusBar& status = *window->stBar;
    // Asks for the context menu at the centre of a panel, in the status bar's own coordinates, and
    // returns which of the two menus opened, or null for neither. The menu is hidden again, so the
    // next call cannot find it still open.
    const auto popupAt = [&](int APanel) -> QMenu* {
        const QWidget* panel = status.Panel(APanel);
        Q_EMIT status.customContextMenuRequested(panel->mapTo(&status, panel->rect().center()));
        for (QMenu* menu : {window->Autoplay().mnuAutoplay, window->mnuMsg})
            if (menu->isVisible()) {
                menu->hide();
                return menu;
            }
        return nullptr;
    };
    EXPECT_EQ(popupAt(0), window->Autoplay().mnuAutoplay);
    EXPECT_EQ(popupAt(2), window->mnuMsg);
    delete window.data();
}

TEST_F(ScoreMenusTest, AFinishedSinglesMatchPutsItsResultOnTheLivePageWhileLiveScoringRuns)
{
    int uploads = 0;
    SetLivePublishing(std::make_unique<UploadCounter>(uploads));
    // Two games on the page, one of them not played here: the result has to replace the line of
    // Ann and Bob and leave the other as it is.
    SaveLiveText(u"Ann Lee v Bob Hart\r\nCid Roe v Dan Poe"_s);
    // Best of one leg, so the single leg won below ends the match.
    Format(1);
    Script().Choose(0);
    QPointer<TfrmMain> window = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(window);
    Script().Choose(0).Choose(1);  // start live scoring; no title to edit
    Q_EMIT window->stBar->PanelClick(3);
    ASSERT_TRUE(window->LiveOutput().LiveOn());
    // Starting live scoring may already have handed over snapshots; from here on those of the
    // match itself are counted.
    uploads = 0;
    WinLeg(window->txtInput, window->strScore1->Sheet(), window->strScore2->Sheet(), 0,
           [&] { return window->Side() ? 1 : 0; });
    const QStringList lines = LiveTextLines(GetLiveText());
    // Still two lines: the result took the place of the game's line and was not added to the page.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith(u"Ann Lee ("_s)) << lines.at(0).toStdString();
    EXPECT_TRUE(lines.at(0).contains(u"<b>1-0</b>"_s)) << lines.at(0).toStdString();
    EXPECT_EQ(lines.at(1), u"Cid Roe v Dan Poe"_s);
    EXPECT_GE(uploads, 1);
    delete window.data();
}

TEST_F(ScoreMenusTest, TheMenuItemsShowTheStoredSettingsWhenTheWindowOpens)
{
    // Written before the windows open, as it is the opening that is tested. One setting is off and
    // the others on, so items that all came up in the same state would fail.
    Setting::ShowAverages.Write(false);
    Setting::Showlegave.Write(true);
    Setting::DartsOnDoubles.Write(true);
    SetSoundOn(true);
    Format(3);
    Script().Choose(0);
    QPointer<TfrmMain> classic = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(classic);
    EXPECT_FALSE(classic->mnuOnAve->isChecked());
    EXPECT_TRUE(classic->mnuShocua->isChecked());
    EXPECT_TRUE(classic->mnuOnDbl->isChecked());
    EXPECT_TRUE(classic->On1->isChecked());
    Script().Choose(0);
    QPointer<TfrmScore> simple = OpenSimpleScoreWindow(Setup, nullptr);
    ASSERT_TRUE(simple);
    EXPECT_FALSE(simple->mnuOnAve->isChecked());
    EXPECT_TRUE(simple->mnuShocua->isChecked());
    EXPECT_TRUE(simple->On1->isChecked());
}

TEST_F(ScoreMenusTest, TheLiveMarkBlinksExactlyWhileLiveScoringRuns)
{
    int uploads = 0;
    SetLivePublishing(std::make_unique<UploadCounter>(uploads));
    Format(3);
    Script().Choose(0);
    QPointer<TfrmMain> classic = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(classic);
    Script().Choose(0);
    QPointer<TfrmScore> simple = OpenSimpleScoreWindow(Setup, nullptr);
    ASSERT_TRUE(simple);
    // Each window's status bar beside its live part, so both go through the same steps below.
    const std::pair<TQovStatusBar*, TScoreWindowLive*> windows[] = {{classic->stBar, &classic->LiveOutput()},
                                                                     {simple->stBar, &simple->LiveOutput()}};
    for (const auto& [status, live] : windows) {
        const QTimer& blink = live->Animation();
        const auto* panel = qobject_cast<QToolButton*>(status->Panel(3));
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(blink.isActive());

        // The question whether to start is answered with no, so the timer must stay still and the
        // window must not count as live.
        Script().Choose(1);  // not started
        Q_EMIT status->PanelClick(3);
        EXPECT_FALSE(live->LiveOn());
        EXPECT_FALSE(blink.isActive());

        Script().Choose(0).Choose(1);  // started; no title to edit
        Q_EMIT status->PanelClick(3);
        ASSERT_TRUE(live->LiveOn());
        EXPECT_TRUE(blink.isActive());
        EXPECT_EQ(blink.interval(), 700);
        EXPECT_FALSE(panel->icon().isNull());
        EXPECT_EQ(status->PanelText(3), u"*LIVE*"_s);

        // The same click stops live scoring when it is running. The icon has to go too, or the
        // mark would stay on after the last blink.
        Q_EMIT status->PanelClick(3);  // stopped
        EXPECT_FALSE(live->LiveOn());
        EXPECT_FALSE(blink.isActive());
        EXPECT_TRUE(panel->icon().isNull());
        EXPECT_EQ(status->PanelText(3), u"Live score"_s);
    }
    delete classic.data();
    delete simple.data();
}

TEST_F(ScoreMenusTest, TheFacebookItemsFollowTheLogOnAndAskTheMainWindowToPostOrLogOn)
{
    MessageHost host;
    host.show();
    Format(3);
    Script().Choose(0);
    // Opened inside the host's area and not on its own, so that the host receives what the window
    // sends to its main window.
    QPointer<TfrmMain> window = OpenClassicScoreWindow(Setup, host.Area, Db());
    ASSERT_TRUE(window);
    QAction* post = window->actPostFacebook;
    QAction* logon = window->actLogonFB;
    EXPECT_EQ(post->text(), u"Post screenshot to Facebook"_s);
    EXPECT_EQ(logon->text(), u"Logon to Facebook"_s);
    const QString picture = GetFacebookPictureFile();
    // Picks out the two Facebook commands, in order, from whatever else the window has sent to the
    // host.
    const auto facebookMessages = [&] {
        QList<qint64> asked;
        for (const auto& [message, command] : host.Messages)
            if (message == msg::mainwindow::Command
                && (command == msg::mainwindow::mcPostToFacebook || command == msg::mainwindow::mcLogonToFacebook))
                asked << command;
        return asked;
    };

    // Hidden items read as disabled in Qt; their own state shows in what a
    // trigger does.
    SetFacebookLoggedOn(false);
    Q_EMIT window->mnuTurnOffAve->aboutToShow();
    EXPECT_FALSE(post->isVisible());
    EXPECT_FALSE(logon->isVisible());
    post->trigger();
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_TRUE(facebookMessages().isEmpty());
    logon->trigger();
    EXPECT_EQ(facebookMessages(), QList<qint64>{msg::mainwindow::mcLogonToFacebook});

    // Logged on, the two items change parts: the log-on does nothing and the post saves the
    // picture and asks for it to be posted.
    SetFacebookLoggedOn(true);
    Q_EMIT window->mnuTurnOffAve->aboutToShow();
    host.Messages.clear();
    logon->trigger();
    EXPECT_TRUE(facebookMessages().isEmpty());
    post->trigger();
    EXPECT_EQ(facebookMessages(), QList<qint64>{msg::mainwindow::mcPostToFacebook});
    QImageReader saved(picture);
    EXPECT_EQ(saved.format(), "jpeg");
    EXPECT_EQ(saved.size(), window->size());

    // A picture that cannot be written is not posted: an older one would be.
    ASSERT_TRUE(QFile::remove(picture));
    // A folder under the picture's own name makes the saving fail. The file saved above had to go
    // first, as a folder cannot be made where a file of that name exists.
    ASSERT_TRUE(QDir().mkpath(picture));
    host.Messages.clear();
    Script().ClearShown();
    post->trigger();
    EXPECT_TRUE(facebookMessages().isEmpty());
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_TRUE(Script().MessageTexts().at(0).startsWith(u"The picture could not be saved"_s));
    delete window.data();
}

// A right-click menu of a score window, closed by Escape or by a choice,
// gives the input box its focus back: the visit typed next is entered,
// wherever the right button was pressed (a score sheet, the status bar, the
// input box of the simple window).
TEST_F(ScoreMenusTest, TheInputHasTheFocusAgainAfterARightClickMenu)
{
    Format(3);
    Script().Choose(0);
    QPointer<TfrmMain> classic = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(classic);
    Script().Choose(0);
    QPointer<TfrmScore> simple = OpenSimpleScoreWindow(Setup, nullptr);
    ASSERT_TRUE(simple);
    // A failed ASSERT leaves the test at once; the guard deletes both windows on that way out as
    // well.
    const auto guard = qScopeGuard([&] {
        delete classic.data();
        delete simple.data();
    });
    // One right click: the widget pressed, the menu it must open and the item then chosen. Sheets
    // holds the left sheet at 0 and the right one at 1, to be picked by the side to throw.
    struct Case {
        const char* Name;
        TScoreWindowBase* Window;
        std::array<TScoreGrid*, 2> Sheets;
        QWidget* Pressed;
        QMenu* Menu;
        QAction* Chosen;  // none: Escape
    };
    const std::array<TScoreGrid*, 2> classicSheets{classic->strScore1, classic->strScore2};
    const std::array<TScoreGrid*, 2> simpleSheets{simple->sc1, simple->sc2};
    const Case cases[] = {
        {"classic, a score sheet, Escape", classic, classicSheets, classic->strScore1, classic->mnuTurnOffAve, nullptr},
        {"classic, a score sheet, a choice in a submenu", classic, classicSheets, classic->strScore2,
         classic->mnuTurnOffAve, classic->mnuOnAve},
        {"classic, the status bar, Escape", classic, classicSheets, classic->stBar->Panel(2), classic->mnuMsg, nullptr},
        {"simple, the input box, a choice", simple, simpleSheets, simple->txtInput, simple->mnuSwitch,
         simple->mnuSwapSide},
        {"simple, a score sheet, Escape", simple, simpleSheets, simple->sc1, simple->mnuTurnOffAve, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget& window = *c.Window;
        window.show();
        window.activateWindow();
        // Keys go to the focus widget of an active window, so nothing below would hold before the
        // window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        c.Window->txtInput->setFocus();
        // The sheet of the side to throw, kept by reference so that it shows the new score after
        // the visit. The cases share their windows, so the score is remembered and not taken to be
        // 501: the classic window's third case begins with Ann on 475 after her 26 in the first.
        const ScoreSheet& sheet = c.Sheets[c.Window->Side() ? 1 : 0]->Sheet();
        const int left = sheet.PointsLeft();
        // The right button pressed and released on the window where the
        // widget lies, as the pointer does it.
        QTest::mouseClick(window.windowHandle(), Qt::RightButton, {},
                          c.Pressed->mapTo(&window, c.Pressed->rect().center()));
        ASSERT_EQ(QApplication::activePopupWidget(), c.Menu);
        // Queued before the item is chosen, because the question follows at once. As the swap is
        // cancelled, the sheet picked above is still that of the side to throw.
        if (c.Chosen == simple->mnuSwapSide)
            Script().Choose(1);  // "Swap sides ?" cancelled
        if (c.Chosen) {
            // The item chosen with the arrow keys (an item of a submenu
            // through its submenu) and Enter.
            const auto select = [](QMenu& AMenu, QAction* AItem) {
                // One press of Down for each action at most, so an item that cannot be reached
                // ends the loop and gives false instead of going round the menu for ever.
                for (qsizetype i = 0; i < AMenu.actions().size() && AMenu.activeAction() != AItem; ++i)
                    QTest::keyClick(&AMenu, Qt::Key_Down);
                return AMenu.activeAction() == AItem;
            };
            // The menu that owns the item: the one that was opened, or a submenu of it, which then
            // has to be opened first.
            auto* holder = qobject_cast<QMenu*>(c.Chosen->parent());
            ASSERT_NE(holder, nullptr);
            if (holder != c.Menu) {
                ASSERT_TRUE(select(*c.Menu, holder->menuAction()));
                QTest::keyClick(c.Menu, Qt::Key_Right);
                ASSERT_TRUE(holder->isVisible());
            }
            ASSERT_TRUE(select(*holder, c.Chosen));
            QTest::keyClick(holder, Qt::Key_Return);
        } else {
            QTest::keyClick(c.Menu, Qt::Key_Escape);
        }
        ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
        // Lets anything queued by the closing of the menu run before the focus is read.
        QCoreApplication::processEvents();
        // The widget that takes the window's keys.
        EXPECT_EQ(window.focusWidget(), c.Window->txtInput);
        // The visit typed ahead through the window.
        for (const char key : {'2', '6'})
            QTest::keyClick(window.windowHandle(), key);
        // The keys go to the window and not to the input box, so they arrive there through the
        // focus alone.
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
        // Both digits must have arrived: from 501 the visit leaves 475, whereas a lost first digit
        // would leave 495.
        EXPECT_EQ(sheet.PointsLeft(), left - 26);
        // Hidden so that the next case shows and activates its window afresh, with no other score
        // window in front.
        window.hide();
    }
}
