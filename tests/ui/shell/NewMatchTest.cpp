/*
 * Drives a match through the real windows by simulated keys and clicks, then reads the database to
 * see what it left. The helpers chain in a fixed order: players go into the register, their ids
 * come back from the Players table, the set-up takes those ids (or pair ids) for the two sides,
 * and the score window it opens receives the typed visits. Questions that would stop a user are
 * answered from the script, which must hold the answer before the step that asks. Windows are
 * found again through the main window's MDI area, so closed ones have to be deleted before the
 * next lookup.
 */
#include "domain/scoring/ScoreSheet.h"
#include "engine/setup/MatchSetupRules.h"
#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"
#include "ui/players/RegisterWindow.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ConfigMatch.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/shell/MainWindow.h"
#include "ui/stats/MatchStatsScreen.h"

#include "tests/ui/support/TopLevelWindows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/shell/MainWindowFixture.h"
#include "tests/ui/support/ListClicks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The road of a match from a new database: players typed into the register,
// "&New match" in the main window, the set-up, the match typed into the
// classic score window to its end, and the rows it leaves.
class NewMatchTest : public MainWindowTest {
protected:
    // The start may show messages of its own, so the script's record is cleared last and a test
    // sees only what it caused itself.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        ASSERT_TRUE(FWindow->Started());
        Script().ClearShown();
    }

    // A top-level TfrmStats window is not held by the MDI area, so any that a finished match left
    // is deleted here, before the base class takes down the rest.
    void TearDown() override
    {
        qov::test::DeleteTopLevelWindows([](const QWidget* AWindow) { return qobject_cast<const TfrmStats*>(AWindow); });
        MainWindowTest::TearDown();
    }

    DbConnection& Db() { return *SharedConnection(); }
    // QVariant turns a null or a text that is no number into 0. Callers that look up an id
    // therefore test for a value above 0 to see that the row exists.
    qint64 Number(const QString& ASql, const DbParams& AParams = {})
    {
        return Db().ScalarValue(ASql, AParams).toLongLong();
    }

    // Types the players of England into the register by their full names,
    // Enter after each, and gives their ids in that order.
    std::vector<int> TypePlayers(TfrmRegPl& ARegister, const QStringList& ANames)
    {
        QComboBox* teams = ARegister.cmbTeams;
        // findText gives -1 for a missing entry. The loop below then does not run, and the test
        // goes on with a recorded failure instead of pressing the key for ever.
        const int england = teams->findText(u"England"_s);
        EXPECT_GT(england, 0);
        // The team is reached with the Down key, as a user would, so the box sends its user
        // signals too; setCurrentIndex alone would not emit activated.
        teams->setFocus();
        while (teams->currentIndex() < england)
            QTest::keyClick(teams, Qt::Key_Down);
        std::vector<int> ids;
        for (const QString& name : ANames) {
            QTest::keyClicks(ARegister.txtSpeedReg, name);
            QTest::keyClick(ARegister.txtSpeedReg, Qt::Key_Return);
            // The id is read back by name straight after Return, so the player must already be
            // stored by then, and the names within one test must differ.
            ids.push_back(int(Number(u"SELECT Id FROM Players WHERE Name=?"_s, {name})));
            EXPECT_GT(ids.back(), 0) << name.toStdString() << ": " << Script().MessageTexts().join(u'|').toStdString();
        }
        return ids;
    }

    // "Add players and teams" in the main window, the players typed in and
    // the register closed.
    std::vector<int> RegisterPlayers(const QStringList& ANames)
    {
        FWindow->Action(u"mnuSubAdd"_s)->trigger();
        TfrmRegPl* reg = Child<TfrmRegPl>();
        if (!reg) {
            // A function that returns a value cannot use ASSERT, so the failure is recorded and an
            // empty list returned. Callers that index the ids check the size first.
            ADD_FAILURE() << "no register";
            return {};
        }
        const std::vector<int> ids = TypePlayers(*reg, ANames);
        Close(*reg);
        return ids;
    }

    // The reference is dead once this returns: the posted deletion is carried out here by hand,
    // because no event loop runs between the steps of a test to do it. The lookup afterwards
    // proves that the window is gone.
    void Close(TfrmRegPl& ARegister)
    {
        ARegister.cmdCloseA->trigger();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Child<TfrmRegPl>(), nullptr);
    }

    // The listed players (by their list texts' start) put into the member
    // boxes by double-clicks.
    void PlaceMembers(TfrmRegPl& ARegister, const QStringList& APlayers)
    {
        QListWidget* list = ARegister.lstPlayers;
        for (const QString& player : APlayers) {
            // The text has to match the start of exactly one row, written surname first as in
            // "Lee, Ann". The ASSERT leaves only this helper, so the calling test continues after
            // a failure.
            const QList<QListWidgetItem*> found = list->findItems(player, Qt::MatchStartsWith);
            ASSERT_EQ(found.size(), 1) << player.toStdString();
            // visualItemRect is in viewport coordinates, which is why both mouse events go to the
            // viewport and not to the list itself.
            const QPoint at = list->visualItemRect(found[0]).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        }
    }

    // A pair of the two players, named and saved; gives its id.
    int BuildPair(TfrmRegPl& ARegister, const QString& AFirst, const QString& ASecond, const QString& AName)
    {
        PlaceMembers(ARegister, {AFirst, ASecond});
        // Selecting everything first makes the typed name replace whatever the field already holds
        // instead of being added to it.
        ARegister.txtDisplay->selectAll();
        QTest::keyClicks(ARegister.txtDisplay, AName);
        ARegister.cmdSaveA->trigger();
        // Looked up by display name, so each pair of a test needs its own name; 0 means that
        // nothing was saved.
        return int(Number(u"SELECT Id FROM Pairs WHERE DisplayName=?"_s, {AName}));
    }

    // Gives the first sub-window whose content is a T, or null. With two windows of the same kind
    // the other one is not reached, so tests close the old one before they open the next.
    template <class T>
    T* Child()
    {
        for (QMdiSubWindow* child : FWindow->MdiArea()->subWindowList())
            if (auto* form = qobject_cast<T*>(child->widget()))
                return form;
        return nullptr;
    }

    // "&New match" and the format chosen.
    TfrmConfigMatch* OpenWizard(TWizardFormat AFormat)
    {
        FWindow->Action(u"M1_1"_s)->trigger();
        TfrmConfigMatch* wizard = Child<TfrmConfigMatch>();
        // The enum value is used directly as the row of the format box, so the order of
        // TWizardFormat and the order of the entries must stay the same.
        if (wizard)
            wizard->cmdMatchtype->setCurrentIndex(static_cast<int>(AFormat));
        return wizard;
    }

    // Best of 3 legs 501 between the two sides, started with the left side
    // to throw first.
    TfrmMain* StartMatch(TfrmConfigMatch& AWizard, int ALeft, int ARight)
    {
        // One step has to land on 3 legs, so this also pins the box's starting value and step
        // size.
        AWizard.spLegs->stepUp();
        EXPECT_EQ(AWizard.spLegs->value(), 3);
        EXPECT_EQ(AWizard.spFormat->value(), 501);
        // ALeft and ARight are database ids: player ids for singles, pair ids for a pairs match.
        test::ClickRow(AWizard.lstPlayer1, ALeft);
        test::ClickRow(AWizard.lstPlayer2, ARight);
        // Both answers are queued before the start, since the questions come up while
        // actClassicExecute is still running.
        Script().Choose(0).Choose(0);
        AWizard.actClassicExecute();
        // The set-up is deleted here, so AWizard must not be touched after this call. The result
        // is null if no score window opened, which each caller checks.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Child<TfrmConfigMatch>(), nullptr) << "the set-up closed";
        return Child<TfrmMain>();
    }

    // Return enters the visit. Which side gets it is decided by the window's own turn order, so
    // callers type the visits strictly in throwing order.
    void Type(TfrmMain& AWindow, const QString& AText)
    {
        QTest::keyClicks(AWindow.txtInput, AText);
        QTest::keyClick(AWindow.txtInput, Qt::Key_Return);
    }
    void Checkout(TfrmMain& AWindow, const QString& AText, int ADarts)
    {
        // The dart count goes into the script before the score is typed, because the Return that
        // ends the leg also raises the question.
        Script().Darts(ADarts);
        Type(AWindow, AText);
    }

    // Two legs that the left side wins with 180, 180, 141 each: against 60
    // and 100 in the first, and against 60, 100, 60 in the second, which the
    // right side starts.
    void PlayTwoLegsForTheLeft(TfrmMain& AWindow)
    {
        // The left side goes 501, 321, 141 and then out, which is 9 darts a leg. The right side
        // scores 160 here and 220 in the second leg, 380 in all.
        for (const char16_t* visit : {u"180", u"60", u"180", u"100"})
            Type(AWindow, QString::fromUtf16(visit));
        Checkout(AWindow, u"141"_s, 3);
        // The right side opens this leg, so its 60 comes first and it has three visits before the
        // left side finishes.
        for (const char16_t* visit : {u"60", u"180", u"100", u"180", u"60"})
            Type(AWindow, QString::fromUtf16(visit));
        // The second leg won decides a best of 3, so the match is over and its rows can be read
        // after this call.
        Checkout(AWindow, u"141"_s, 3);
    }

    // A column name cannot be a bound parameter, so it is put into the SQL text; callers pass
    // fixed names only. The two ids are bound.
    qint64 StatsOf(const QString& AColumn, int AMatch, int APlayer)
    {
        return Number(u"SELECT %1 FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s.arg(AColumn), {AMatch, APlayer});
    }
};

TEST_F(NewMatchTest, CtrlZInTheScoreInputUndoesTheLastScore)
{
    const std::vector<int> players = RegisterPlayers({u"Ann Lee"_s, u"Bob Hart"_s});
    ASSERT_EQ(players.size(), 2u);
    TfrmConfigMatch* wizard = OpenWizard(TWizardFormat::Singles);
    ASSERT_NE(wizard, nullptr);
    TfrmMain* window = StartMatch(*wizard, players[0], players[1]);
    ASSERT_NE(window, nullptr);
    Type(*window, u"180"_s);
    Type(*window, u"60"_s);
    // 501 less 60 leaves 441 on the right side, the state that the undo has to take back.
    ASSERT_EQ(window->strScore2->Sheet().PointsLeft(), 441);
    // The menu's keys work in the active main window.
    FWindow->activateWindow();
    // Shortcuts reach only an active window, and activation arrives later as an event, so the test
    // waits for it before it presses the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    // The focus is put in the input on purpose: text fields commonly use Ctrl+Z for their own
    // undo, and here the key must reach the score instead.
    window->txtInput->setFocus();
    QTest::keyClick(window->txtInput, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->strScore2->Sheet().PointsLeft(), 501) << "the menu's \"&Undo last score\" ran";
    // Only the last visit is undone, so the left side keeps its 501 less 180.
    EXPECT_EQ(window->strScore1->Sheet().PointsLeft(), 321);
}

TEST_F(NewMatchTest, FewerThanTwoPlayersAreToldAndTheRegisterOpensBesideTheSetUp)
{
    FWindow->Action(u"M1_1"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Before you can start a match you must add 2 or more players to the database."_s});
    TfrmConfigMatch* wizard = Child<TfrmConfigMatch>();
    TfrmRegPl* reg = Child<TfrmRegPl>();
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->EntryType(), TRegEntryType::etSingles);
    // The register was opened by the set-up command itself, and the lists are still empty at this
    // point.
    EXPECT_EQ(wizard->lstPlayer1->count(), 0);
    // The set-up hears of every player saved in the register.
    TypePlayers(*reg, {u"Ann Lee"_s, u"Bob Hart"_s});
    // The set-up was open all the time and nothing reloaded it by hand, so the two rows show that
    // saving a player updates it.
    EXPECT_EQ(wizard->lstPlayer1->count(), 2);
    EXPECT_EQ(wizard->lstPlayer2->count(), 2);

    // With two players the set-up opens alone.
    Close(*reg);
    wizard->cmdCancel->click();
    // The cancelled set-up must really be gone, or the lookup further down could find the old one
    // and pass without a new window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The earlier message is still on record and would spoil the check that nothing is shown this
    // time.
    Script().ClearShown();
    FWindow->Action(u"M1_1"_s)->trigger();
    EXPECT_TRUE(Script().Shown().empty());
    EXPECT_NE(Child<TfrmConfigMatch>(), nullptr);
    EXPECT_EQ(Child<TfrmRegPl>(), nullptr);
}

TEST_F(NewMatchTest, AddPlayersWhileTheSetUpIsOpenOpensTheRegisterForItsFormat)
{
    RegisterPlayers({u"Ann Lee"_s, u"Bob Hart"_s, u"Cy Dent"_s});
    TfrmConfigMatch* wizard = OpenWizard(TWizardFormat::Triples);
    ASSERT_NE(wizard, nullptr);
    // Three players exist, yet the list is empty: in this format it offers saved triples, not
    // single players.
    EXPECT_EQ(wizard->lstPlayer1->count(), 0);
    FWindow->Action(u"mnuSubAdd"_s)->trigger();
    TfrmRegPl* reg = Child<TfrmRegPl>();
    ASSERT_NE(reg, nullptr);
    // The same menu command serves all formats; the open set-up decides which kind of entry the
    // register starts with.
    EXPECT_EQ(reg->EntryType(), TRegEntryType::etTriples);
    PlaceMembers(*reg, {u"Lee, Ann"_s, u"Hart, Bob"_s, u"Dent, Cy"_s});
    reg->cmdSaveA->trigger();
    ASSERT_EQ(Number(u"SELECT COUNT(*) FROM Triples"_s), 1);
    EXPECT_EQ(wizard->lstPlayer1->count(), 1) << "the set-up refilled its lists";
}

TEST_F(NewMatchTest, ASinglesMatchFromTheRegisterToItsRows)
{
    const std::vector<int> players = RegisterPlayers({u"Ann Lee"_s, u"Bob Hart"_s});
    ASSERT_EQ(players.size(), 2u);
    const int ann = players[0];
    const int bob = players[1];
    TfrmConfigMatch* wizard = OpenWizard(TWizardFormat::Singles);
    ASSERT_NE(wizard, nullptr);
    EXPECT_TRUE(Script().Shown().empty());
    TfrmMain* window = StartMatch(*wizard, ann, bob);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Ann Lee v Bob Hart"_s);
    // The match id is taken before play and picks out the rows of this match in all the later
    // queries.
    const int match = window->strScore1->Sheet().MatchID();
    ASSERT_GT(match, 0);
    PlayTwoLegsForTheLeft(*window);

    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Matchlog"_s), 1);
    EXPECT_EQ(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {match}), 2);
    EXPECT_EQ(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {match}), 0);
    EXPECT_EQ(Number(u"SELECT MatchType FROM Matchlog WHERE Id=?"_s, {match}), 0);
    EXPECT_EQ(Number(u"SELECT LegFormat FROM Matchlog WHERE Id=?"_s, {match}), 501);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Title FROM Matchlog WHERE Id=?"_s, {match}).toString(),
              u"Ann Lee v Bob Hart"_s);
    // Two legs with one row for each side make 4.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {match}), 4);
    // A row with no points left on side 0 is a leg won by the left side, so both legs must show up
    // here.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FPointsleft=0 AND FScoreside=0"_s,
                     {match}),
              2);
    // Two legs of 501 are 1002 points, thrown in 2 times 9 darts.
    EXPECT_EQ(StatsOf(u"Points"_s, match, ann), 1002);
    EXPECT_EQ(StatsOf(u"Darts"_s, match, ann), 18);
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, ann), 2);
    // 60 and 100, then 60, 100 and 60: points are kept for the losing side as well.
    EXPECT_EQ(StatsOf(u"Points"_s, match, bob), 380);
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, bob), 0);
    // One row for each of the two 141 checkouts.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND PlayerId=?"_s, {match, ann}), 2);
}

TEST_F(NewMatchTest, APairsMatchBuiltInTheRegisterToItsRows)
{
    const std::vector<int> players =
        RegisterPlayers({u"Ann Lee"_s, u"Bob Hart"_s, u"Cy Dent"_s, u"Dee Moss"_s});
    ASSERT_EQ(players.size(), 4u);
    const int ann = players[0];
    const int bob = players[1];
    const int cy = players[2];
    const int dee = players[3];
    TfrmConfigMatch* wizard = OpenWizard(TWizardFormat::Pairs);
    ASSERT_NE(wizard, nullptr);
    // The four registered players do not count here, because the list holds pairs and none has
    // been built yet.
    EXPECT_EQ(wizard->lstPlayer1->count(), 0);
    // "Add" opens the register for pairs; each saved pair reaches the lists.
    QTest::mouseClick(wizard->cmdAddPl, Qt::LeftButton);
    TfrmRegPl* reg = Child<TfrmRegPl>();
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->EntryType(), TRegEntryType::etPairs);
    EXPECT_EQ(reg->pgEntry->tabText(0), u"Pairs"_s);
    const int left = BuildPair(*reg, u"Lee, Ann"_s, u"Hart, Bob"_s, u"Ann and Bob"_s);
    const int right = BuildPair(*reg, u"Dent, Cy"_s, u"Moss, Dee"_s, u"Cy and Dee"_s);
    ASSERT_GT(left, 0);
    ASSERT_GT(right, 0);
    EXPECT_EQ(wizard->lstPlayer1->count(), 2);
    Close(*reg);
    TfrmMain* window = StartMatch(*wizard, left, right);
    ASSERT_NE(window, nullptr);
    const int match = window->strScore1->Sheet().MatchID();
    ASSERT_GT(match, 0);
    // The order in which the members were placed is kept: the first one double-clicked is player 1
    // of the pair, the second is player 2.
    EXPECT_EQ(window->strScore1->Sheet().PairPlayer1(), ann);
    EXPECT_EQ(window->strScore2->Sheet().PairPlayer2(), dee);
    PlayTwoLegsForTheLeft(*window);

    EXPECT_EQ(Number(u"SELECT MatchType FROM Matchlog WHERE Id=?"_s, {match}), 1);
    EXPECT_EQ(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {match}), 2);
    EXPECT_EQ(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {match}), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {match}), 4);
    // The test fixes only the pair's total of 1002 and that both members scored; how the visits
    // fall to each partner is left open.
    EXPECT_EQ(StatsOf(u"Points"_s, match, ann) + StatsOf(u"Points"_s, match, bob), 1002);
    EXPECT_GT(StatsOf(u"Points"_s, match, ann), 0);
    EXPECT_GT(StatsOf(u"Points"_s, match, bob), 0);
    // A leg won counts in full for both partners, so each has 2 and not a share of them.
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, ann), 2);
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, bob), 2);
    EXPECT_EQ(StatsOf(u"Points"_s, match, cy) + StatsOf(u"Points"_s, match, dee), 380);
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, cy), 0);
}

}  // namespace
