// The simple score window: a match set up by the wizard's message, typed
// visit by visit, stores what the classic window stores for the same visits.

#include "engine/scoring/MatchRecorder.h"
#include "platform/WindowMessages.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovRegistry.h"
#include "tests/support/TestPrinters.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "ui/publishing/DlgLiveScore.h"
#include "ui/scoring/ClassicScoreStart.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/FloatWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowCaller.h"
#include "ui/scoring/ScoreWindowLive.h"
#include "ui/scoring/ScoreWindowResume.h"
#include "ui/scoring/SimpleScoreWindow.h"
#include "ui/scoring/TopPanel.h"
#include "ui/stats/MatchStatsScreen.h"
#include "ui/widgets/HLabel.h"
#include "ui/widgets/QovLabel.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Fixture on top of ScoreWindowTest for the simple window. Ann sits on the left as side 0 and Bob
// on the right as side 1 unless a test swaps them, and Side() is true while the right side is to
// throw.
class SimpleWindowTest : public ScoreWindowTest {
protected:
    // A simple window with the set-up's match, opened as the wizard opens it;
    // AStarter answers who starts.
    void Open(int ABestOfLegs, int AStarter = 0)
    {
        Format(ABestOfLegs);
        // The question of who starts comes up while the window opens, so its answer has to be
        // queued before the window is created.
        Script().Choose(AStarter);
        Frm = OpenSimpleScoreWindow(Setup, nullptr);
        ASSERT_TRUE(Frm);
        Frm->resize(1280, 800);
    }
    // Both accessors go through Frm on each call, so they follow a newly opened window. Read what
    // is needed from a sheet before deleting Frm.
    ScoreSheet& Left() { return Frm->sc1->Sheet(); }
    ScoreSheet& Right() { return Frm->sc2->Sheet(); }

    // The pointer turns null when the window is deleted, so a test may delete Frm.data() and call
    // Open again.
    QPointer<TfrmScore> Frm;
};

// The visits of a best of three: Ann wins legs 1 and 3 in nine darts, Bob
// leg 2 with two darts at 81, entered as points left.
struct Visit {
    // A plain number is the score thrown. With an L in front it is the points left after the
    // visit, so "L81" at 141 means 60 thrown.
    const char* Text;
    // Answer to the question how many darts the checkout took; 0 marks a visit for which no answer
    // is queued.
    int Darts;
};
// Bob throws first here, so the entries alternate Bob, Ann. He goes 501, 401, 261, 81 and then L0
// with two darts, which makes 3 + 3 + 3 + 2 = 11 darts for the leg.
const Visit kLeg2[] = {{"100", 0}, {"60", 0}, {"140", 0}, {"45", 0}, {"180", 0}, {"100", 0}, {"L0", 2}};

// Records the base names of the sounds played.
class RecordingPlayer final : public TSoundPlayer {
public:
    // The list belongs to the test and is held by reference: the player itself is handed over to
    // the caller, and the test still has to read what was played.
    explicit RecordingPlayer(QStringList& APlayed) : FPlayed(APlayed) {}
    // Folder and last extension are dropped, so the expectations name just the sound, such as
    // an_60.
    void Play(const QString& AFile, bool) override { FPlayed << QFileInfo(AFile).completeBaseName(); }

private:
    QStringList& FPlayed;
};

}  // namespace

TEST_F(SimpleWindowTest, OpensWithTheBigLabelsAndHiddenSheets)
{
    Open(3);
    EXPECT_EQ(Frm->property("Tag").toInt(), 2);
    EXPECT_EQ(Frm->windowTitle(), u"Ann v Bob"_s);
    EXPECT_FALSE(Frm->sc1->isVisible());
    EXPECT_FALSE(Frm->sc2->isVisible());
    // With a width of 1280 the right label starts at 641 and both labels are 637 wide. The left
    // one ends at pixel 638, because right() is the last pixel inside, so two pixel columns stay
    // free between them.
    const int w = Frm->width();
    EXPECT_EQ(Frm->txtRest2->x(), w / 2 + 1);
    EXPECT_EQ(Frm->txtRest1->width(), w / 2 - 3);
    EXPECT_EQ(Frm->txtRest1->geometry().right() + 3, Frm->txtRest2->x());
    EXPECT_EQ(Frm->txtRest1->height() % 2, 0);
    EXPECT_EQ(Frm->txtRest1->size(), Frm->txtRest2->size());
    EXPECT_EQ(Frm->txtRest1->Caption(), u"501"_s);
    EXPECT_EQ(Frm->labLeft[0]->Caption(), u"DARTS"_s);
    EXPECT_EQ(Frm->stBar->PanelText(0), u"Autoplay OFF"_s);
    EXPECT_EQ(Frm->stBar->PanelText(2), u"BEST OF 3 LEGS"_s);
    // No visit has been typed yet, so the row comes from opening the window.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 1) << "the window stores its own match log row";

    // The names in the strip's lower third show the hand.
    QTest::mouseMove(Frm->panTop, QPoint(20, Frm->panTop->height() - 2));
    EXPECT_EQ(Frm->panTop->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(Frm->panTop, QPoint(20, 2));
    // Two pixels below the top edge lies outside the lower third, so the cursor must change back.
    EXPECT_EQ(Frm->panTop->cursor().shape(), Qt::ArrowCursor);

    // A click on a name of the strip shows that side's sheet, another hides it.
    Frm->panTop->OnPlayerClicket(*Frm->panTop, TThrowSide::tsRight);
    // The handler is called directly, which keeps the check independent of where the strip draws
    // the names.
    EXPECT_TRUE(Frm->sc2->isVisible());
    EXPECT_EQ(Frm->sc2->geometry().right(), Frm->txtRest2->geometry().right());
    Frm->panTop->OnPlayerClicket(*Frm->panTop, TThrowSide::tsRight);
    EXPECT_FALSE(Frm->sc2->isVisible());
}

TEST_F(SimpleWindowTest, AWholeMatchStoresWhatTheClassicWindowStores)
{
    // The two windows are different classes with different member names, so the box, the sheets
    // and the turn are passed in. The turn is a function because it changes with each visit and
    // has to be asked afresh.
    const auto play = [&](QLineEdit* AInput, ScoreSheet& ALeft, ScoreSheet& ARight, const std::function<int()>& ASide) {
        WinLeg(AInput, ALeft, ARight, 0, ASide);
        for (const Visit& visit : kLeg2) {
            // The number of darts is asked while the visit is being entered, so the answer must be
            // queued before typing. Queueing one for the other visits would leave an answer over
            // for a later question.
            if (visit.Darts > 0)
                Script().Darts(visit.Darts);
            Type(AInput, QString::fromLatin1(visit.Text));
        }
        WinLeg(AInput, ALeft, ARight, 0, ASide);
    };

    Format(3);
    Script().Choose(0);
    QPointer<TfrmMain> classic = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(classic);
    play(classic->txtInput, classic->strScore1->Sheet(), classic->strScore2->Sheet(),
         [&] { return classic->Side() ? 1 : 0; });
    // The id is what finds the stored rows of this match once the second match has been played
    // into the same database.
    const int classicMatch = classic->strScore1->Sheet().MatchID();

    // Open calls Format again, so the second match starts from the same format with the same
    // starter.
    Open(3);
    play(Frm->txtInput, Left(), Right(), [&] { return Frm->Side() ? 1 : 0; });
    const int simpleMatch = Left().MatchID();
    // With equal ids the comparison below would hold a match against itself and prove nothing.
    ASSERT_NE(simpleMatch, classicMatch);

    const QStringList rows = StoredRows(simpleMatch);
    EXPECT_EQ(rows, StoredRows(classicMatch));
    // Comparing the two matches would also pass if both were wrong in the same way, so the final
    // row is pinned as well: two legs for Ann, one for Bob.
    EXPECT_EQ(rows.last(), u"2|1|0"_s);
    EXPECT_EQ(Frm->txtLeft[0]->Caption(), QString::number(Left().TotalDarts()));
    // The darts of each leg's winner in order: Ann nine, Bob eleven, Ann nine.
    EXPECT_EQ(Frm->stBar->PanelText(4), u"9,11,9"_s);
    EXPECT_NE(Frm->StatsScreen(), nullptr) << "the statistics screen ends the match";
}

TEST_F(SimpleWindowTest, ASetsMatchShowsItsSetScoreFromTheFirstLeg)
{
    // Open passes only the number of legs, so a match in sets has to be set up step by step here,
    // with the starter's answer again queued before the opening.
    Format(3, 3);
    Script().Choose(0);
    Frm = OpenSimpleScoreWindow(Setup, nullptr);
    ASSERT_TRUE(Frm);
    // A reference, not a copy: the checks after the two legs read the strip's current values
    // through it.
    const TQovTopPanelData& strip = Frm->panTop->Data();
    EXPECT_TRUE(strip.ShowSets);
    const auto side = [&] { return Frm->Side() ? 1 : 0; };
    WinLeg(Frm->txtInput, Left(), Right(), 0, side);
    // Two legs are enough for a set of best of three, so this second win closes the first set.
    WinLeg(Frm->txtInput, Left(), Right(), 0, side);
    // The set is won: its legs start again at 0-0 and the sets show 1-0.
    EXPECT_EQ(strip.Legs.Leftvalue(), 0);
    EXPECT_EQ(strip.Sets.Leftvalue(), 1);
    EXPECT_EQ(strip.Sets.Rightvalue(), 0);
    EXPECT_TRUE(strip.ShowSets);
}

// The leg that brings the break also ends the match, so the break has to be in the figures
// although the statistics screen comes up on the same visit.
TEST_F(SimpleWindowTest, TheBreakOfTheLastLegCountsOnTheStatisticsScreen)
{
    Open(3);
    const auto side = [&] { return Frm->Side() ? 1 : 0; };
    WinLeg(Frm->txtInput, Left(), Right(), 0, side);
    // Winning a leg one has started is no break, so the count stays at 0 after leg 1.
    EXPECT_EQ(Frm->txtLeft[4]->Caption(), u"0"_s) << "Ann threw first";
    EXPECT_EQ(Frm->panTop->Data().Bulletside, TQovPanelSide::pasRight) << "Bob throws first in leg 2";
    // Bob throws first in the last leg and Ann breaks.
    WinLeg(Frm->txtInput, Left(), Right(), 0, side);
    EXPECT_EQ(Frm->txtLeft[4]->Caption(), u"1"_s);
    ASSERT_NE(Frm->StatsScreen(), nullptr);
    EXPECT_EQ(Frm->StatsScreen()->labLW1->Caption(), u"1"_s);
    EXPECT_EQ(Frm->StatsScreen()->labLw2->Caption(), u"0"_s);
}

TEST_F(SimpleWindowTest, VisitsUndoAndTheTurnFollowTheClassicRules)
{
    Open(3);
    Type(Frm->txtInput, u"100"_s);
    EXPECT_EQ(Frm->txtRest1->Caption(), u"401"_s);
    EXPECT_EQ(Frm->txtRest1->Lastvalue, u"100"_s);
    EXPECT_TRUE(Frm->Side());
    // Three darts score at most 180. The refused entry must neither change Bob's 501 nor pass the
    // turn, so the 60 that follows is still his.
    Type(Frm->txtInput, u"181"_s);
    EXPECT_EQ(Right().PointsLeft(), 501) << "an impossible score is refused";
    Type(Frm->txtInput, u"60"_s);
    EXPECT_EQ(Frm->txtRest2->Lastvalue, u"60"_s);
    // The minus key takes back the last visit and returns the turn to the side that threw it, here
    // Bob.
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(Right().PointsLeft(), 501);
    EXPECT_TRUE(Frm->Side());
    // Nothing of the visit taken back stays on the screen.
    EXPECT_EQ(Frm->txtRest2->Lastvalue, QString());
    EXPECT_EQ(Frm->panTop->Data().Legaverages.Rightvalue, u"0.00"_s);
    EXPECT_EQ(Frm->txtRest1->Lastvalue, u"100"_s);
    Type(Frm->txtInput, u"45"_s);
    Type(Frm->txtInput, u"60"_s);
    // Ann's 60 is taken back while her first visit of 100 stands, so the label must go back one
    // visit and not become blank.
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(Frm->txtRest1->Lastvalue, u"100"_s) << "the side's visit before the one taken back";
    // The second undo takes back Bob's 45, the only visit he had left.
    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    EXPECT_EQ(Right().PointsLeft(), 501);
    // The undo has to reach the database too: Bob's stored points are 0 again, not just the
    // figures on the screen.
    EXPECT_EQ(Number(u"SELECT Points FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s, {Left().MatchID(), Bob}), 0);

    // A click on an arrow passes the turn and keeps the starter.
    QTest::mouseClick(Frm->Arrow1, Qt::LeftButton);
    // After the undos it was Bob's turn, so the click hands it to Ann. StartedMatch shows that the
    // turn moved without changing who began.
    EXPECT_FALSE(Frm->Side());
    EXPECT_TRUE(Left().StartedMatch());
}

TEST_F(SimpleWindowTest, AVisitTypedAsPointsLeftShowsTheScoreThrownAsTheLastScore)
{
    Open(3);
    // Each row holds the entry and what both labels must show after it. Ann goes 321, 141, then
    // L81 counts as 60 thrown, and L0 from 81 counts as 81. Bob's typed 0 is a visit of its own
    // and shows as 0.
    const struct {
        const char* Typed;
        int Darts;
        const char* Left;
        const char* Right;
    } visits[] = {{"180", 0, "180", ""},  {"60", 0, "180", "60"}, {"180", 0, "180", "60"}, {"45", 0, "180", "45"},
                  {"L81", 0, "60", "45"}, {"0", 0, "60", "0"},    {"L0", 2, "81", "0"}};
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.Typed);
        if (visit.Darts > 0)
            Script().Darts(visit.Darts);
        Type(Frm->txtInput, QString::fromLatin1(visit.Typed));
        EXPECT_EQ(Frm->txtRest1->Lastvalue, QString::fromLatin1(visit.Left));
        EXPECT_EQ(Frm->txtRest2->Lastvalue, QString::fromLatin1(visit.Right));
    }
    EXPECT_EQ(Left().LegsWon(), 1) << "the last visit checked out";
}

TEST_F(SimpleWindowTest, AMinimisedWindowMarksTheTurnWithoutAnyBox)
{
    Open(3);
    Frm->showMinimized();
    // Opening the window already asked who starts. Clearing the record leaves only boxes shown
    // from here on.
    Script().ClearShown();
    Type(Frm->txtInput, u"100"_s);
    // Ann's 100 gave the turn to Bob; this sets the mark back to the left side, which the Tag of 1
    // on Arrow1 confirms.
    Frm->Sett_pil(false);
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_EQ(Frm->Arrow1->property("Tag").toInt(), 1);
    // Marking the turn must not bring the window back up.
    EXPECT_TRUE(Frm->isMinimized());
}

TEST_F(SimpleWindowTest, ResumesAnInterruptedMatchByItsMessage)
{
    Open(5);
    // Bob wins leg 1 although Ann started it, and he also throws first in leg 2. The 85 below is
    // therefore his and leaves 501 - 85 = 416.
    WinLeg(Frm->txtInput, Left(), Right(), 1, [&] { return Frm->Side() ? 1 : 0; });
    Type(Frm->txtInput, u"85"_s);
    // Left() needs a living window, so the id is read before the delete that interrupts the match.
    const int match = Left().MatchID();
    delete Frm.data();

    // The window is created bare, without set-up or starter's answer: the match, the score and the
    // turn have to come from the message alone.
    QPointer<TfrmScore> resumed = new TfrmScore;
    // The last argument carries the match id and the result tells whether a match was restored: 0
    // for no id, 1 on success.
    EXPECT_EQ(SendMessage(resumed, msg::scorewindow::RestoreMatch, 0, 0), 0) << "no match id";
    ASSERT_EQ(SendMessage(resumed, msg::scorewindow::RestoreMatch, 0, match), 1);
    EXPECT_EQ(resumed->windowTitle(), u"Ann v Bob"_s);
    EXPECT_EQ(resumed->sc2->Sheet().LegsWon(), 1);
    EXPECT_EQ(resumed->sc2->Sheet().PointsLeft(), 416);
    EXPECT_EQ(resumed->txtRest2->Caption(), u"416"_s);
    EXPECT_FALSE(resumed->Side());
    EXPECT_EQ(resumed->Arrow1->property("Tag").toInt(), 1);
    // Bob threw first in the leg: the strip and his rest label mark him.
    EXPECT_EQ(resumed->panTop->Data().Bulletside, TQovPanelSide::pasRight);
    // The starter's mark and the turn differ here on purpose: Bob began the leg, but after his 85
    // Ann is to throw.
    EXPECT_TRUE(resumed->txtRest2->Arrow);
    EXPECT_FALSE(resumed->txtRest1->Arrow);
    delete resumed.data();
}

TEST_F(SimpleWindowTest, TheCallerFollowsThePreferencesMessage)
{
    // The slash is part of the path because the sound folder's name is appended to it directly.
    const QString program = TempPath(u"program"_s) + u'/';
    QDir().mkpath(program + u"qovsound"_s);
    SetProgramFolder(program);
    Open(3);
    QStringList played;
    // The caller belongs to the window, so the player can only be replaced after the opening.
    Frm->Caller().SetSoundPlayer(std::make_unique<RecordingPlayer>(played));

    // Switched on without the caller's files: it stays silent.
    SendMessage(Frm, msg::scorewindow::SoundOn, 0, 1);
    // The menu tick follows the switch even though there is nothing to play yet.
    EXPECT_TRUE(Frm->On1->isChecked());
    Type(Frm->txtInput, u"100"_s);
    EXPECT_TRUE(played.isEmpty());

    for (const QString& name : {u"an_100"_s, u"an_60"_s}) {
        // Opening for writing creates an empty file. That is enough, because the recording player
        // notes the name and never reads the sound.
        QFile file(SoundFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The files are looked for again with each message.
    SendMessage(Frm, msg::scorewindow::SoundOn, 0, 1);
    Type(Frm->txtInput, u"60"_s);
    // Only the new visit is heard; the 100 typed while the files were absent is not made up for.
    EXPECT_EQ(played, QStringList{u"an_60"_s});
    SendMessage(Frm, msg::scorewindow::SoundOn, 0, 0);
    EXPECT_FALSE(Frm->On1->isChecked());
    SendMessage(Frm, msg::scorewindow::YouRequire, 0, 0);
    EXPECT_FALSE(Frm->Caller().bYouRequire);
    Type(Frm->txtInput, u"100"_s);
    // Unchanged although an_100 exists by now, so the silence comes from the switch and not from
    // an absent file.
    EXPECT_EQ(played, QStringList{u"an_60"_s});
    // The folder is set outside the window and would otherwise stay in force after this test.
    SetProgramFolder(QString());
}

// The simple window's caller names a player on a finish by his name as the
// window shows it: the file of that name in the sound folder, never the
// classic window's "Player1" and "Player2".
TEST_F(SimpleWindowTest, TheCallerSaysTheNamesTheWindowShows)
{
    const QString program = TempPath(u"program"_s) + u'/';
    QDir().mkpath(program + u"qovsound"_s);
    SetProgramFolder(program);
    // Player1 and Player2 are there as bait: if the caller used the classic names it would find
    // their files and they would turn up in the record.
    for (const QString& name :
         {u"an_100"_s, u"an_0"_s, u"180"_s, u"yr_141"_s, u"Player1"_s, u"Player2"_s, u"Ann Lee"_s, u"Bob Hart"_s}) {
        QFile file(SoundFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Open(3);
    QStringList played;
    Frm->Caller().SetSoundPlayer(std::make_unique<RecordingPlayer>(played));
    SendMessage(Frm, msg::scorewindow::SoundOn, 0, 1);
    ASSERT_EQ(Left().PlayerName(), u"Ann Lee"_s);
    // Ann on the left 180, 180; Bob's visit then leaves her on 141.
    for (const QString& visit : {u"180"_s, u"0"_s, u"180"_s})
        Type(Frm->txtInput, visit);
    // The three visits before have been called as well; only the words after Bob's 100 matter.
    played.clear();
    Type(Frm->txtInput, u"100"_s);
    // The order counts: first the score just thrown, then the name of the player who is next, then
    // what he requires.
    EXPECT_EQ(played, (QStringList{u"an_100"_s, u"Ann Lee"_s, u"yr_141"_s}));
    SetProgramFolder(QString());
}

// The caller only queues its words: while it speaks the input box keeps the
// focus and takes the next visit.
TEST_F(SimpleWindowTest, TheBoxKeepsTheFocusAndTakesKeysWhileTheCallerSpeaks)
{
    // Runs a function at the moment a sound is played, so the state of the window is sampled
    // during the call and not after it.
    class FocusRecorder final : public TSoundPlayer {
    public:
        explicit FocusRecorder(std::function<void()> APlayed) : FPlayed(std::move(APlayed)) {}
        void Play(const QString&, bool) override { FPlayed(); }

    private:
        std::function<void()> FPlayed;
    };
    const QString program = TempPath(u"program"_s) + u'/';
    QDir().mkpath(program + u"qovsound"_s);
    SetProgramFolder(program);
    for (const QString& name : {u"an_100"_s, u"an_60"_s, u"an_26"_s}) {
        QFile file(SoundFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Open(3);
    QStringList during;
    Frm->Caller().SetSoundPlayer(std::make_unique<FocusRecorder>([&] {
        // The window's own focusWidget() is asked, which names its focus child even when the
        // window is not the active one.
        QWidget* focus = Frm->focusWidget();
        during << QString::fromLatin1(focus ? focus->metaObject()->className() : "none") + u':'
                      + QString::number(int(Frm->txtInput->isEnabled()));
    }));
    SendMessage(Frm, msg::scorewindow::SoundOn, 0, 1);
    Frm->txtInput->setFocus();
    for (const QString& visit : {u"60"_s, u"26"_s}) {
        Type(Frm->txtInput, visit);
        EXPECT_EQ(Frm->focusWidget(), Frm->txtInput) << visit.toStdString();
    }
    // One entry per visit, since neither 441 nor 475 left is a finish with more to say. The 1
    // stands for an enabled input box.
    EXPECT_EQ(during, (QStringList{u"QLineEdit:1"_s, u"QLineEdit:1"_s}));
    SetProgramFolder(QString());
}

TEST_F(SimpleWindowTest, TheLiveSettingsAreReadAgainAfterTheTitleIsEdited)
{
    const auto settings = NewRegistry(u"Settings"_s);
    settings->Write(u"FTPHeader"_s, u"Club night"_s);
    Open(3);
    EXPECT_EQ(Frm->LiveOutput().FtpSettings().Header, u"Club night"_s);

    settings->Write(u"FTPHeader"_s, u"Finals"_s);
    // Writing to the registry alone changes nothing in the open window: it keeps what it has read
    // until the message tells it to read again.
    EXPECT_EQ(Frm->LiveOutput().FtpSettings().Header, u"Club night"_s);
    SendMessage(Frm, msg::scorewindow::FtpSettingsChanged, 0, 0);
    EXPECT_EQ(Frm->LiveOutput().FtpSettings().Header, u"Finals"_s);

    // "Live Scoring - Edit title and message", saved: the window reads them.
    Script().Dialog([](QDialog& ADialog) {
        // Stands in for the user: the script runs this when the dialog opens. The cast holds
        // because the menu item triggered below opens a TfrmDlgLiveScore.
        static_cast<TfrmDlgLiveScore&>(ADialog).txtTitle->setText(u"Semi-finals"_s);
        return int(QDialog::Accepted);
    });
    Frm->mnuHeader->trigger();
    EXPECT_EQ(Frm->LiveOutput().FtpSettings().Header, u"Semi-finals"_s);
}

TEST_F(SimpleWindowTest, TheWindowsCommands)
{
    struct Case {
        const char* Name;
        int Command;
        qint64 Value;
        // The check gets the window as an argument because each case runs on a window of its own.
        std::function<bool(TfrmScore&)> Done;
    };
    const std::vector<Case> cases{
        {"the caller on", msg::scorewindow::scSound, 1,
         [](TfrmScore& F) { return F.Caller().bPlaySound && F.On1->isChecked(); }},
        {"the side to throw", msg::scorewindow::scSide, 1, [](TfrmScore& F) { return F.Side(); }},
        {"the sets boxes", msg::scorewindow::scShowSets, 1, [](TfrmScore& F) { return F.panTop->Data().ShowSets; }},
        {"the HTTP switch off", msg::scorewindow::scUseHttp, 0, [](TfrmScore& F) { return !F.LiveOutput().bHTTP; }},
        {"ask for the tie-break", msg::scorewindow::scTieBreak, 1,
         [](TfrmScore& F) { return F.sc2->Sheet().Askfortieinlegs(); }},
        {"the live export", msg::scorewindow::scExportData, 1, [](TfrmScore& F) { return F.LiveOutput().ExportOn(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh window per case keeps the effect of one command from satisfying the check of
        // another.
        Open(3);
        SendMessage(Frm, msg::scorewindow::Command, c.Command, c.Value);
        EXPECT_TRUE(c.Done(*Frm));
        delete Frm.data();
    }
}

TEST_F(SimpleWindowTest, SwapsTheSidesUntilAPointIsScored)
{
    Open(3);
    Script().Choose(1);  // Cancel
    Frm->mnuSwapSide->trigger();
    // The question was cancelled, so the sides stay as they were; the next answer, 0, accepts the
    // swap.
    EXPECT_EQ(Left().PlayerId(), Ann);
    Script().Choose(0);
    Frm->mnuSwapSide->trigger();
    EXPECT_EQ(Left().PlayerId(), Bob);
    EXPECT_EQ(Right().PlayerId(), Ann);
    EXPECT_EQ(Frm->panTop->Data().Players.Leftvalue, Left().PlayerName());
    EXPECT_EQ(Frm->Caller().sPlayerOne, u"Bob Hart"_s) << "the caller names the player now on the left";

    Type(Frm->txtInput, u"60"_s);
    // The request for the context menu is what brings the item's enabled state up to date, so it
    // is sent before the check. The menu this opens is hidden again below.
    Q_EMIT Frm->txtInput->customContextMenuRequested(QPoint(1, 1));
    EXPECT_FALSE(Frm->mnuSwapSide->isEnabled());
    Frm->mnuSwitch->hide();
    Script().ClearShown();
    Frm->mnuSwapSide->trigger();
    EXPECT_TRUE(Script().Shown().empty()) << "no question once a point is scored";
    EXPECT_EQ(Left().PlayerId(), Bob);
}

TEST_F(SimpleWindowTest, TheFloatingScoreboardShowsOnRequestAndFollowsTheMatch)
{
    Open(3);
    SendMessage(Frm, msg::scorewindow::FloatingBoard, 0, msg::scorewindow::FloatingBoardShow);
    ASSERT_TRUE(Floatwin().Visible());
    EXPECT_EQ(Floatwin().Sourcehandle, Frm.data());
    // The board shows the last name only, "Lee" for Ann Lee.
    EXPECT_EQ(Floatwin().Player1, u"Lee"_s);
    Type(Frm->txtInput, u"60"_s);
    EXPECT_EQ(Floatwin().PointsLeft1, 441);
    // Swapped before a point is scored: the board names the sides anew.
    Open(3);
    SendMessage(Frm, msg::scorewindow::FloatingBoard, 0, msg::scorewindow::FloatingBoardShow);
    Script().Choose(0);
    Frm->mnuSwapSide->trigger();
    Type(Frm->txtInput, u"100"_s);
    EXPECT_EQ(Floatwin().Player1, u"Hart"_s);
    // One side has thrown 100 and the other nothing: 401 + 501 = 902. The sum holds whichever side
    // was to throw after the swap.
    EXPECT_EQ(Floatwin().PointsLeft1 + Floatwin().PointsLeft2, 902);
    SendMessage(Frm, msg::scorewindow::FloatingBoard, 0, 1);
    EXPECT_FALSE(Floatwin().Visible());
}

TEST_F(SimpleWindowTest, AWonMatchRefusesVisitsUntilItsWinningVisitIsUndone)
{
    Open(3);
    const auto side = [&] { return Frm->Side() ? 1 : 0; };
    WinLeg(Frm->txtInput, Left(), Right(), 1, side);
    WinLeg(Frm->txtInput, Left(), Right(), 1, side);
    const int match = Left().MatchID();
    const QStringList rows = StoredRows(match);
    // Bob has won 2-0. These rows are the reference for both the refused visit and the repeated
    // win.
    ASSERT_EQ(rows.last(), u"0|2|0"_s);
    Script().ClearShown();
    Type(Frm->txtInput, u"100"_s);
    EXPECT_EQ(Script().MessageTexts(), QStringList{MatchOverText()});
    // The refused 100 was not taken off: Ann still shows 501, and the stored rows below are
    // unchanged.
    EXPECT_EQ(Frm->txtRest1->Caption(), u"501"_s);
    EXPECT_EQ(StoredRows(match), rows);

    QTest::keyClick(Frm->txtInput, Qt::Key_Minus);
    // Bob's winning leg was 180, 180, 141, so undoing the last visit leaves him on 141 and to
    // throw.
    EXPECT_EQ(Right().PointsLeft(), 141);
    EXPECT_TRUE(Frm->Side());
    // The undone checkout is entered anew, so the number of darts is asked again.
    Script().Darts(3);
    Type(Frm->txtInput, u"141"_s);
    EXPECT_EQ(StoredRows(match), rows);
    // Still the one message from the refusal: after the undo the match is open again and takes the
    // visit without complaint.
    EXPECT_EQ(Script().MessageTexts().size(), 1);
}

TEST_F(SimpleWindowTest, EndAndTheKeypadPointEnterThePointsLeftAsTheCheckout)
{
    // Two rounds with the same expectations: End without a modifier, then the point with the
    // keypad modifier.
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        const Qt::Key key = modifiers ? Qt::Key_Period : Qt::Key_End;
        SCOPED_TRACE(key);
        Open(3);
        // Ann throws 180 twice and Bob nothing, which leaves her on 501 - 360 = 141, a possible
        // checkout.
        for (const char* visit : {"180", "0", "180", "0"})
            Type(Frm->txtInput, QString::fromLatin1(visit));
        ASSERT_EQ(Left().PointsLeft(), 141);
        Script().Darts(3);
        QTest::keyClick(Frm->txtInput, key, modifiers);
        EXPECT_EQ(Left().LegsWon(), 1);
        // The key must store the checkout like a typed one, with the full 141 as the outshot.
        EXPECT_EQ(Number(u"SELECT Outshot FROM DartsOut WHERE MatchId=?"_s, {Left().MatchID()}), 141);
        // Bob's points left are no checkout: nothing is entered.
        Type(Frm->txtInput, u"0"_s);
        ASSERT_FALSE(Frm->Side()) << "Bob threw first in leg 2";
        // Ann's 60 passes the turn back to Bob, who scored 0 and so still has all 501 when the key
        // is pressed.
        Type(Frm->txtInput, u"60"_s);
        QTest::keyClick(Frm->txtInput, key, modifiers);
        EXPECT_EQ(Right().PointsLeft(), 501) << "501 is no checkout";
        delete Frm.data();
    }
}

TEST_F(SimpleWindowTest, TheKeypadPlusBringsTheFocusBackToTheInput)
{
    Open(3);
    auto* elsewhere = new QPushButton(u"Elsewhere"_s, Frm);
    elsewhere->show();
    elsewhere->setFocus();
    ASSERT_EQ(Frm->focusWidget(), elsewhere);
    QTest::keyClick(elsewhere, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(Frm->focusWidget(), Frm->txtInput);
    // The plus only moves the focus and must not arrive in the box as text.
    EXPECT_TRUE(Frm->txtInput->text().isEmpty());
}

// A match with pentathlon points resumed in either window shows them again,
// counted from its stored legs and the visits of its running leg, with the
// menu item ticked.
TEST_F(SimpleWindowTest, AResumedMatchShowsItsPentathlonPointsAgain)
{
    Format(3);
    // Set before the opening, since the window takes the set-up when it is created.
    Setup.Showpentpoints = true;
    Script().Choose(0);
    QPointer<TfrmMain> classic = OpenClassicScoreWindow(Setup, nullptr, Db());
    ASSERT_TRUE(classic);
    const auto side = [&] { return classic->Side() ? 1 : 0; };
    WinLeg(classic->txtInput, classic->strScore1->Sheet(), classic->strScore2->Sheet(), 0, side);
    // Bob throws first in leg 2, so this 100 is his and the 140 is Ann's. Both sides then have a
    // visit in the running leg.
    Type(classic->txtInput, u"100"_s);
    Type(classic->txtInput, u"140"_s);
    const TQovTopPanelData& strip = classic->panTop->Data();
    ASSERT_TRUE(strip.ShowPentPoints());
    // Copied by value because strip refers into the classic window, which is deleted before the
    // comparison.
    const std::array<int, 4> points{strip.Pentpoints.GetValue(0), strip.Pentpoints.GetValue(1),
                                    strip.Pentpointinleg.GetValue(0), strip.Pentpointinleg.GetValue(1)};
    // These two make the comparison mean something: Ann's total includes points from the finished
    // leg, and Bob has points in the running one. With all zeros a resume that restored nothing
    // would pass.
    ASSERT_GT(points[0], points[2]);
    ASSERT_GT(points[3], 0);
    const int match = classic->strScore1->Sheet().MatchID();
    delete classic.data();

    for (const auto resume : {&ResumeInClassicWindow, &ResumeInSimpleWindow}) {
        // The cast gives null for a window of another kind, which the assertion catches. Through
        // the common base both windows are checked with the same code.
        auto* window = dynamic_cast<TScoreWindowBase*>(resume(match, nullptr));
        ASSERT_TRUE(window);
        const TQovTopPanelData& shown = window->panTop->Data();
        EXPECT_TRUE(shown.ShowPentPoints());
        EXPECT_EQ((std::array<int, 4>{shown.Pentpoints.GetValue(0), shown.Pentpoints.GetValue(1),
                                      shown.Pentpointinleg.GetValue(0), shown.Pentpointinleg.GetValue(1)}),
                  points);
        EXPECT_TRUE(window->mnuShpon->isChecked());
        // Closed before the next round, so the match is not open in two windows at once.
        delete window;
    }
}
