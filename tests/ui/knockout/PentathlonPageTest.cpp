/*
 * Drives the pentathlon page as an operator would, with button clicks, typed keys and window
 * messages, and compares the grid, the dialogs shown and the rows in the database. Answers to
 * dialogs are queued in Script() before the call that opens the dialog, and the requests and
 * messages shown are read back from it afterwards. Cells, Objects and SetCurrentCell take column
 * then row and count the heading as row 0, while item and cellWidget take row then column and
 * leave the heading out, so Cells(6, 2) and item(1, 6) are the same cell. The later tests follow a
 * sheet into the players window, the print preview and the order of play.
 */
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/PentathlonSheets.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/PentathlonOrderOfPlay.h"
#include "ui/knockout/PentathlonPage.h"
#include "ui/knockout/TourplayersWindow.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// Twenty-one registered players and the page on an empty list of
// pentathlons.
class PentathlonPageTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        // The base sets up first, because the inserts and the page below use its database.
        MatchDatabaseTest::SetUp();
        // One player more than the twenty lines of a sheet, so that a test can offer a new player
        // to a full one. The Id is set explicitly and repeated in the name: Id 7 is "Player 07".
        for (int id = 1; id <= 21; ++id)
            Exec(u"INSERT INTO Players (Id,Name,Firstname,Lastname) VALUES (?,?,?,?)"_s,
                 {id, u"Player %1"_s.arg(id, 2, 10, QLatin1Char('0')), u"Player"_s, QString::number(id)});
        Page = std::make_unique<TPentathlonPage>(Db(), nullptr);
        Grid = &Page->Grid();
    }

    void TearDown() override
    {
        // The page was built on Db(), so it goes before the base takes the database down. A test
        // that has already reset the page does no harm here.
        Page.reset();
        MatchDatabaseTest::TearDown();
    }

    // Looks the button up by object name and gives null when there is none; the tests use the
    // result unchecked, so a renamed button crashes them.
    QToolButton* Button(const QString& AName) const { return Page->findChild<QToolButton*>(AName); }

    // Gives the new pentathlon's id, or 0 when the title is refused. The title is queued first
    // because the command asks for it while it runs.
    int Create(const QString& ATitle)
    {
        Script().Text(ATitle);
        return Page->NewPentathlonCmd();
    }

    // True when the page answers the message with 1, that is, when it took the player; a refusal
    // leaves its reason in Script().
    bool Add(int APlayer)
    {
        return SendMessage(Page.get(), msg::drawwindow::AddPentathlonPlayer, 0, APlayer) == 1;
    }

    // Types the points into a cell as the operator does and presses Enter.
    void Type(int ACol, int ARow, const QString& AText)
    {
        // Column first, then the grid row, where row 1 is the first player's line.
        Grid->SetCurrentCell(ACol, ARow);
        Grid->editItem(Grid->currentItem());
        auto* editor = Grid->viewport()->findChild<QLineEdit*>();
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // with nothing typed.
        ASSERT_NE(editor, nullptr) << "no editor opened";
        // With the old value selected, the typed text replaces it instead of being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, AText);
        QTest::keyClick(editor, Qt::Key_Return);
        // The closed editor goes now, so that the next edit finds its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<TPentathlonPage> Page;
    // Belongs to Page and is valid only as long as Page lives.
    TQovGrid* Grid = nullptr;
};

TEST_F(PentathlonPageTest, ANewPentathlonIsListedFirstAndLoaded)
{
    // An empty list still holds its prompt entry at index 0, so pentathlons start at index 1.
    EXPECT_EQ(Page->List().count(), 1);
    EXPECT_EQ(Page->List().itemText(0), u"<select from list>"_s);
    EXPECT_FALSE(Button(u"cmdInsPl"_s)->isEnabled());
    EXPECT_FALSE(Button(u"cmdOopp"_s)->isEnabled());
    const int older = Create(u"Autumn"_s);
    const int id = Create(u"Winter"_s);
    ASSERT_GT(id, older);
    // The first request is the one for "Autumn"; both creations asked for a title.
    const TextInputRequest asked = Script().Requests<TextInputRequest>().front();
    EXPECT_EQ(asked.caption, u"Tolvane"_s);
    EXPECT_EQ(asked.prompt, u"Title"_s);
    EXPECT_EQ(asked.value, u"Enter Pentathlon title..."_s);
    EXPECT_EQ(Page->List().itemText(1), u"Winter"_s);
    EXPECT_EQ(Page->List().currentIndex(), 1);
    EXPECT_EQ(Page->LoadedId(), id);
    EXPECT_TRUE(Button(u"cmdInsPl"_s)->isEnabled());
    EXPECT_TRUE(Button(u"cmdOopp"_s)->isEnabled());
    // The heading, the twenty player lines and one row below them.
    EXPECT_EQ(Grid->RowCount(), 22);
    EXPECT_EQ(Grid->Cells(2, 1), u"0"_s);
    // A blank title makes nothing.
    EXPECT_EQ(Create(u"  "_s), 0);
    // The whole list is compared, which also shows that the two good titles brought up no message.
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Saving aborted. Title can not be blank !"_s});
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Pent"_s).toInt(), 2);
}

TEST_F(PentathlonPageTest, TwentyPlayersFillTheSheetAndAreStored)
{
    const int id = Create(u"Winter"_s);
    for (int player = 1; player <= 20; ++player)
        ASSERT_TRUE(Add(player)) << player;
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Pentlines WHERE PentId=?"_s, {id}).toInt(), 20);
    EXPECT_EQ(Grid->Cells(1, 20), u"Player 20"_s);
    EXPECT_EQ(Grid->Objects(1, 20), 20);
    // Player 21 is new and player 3 is already on the sheet, yet both get the same message: a full
    // sheet is reported before a duplicate.
    EXPECT_FALSE(Add(21));
    EXPECT_FALSE(Add(3));
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{u"Sheet is full !"_s, u"Sheet is full !"_s}));
}

TEST_F(PentathlonPageTest, APlayerAlreadyOnTheSheetIsRefused)
{
    Create(u"Winter"_s);
    ASSERT_TRUE(Add(4));
    EXPECT_FALSE(Add(4));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Operation aborted. Player exists in sheet !"_s});
    EXPECT_TRUE(Grid->Cells(1, 2).isEmpty());
}

TEST_F(PentathlonPageTest, TypedPointsAreStoredTotalledAndRanked)
{
    const int id = Create(u"Winter"_s);
    for (int player = 1; player <= 3; ++player)
        ASSERT_TRUE(Add(player));
    Type(2, 1, u"3"_s);
    // Enter moved down a line.
    EXPECT_EQ(Grid->Row(), 2);
    EXPECT_EQ(Grid->Col(), 2);
    Type(3, 1, u"2"_s);
    // 3 and 2 points make 5, both in the subtotal of column 7 and in the total of column 31.
    EXPECT_EQ(Grid->Cells(7, 1), u"5"_s);
    EXPECT_EQ(Grid->Cells(31, 1), u"5"_s);
    EXPECT_EQ(Page->SumPoints(), u"5"_s);
    // Points are stored under the grid's own line and column numbers, so moving a column would
    // change what stored rows mean.
    EXPECT_EQ(Db().ScalarValue(u"SELECT Points FROM Pentpoints WHERE PentId=? AND Line=1 AND Col=3"_s, {id}).toInt(),
              2);
    Type(6, 2, u"5"_s);
    EXPECT_EQ(Grid->Cells(32, 1), u"1"_s);
    EXPECT_EQ(Grid->Cells(32, 2), u"1"_s);
    EXPECT_EQ(Grid->Cells(32, 3), u"3"_s);
    EXPECT_TRUE(Grid->Cells(32, 4).isEmpty());
    EXPECT_EQ(Page->SumPoints(), u"10"_s);
    // The best of a column is marked; letters count as 0.
    EXPECT_TRUE(Grid->item(1, 6)->font().bold());
    Grid->item(1, 6)->setText(u"x"_s);
    // The text was set on the item without an editor, so the page itself turns the letter into 0;
    // the sum falls from 10 to 5.
    EXPECT_EQ(Grid->Cells(6, 2), u"0"_s);
    EXPECT_EQ(Page->SumPoints(), u"5"_s);
    // Subtotals and lines without a player take no typing.
    EXPECT_FALSE(Grid->item(0, 7)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(Grid->item(0, 31)->flags() & Qt::ItemIsEditable);
    Grid->item(3, 2)->setText(u"9"_s);  // line 4: no player
    // Setting an item's text from code ignores its editable flag, so the 0 shows that the page
    // refuses the 9 by itself.
    EXPECT_EQ(Grid->Cells(2, 4), u"0"_s);

    // The sheet comes back as stored.
    TPentathlonPage again(Db(), nullptr);
    // A second page on the same database shares nothing else with the first, so what it shows was
    // read from the tables. Player 1 leads with 5 points.
    again.SelectPentathlon(id);
    EXPECT_EQ(again.Grid().Cells(31, 1), u"5"_s);
    EXPECT_EQ(again.Grid().Cells(32, 1), u"1"_s);
    EXPECT_EQ(again.SumPoints(), u"5"_s);
}

TEST_F(PentathlonPageTest, EnterOnTheLastLineGoesToTheNextGame)
{
    Create(u"Winter"_s);
    // From column 5 Enter goes to its neighbour 6, but from 6 it goes to 8, stepping over the
    // subtotal in column 7.
    for (const auto& [from, to] : {std::pair{5, 6}, std::pair{6, 8}}) {
        Grid->SetCurrentCell(from, 20);
        Grid->setFocus();
        QTest::keyClick(Grid, Qt::Key_Return);
        EXPECT_EQ(Grid->Col(), to);
        EXPECT_EQ(Grid->Row(), 1);
    }
}

TEST_F(PentathlonPageTest, DeletingAPlayerFreesHisLineAndPoints)
{
    const int id = Create(u"Winter"_s);
    ASSERT_TRUE(Add(1));
    ASSERT_TRUE(Add(2));
    Type(2, 1, u"4"_s);
    // In a game's cell the Delete key asks nothing and keeps the player.
    Grid->SetCurrentCell(2, 1);
    QTest::keyClick(Grid, Qt::Key_Delete);
    EXPECT_TRUE(Script().Requests<ChoiceRequest>().empty());
    EXPECT_EQ(Grid->Cells(1, 1), u"Player 01"_s);
    // Cancel keeps him.
    Grid->SetCurrentCell(1, 1);
    // Answer 1 is Cancel and answer 0 confirms the deletion.
    Script().Choose(1);
    QTest::keyClick(Grid, Qt::Key_Delete);
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text,
              u"Delete player and points permanently from this Pentathlon?"_s);
    EXPECT_EQ(Grid->Cells(1, 1), u"Player 01"_s);
    Script().Choose(0);
    QTest::keyClick(Grid, Qt::Key_Delete);
    EXPECT_TRUE(Grid->Cells(1, 1).isEmpty());
    EXPECT_EQ(Grid->Cells(31, 1), u"0"_s);
    EXPECT_TRUE(Grid->Cells(32, 1).isEmpty());
    EXPECT_EQ(Page->SumPoints(), u"0"_s);
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Pentpoints WHERE PentId=? AND Line=1"_s, {id}).toInt(), 0);
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Pentlines WHERE PentId=?"_s, {id}).toInt(), 1);
    // The line is the next one free.
    ASSERT_TRUE(Add(5));
    EXPECT_EQ(Grid->Cells(1, 1), u"Player 05"_s);
}

TEST_F(PentathlonPageTest, RenameAndDeleteThePentathlon)
{
    Page->EditPentathlonTitle();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"No pentathlon tournament loaded !"_s});
    const int id = Create(u"Winter"_s);
    ASSERT_TRUE(Add(1));
    // Forgets the message above, so that the later comparison sees only what follows.
    Script().ClearShown();
    Script().Text(u"Winter cup"_s);
    Page->EditPentathlonTitle();
    EXPECT_EQ(Page->List().currentText(), u"Winter cup"_s);
    EXPECT_EQ(Db().ScalarValue(u"SELECT Title FROM Pent WHERE Id=?"_s, {id}).toString(), u"Winter cup"_s);
    Script().Text(QString());
    Page->EditPentathlonTitle();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Saving aborted. Title can not be blank !"_s});

    Script().Choose(1);
    Page->DeletePentathlonCmd();
    EXPECT_EQ(Page->LoadedId(), id);
    Script().Choose(0);
    Page->DeletePentathlonCmd();
    // An id of 0 means that no pentathlon is loaded.
    EXPECT_EQ(Page->LoadedId(), 0);
    EXPECT_EQ(Page->List().count(), 1);
    EXPECT_TRUE(Grid->Cells(1, 1).isEmpty());
    EXPECT_FALSE(Button(u"cmdInsPl"_s)->isEnabled());
    // Counted without an id, since this was the only pentathlon: its player lines must go with it.
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM Pentlines"_s).toInt(), 0);
}

TEST_F(PentathlonPageTest, AddPlayersOpensThePlayersWindowInPentathlonMode)
{
    Create(u"Winter"_s);
    Button(u"cmdInsPl"_s)->click();
    // A QPointer turns null when the window is destroyed, so the check after the page is gone
    // accepts a deleted window as well as a hidden one.
    QPointer<TfrmTourplayers> players = Page->PlayersWindow();
    ASSERT_TRUE(players);
    EXPECT_TRUE(players->isVisible());
    Page.reset();
    EXPECT_TRUE(!players || !players->isVisible());
}

// "Print" of the tournament window prints the sheet on the Pentathlon page.
TEST_F(PentathlonPageTest, ThePrintCommandPrintsTheSheetInLandscape)
{
    QWidget owner;
    auto* window = new TfrmDraw(Db(), nullptr, &owner);
    QAction* print = window->Command(u"cmdPrint"_s);
    window->ShowPage(TDrawPage::Pentathlon);
    ASSERT_TRUE(print->isEnabled());
    // The window has a page of its own; the fixture's Page plays no part in this test.
    TPentathlonPage& page = window->PentathlonPage();
    print->trigger();
    EXPECT_EQ(test::FindTopLevelWindow<TfrmPreview>(), nullptr) << "no sheet loaded";

    Script().Text(u"Winter"_s);
    ASSERT_GT(page.NewPentathlonCmd(), 0);
    for (int player = 1; player <= 3; ++player)
        ASSERT_EQ(SendMessage(&page, msg::drawwindow::AddPentathlonPlayer, 0, player), 1);
    test::AtEachStampClock([&] {
        print->trigger();
        // Owning the preview closes it at the end of each run, so that a later search can not find
        // an old one.
        std::unique_ptr<TfrmPreview> preview(test::FindTopLevelWindow<TfrmPreview>());
        ASSERT_TRUE(preview);
        EXPECT_TRUE(page.PrintTable().Landscape);
        QOV_NEED_PDF_TOOLS();
        const QString file = TempPath(u"pentathlon-sheet.pdf"_s);
        ASSERT_TRUE(preview->Preview().SaveAsPDF(file));
        test::KeepForLooking(file, u"pentathlon-sheet.pdf"_s);
        EXPECT_EQ(test::PdfPages(file), 1);
        // A4 in landscape, measured in points.
        EXPECT_TRUE(test::PdfInfoField(file, u"Page size"_s).contains(u"842 x 595"_s));
        test::ExpectTextAsStored(file, u"pentathlon-sheet.txt"_s, test::WithoutRunDetails);
    });
}

TEST_F(PentathlonPageTest, OrderOfPlayShowsEveryRoundWithTheNames)
{
    Create(u"Winter"_s);
    for (int player = 1; player <= 19; ++player)
        ASSERT_TRUE(Add(player));
    Button(u"cmdOopp"_s)->click();
    // The test owns the window, which is deleted at the end of the test, before TearDown destroys
    // the page.
    std::unique_ptr<TfrmOoPlayP> window(Page->OrderOfPlayWindow());
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), u"Pentathlon - Order of Play"_s);
    EXPECT_EQ(window->StatusText(), u"Winter"_s);
    // Entry 0 lists all rounds and entries 1 to 24 are the single rounds, so an index is also a
    // round number.
    EXPECT_EQ(window->Rounds().count(), 25);
    EXPECT_EQ(window->Rounds().currentIndex(), 1);
    TQovGrid& grid = window->Grid();
    // Twenty lines make ten matches a round, plus the heading.
    ASSERT_EQ(grid.RowCount(), 11);
    // Round 1, board 1: line 1 v line 2; board 3: line 20 (nobody) v 11.
    EXPECT_EQ(grid.Cells(2, 1), u"Player 01"_s);
    EXPECT_EQ(grid.Objects(4, 1), 2);
    EXPECT_EQ(grid.Cells(3, 1), u"1 v 2"_s);
    EXPECT_TRUE(grid.Cells(2, 3).isEmpty());
    EXPECT_EQ(grid.Cells(4, 3), u"Player 11"_s);
    EXPECT_EQ(grid.Cells(5, 1), u"Two legs 501"_s);
    EXPECT_NE(grid.cellWidget(0, 6), nullptr);
    EXPECT_TRUE(window->PrintCardsAction().isEnabled());

    window->Rounds().setCurrentIndex(10);
    EXPECT_EQ(grid.Cells(5, 1), u"Shanghi"_s);
    EXPECT_EQ(grid.cellWidget(0, 6), nullptr);
    window->Rounds().setCurrentIndex(0);
    // 24 rounds of ten matches plus the heading; the last row is round 24, board 10.
    ASSERT_EQ(grid.RowCount(), 241);
    EXPECT_EQ(grid.Cells(0, 240), u"24"_s);
    EXPECT_EQ(grid.Cells(1, 240), u"10"_s);

    // Back to a single round, as the cards are expected for round 1 alone.
    window->Rounds().setCurrentIndex(1);
    std::unique_ptr<TfrmPreview> preview(window->PrintAssignmentCards());
    ASSERT_TRUE(preview);
    // Two score cards a match, four a page: ten matches on five pages, each
    // headed by its round, the left player throwing first.
    EXPECT_EQ(preview->Preview().PageCount(), 5);
    QOV_NEED_PDF_TOOLS();
    const QString file = TempPath(u"pentathlon-cards.pdf"_s);
    ASSERT_TRUE(preview->Preview().SaveAsPDF(file));
    const QString text = test::PdfText(file);
    // Ten matches with two cards each give 20 headings, while Player 01 stands only on the two
    // cards of his one match.
    EXPECT_EQ(text.count(u"ROUND 1"_s), 20);
    EXPECT_EQ(text.count(u"Two legs 501"_s), 20);
    EXPECT_EQ(text.count(u"Player 01"_s), 2);
    // Looks at one small area of the first page, so the mark must stand in its place and not just
    // somewhere in the text.
    EXPECT_EQ(test::PdfWordsIn(file, 1, QRectF(166, 16.2, 14, 15)), (QStringList{u"START"_s, u"X"_s}));
}

}  // namespace
