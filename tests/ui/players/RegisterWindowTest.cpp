/*
 * Drives the register window as an operator would, with keys, clicks and drops, and checks the
 * database rows, the list contents, the messages shown and the notices sent to the opener. The
 * fixture creates two teams; a test adds its players before calling Open, because the window reads
 * its lists while it is being prepared. Players reach the numbered boxes by double click or drop,
 * and a save turns the boxes into a row, empties them and posts a message that FOpener records.
 * Answers to questions are queued in Script() before the step that raises them.
 */
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/support/MessageLog.h"
#include "ui/players/RegisterWindow.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class RegisterWindowTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        FKent = AddTeam(u"Kent"_s, u"KEN"_s);
        FEssex = AddTeam(u"Essex"_s, u"ESS"_s);
    }

    // FWindow is a QPointer, so it is null here if a test has already deleted its window, and the
    // delete then does nothing.
    void TearDown() override
    {
        delete FWindow;
        RegisterTest::TearDown();
    }

    // The order of arguments differs from Initvals: the entry type comes first here, the player
    // type second. The window is shown because the tests check visibility and focus and click at
    // item positions.
    TfrmRegPl& Open(int AType, int APlayertype = 0, int APlayers = 0)
    {
        FWindow = new TfrmRegPl;
        FWindow->Initvals(&FOpener, APlayertype, AType, APlayers);
        FWindow->show();
        return *FWindow;
    }

    // Chooses the entry type as the operator does, with the keyboard.
    void ChooseType(TRegEntryType AType)
    {
        // The enum values serve as row numbers of the combo. Key presses run the same handlers as
        // real input, once for each row passed. The type needs a row of its own, or the loops
        // would not end.
        QComboBox* combo = FWindow->cmdType;
        combo->setFocus();
        while (combo->currentIndex() < static_cast<int>(AType))
            QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > static_cast<int>(AType))
            QTest::keyClick(combo, Qt::Key_Up);
    }

    // Picks the team of the name in the team combo by typing its name.
    void ChooseTeam(const QString& AName)
    {
        QComboBox* combo = FWindow->cmbTeams;
        const int index = combo->findText(AName);
        // Row 0 stands for no team and findText gives -1 for an unknown name, so both fail here. A
        // failed assertion leaves just this helper; the calling test runs on.
        ASSERT_GT(index, 0) << AName.toStdString();
        combo->setFocus();
        while (combo->currentIndex() != index)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    }

    // Returns the texts in the order shown, so a comparison checks sorting as well as content.
    static QStringList Items(const QListWidget& AList)
    {
        QStringList items;
        for (int i = 0; i < AList.count(); ++i)
            items << AList.item(i)->text();
        return items;
    }

    void DoubleClickPlayer(const QString& AText)
    {
        QListWidget* list = FWindow->lstPlayers;
        const QList<QListWidgetItem*> found = list->findItems(AText, Qt::MatchExactly);
        // The text must match one row exactly; two players with the same name and team could not
        // be told apart.
        ASSERT_EQ(found.size(), 1) << AText.toStdString() << " in " << Items(*list).join(u'|').toStdString();
        const QPoint at = list->visualItemRect(found[0]).center();
        // The single click comes first, as with a real mouse, so its handler runs too. Both clicks
        // use the position worked out before, so a list that moved in between would place the
        // wrong player.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    int FKent = 0;
    int FEssex = 0;
    test::MessageLog FOpener;
    // Becomes null when the window is destroyed, which lets a test delete one window and open
    // another.
    QPointer<TfrmRegPl> FWindow;
};

TEST_F(RegisterWindowTest, AnOperatorTypesPlayersInAndTheOpenerIsTold)
{
    TfrmRegPl& window = Open(0);
    EXPECT_EQ(window.windowTitle(), u"Add players and teams"_s);
    EXPECT_EQ(window.stBar->PanelText(0), u"0 players"_s);

    ChooseTeam(u"Kent"_s);
    QTest::keyClicks(window.txtPlayer[0], u"Ann"_s);
    QTest::keyClick(window.txtPlayer[0], Qt::Key_Return);
    // Return in the first name moves on to the last name instead of saving.
    EXPECT_EQ(window.focusWidget(), window.txtPlayer[1]);
    QTest::keyClicks(window.txtPlayer[1], u"O'Hara"_s);
    window.cmdSaveA->trigger();

    // The apostrophe is doubled for the SQL literal; the stored name has a single one, and first
    // and last name are joined with a space.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE Name='Ann O''Hara' AND Team=?"_s, {FKent}), 1);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::matchsetup::SinglesSaved});
    EXPECT_EQ(window.stBar->PanelText(0), u"1 players"_s) << "counted after the save";
    EXPECT_TRUE(window.txtPlayer[0]->text().isEmpty());
    // The default team stays for the next player.
    EXPECT_EQ(window.cmbTeams->currentText(), u"Kent"_s);

    // The speed entry: one full name and Enter.
    QTest::keyClicks(window.txtSpeedReg, u"Bob Cox"_s);
    QTest::keyClick(window.txtSpeedReg, Qt::Key_Return);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE FirstName='Bob' AND LastName='Cox'"_s), 1);
    // Sorted by last name, so Cox stands before O'Hara although he was entered later.
    EXPECT_EQ(Items(*window.lstPlayers), QStringList({u"Cox, Bob - Kent"_s, u"O'Hara, Ann - Kent"_s}));
    EXPECT_EQ(window.stBar->PanelText(0), u"2 players"_s);
    // The log is not cleared between saves: the first entry is from the save action, the second
    // from the speed entry.
    EXPECT_EQ(FOpener.Ids(), (QList<int>{msg::matchsetup::SinglesSaved, msg::matchsetup::SinglesSaved}));

    // A single word is no player; it stays in the box to be changed.
    QTest::keyClicks(window.txtSpeedReg, u"Cher"_s);
    QTest::keyClick(window.txtSpeedReg, Qt::Key_Return);
    EXPECT_EQ(Script().MessageTexts().last(),
              u"First or last name missing!\r\nName must contain first and last name."_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
    EXPECT_EQ(window.txtSpeedReg->text(), u"Cher"_s);
    window.txtSpeedReg->clear();

    // The box is emptied as its line is taken: what is typed on while the
    // stored name is asked about begins the next line.
    Script().Choose(1, [&window] { QTest::keyClicks(window.txtSpeedReg, u"Cy Day"_s); });
    QTest::keyClicks(window.txtSpeedReg, u"Bob Cox"_s);
    QTest::keyClick(window.txtSpeedReg, Qt::Key_Return);
    // Bob Cox is already stored, so the window asks first. Answer 1 takes New, which adds a second
    // row with the same name.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE FirstName='Bob' AND LastName='Cox'"_s), 2) << "New";
    EXPECT_EQ(window.txtSpeedReg->text(), u"Cy Day"_s);
    EXPECT_TRUE(Script().AllAnswersUsed());
}

// The import and attendance pages are made when first shown; their controls
// show at once, fill the page and stay the same when the page comes back.
TEST_F(RegisterWindowTest, ThePagesBehindAreMadeWhenFirstShown)
{
    TfrmRegPl& window = Open(0);
    // The controls of a page are null until that page has been shown once, so they must not be
    // used before.
    EXPECT_EQ(window.strImp, nullptr);
    EXPECT_EQ(window.txtVenue, nullptr);
    EXPECT_EQ(window.pgEntry->tabText(1), u"Download -Import"_s);
    EXPECT_EQ(window.pgEntry->tabText(2), u"BICC"_s);

    window.pgEntry->setCurrentWidget(window.pgUtils);
    ASSERT_NE(window.strImp, nullptr);
    for (QWidget* control : std::initializer_list<QWidget*>{window.strImp, window.txtImpfilter, window.stBar2})
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
    // A control made without the page as its parent would be a window of its own and report itself
    // here.
    EXPECT_EQ(window.strImp->window(), &window);
    // More than half the page height shows that the layout has already been applied to the late
    // controls.
    EXPECT_GT(window.strImp->height(), window.pgUtils->height() / 2);
    EXPECT_EQ(window.stBar2->PanelText(0), QString());

    window.pgEntry->setCurrentWidget(window.tbAtt);
    ASSERT_NE(window.txtVenue, nullptr);
    EXPECT_TRUE(window.txtVenue->isVisible());
    EXPECT_EQ(window.num3->text(), u"0"_s);

    // A QPointer turns null if the grid is destroyed, so a rebuilt grid fails the comparison even
    // if it lands at the same address.
    const QPointer<QWidget> grid = window.strImp;
    window.pgEntry->setCurrentWidget(window.pgUtils);
    EXPECT_EQ(window.strImp, grid.data());
}

TEST_F(RegisterWindowTest, CloseInTheMainWindowLeavesNoEmptyChildFrame)
{
    QMdiArea area;
    // This window belongs to the area, not to FWindow, so TearDown has nothing to delete.
    TfrmRegPl* window = OpenPlayerRegister(&area, nullptr, 0, 0);
    ASSERT_EQ(area.subWindowList().size(), 1);
    window->cmdCloseA->trigger();
    // No event loop runs in the test, so the deferred deletion is delivered by hand; without this
    // the child frame would still be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

TEST_F(RegisterWindowTest, APlayerIsLoadedEditedAndSavedInPlace)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    TfrmRegPl& window = Open(0);
    QTest::mouseClick(window.lstPlayers->viewport(), Qt::LeftButton, {},
                      window.lstPlayers->visualItemRect(window.lstPlayers->item(0)).center());
    // One click loads the player and remembers the id, and that id makes the next save an update
    // instead of an insert.
    EXPECT_EQ(window.EditedId(), ann);
    EXPECT_EQ(window.txtPlayer[1]->text(), u"Lee"_s);
    EXPECT_EQ(window.cmbTeams->currentText(), u"Kent"_s);
    window.txtPlayer[1]->setText(u"Lea"_s);
    window.cmdSaveA->trigger();
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {ann}), u"Ann Lea"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 1);

    // The speed entry after a player was loaded makes a new player.
    QTest::mouseClick(window.lstPlayers->viewport(), Qt::LeftButton, {},
                      window.lstPlayers->visualItemRect(window.lstPlayers->item(0)).center());
    // Makes sure that a player really is loaded, or the check that the speed entry leaves Ann's
    // row alone would prove nothing.
    ASSERT_EQ(window.EditedId(), ann);
    QTest::keyClicks(window.txtSpeedReg, u"Bob Cox"_s);
    QTest::keyClick(window.txtSpeedReg, Qt::Key_Return);
    EXPECT_EQ(Text(u"SELECT Name FROM Players WHERE Id=?"_s, {ann}), u"Ann Lea"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);

    // Without a team nothing is saved.
    ChooseTeam(u"Kent"_s);
    // Home goes to row 0, which holds no team. Both names are filled in below, so the missing team
    // is all that stops the save.
    QTest::keyClick(window.cmbTeams, Qt::Key_Home);
    window.txtPlayer[0]->setText(u"Zed"_s);
    window.txtPlayer[1]->setText(u"Zee"_s);
    window.cmdSaveA->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"Save abortet. One or more fields not completed !"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players"_s), 2);
}

// "+" opens the named player filters window; afterwards the register lists
// the filters again and keeps the one chosen.
TEST_F(RegisterWindowTest, ThePlusButtonEditsTheNamedFilters)
{
    Exec(u"INSERT INTO Tourfilter (Name,Filter) VALUES ('Juniors',0)"_s);
    TfrmRegPl& window = Open(0);
    // The register lists its filters on the message it posts itself.
    QCoreApplication::sendPostedEvents(&window);
    window.cmbTfilter->setCurrentIndex(1);
    ASSERT_EQ(window.cmbTfilter->currentText(), u"Juniors"_s);
    // The callback runs while the dialog is open, so it is queued before actAddF opens it. The new
    // filter is stored by actSave within the dialog; the Rejected result does not undo it.
    Script().Dialog([](QDialog& ADialog) {
        EXPECT_EQ(ADialog.windowTitle(), u"Tourfilter"_s);
        ADialog.findChild<QAction*>(u"actAdd"_s)->trigger();
        ADialog.findChild<QLineEdit*>(u"txtName"_s)->setText(u"Seniors"_s);
        ADialog.findChild<QAction*>(u"actSave"_s)->trigger();
        return int(QDialog::Rejected);
    });
    window.actAddF->trigger();
    EXPECT_TRUE(Script().AllAnswersUsed());
    QStringList filters;
    for (int i = 0; i < window.cmbTfilter->count(); ++i)
        filters << window.cmbTfilter->itemText(i);
    // Seniors is listed ahead of Juniors, which moves Juniors from row 1 to row 2. Restoring the
    // old row number would therefore select the wrong filter.
    EXPECT_EQ(filters, (QStringList{u"<select filter>"_s, u"Seniors"_s, u"Juniors"_s}));
    EXPECT_EQ(window.cmbTfilter->currentText(), u"Juniors"_s);
}

TEST_F(RegisterWindowTest, APairIsBuiltByDoubleClicksAndSaved)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    AddPlayer(u"Bob"_s, u"Cox"_s, 0, FEssex);
    TfrmRegPl& window = Open(0);
    ChooseType(TRegEntryType::etPairs);
    EXPECT_EQ(window.pgEntry->tabText(0), u"Pairs"_s);
    // Both teams are listed, since a pair may mix them.
    EXPECT_EQ(Items(*window.lstPlayers), QStringList({u"Cox, Bob - Essex"_s, u"Lee, Ann - Kent"_s}));

    DoubleClickPlayer(u"Lee, Ann - Kent"_s);
    // The first member's team becomes the pair's, and he leaves the list.
    EXPECT_EQ(window.cmbTeams->currentText(), u"Kent"_s);
    EXPECT_EQ(window.txtDisplay->text(), u"Kent"_s);
    EXPECT_EQ(window.txtPlayer[0]->text(), u"Ann Lee"_s);
    EXPECT_EQ(Items(*window.lstPlayers), QStringList({u"Cox, Bob - Essex"_s}));
    // Players of any team make a pair.
    DoubleClickPlayer(u"Cox, Bob - Essex"_s);
    EXPECT_EQ(window.txtPlayer[1]->text(), u"Bob Cox"_s);
    window.txtDisplay->setText(u"Kent Mixed"_s);
    window.cmdSaveA->trigger();

    // The pair keeps Kent as its team, although Bob plays for Essex and the display name was typed
    // over.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pairs WHERE DisplayName='Kent Mixed' AND TeamId=?"_s, {FKent}), 1);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::matchsetup::PairsSaved});
    EXPECT_EQ(Items(*window.lstSavedTeams), QStringList({u"Kent Mixed - Ann Lee/Bob Cox"_s}));
    EXPECT_EQ(window.stBar->PanelText(1), u"1 teams"_s);
    // The boxes are empty again after the save; 0 means that no player is in the box.
    EXPECT_EQ(window.BoxId(1), 0);
}

TEST_F(RegisterWindowTest, EachDoubleClickPlacesThePlayerUnderThePointerAndTakesHimOffTheList)
{
    // One player has the team's name as his last name, and the names lie around the picks, so a
    // wrong row taken off the list shows at once.
    for (const QString& name : {u"Amos"_s, u"Kent"_s, u"Lamb"_s, u"Moss"_s, u"Pope"_s})
        AddPlayer(u"Al"_s, name, 0, FKent);
    AddPlayer(u"Al"_s, u"Cole"_s, 0, FEssex);
    TfrmRegPl& window = Open(0);
    ChooseType(TRegEntryType::etTeamOf4);

    // The first pick narrows the list to his team, without him.
    DoubleClickPlayer(u"Moss, Al - Kent"_s);
    EXPECT_EQ(window.txtPlayer[0]->text(), u"Al Moss"_s);
    // The narrowing goes through the ordinary filter box, which now holds the team name; Cole of
    // Essex drops out with it.
    EXPECT_EQ(window.txtFilter->text(), u"Kent"_s);
    EXPECT_EQ(Items(*window.lstPlayers),
              QStringList({u"Amos, Al - Kent"_s, u"Kent, Al - Kent"_s, u"Lamb, Al - Kent"_s, u"Pope, Al - Kent"_s}));
    DoubleClickPlayer(u"Kent, Al - Kent"_s);
    DoubleClickPlayer(u"Amos, Al - Kent"_s);
    EXPECT_EQ(window.txtPlayer[1]->text(), u"Al Kent"_s);
    EXPECT_EQ(window.txtPlayer[2]->text(), u"Al Amos"_s);
    EXPECT_EQ(Items(*window.lstPlayers), QStringList({u"Lamb, Al - Kent"_s, u"Pope, Al - Kent"_s}));
    // The status bar counts the rows listed: five Kent players less the three placed.
    EXPECT_EQ(window.stBar->PanelText(0), u"2 players"_s);
    // Placing players sends nothing; the opener hears of saves.
    EXPECT_TRUE(FOpener.Ids().isEmpty());
}

TEST_F(RegisterWindowTest, SaveAndNewLeaveNothingOfTheLastEntry)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    AddPlayer(u"Bob"_s, u"Cox"_s, 0, FEssex);
    TfrmRegPl& window = Open(0);
    ChooseType(TRegEntryType::etPairs);
    const QStringList everybody{u"Cox, Bob - Essex"_s, u"Lee, Ann - Kent"_s};
    // A player picked into a box comes back to the list with New.
    DoubleClickPlayer(u"Lee, Ann - Kent"_s);
    // One name left proves that the pick took Ann off the list, so her return after New means
    // something.
    ASSERT_EQ(Items(*window.lstPlayers).size(), 1);
    window.cmdClearA->trigger();
    EXPECT_EQ(window.BoxId(1), 0);
    EXPECT_EQ(Items(*window.lstPlayers), everybody);

    // With the team kept after a save, the display shows the team again,
    // not the name typed for the pair just saved.
    window.chkDefT->setChecked(true);
    DoubleClickPlayer(u"Lee, Ann - Kent"_s);
    DoubleClickPlayer(u"Cox, Bob - Essex"_s);
    window.txtDisplay->setText(u"Kent Mixed"_s);
    window.cmdSaveA->trigger();
    ASSERT_EQ(Number(u"SELECT COUNT(*) FROM Pairs"_s), 1);
    EXPECT_EQ(window.cmbTeams->currentText(), u"Kent"_s);
    EXPECT_EQ(window.txtDisplay->text(), u"Kent"_s);

    // Singles: the full name typed is gone after a save.
    ChooseType(TRegEntryType::etSingles);
    // Set again after the change of type, so this part does not rely on the option having survived
    // it.
    window.chkDefT->setChecked(true);
    ChooseTeam(u"Kent"_s);
    // The speed entry is filled but not confirmed with Return. The save takes the two name boxes,
    // giving Dan Eve, and must still empty this box.
    window.txtSpeedReg->setText(u"Cal Dee"_s);
    window.txtPlayer[0]->setText(u"Dan"_s);
    window.txtPlayer[1]->setText(u"Eve"_s);
    window.cmdSaveA->trigger();
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Players WHERE FirstName='Dan'"_s), 1);
    EXPECT_EQ(window.txtSpeedReg->text(), QString());
}

TEST_F(RegisterWindowTest, DuplicatesAndStrangersAreRefusedWithTheirMessages)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    const int bob = AddPlayer(u"Bob"_s, u"Cox"_s, 0, FEssex);
    TfrmRegPl& window = Open(5, 0, 2);
    ASSERT_EQ(window.spPlayers->value(), 2);
    ChooseTeam(u"Kent"_s);
    // Boxes are numbered from 1, while txtPlayer is indexed from 0. The first argument is the
    // player's id, not a row.
    window.DropListItemOnBox(ann, 2);
    EXPECT_EQ(window.BoxId(2), ann);
    window.DropListItemOnBox(ann, 1);
    window.DropListItemOnBox(bob, 1);
    // Ann already sits in box 2, and Bob belongs to Essex while Kent is chosen. The messages
    // appear in the order of the two drops, and neither drop fills box 1.
    EXPECT_EQ(Script().MessageTexts(), QStringList({u"Sorry, this player is already in use !"_s,
                                                    u"Sorry, this player is not a memeber of this team !"_s}));
    EXPECT_EQ(window.BoxId(1), 0);

    // Incomplete: one of the two boxes is empty.
    window.cmdSaveA->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"Save abortet. Team not completed !"_s);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam"_s), 0);
}

TEST_F(RegisterWindowTest, MembersAreSwappedAndRemoved)
{
    const int ann = AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    const int cat = AddPlayer(u"Cat"_s, u"Day"_s, 0, FKent);
    TfrmRegPl& window = Open(2);
    // A drop takes the dropped player out of the list, never another one
    // that happens to be selected.
    window.lstPlayers->setCurrentRow(0);
    window.DropListItemOnBox(ann, 1);
    // Both names are still listed after this drop, the selected Cat as well as Ann.
    EXPECT_EQ(Items(*window.lstPlayers), QStringList({u"Day, Cat - Kent"_s, u"Lee, Ann - Kent"_s}));
    window.DropListItemOnBox(cat, 3);
    Script().Choose(0);
    // The first argument is the id of the player dragged, the second the target box. Ann moves
    // from 1 to 3 and Cat from 3 to 1, after answer 0, Swap.
    window.DropBoxOnBox(ann, 3);
    EXPECT_EQ(window.BoxId(1), cat);
    EXPECT_EQ(window.BoxId(3), ann);
    EXPECT_EQ(window.txtPlayer[2]->text(), u"Ann Lee"_s);
    ASSERT_EQ(Script().Requests<ChoiceRequest>().size(), 1u);
    EXPECT_EQ(Script().Requests<ChoiceRequest>()[0].text, u"Swap players?"_s);
    EXPECT_EQ(Script().Requests<ChoiceRequest>()[0].buttons, QStringList({u"Swap"_s, u"Cancel"_s}));
    // Cancel leaves the boxes.
    Script().Choose(1);
    window.DropBoxOnBox(ann, 1);
    EXPECT_EQ(window.BoxId(1), cat);
    // The remove action works on the box remembered last, so this call has to come before it.
    window.RememberBox(1);
    window.mnuRemClick();
    EXPECT_EQ(window.BoxId(1), 0);
    EXPECT_TRUE(window.txtPlayer[0]->text().isEmpty());
}

TEST_F(RegisterWindowTest, ASavedTripleIsLoadedAndOverwrittenOnlyAfterTheQuestion)
{
    std::vector<int> men;
    for (const char* name : {"Ann", "Bob", "Cat"})
        men.push_back(AddPlayer(QString::fromLatin1(name), u"Kentish"_s, 0, FKent));
    TfrmRegPl& window = Open(2);
    // Box 0 stands for the next free one: the three drops fill boxes 1, 2 and 3 in turn.
    for (int id : men)
        window.DropListItemOnBox(id, 0);
    EXPECT_EQ(window.txtDisplay->text(), u"Kent"_s);
    window.cmdSaveA->trigger();
    ASSERT_EQ(Number(u"SELECT COUNT(*) FROM Triples"_s), 1);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::matchsetup::TriplesSaved});
    ASSERT_EQ(window.lstSavedTeams->count(), 1);

    QTest::mouseClick(window.lstSavedTeams->viewport(), Qt::LeftButton, {},
                      window.lstSavedTeams->visualItemRect(window.lstSavedTeams->item(0)).center());
    // A loaded team has an id above 0, and this is what makes the next save ask before it
    // overwrites.
    EXPECT_GT(window.EditedId(), 0);
    EXPECT_EQ(window.BoxId(3), men[2]);
    EXPECT_EQ(window.txtEntry->text(), u"1"_s);
    window.txtDisplay->setText(u"Kent Three"_s);
    Script().Answer(DialogResult::Cancel);
    window.cmdSaveA->trigger();
    EXPECT_EQ(Script().MessageTexts().last(), u"Update and overwrite the team ?"_s);
    EXPECT_EQ(Text(u"SELECT DisplayName FROM Triples"_s), u"Kent"_s);
    // Cancel keeps the boxes as they are, so the same edit can be saved again right after.
    EXPECT_EQ(window.BoxId(1), men[0]);

    Script().Answer(DialogResult::Ok);
    window.cmdSaveA->trigger();
    EXPECT_EQ(Text(u"SELECT DisplayName FROM Triples"_s), u"Kent Three"_s);
    // The entry number is still 1 and there is still one row: the team was updated in place, not
    // deleted and inserted anew.
    EXPECT_EQ(Number(u"SELECT Entry FROM Triples"_s), 1);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Triples"_s), 1);
}

TEST_F(RegisterWindowTest, ThePlayerListIsFilteredAndSorted)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, FKent);
    AddPlayer(u"Bob"_s, u"Lewis"_s, 0, FEssex);
    AddPlayer(u"Cat"_s, u"Day"_s, 0, FKent);
    AddPlayer(u"Dot"_s, u"Lee"_s, 1, FKent);
    TfrmRegPl& window = Open(0);
    // Dot is missing because she has player type 1 and the window opens on type 0.
    EXPECT_EQ(Items(*window.lstPlayers),
              QStringList({u"Day, Cat - Kent"_s, u"Lee, Ann - Kent"_s, u"Lewis, Bob - Essex"_s}));

    window.txtFilter->setText(u"Ke*"_s);
    QTest::keyClick(window.txtFilter, Qt::Key_Return);
    // The filter works on the team name at first: "Ke*" keeps the two Kent players and drops Lewis
    // of Essex.
    EXPECT_EQ(Items(*window.lstPlayers), QStringList({u"Day, Cat - Kent"_s, u"Lee, Ann - Kent"_s}));

    window.mnuF2->trigger();
    // With this setting off the filter looks at the player's name instead, so "Le" finds Lee and
    // Lewis without an asterisk.
    EXPECT_FALSE(Setting::Filtertype.Read());
    window.txtFilter->setText(u"Le"_s);
    window.cmdFilter->click();
    EXPECT_EQ(Items(*window.lstPlayers), QStringList({u"Lee, Ann - Kent"_s, u"Lewis, Bob - Essex"_s}));
    QTest::mouseDClick(window.txtFilter, Qt::LeftButton);
    EXPECT_EQ(window.txtFilter->text(), u"*"_s);
    // The double click both resets the box and lists the players again; no Return is needed.
    EXPECT_EQ(window.lstPlayers->count(), 3);

    QAction* second = nullptr;
    for (QAction* item : window.mnuSortPlayer->actions())
        if (item->objectName() == u"mnuSort2"_s)
            second = item;
    ASSERT_NE(second, nullptr);
    second->trigger();
    EXPECT_EQ(Setting::Sortplayers.Read(), 1);
    EXPECT_TRUE(second->isChecked());
    // Sort order 1 also changes how a row is written: first name first, without the comma.
    EXPECT_EQ(Items(*window.lstPlayers).first(), u"Ann Lee - Kent"_s);

    // The women of the register.
    window.cmbPlayerType->setFocus();
    QTest::keyClick(window.cmbPlayerType, Qt::Key_Down);
    // The chosen sort order carries over to the new player type, hence "Dot Lee" and not "Lee,
    // Dot".
    EXPECT_EQ(Items(*window.lstPlayers), QStringList({u"Dot Lee - Kent"_s}));
}

TEST_F(RegisterWindowTest, TeamNamesWithQuotesAndPercentSignsFilterAsTyped)
{
    AddPlayer(u"Ann"_s, u"Lee"_s, 0, AddTeam(u"O'Neill's"_s, u"ONS"_s));
    AddPlayer(u"Bob"_s, u"Cox"_s, 0, AddTeam(u"100% Darts"_s, u"HUN"_s));
    // If the percent sign acted as a wildcard, the filter "100%" would list Cat of 1000 Club too.
    AddPlayer(u"Cat"_s, u"Day"_s, 0, AddTeam(u"1000 Club"_s, u"THO"_s));
    TfrmRegPl& window = Open(0);
    for (const auto& [filter, listed] : {std::pair{u"O'N"_s, u"Lee, Ann - O'Neill's"_s},
                                         std::pair{u"100%"_s, u"Cox, Bob - 100% Darts"_s}}) {
        window.txtFilter->setText(filter);
        QTest::keyClick(window.txtFilter, Qt::Key_Return);
        EXPECT_EQ(Items(*window.lstPlayers), QStringList{listed}) << filter.toStdString();
    }
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    // A team added elsewhere is listed on TeamsChanged; the chosen one stays.
    ChooseTeam(u"Kent"_s);
    AddTeam(u"Aberdeen"_s, u"ABE"_s);
    // The checks follow directly, so the window has to handle the message within this call.
    SendMessage(&window, msg::registerwindow::TeamsChanged);
    EXPECT_GT(window.cmbTeams->findText(u"Aberdeen"_s), 0);
    // Compared by name, since a new team can shift the row numbers.
    EXPECT_EQ(window.cmbTeams->currentText(), u"Kent"_s);
}

TEST_F(RegisterWindowTest, ACountyTeamIsBuiltForADivisionAndSideAndLoadedBack)
{
    const int kent = AddTeam(u"Kent County"_s, u"KC"_s, 1, 2);
    const int essex = AddTeam(u"Essex County"_s, u"EC"_s, 1, 3);
    std::vector<int> women;
    for (const char* name : {"Ann", "Bea", "Cat", "Dot"})
        women.push_back(AddPlayer(QString::fromLatin1(name), u"Kentish"_s, 1, kent));
    const int stranger = AddPlayer(u"Eve"_s, u"Saxon"_s, 1, essex);
    TfrmRegPl& window = Open(6, 1, 4);
    ASSERT_EQ(window.Boxes().EnabledCount(), 4);
    EXPECT_FALSE(window.cmbDiv->isHidden());
    window.cmbDiv->setFocus();
    QTest::keyClick(window.cmbDiv, Qt::Key_Down);
    QTest::keyClick(window.cmbDiv, Qt::Key_Down);
    // Two steps down give 2, so the combo started at 0; the choice is written to the settings
    // straight away.
    EXPECT_EQ(Setting::Div.Read(), 2);
    ChooseTeam(u"Kent County"_s);
    // Row 0 comes first, then the sides WA and WB, made from the chosen team's name.
    ASSERT_EQ(window.cmbDisplay->count(), 3);
    EXPECT_EQ(window.cmbDisplay->itemText(2), u"Kent County WB"_s);
    window.cmbDisplay->setFocus();
    QTest::keyClick(window.cmbDisplay, Qt::Key_Down);
    EXPECT_EQ(window.txtDisplay->text(), u"Kent County WA"_s);

    for (int id : women)
        window.DropListItemOnBox(id, 0);
    window.DropListItemOnBox(stranger, 0);
    // The stranger is from Essex, yet one message appears: a full team is noticed before
    // membership is looked at.
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Team is full !"_s});
    window.cmdSaveA->trigger();
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::matchsetup::CountySaved});
    // The window was opened with type 6, but the row carries team type 3; the two numberings
    // differ.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE Teamtype=3 AND iDiv=2 AND iMatch=0 AND Players=4"
                     " AND TeamId=? AND DisplayName='Kent County WA'"_s,
                     {kent}),
              1);
    ASSERT_EQ(window.lstSavedTeams->count(), 1);

    QTest::mouseClick(window.lstSavedTeams->viewport(), Qt::LeftButton, {},
                      window.lstSavedTeams->visualItemRect(window.lstSavedTeams->item(0)).center());
    EXPECT_EQ(window.cmbTeams->currentText(), u"Kent County"_s);
    // The side is found again from the saved display name: row 1 is WA.
    EXPECT_EQ(window.cmbDisplay->currentIndex(), 1);
    EXPECT_EQ(window.BoxId(4), women[3]);
}

TEST_F(RegisterWindowTest, ASuperLeaguePairsTeamIsBuiltFromThePairList)
{
    std::vector<int> pairs;
    for (int i = 0; i < 3; ++i) {
        const int first = AddPlayer(u"First%1"_s.arg(i), u"Kent%1"_s.arg(i), 0, FKent);
        const int second = AddPlayer(u"Second%1"_s.arg(i), u"Kent%1"_s.arg(i), 0, FKent);
        // The third pair has the Essex id, but Kent in both of its names. Its refusal below
        // therefore has to come from TeamId and not from a text.
        pairs.push_back(Insert(u"INSERT INTO Pairs (Player1,Player2,TeamId,TeamName,DisplayName,Playertype)"
                               " VALUES (?,?,?,'Kent',?,0)"_s,
                               {first, second, i < 2 ? FKent : FEssex, u"Kent %1"_s.arg(i)}));
    }
    TfrmRegPl& window = Open(8, 0, 2);
    // For this type the list of pairs takes the place of the player list.
    EXPECT_TRUE(window.lstPlayers->isHidden());
    ASSERT_EQ(window.lstSLpairs->count(), 3);
    EXPECT_EQ(window.plr[0]->text(), u"Pair 1"_s);
    ChooseTeam(u"Kent"_s);
    window.DropListItemOnBox(pairs[2], 0);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Sorry, this player is not a memeber of this team !"_s});
    for (int i = 0; i < 2; ++i) {
        // Row 0 is taken both times: the first pair leaves the list once placed, so the second
        // round picks the next one.
        const QPoint at = window.lstSLpairs->visualItemRect(window.lstSLpairs->item(0)).center();
        QTest::mouseClick(window.lstSLpairs->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window.lstSLpairs->viewport(), Qt::LeftButton, {}, at);
    }
    // First0 Kent0 and Second0 Kent0 are shortened to initials so that the pair fits one box.
    EXPECT_EQ(window.txtPlayer[0]->text(), u"F.Kent0/S.Kent0"_s);
    EXPECT_EQ(window.BoxId(2), pairs[1]);
    window.cmdSaveA->trigger();
    // Player1 and Player2 hold ids of pairs here, not of players.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM CountyTeam WHERE Teamtype=9 AND Players=2 AND Player1=? AND Player2=?"_s,
                     {pairs[0], pairs[1]}),
              1);
    EXPECT_EQ(FOpener.Ids(), QList<int>{msg::matchsetup::SinglesSaved});
}

TEST_F(RegisterWindowTest, InitvalsPreparesTheTypeTheSizesAndTheBoxes)
{
    {
        TfrmRegPl& window = Open(RegTriplesCallerType, 6);
        EXPECT_EQ(window.EntryType(), TRegEntryType::etTriples);
        EXPECT_EQ(window.cmbPlayerType->currentText(), u"Mixed Triples"_s);
        // Open overwrites FWindow, so the window is deleted before the next one is made. The block
        // ends here because the reference is no longer valid.
        delete FWindow;
    }
    {
        TfrmRegPl& window = Open(1, -3);
        // A player type below the range falls back to Mens instead of leaving the combo without a
        // choice.
        EXPECT_EQ(window.cmbPlayerType->currentText(), u"Mens"_s);
        delete FWindow;
    }
    const struct {
        int playertype;
        int players;
        int size;
    } counties[] = {{1, 4, 4}, {0, 0, 12}, {1, 0, 6}, {2, 0, 9}, {3, 0, 3}};
    for (const auto& c : counties) {
        TfrmRegPl& window = Open(6, c.playertype, c.players);
        EXPECT_EQ(window.spCounty->value(), c.size) << c.playertype;
        EXPECT_EQ(window.Boxes().EnabledCount(), c.size) << c.playertype;
        EXPECT_EQ(window.txtTeam->text(), u"County"_s);
        delete FWindow;
    }
    // This last window is left for TearDown to delete.
    TfrmRegPl& sixNations = Open(4, 1);
    EXPECT_EQ(sixNations.Boxes().EnabledCount(), 3);
    EXPECT_TRUE(sixNations.txtPlayer[2]->isEnabled());
    // Index 3 is the fourth box, the first one beyond the three in use.
    EXPECT_FALSE(sixNations.txtPlayer[3]->isEnabled());
    EXPECT_FALSE(sixNations.cmbTType->isEnabled());
}

}  // namespace
