/*
 * Plays whole matches through the main window and compares the rows they leave in the database.
 * Players and pairs are saved first; StartMatch then opens the set-up by its menu action, picks
 * both sides by id and hands over to the classic score window, where the visits are typed.
 * Questions are answered from a script, so each answer has to be queued before the action that
 * raises the question. The singles and pairs tests type the same visits, which makes their totals
 * comparable.
 */
#include "core/db/DatabaseFile.h"
#include "core/records/QovPairs.h"
#include "core/records/QovPlayer.h"
#include "core/records/QovTeam.h"
#include "platform/DbConnection.h"
#include "scoring/setup/MatchSetupRules.h"
#include "scoring/ui/ClassicScoreWindow.h"
#include "scoring/ui/ConfigMatch.h"
#include "scoring/ui/ScoreGrid.h"
#include "scoring/sheet/ScoreSheet.h"
#include "shell/ui/MainWindow.h"
#include "stats/ui/MatchStatsScreen.h"

#include "tests/shell/ui/MainWindowFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The road of a match from a new database: the register filled, "&New match"
// in the main window, the set-up, the match typed into the classic score
// window to its end, and the rows it leaves.
class NewMatchTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        ASSERT_TRUE(FWindow->Started());
        // Drops the boxes shown during the start, so that a test's MessageTexts() holds only its
        // own.
        Script().ClearShown();
    }

    void TearDown() override
    {
        // The statistics screen that ends a match is a top-level window, not a child of the MDI
        // area, so it is deleted here before the base class takes down the rest.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmStats*>(window))
                delete window;
        MainWindowTest::TearDown();
    }

    DbConnection& Db() { return *SharedConnection(); }
    qint64 Number(const QString& ASql, const DbParams& AParams = {})
    {
        // A NULL converts to 0, so an expected 0 alone does not prove that a value was stored.
        return Db().ScalarValue(ASql, AParams).toLongLong();
    }

    // Saves a player in the team with the lowest id and returns the new id. A failed save is
    // recorded as a test failure and gives 0, and the test runs on.
    int AddPlayer(const QString& AFirst, const QString& ALast)
    {
        TQovPlayer player;
        player.SetConnection(&Db());
        player.SetFirstName(AFirst);
        player.SetLastName(ALast);
        player.SetPName(AFirst + u' ' + ALast);
        player.Team().SetId(int(Number(u"SELECT MIN(Id) FROM Teams"_s)));
        const Result<int> saved = player.SavePlayer(false, false);
        EXPECT_TRUE(saved) << saved.error().toStdString();
        return saved.valueOr(0);
    }

    // The two arguments are player ids; the result is the id of the pair, which is what the set-up
    // lists in a pairs match.
    int AddPair(int AFirst, int ASecond)
    {
        TQovPairs pair;
        pair.SetConnection(&Db());
        pair.SetPlayer(0, AFirst, true);
        pair.SetPlayer(1, ASecond, true);
        pair.Team().SetId(int(Number(u"SELECT MIN(Id) FROM Teams"_s)));
        const Result<int> saved = pair.SavePair();
        EXPECT_TRUE(saved) << saved.error().toStdString();
        return saved.valueOr(0);
    }

    // Finds the first MDI child whose widget is a T, or null. Tests use the null both to notice a
    // window that failed to open and to confirm that one has closed.
    template <class T>
    T* Child()
    {
        for (QMdiSubWindow* child : FWindow->MdiArea()->subWindowList())
            if (auto* form = qobject_cast<T*>(child->widget()))
                return form;
        return nullptr;
    }

    void Click(QListWidget* AList, int AId)
    {
        for (int row = 0; row < AList->count(); ++row)
            if (AList->item(row)->data(Qt::UserRole).toInt() == AId) {
                // visualItemRect() is in viewport coordinates, so a row scrolled out of sight
                // would be clicked outside the visible area.
                AList->scrollToItem(AList->item(row));
                QTest::mouseClick(AList->viewport(), Qt::LeftButton, {},
                                  AList->visualItemRect(AList->item(row)).center());
                return;
            }
        ADD_FAILURE() << "no row " << AId;
    }

    // "&New match", a best of 3 legs 501 match of the format between the two
    // sides, started with the left side to throw first.
    TfrmMain* StartMatch(TWizardFormat AFormat, int ALeft, int ARight)
    {
        FWindow->Action(u"M1_1"_s)->trigger();
        TfrmConfigMatch* wizard = Child<TfrmConfigMatch>();
        if (!wizard)
            return nullptr;
        // The enum values have to follow the order of the entries in the combo box.
        wizard->cmdMatchtype->setCurrentIndex(static_cast<int>(AFormat));
        // One step up has to reach a best of 3; the next line fails if the starting value or the
        // step size changes.
        wizard->spLegs->stepUp();
        EXPECT_EQ(wizard->spLegs->value(), 3);
        EXPECT_EQ(wizard->spFormat->value(), 501);
        Click(wizard->lstPlayer1, ALeft);
        Click(wizard->lstPlayer2, ARight);
        // Two questions come up while the match is started, and both are answered with the first
        // choice. They must be queued now, as actClassicExecute asks them before it returns.
        Script().Choose(0).Choose(0);
        wizard->actClassicExecute();
        // No event loop runs here, so a deletion put off with deleteLater() would stay pending.
        // Sending the events now lets the set-up disappear, after which the wizard pointer must
        // not be used.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Child<TfrmConfigMatch>(), nullptr) << "the set-up closed";
        return Child<TfrmMain>();
    }

    void Type(TfrmMain& AWindow, const QString& AText)
    {
        QTest::keyClicks(AWindow.txtInput, AText);
        QTest::keyClick(AWindow.txtInput, Qt::Key_Return);
    }
    void Checkout(TfrmMain& AWindow, const QString& AText, int ADarts)
    {
        // The finishing visit asks for the number of darts, so the answer is queued before Return
        // is pressed.
        Script().Darts(ADarts);
        Type(AWindow, AText);
    }

    // Two legs that the left side wins with 180, 180, 141 each: against 60
    // and 100 in the first, and against 60, 100, 60 in the second, which the
    // right side starts.
    void PlayTwoLegsForTheLeft(TfrmMain& AWindow)
    {
        for (const char16_t* visit : {u"180", u"60", u"180", u"100"})
            Type(AWindow, QString::fromUtf16(visit));
        Checkout(AWindow, u"141"_s, 3);
        for (const char16_t* visit : {u"60", u"180", u"100", u"180", u"60"})
            Type(AWindow, QString::fromUtf16(visit));
        Checkout(AWindow, u"141"_s, 3);
    }

    qint64 StatsOf(const QString& AColumn, int AMatch, int APlayer)
    {
        // A column name cannot be bound as a parameter, so it is put into the text, while both ids
        // are bound.
        return Number(u"SELECT %1 FROM SingleStats WHERE MatchId=? AND PlayerId=?"_s.arg(AColumn), {AMatch, APlayer});
    }
};

TEST_F(NewMatchTest, FewerThanTwoPlayersAreToldAndTheSetUpStillOpens)
{
    AddPlayer(u"Ann"_s, u"Lee"_s);
    FWindow->Action(u"M1_1"_s)->trigger();
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"Before you can start a match you must add 2 or more players to the database."_s});
    // The message is only a notice: the set-up opens all the same, with the single player in its
    // list.
    ASSERT_NE(Child<TfrmConfigMatch>(), nullptr);
    EXPECT_EQ(Child<TfrmConfigMatch>()->lstPlayer1->count(), 1);
}

TEST_F(NewMatchTest, ASinglesMatchFromTheMainWindowToItsRows)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s);
    const int bob = AddPlayer(u"Bob"_s, u"Hart"_s);
    TfrmMain* window = StartMatch(TWizardFormat::Singles, ann, bob);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), u"Ann Lee v Bob Hart"_s);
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
    // One row for each side in each leg, 2 * 2 = 4. The two with no points left belong to side 0,
    // the winner of both legs.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {match}), 4);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=? AND FPointsleft=0 AND FScoreside=0"_s,
                     {match}),
              2);
    // Two legs of 501 make 1002 points, in 2 * 3 visits of three darts, so 18. Bob's 380 is 60 +
    // 100 from the first leg and 60 + 100 + 60 from the second.
    EXPECT_EQ(StatsOf(u"Points"_s, match, ann), 1002);
    EXPECT_EQ(StatsOf(u"Darts"_s, match, ann), 18);
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, ann), 2);
    EXPECT_EQ(StatsOf(u"Points"_s, match, bob), 380);
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, bob), 0);
    // One row for each finish, here the two checkouts of 141.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM DartsOut WHERE MatchId=? AND PlayerId=?"_s, {match, ann}), 2);
}

TEST_F(NewMatchTest, APairsMatchFromTheMainWindowToItsRows)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s);
    const int bob = AddPlayer(u"Bob"_s, u"Hart"_s);
    const int cy = AddPlayer(u"Cy"_s, u"Dent"_s);
    const int dee = AddPlayer(u"Dee"_s, u"Moss"_s);
    const int left = AddPair(ann, bob);
    const int right = AddPair(cy, dee);
    // The ids are those of the pairs, not of the players, because the lists show pairs in this
    // format.
    TfrmMain* window = StartMatch(TWizardFormat::Pairs, left, right);
    ASSERT_NE(window, nullptr);
    const int match = window->strScore1->Sheet().MatchID();
    ASSERT_GT(match, 0);
    EXPECT_EQ(window->strScore1->Sheet().PairPlayer1(), ann);
    EXPECT_EQ(window->strScore2->Sheet().PairPlayer2(), dee);
    PlayTwoLegsForTheLeft(*window);

    EXPECT_EQ(Number(u"SELECT MatchType FROM Matchlog WHERE Id=?"_s, {match}), 1);
    EXPECT_EQ(Number(u"SELECT LegSetL FROM Matchlog WHERE Id=?"_s, {match}), 2);
    EXPECT_EQ(Number(u"SELECT LegSetR FROM Matchlog WHERE Id=?"_s, {match}), 0);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Savedlegs WHERE FMatchId=?"_s, {match}), 4);
    // The visits are the same as in the singles test, but the points are shared between the
    // partners. Only their sum is fixed here, along with the rule that each partner scored
    // something.
    EXPECT_EQ(StatsOf(u"Points"_s, match, ann) + StatsOf(u"Points"_s, match, bob), 1002);
    EXPECT_GT(StatsOf(u"Points"_s, match, ann), 0);
    EXPECT_GT(StatsOf(u"Points"_s, match, bob), 0);
    // A leg won counts in full for both partners; it is not divided as the points are.
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, ann), 2);
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, bob), 2);
    EXPECT_EQ(StatsOf(u"Points"_s, match, cy) + StatsOf(u"Points"_s, match, dee), 380);
    EXPECT_EQ(StatsOf(u"Legswon"_s, match, cy), 0);
}

}  // namespace
