// The private messages that the main window, the wizard and the other
// windows send a classic score window, its live output, its floating
// scoreboard and its computer opponent.

#include "domain/games/AutoplayRandom.h"
#include "engine/publishing/ExportDatabase.h"
#include "engine/publishing/LivePublisher.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/SideDatabases.h"
#include "tests/support/TestPrinters.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/games/Autoplay.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowAutoplay.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/TopPanel.h"
#include "ui/widgets/QovLabel.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Keeps what a window hands to live publishing.
class SinkSpy : public TLiveSnapshotSink {
public:
    // The spy itself is given away as a unique_ptr to SetLivePublishing, so the counts are kept in
    // the test's own variables, where they can still be read afterwards.
    explicit SinkSpy(int& AUploads, int& AExports) : FUploads(AUploads), FExports(AExports) {}
    void StartLiveUpload(TQovLivescore) override { ++FUploads; }
    void StartLiveExport(TQovLivescore) override { ++FExports; }
    // Text uploads are left uncounted, so the counters speak of match snapshots alone.
    void StartLiveTextUpload(const QString&, const QString&, bool) override {}

private:
    int& FUploads;
    int& FExports;
};

// Opens one score window with Ann on the left and Bob on the right, and drives it by messages.
// Side() is 0 while the left side is to throw and non-zero for the right.
class ScoreMessagesTest : public ScoreWindowTest {
protected:
    // The floating scoreboard and the live publisher are reached through free functions and not
    // through the window, so they are reset here to keep one test's state from reaching the next.
    void TearDown() override
    {
        Floatwin().Hide();
        SetLivePublishing(nullptr);
        ScoreWindowTest::TearDown();
    }
    void Open(int ABestOfLegs)
    {
        Format(ABestOfLegs);
        // Queued before the window is opened, because the question who starts comes up during the
        // opening.
        Script().Choose(0);  // Ann starts
        Frm = OpenClassicScoreWindow(Setup, nullptr, Db());
        ASSERT_TRUE(Frm);
    }
    // The tests check the effect straight after this call, so they rely on the message being
    // handled before it returns.
    qint64 Send(int AMessage, qint64 AWParam, qint64 ALParam) { return SendMessage(Frm, AMessage, AWParam, ALParam); }
    // The item of template ATemplateId in the window's template menu, filled
    // again; -1 when it has none.
    int TemplateItem(int ATemplateId)
    {
        // Refilling first makes the menu follow the templates stored now. The position returned
        // counts in that filling, and ChooseTemplate takes it together with the template's id.
        Send(msg::scorewindow::TemplatesChanged, 0, 0);
        const QList<QAction*> items = Frm->Autoplay().mnuAutoplay->actions();
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->data().toInt() == ATemplateId)
                return i;
        return -1;
    }
    // The template computer player, throwing the draws of ASeed.
    TAutoplay& SeededComputer(unsigned ASeed)
    {
        TAutoplay& computer = *Frm->Autoplay().apAutoplay;
        // A fixed seed gives the same throws in every run, so a match against the computer takes
        // the same course each time. The computer takes ownership of the draws.
        computer.Base().SetDraws(std::make_unique<TAutoplayRandom>(ASeed));
        return computer;
    }
    ScoreSheet& Left() { return Frm->strScore1->Sheet(); }
    ScoreSheet& Right() { return Frm->strScore2->Sheet(); }

    // Becomes null by itself when the window is deleted, also when a test deletes it halfway.
    QPointer<TfrmMain> Frm;
};

}  // namespace

TEST_F(ScoreMessagesTest, TheWindowsCommands)
{
    struct Case {
        const char* Name;
        int Command;
        qint64 Value;
        // Looks at the window after the command and tells whether it took effect.
        std::function<bool(TfrmMain&)> Done;
    };
    // Ann starts, so the marker stands at Arrow1 at first. Both scSide and scLegStarter with value
    // 1 give the throw to the right, but scSide leaves the marker at Arrow1 while scLegStarter
    // moves it to arrow2.
    const std::vector<Case> cases{
        {"who started: the right side", msg::scorewindow::scMatchStarter, 1,
         [](TfrmMain& F) { return !F.strScore1->Sheet().StartedMatch() && F.Side() && F.arrow2->property("Tag") == 1; }},
        {"the side to throw, unmarked", msg::scorewindow::scSide, 1,
         [](TfrmMain& F) { return F.Side() && F.Arrow1->property("Tag") == 1; }},
        {"the side to throw, marked", msg::scorewindow::scLegStarter, 1,
         [](TfrmMain& F) { return F.Side() && F.arrow2->property("Tag") == 1; }},
        {"the sets boxes", msg::scorewindow::scShowSets, 1, [](TfrmMain& F) { return F.panTop->Data().ShowSets; }},
        {"ask for the tie-break", msg::scorewindow::scTieBreak, 1,
         [](TfrmMain& F) { return F.strScore1->Sheet().Askfortieinlegs() && F.strScore2->Sheet().Askfortieinlegs(); }},
        {"the caller's sounds", msg::scorewindow::scSound, 1, [](TfrmMain& F) { return F.On1->isChecked(); }},
        {"the live export table, made when missing", msg::scorewindow::scExportData, 1,
         [](TfrmMain& F) { return F.LiveOutput().ExportOn() && QFile::exists(GetExportDbPath()); }},
        {"the HTTP switch off", msg::scorewindow::scUseHttp, 0, [](TfrmMain& F) { return !F.LiveOutput().bHTTP; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Open(3);
        Send(msg::scorewindow::Command, c.Command, c.Value);
        EXPECT_TRUE(c.Done(*Frm));
        // Every case gets a window of its own. Open overwrites Frm, so the old window has to go
        // before the next round.
        delete Frm.data();
    }
}

TEST_F(ScoreMessagesTest, VisitsUndoAndTheStripByMessage)
{
    Open(3);
    // The last parameter tells how the number is read: with 0 it is the score thrown, so 501 - 100
    // leaves 401.
    Send(msg::scorewindow::EnterVisit, 100, 0);
    EXPECT_EQ(Left().PointsLeft(), 401);
    // With 1 the number is what remains, so 441 stands for a visit of 60.
    Send(msg::scorewindow::EnterVisit, 441, 1);  // points left
    EXPECT_EQ(Right().PointsLeft(), 441);
    // Takes back Bob's visit, which brings him from 441 to 501 and makes it his turn again.
    Send(msg::scorewindow::UndoVisit, 1, 0);
    EXPECT_EQ(Right().PointsLeft(), 501);
    EXPECT_TRUE(Frm->Side());
    Send(msg::scorewindow::TurnAfterUndo, 0, 0);
    EXPECT_EQ(Frm->arrow2->property("Tag").toInt(), 1);

    // The switch travels in the last parameter, 0 for off and 1 for on. The strip and its menu
    // item have to agree.
    Send(msg::scorewindow::Averages, 0, 0);
    EXPECT_FALSE(Frm->panTop->Data().ShowAverages);
    EXPECT_FALSE(Frm->mnuOnAve->isChecked());
    Send(msg::scorewindow::Averages, 0, 1);
    EXPECT_TRUE(Frm->mnuOnAve->isChecked());
    Send(msg::scorewindow::ShowFlags, 0, 0);
    EXPECT_FALSE(Frm->panTop->Data().ShowFlags);
    Send(msg::scorewindow::AutoplayInterval, 0, 1500);
    EXPECT_EQ(Frm->Autoplay().apAutoplay->Interval(), 1500u);

    // A new match: both sheets start afresh, nothing to undo.
    Send(msg::scorewindow::Command, msg::scorewindow::scNewMatch, 0);
    // Bob's visit was undone above, so the left sheet, still at 401, is the one that can show the
    // reset.
    EXPECT_EQ(Left().PointsLeft(), 501);
    EXPECT_EQ(Left().GetCurrentpos(), 0);
}

TEST_F(ScoreMessagesTest, TheFloatingScoreboardShowsOnRequestAndFollowsTheMatch)
{
    Open(3);
    EXPECT_FALSE(Frm->mnuShowFloat->isChecked());
    Send(msg::scorewindow::FloatingBoard, 0, msg::scorewindow::FloatingBoardShow);
    ASSERT_TRUE(Floatwin().Visible());
    EXPECT_TRUE(Frm->mnuShowFloat->isChecked());
    // The board keeps the window it was requested from as its source.
    EXPECT_EQ(Floatwin().Sourcehandle, Frm.data());
    // No further message is sent: an ordinary visit of 60 must reach the board by itself, as 501 -
    // 60 = 441.
    Type(Frm->txtInput, u"60"_s);
    EXPECT_EQ(Floatwin().PointsLeft1, 441);
    // The floating board names the sides by their last names.
    EXPECT_EQ(Left().PlayerName(), u"Ann Lee"_s);
    EXPECT_EQ(Floatwin().Player1, u"Lee"_s);
    // In the same parameter that carried FloatingBoardShow, 1 takes the visible board away.
    Send(msg::scorewindow::FloatingBoard, 0, 1);
    EXPECT_FALSE(Floatwin().Visible());
}

TEST_F(ScoreMessagesTest, TheExportAloneTakesTheSnapshotWhileLiveScoringIsOff)
{
    int uploads = 0;
    int exports = 0;
    SetLivePublishing(std::make_unique<SinkSpy>(uploads, exports));
    Open(3);
    Type(Frm->txtInput, u"60"_s);
    EXPECT_EQ(exports, 0) << "nothing is published while both are off";
    Send(msg::scorewindow::Command, msg::scorewindow::scExportData, 1);
    // Switching the export on and entering this visit give one snapshot between them, not two.
    Type(Frm->txtInput, u"45"_s);
    EXPECT_EQ(exports, 1);
    // Publishes at once, without a new visit, and still goes to the export alone.
    Send(msg::scorewindow::Command, msg::scorewindow::scPublish, 0);
    EXPECT_EQ(exports, 2);
    EXPECT_EQ(uploads, 0);

    // Live scoring switched on at panel 3 uploads as well.
    Script().Choose(0).Choose(1);  // start live scoring; no title to edit
    // The signal is emitted directly in place of a click on the panel. The upload count then rises
    // without another visit being entered.
    Q_EMIT Frm->stBar->PanelClick(3);
    EXPECT_TRUE(Frm->LiveOutput().LiveOn());
    EXPECT_EQ(Frm->stBar->PanelText(3), u"*LIVE*"_s);
    EXPECT_EQ(uploads, 1);
    // Both scripted answers belonged to the first click, so switching off has to work without a
    // question.
    Q_EMIT Frm->stBar->PanelClick(3);
    EXPECT_FALSE(Frm->LiveOutput().LiveOn());
    EXPECT_EQ(Frm->stBar->PanelText(3), u"Live score"_s);
}

TEST_F(ScoreMessagesTest, AWholeMatchAgainstTheComputer)
{
    ASSERT_TRUE(EnsureAutoplayDatabase());
    Open(3);
    QMenu& templates = *Frm->Autoplay().mnuAutoplay;
    const int index = TemplateItem(5);
    ASSERT_GE(index, 0);
    TAutoplay& computer = SeededComputer(20261212u);

    // Chosen while Ann is to throw: the computer waits for its turn.
    Send(msg::scorewindow::ChooseTemplate, 5, index);
    // Active tells that a computer player takes part, Enabled that it may throw now. While Ann is
    // to throw, the first holds without the second.
    EXPECT_TRUE(Frm->Autoplay().Active());
    EXPECT_TRUE(templates.actions()[index]->isChecked());
    EXPECT_FALSE(computer.Enabled());
    // The menu text may carry an ampersand as its shortcut mark, which the status panel does not
    // show.
    EXPECT_EQ(Frm->stBar->PanelText(1), templates.actions()[index]->text().remove(u'&'));

    int visits = 0;
    // Each pass is one visit of either side. The limit ends the loop if the match never finishes,
    // and the checks on the stored result then fail.
    while (Frm->Autoplay().Active() && ++visits < 300) {
        // The change of turn is completed by posted events, so they are delivered before looking
        // at whose input is open.
        QCoreApplication::sendPostedEvents();
        if (Frm->Side()) {
            ASSERT_TRUE(computer.Enabled());
            ASSERT_FALSE(Frm->txtInput->isEnabled()) << "the operator waits while the computer throws";
            // Called directly, so the test need not wait for the computer's interval to pass.
            computer.DoRandomScore();
            QCoreApplication::sendPostedEvents();
        } else {
            ASSERT_TRUE(Frm->txtInput->isEnabled());
            // Ann scores nothing and stays at 501, so each leg can only go to Bob.
            Type(Frm->txtInput, u"0"_s);
        }
    }
    const int match = Left().MatchID();
    EXPECT_EQ(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {match}), 2);
    EXPECT_EQ(Number(u"SELECT Legswon FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {match, Bob}), 2);
    // Two legs won from 501 make 2 x 501 = 1002 points, and each adds one row to DartsOut.
    EXPECT_EQ(Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {match, Bob}), 1002);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND PlayerId=?"_s, {match, Bob}), 2);
    EXPECT_EQ(Frm->stBar->PanelText(0), u"Autoplay OFF"_s) << "the computer stops with the match";
}

TEST_F(ScoreMessagesTest, SwappingTheSidesTurnsTheFloatingScoreboardToo)
{
    Open(3);
    Send(msg::scorewindow::FloatingBoard, 0, msg::scorewindow::FloatingBoardShow);
    ASSERT_TRUE(Floatwin().Visible());
    ASSERT_EQ(Floatwin().Player1, u"Lee"_s);
    Frm->cmdSwitch->show();
    // The answer must be waiting before the click, since the question is asked while the click is
    // handled.
    Script().Choose(0);  // "Swap side ?" Yes
    QTest::mouseClick(Frm->cmdSwitch, Qt::LeftButton);
    EXPECT_EQ(Left().PlayerId(), Bob);
    EXPECT_EQ(Floatwin().Player1, u"Hart"_s);
    EXPECT_EQ(Floatwin().Player2, u"Lee"_s);
}

TEST_F(ScoreMessagesTest, ThrowsAtDoublesWaitForTheOperatorAndAreNotAskedOfTheComputer)
{
    ASSERT_TRUE(EnsureAutoplayDatabase());
    // Written before the window opens, so that the match is played with the setting on.
    Setting::DartsOnDoubles.Write(true);
    // One leg decides the match, so the computer's first finish ends it.
    Open(1);
    const int index = TemplateItem(5);
    ASSERT_GE(index, 0);
    TAutoplay& computer = SeededComputer(20261213u);
    Send(msg::scorewindow::ChooseTemplate, 5, index);
    // Plays one computer visit. Events are delivered before it, so that the turn has reached the
    // computer, and after it, so that the turn has passed on.
    const auto computerThrows = [&] {
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(Frm->Side());
        ASSERT_TRUE(computer.Enabled());
        computer.DoRandomScore();
        QCoreApplication::sendPostedEvents();
    };

    // Ann leaves 40: the panel asks her, and the computer waits for the
    // answer.
    for (const QString& visit : {u"180"_s, u"180"_s}) {
        Type(Frm->txtInput, visit);
        computerThrows();
    }
    // Two visits of 180 left 141, a total that three darts can finish, and 101 brings it to 40.
    Type(Frm->txtInput, u"101"_s);
    ASSERT_TRUE(Frm->panHitsond->isVisible());
    // Delivered while the panel is still open: a turn already posted to the computer would take
    // effect here, and it must not.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(Frm->Autoplay().Active());
    EXPECT_FALSE(computer.Enabled());
    QTest::keyClicks(Frm->numThrows, u"1"_s);
    QTest::keyClick(Frm->numThrows, Qt::Key_Return);
    EXPECT_FALSE(Frm->panHitsond->isVisible());
    // Answering makes the computer active at once, but it is enabled to throw only after the
    // posted events are delivered.
    EXPECT_TRUE(Frm->Autoplay().Active());
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(computer.Enabled()) << "the computer plays on";

    // The computer's own finishes ask nothing; its win shows the statistics.
    int visits = 0;
    // The loop watches for the statistics and not for Active(), which also turns false while the
    // panel waits for an answer.
    while (!Frm->StatsScreen() && ++visits < 300) {
        if (Frm->panHitsond->isVisible()) {
            // Ann, still on 40, is asked again after her visits. Answering 0 closes the panel and
            // lets play go on.
            QTest::keyClicks(Frm->numThrows, u"0"_s);
            QTest::keyClick(Frm->numThrows, Qt::Key_Return);
        } else if (Frm->Side()) {
            computerThrows();
            EXPECT_FALSE(Frm->panHitsond->isVisible());
        } else {
            // A visit of 0 keeps Ann on 40, which leaves the leg to the computer.
            Type(Frm->txtInput, u"0"_s);
        }
    }
    EXPECT_EQ(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {Left().MatchID()}), 1);
    EXPECT_NE(Frm->StatsScreen(), nullptr);
}
