/*
 * Checks the dialog that sets up a new knockout tournament and the window that draws its entries
 * at random. The dialog tests work on the real child widgets, found by object name, and look at
 * how one choice changes the others and what Settings() hands over. The draw tests build a draw of
 * eight in the database and in a DrawSheet, let the window shuffle it and compare the old order,
 * the new order, the sheet and the stored draw. Questions the windows ask are answered from
 * Script(), so an answer has to be queued before the click that needs it.
 */
#include "domain/knockout/TournamentRules.h"
#include "domain/print/PrintTexts.h"
#include "domain/util/EntryIds.h"
#include "domain/util/RandomEngine.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/QovDraw.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/print/PdfTools.h"
#include "ui/knockout/AutoDrawWindow.h"
#include "ui/knockout/NewTournamentDialog.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace qov;

namespace {

// Tests of the dialog's widgets. It is never shown here, which decides how the helpers read the
// widgets' state.
class NewTournamentDialogTest : public qov::test::TestEnvironment {
protected:
    // Finds a widget by type and object name. An unknown name is recorded as a failure, but null
    // is still returned, so a caller that uses the result at once will crash.
    template <class T>
    T* Child(const QString& AName)
    {
        T* child = Dialog.findChild<T*>(AName);
        EXPECT_NE(child, nullptr) << AName.toStdString();
        return child;
    }
    QSpinBox* Spin(const QString& AName) { return Child<QSpinBox>(AName); }
    QStringList ShownRounds()
    {
        QStringList titles;
        for (int round = 1; round <= 11; ++round) {
            const QGroupBox* box = Child<QGroupBox>(QStringLiteral("grpR%1").arg(round));
            // isHidden tells whether the box itself was hidden. isVisible would be false for every
            // box, because the dialog is not on screen.
            if (!box->isHidden())
                titles << box->title();
        }
        return titles;
    }
    // Counts the ranking point boxes that can be edited among the ten there are.
    int EnabledPoints()
    {
        int enabled = 0;
        for (int position = 1; position <= 10; ++position)
            enabled += Spin(QStringLiteral("spP%1").arg(position))->isEnabled() ? 1 : 0;
        return enabled;
    }

    // Built anew with the fixture, so each test starts from a fresh dialog.
    TfrmNewTournament Dialog;
};

TEST_F(NewTournamentDialogTest, ANewDialogOffersThirtyTwoPlaces)
{
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Create a new tournament"));
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("cmbNumPlayers"))->currentText(), QStringLiteral("17-32"));
    EXPECT_EQ(ShownRounds(), (QStringList{QStringLiteral("Round 1 - Best of "), QStringLiteral("Round 2 - Best of "),
                                          QStringLiteral("Quarter-finals - Best of "), QStringLiteral("Semi-finals - Best of "),
                                          QStringLiteral("Final - Best of ")}));
    // Five rounds leave six results to give points for: the loser of each round and the winner.
    EXPECT_EQ(EnabledPoints(), 6);
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("cmbGroups"))->currentText(), QStringLiteral("1 group"));
    // The byes stop one short of half the places, 32 / 2 - 1 = 15, so at least one first match has
    // two players.
    EXPECT_EQ(Spin(QStringLiteral("spBye"))->maximum(), 15);
    EXPECT_EQ(Spin(QStringLiteral("spSeeds"))->maximum(), 32);
    EXPECT_EQ(Child<QPushButton>(QStringLiteral("txtNumPlayers"))->text(), QStringLiteral("32"));
    EXPECT_TRUE(Child<QLineEdit>(QStringLiteral("txtTourname"))->text().startsWith(QStringLiteral("Tolvane Open ")));
    EXPECT_TRUE(Child<QLineEdit>(QStringLiteral("txtDesc"))->text().startsWith(QStringLiteral("Singles ")));
    EXPECT_EQ(Spin(QStringLiteral("spStartfrom"))->value(), 501);

    // Entry 8 is the largest draw, 2048 places: 11 rounds and at most 2048 / 2 - 1 = 1023 byes.
    // Eleven rounds would ask for twelve point boxes, but there are ten, so all ten are enabled.
    Child<QComboBox>(QStringLiteral("cmbNumPlayers"))->setCurrentIndex(8);
    EXPECT_EQ(ShownRounds().size(), 11);
    EXPECT_EQ(Spin(QStringLiteral("spSeeds"))->maximum(), 512);
    EXPECT_EQ(Spin(QStringLiteral("spBye"))->maximum(), 1023);
    EXPECT_EQ(EnabledPoints(), 10);
    EXPECT_EQ(Child<QComboBox>(QStringLiteral("cmbGroups"))->currentText(), QStringLiteral("64 groups"));
    EXPECT_TRUE(Spin(QStringLiteral("spSessions"))->isEnabled());
}

TEST_F(NewTournamentDialogTest, TypedPlayersSetTheByes)
{
    // Size 0 is a draw of 8 places, so 5 players leave 8 - 5 = 3 byes.
    Dialog.SetDrawSize(0);
    auto* players = Child<QPushButton>(QStringLiteral("txtNumPlayers"));
    Script().Text(QStringLiteral("5"));
    QTest::mouseClick(players, Qt::LeftButton);
    EXPECT_EQ(Spin(QStringLiteral("spBye"))->value(), 3);
    EXPECT_EQ(players->text(), QStringLiteral("5"));
    // Three refused answers: 3 players would need 5 byes, above the limit of 3; 9 do not fit into
    // 8 places; "many" is no number. The byes stay at 3 each time.
    for (const QString& typed : {QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("many")}) {
        Script().Text(typed);
        QTest::mouseClick(players, Qt::LeftButton);
        EXPECT_EQ(Spin(QStringLiteral("spBye"))->value(), 3) << typed.toStdString();
    }
    // Shows that each click really asked; otherwise an unchanged value would prove nothing.
    EXPECT_TRUE(Script().AllAnswersUsed());
}

TEST_F(NewTournamentDialogTest, SeedsAndSessionsStepByTheirRules)
{
    auto* seeds = Spin(QStringLiteral("spSeeds"));
    std::vector<int> up;
    for (int i = 0; i < 6; ++i) {
        seeds->stepUp();
        up.push_back(seeds->value());
    }
    // The steps double from 2 and stop at the maximum of 32, so the sixth step changes nothing.
    EXPECT_EQ(up, (std::vector<int>{2, 4, 8, 16, 32, 32}));
    seeds->setValue(8);
    std::vector<int> down;
    for (int i = 0; i < 3; ++i) {
        seeds->stepDown();
        down.push_back(seeds->value());
    }
    // On the way down 2 is followed by 0: a single seed is skipped.
    EXPECT_EQ(down, (std::vector<int>{4, 2, 0}));

    auto* groups = Child<QComboBox>(QStringLiteral("cmbGroups"));
    auto* sessions = Spin(QStringLiteral("spSessions"));
    // findData looks the entry up by its number of groups, so the test does not depend on its
    // position in the list.
    groups->setCurrentIndex(groups->findData(4));
    EXPECT_EQ(Dialog.GroupsTag(), 4);
    EXPECT_TRUE(sessions->isEnabled());
    sessions->setValue(2);
    sessions->stepUp();
    // One step goes from 2 to 4, past 3, which would not divide four groups evenly.
    EXPECT_EQ(sessions->value(), 4);
    sessions->stepDown();
    EXPECT_EQ(sessions->value(), 2);
    // A single group cannot be split over sessions, so the value falls back to 1 and the box is
    // locked.
    groups->setCurrentIndex(groups->findData(1));
    EXPECT_FALSE(sessions->isEnabled());
    EXPECT_EQ(sessions->value(), 1);
}

TEST_F(NewTournamentDialogTest, TeamsOfFourPlayBestOfSeventeenInEveryRound)
{
    auto* matchtype = Child<QComboBox>(QStringLiteral("cmdMatchtype"));
    matchtype->setCurrentIndex(tmFourPlayersTeam);
    // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the test
    // emits it to set off the dialog's reaction.
    Q_EMIT matchtype->activated(tmFourPlayersTeam);
    // All eleven rounds are checked, also those hidden for the 32 places the dialog starts with.
    for (int round = 1; round <= 11; ++round)
        EXPECT_EQ(Spin(QStringLiteral("lR%1").arg(round))->value(), 17) << round;
    EXPECT_FALSE(Child<QGroupBox>(QStringLiteral("grpR1"))->isEnabled());
    EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("chkSameFormat"))->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(QStringLiteral("chkSameFormat"))->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(QStringLiteral("txtDesc"))->text().startsWith(QStringLiteral("4 Players Team ")));

    // Going back to singles must undo the team format: best of 5 again, and the rounds open for
    // editing.
    matchtype->setCurrentIndex(tmSingles);
    Q_EMIT matchtype->activated(tmSingles);
    for (int round = 1; round <= 11; ++round)
        EXPECT_EQ(Spin(QStringLiteral("lR%1").arg(round))->value(), 5) << round;
    EXPECT_TRUE(Child<QGroupBox>(QStringLiteral("grpR1"))->isEnabled());

    auto* playertype = Child<QComboBox>(QStringLiteral("cmbPlayerType"));
    playertype->setCurrentIndex(tpMixedPairs);
    Q_EMIT playertype->activated(tpMixedPairs);
    // The player type decides the match type here, and the player type box is then locked.
    EXPECT_EQ(matchtype->currentIndex(), tmMixedPairs);
    EXPECT_FALSE(playertype->isEnabled());
}

TEST_F(NewTournamentDialogTest, TheSameFormatForAllRoundsOfAFullDraw)
{
    // The largest size brings all eleven rounds into play, so the settings read below carry each
    // of them.
    Dialog.SetDrawSize(8);
    Child<QCheckBox>(QStringLiteral("chkSameFormat"))->setChecked(true);
    // With the same format on, a change made in round 11 must reach the rounds before it as well.
    Child<QCheckBox>(QStringLiteral("chkS11"))->setChecked(true);
    for (int round = 1; round <= 11; ++round) {
        EXPECT_TRUE(Child<QCheckBox>(QStringLiteral("chkS%1").arg(round))->isChecked()) << round;
        EXPECT_EQ(Spin(QStringLiteral("sR%1").arg(round))->value(), 5) << round;
    }
    // One step goes from 5 to 7, because a best-of number stays odd, and the other rounds follow.
    Spin(QStringLiteral("lR11"))->stepUp();
    for (int round = 1; round <= 11; ++round)
        EXPECT_EQ(Spin(QStringLiteral("lR%1").arg(round))->value(), 7) << round;
    const TNewTournament settings = Dialog.Settings();
    // Rounds come in playing order: front is round 1 and back is round 11.
    ASSERT_EQ(settings.Rounds.size(), 11u);
    EXPECT_EQ(settings.Rounds.back().BestOfLegs, 7);
    EXPECT_EQ(settings.Rounds.front().BestOfSets, 5);
    EXPECT_EQ(settings.RankingPoints.size(), 10u);
    EXPECT_EQ(settings.Drawtype, 8);
    EXPECT_EQ(settings.Groups, 64);
}

TEST_F(NewTournamentDialogTest, AnEmptyNameOrDescriptionKeepsOkOff)
{
    auto* ok = Child<QPushButton>(QStringLiteral("cmdOk"));
    auto* name = Child<QLineEdit>(QStringLiteral("txtTourname"));
    EXPECT_TRUE(ok->isEnabled());
    // The dialog opens with both texts filled in, so Ok is on until the name is cleared.
    name->clear();
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(name->styleSheet().contains(QStringLiteral("yellow")));
    name->setText(QStringLiteral("Open"));
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(name->styleSheet().contains(QStringLiteral("white")));
}

TEST_F(NewTournamentDialogTest, ItsMessageSetsTheSeedLimitAndTheBestOf)
{
    // The message arrives with a parameter of 0 and lowers the seed limit from 32 to 8; the return
    // value 1 tells the sender it was handled.
    EXPECT_EQ(SendMessage(&Dialog, msg::newtournament::Command, msg::newtournament::ncMaxSeeds, 0), 1);
    EXPECT_EQ(Spin(QStringLiteral("spSeeds"))->maximum(), 8);
    SendMessage(&Dialog, msg::newtournament::Command, msg::newtournament::ncBestOfLegs, 9);
    EXPECT_EQ(Spin(QStringLiteral("lR3"))->value(), 9);
    EXPECT_FALSE(Child<QCheckBox>(QStringLiteral("chkS3"))->isChecked());
}

TEST_F(NewTournamentDialogTest, TheByePlacementIsRemembered)
{
    Child<QComboBox>(QStringLiteral("cmdByes"))->setCurrentIndex(1);
    EXPECT_TRUE(Setting::ByesOnTop.Read());
    EXPECT_FALSE(Setting::ByesEvenly.Read());
    // The first dialog is still open and was not accepted, so the second can know the choice only
    // because it was stored the moment it was made.
    TfrmNewTournament again;
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("cmdByes"))->currentIndex(), 1);
}

// The random draw window on a draw of 8 with two seeds and two byes.
class AutoDrawWindowTest : public RegisterTest {
protected:
    // Builds the eight places in order: seeds first, then byes, then the other four players. The
    // seeds land in rows 0 and 6 of the window's list and the byes in rows 3 and 4, which leaves
    // rows 1, 2, 5 and 7 to be shuffled.
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int team = AddTeam(QStringLiteral("Kent"), QStringLiteral("KEN"));
        for (int i = 1; i <= 6; ++i)
            Players.push_back(AddPlayer(QStringLiteral("P%1").arg(i), QStringLiteral("L%1").arg(i), 0, team));
        TNewTournament settings;
        settings.Name = QStringLiteral("Kent Open");
        settings.Description = QStringLiteral("Singles");
        settings.Drawtype = 0;
        StoreSheetPlacements(Sheet, Db());
        // A tournament that could not be created becomes id 0, which the next line stops.
        Id = CreateTournament(Db(), settings, Sheet).valueOr(0);
        ASSERT_GT(Id, 0);
        ASSERT_TRUE(TQovDraw(Db()).SaveSeeds(Id, 8, {{1, Players[0], false}, {2, Players[1], false}}, 0));
        DrawSheet finals;
        ASSERT_TRUE(LoadTournamentIntoSheets(Db(), Id, Sheet, finals));
        // The byes go into boxes 1 and 2. Box n covers rows 2n and 2n + 1, so the lower place of
        // box 1 is row 3 and the upper place of box 2 is row 4.
        Sheet.InsertPlayer(ByeId, 1, 0, 0, 0, false, false, true);
        Sheet.InsertPlayer(ByeId, 2, 0, 0, 0, false, true, true);
        // Four players for the 8 - 2 - 2 = 4 places left, so the draw is full. A result that tests
        // false means the entry was placed.
        for (int i = 2; i < 6; ++i)
            ASSERT_FALSE(Sheet.InsertIntoFirstAvailable(Players[static_cast<std::size_t>(i)]));
        Window.SetSheet(Sheet, Db());
        // A fixed start value makes the shuffles the same in each run.
        Window.SetRandomEngine(std::make_unique<TQovRandomEngine>(7));
        Window.Init();
    }

    QTableWidget* Grid(const char* AName) { return Window.findChild<QTableWidget*>(QLatin1StringView(AName)); }
    // Reads the entry ids, kept as text in column 3, from top to bottom: strDraw holds the order
    // before the draw and strDone the one after it.
    std::vector<int> Ids(const char* AName)
    {
        std::vector<int> ids;
        for (int row = 0; row < Grid(AName)->rowCount(); ++row)
            ids.push_back(Grid(AName)->item(row, 3)->text().toInt());
        return ids;
    }

    // Declared before Window, so it is destroyed after it; the window works on this very sheet and
    // writes an inserted draw back into it.
    DrawSheet Sheet;
    TfrmAutoDraw Window;
    std::vector<int> Players;
    int Id = 0;
};

TEST_F(AutoDrawWindowTest, SeedsAndByesStayWhateverTheDraw)
{
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Draw tournament"));
    const std::vector<int> before = Ids("strDraw");
    ASSERT_EQ(before.size(), 8u);
    auto* status = Window.findChild<QLabel*>();
    ASSERT_NE(status, nullptr);
    // A bye's tick cannot be cleared.
    Grid("strDraw")->item(3, 1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Grid("strDraw")->item(3, 1)->checkState(), Qt::Checked);
    // There is nothing to insert until a draw has been made.
    EXPECT_FALSE(Window.findChild<QPushButton*>(QStringLiteral("cmdInsert"))->isEnabled());
    for (int draw = 0; draw < 20; ++draw) {
        Window.cmdDrawClick();
        const std::vector<int> after = Ids("strDone");
        // The rows of the two seeds and the two byes. One draw could leave them in place by
        // chance, twenty hardly.
        for (const int fixed : {0, 3, 4, 6})
            EXPECT_EQ(after[static_cast<std::size_t>(fixed)], before[static_cast<std::size_t>(fixed)]) << fixed;
        std::vector<int> sortedBefore = before;
        std::vector<int> sortedAfter = after;
        std::sort(sortedBefore.begin(), sortedBefore.end());
        std::sort(sortedAfter.begin(), sortedAfter.end());
        // Equal once sorted: the shuffle neither loses an entry nor doubles one.
        EXPECT_EQ(sortedAfter, sortedBefore);
    }
    EXPECT_TRUE(Window.findChild<QPushButton*>(QStringLiteral("cmdInsert"))->isEnabled());
}

TEST_F(AutoDrawWindowTest, InsertingWritesTheNewOrderAndDecliningKeepsTheDraw)
{
    Window.cmdDrawClick();
    const std::vector<int> drawn = Ids("strDone");
    // Answer 1 declines the question and answer 0 accepts it.
    Script().Choose(1);
    Window.cmdInsertClick();
    EXPECT_EQ(Window.result(), QDialog::Rejected);
    // The sheet still has the old second entry in its first box, row 1 of the list before the
    // draw.
    EXPECT_EQ(Sheet.GetDrawlabel(0)->PlayerId2(), Ids("strDraw")[1]);

    Script().Choose(0);
    Window.cmdInsertClick();
    EXPECT_EQ(Window.result(), QDialog::Accepted);
    // Box 3, for instance, must hold drawn[6] at Playerpos -1, the upper place, and drawn[7] at
    // Playerpos 0, the lower one.
    for (int box = 0; box < 4; ++box) {
        EXPECT_EQ(Number(QStringLiteral("SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=-1"),
                         {Id, box}),
                  drawn[static_cast<std::size_t>(2 * box)]);
        EXPECT_EQ(Number(QStringLiteral("SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=0"),
                         {Id, box}),
                  drawn[static_cast<std::size_t>(2 * box + 1)]);
    }
    // The seed keeps its number when the boxes are filled again.
    EXPECT_EQ(Sheet.GetDrawlabel(0)->Seed1(), 1);
}

// The text of a printed draw without the day it was printed and the
// program's version.
QString DrawPrintText(TfrmPreview& APreview, const QString& AFile)
{
    EXPECT_TRUE(APreview.Preview().SaveAsPDF(AFile));
    qov::test::KeepForLooking(AFile, QFileInfo(AFile).fileName());
    QString text = qov::test::PdfText(AFile);
    // Weekday and date change daily and would break the comparison with the stored text; \w+day
    // fits the English weekday names.
    text.replace(QRegularExpression(QStringLiteral("\\w+day \\d\\d\\.\\d\\d\\.\\d{4}")), QStringLiteral("<date>"));
    text.replace(BuildPrintFooter(), QStringLiteral("<version>"));
    return text;
}

TEST_F(AutoDrawWindowTest, TheOriginalAndTheNewDrawPrintUnderTheTournamentsLines)
{
    QOV_NEED_PDF_TOOLS();
    qov::test::AtEachStampClock([this] {
        QTest::mouseClick(Window.findChild<QPushButton*>(QStringLiteral("cmdPrintO")), Qt::LeftButton);
        // Owning the preview deletes it at the end of the lambda and takes it off the window's
        // children, so another run finds its own preview and not this one.
        const std::unique_ptr<TfrmPreview> original(Window.findChild<TfrmPreview*>());
        ASSERT_NE(original, nullptr);
        // A window of the draw window's own: it takes input while the draw
        // window is modal.
        EXPECT_TRUE(original->isWindow());
        EXPECT_EQ(original->parentWidget(), &Window);
        qov::test::ExpectStoredText(DrawPrintText(*original, TempPath(QStringLiteral("random-draw-original.pdf"))),
                                    QStringLiteral("random-draw-original.txt"));
    });

    // The new draw can be printed only once there is one, so the draw comes before the preview.
    Window.cmdDrawClick();
    qov::test::AtEachStampClock([this] {
        const std::unique_ptr<TfrmPreview> drawn(Window.PrintNewDraw());
        ASSERT_NE(drawn, nullptr);
        const QString text = DrawPrintText(*drawn, TempPath(QStringLiteral("random-draw-new.pdf")));
        qov::test::ExpectStoredText(text, QStringLiteral("random-draw-new.txt"));
        EXPECT_TRUE(qov::test::InOrder(text, {QStringLiteral("Kent Open"), QStringLiteral("Singles"),
                                              QStringLiteral("New random draw"), QStringLiteral("Name")}));
    });
}

TEST_F(AutoDrawWindowTest, TheWindowIsSavedAsAPicture)
{
    const QString file = TempPath(QStringLiteral("draw.jpg"));
    // Queued first, since the action asks for a file name as soon as it is triggered.
    Script().Files({file});
    Window.findChild<QAction*>(QStringLiteral("actSaveJPG"))->trigger();
    qov::test::KeepForLooking(file, QStringLiteral("random-draw-window.jpg"));
    // Reading the file back proves that it is a picture that can be decoded, not merely that
    // something was written.
    QImage picture(file);
    EXPECT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), Window.size());
}

TEST_F(AutoDrawWindowTest, ARoundRobinIsShuffledWhole)
{
    // A window of its own, with no sheet set: the round robin's entries are handed over one by one
    // after InitRR.
    TfrmAutoDraw window;
    window.SetRandomEngine(std::make_unique<TQovRandomEngine>(3));
    window.InitRR();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Randomize Round Robin"));
    for (int i = 1; i <= 6; ++i)
        window.AddRoundRobinEntry(QStringLiteral("Entry %1").arg(i), i, false);
    bool inserted = false;
    // The caller takes over the insertion through this callback, so the test needs no stored round
    // robin.
    window.OnInsert = [&] { inserted = true; };
    window.cmdDrawClick();
    std::vector<int> ids;
    for (const TDrawPlace& place : window.DrawnOrder())
        ids.push_back(place.Id);
    // Sorted because the test asks whether all six entries are still there, not in which order
    // they came out.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("cmdInsert")), Qt::LeftButton);
    EXPECT_TRUE(inserted);
}

}  // namespace
