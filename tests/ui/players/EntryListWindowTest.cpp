/*
 * Exercises the singles entry list on a seeded tournament, and at the end the drawing of
 * assignment cards without any window or database. Edits made in the grid or a toss box are
 * checked by querying Draw, so each test follows a change through the window into the stored rows,
 * even after sorting has moved them. Rows are counted in two ways: Cells, SetCells and Objects
 * have the header as row 0, while item and cellWidget start at the first match. Prints end in a
 * TfrmPreview, whose pages are counted or read back from a PDF.
 */
#include "domain/print/CardSettings.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/players/EntryListWindow.h"
#include "ui/print/AssignmentCard.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageRangeWindow.h"
#include "ui/print/PreviewWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidgetItem>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

constexpr int Tournament = 1;
// Column numbers are the same in both ways of addressing the grid, and only the row shifts by one:
// Cells(colToss, 1) and cellWidget(0, colToss) are the same place.
constexpr int colPaid = 2;
constexpr int colMarker = 9;
constexpr int colRound = 11;
constexpr int colToss = 13;
// Holds the Matchnum, which tells which match a row shows once sorting has moved it.
constexpr int colMatch = 14;

}  // namespace

// A singles tournament of 32 places in one group: eight first-round matches,
// each a player of Kent (upper place) against a player of Essex, boxes 0 to
// 7 on boards 1 to 8 at 19:00, best of 5 legs.
class EntryListWindowTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
        const int essex = AddTeam(u"Essex"_s, u"ESS"_s);
        Exec(u"INSERT INTO Tournament (Id,Name,Drawtype,Groups,Sessions) VALUES (1,'Open',2,1,1)"_s);
        Exec(u"INSERT INTO Tourformat (TournamentId,FormatFrom,FormatTo,BestOfLegs,BestOfSets) VALUES (1,0,30,5,0)"_s);
        // Box 0 takes places 1 and 2, box 7 places 15 and 16. The other half of the 32 places
        // stays empty, so matches 8 to 15 have no Draw rows and do not appear.
        for (int box = 0; box < 8; ++box) {
            const int upper = AddPlayer(u"Home%1"_s.arg(box), u"Kent"_s, 0, kent, 2 * box + 1);
            const int lower = AddPlayer(u"Away%1"_s.arg(box), u"Essex"_s, 0, essex, 2 * box + 2);
            Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Board,BTime) VALUES "
                 "(1,?,-1,?,?,'19:00'),(1,?,0,?,?,'19:00')"_s,
                 {box, upper, QString::number(box + 1), box, lower, QString::number(box + 1)});
        }
        // The window comes after the inserts because Init fills the list from them; rows added
        // later would need LoadEntryList.
        Window = std::make_unique<TfrmShowp>(Db(), nullptr);
        Window->Init(Tournament, 1, 1, -1, 2, u"Open Singles"_s);
    }

    void TearDown() override
    {
        // The list works on the fixture's database and has to go before the base class tears down.
        // The previews are deleted here too, since the tests only get plain pointers to them.
        Window.reset();
        test::DeleteTopLevelWindows([](QWidget* AWindow) { return qobject_cast<TfrmPreview*>(AWindow) != nullptr; });
        RegisterTest::TearDown();
    }

    QStringList MenuTexts(const QMenu& AMenu) const
    {
        QStringList texts;
        // A separator is written as a dash, so a comparison also checks where the menu is divided.
        for (const QAction* action : AMenu.actions())
            texts << (action->isSeparator() ? u"-"_s : action->text());
        return texts;
    }

    std::unique_ptr<TfrmShowp> Window;
};

TEST_F(EntryListWindowTest, TheListShowsEveryMatchSortedWithItsRoundMenus)
{
    TQovGrid& grid = Window->Grid();
    ASSERT_EQ(grid.RowCount(), 9);
    // The list starts in match order, so row 1 is match 0 and row 8 is match 7. "N" is the toss of
    // a match with no starter stored.
    for (int row = 1; row <= 8; ++row) {
        EXPECT_EQ(grid.Cells(0, row), QString::number(row));
        EXPECT_EQ(grid.Cells(colMatch, row), QString::number(row - 1));
        EXPECT_EQ(grid.Cells(colRound, row), u"1"_s);
        EXPECT_EQ(grid.Cells(colToss, row), u"N"_s);
        EXPECT_EQ(grid.Cells(10, row), u"1"_s);
    }
    EXPECT_EQ(grid.Cells(1, 1), u"Kent, Home0"_s);
    // The text comes from the Tourformat row for matches 0 to 30, which are the 31 matches of a
    // knockout of 32.
    EXPECT_EQ(grid.Cells(17, 1), u"Best of 5 legs."_s);
    EXPECT_EQ(MenuTexts(Window->TossMenu()), (QStringList{u"Toss round 1"_s}));
    EXPECT_EQ(MenuTexts(Window->PrintMenu()), (QStringList{u"Print all cards"_s, u"-"_s, u"Print round 1 cards"_s}));
}

TEST_F(EntryListWindowTest, PaidMarksAndMarkersEditedInTheGridAreStored)
{
    TQovGrid& grid = Window->Grid();
    // Objects in column 15 carries the upper player's id, the key for Draw.PlayerId. Row 3 here,
    // item row 2 below and Matchnum 2 are all the same match.
    const int player = grid.Objects(15, 3);
    // Qt reports no change when an item gets the check state it already has, so the mark is first
    // taken off to make the next line a real edit.
    grid.item(2, colPaid)->setCheckState(Qt::Unchecked);
    grid.item(2, colPaid)->setCheckState(Qt::Checked);
    // A tick is stored as -1, not 1, and a cleared one as 0.
    EXPECT_EQ(Number(u"SELECT Paid FROM Draw WHERE PlayerId=?"_s, {player}), -1);
    grid.item(2, colPaid)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(Number(u"SELECT Paid FROM Draw WHERE PlayerId=?"_s, {player}), 0);
    grid.SetCells(colMarker, 3, u"Max"_s);
    // The marker belongs to the match, so it is written to both players' rows and counts twice.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE Matchnum=2 AND Marker='Max'"_s), 2);
    // Board edits stay in the grid and a refresh brings the stored ones back.
    grid.SetCells(7, 3, u"99"_s);
    Window->LoadEntryList();
    EXPECT_EQ(grid.Cells(7, 3), u"3"_s);
}

TEST_F(EntryListWindowTest, SortingByAColumnHeaderStoresNothingAndKeepsEachRowsCommands)
{
    TQovGrid& grid = Window->Grid();
    // The id is read before sorting, because row 3 shows another match afterwards.
    const int paidPlayer = grid.Objects(15, 3);
    grid.item(2, colPaid)->setCheckState(Qt::Checked);
    grid.SetCells(colMarker, 1, u"Max"_s);
    grid.SetCells(colMarker, 6, u"Eve"_s);
    // Sorting rewrites cells, and a change handler that took this for editing would store values
    // under the wrong match. The first two counts find the markers in their places, while the
    // totals of 4 marked rows and 1 paid row catch copies that landed anywhere else.
    const auto storedAsBefore = [&](const char* AWhen) {
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE Matchnum=0 AND Marker='Max'"_s), 2) << AWhen;
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE Matchnum=5 AND Marker='Eve'"_s), 2) << AWhen;
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE IFNULL(Marker,'')<>''"_s), 4) << AWhen;
        EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE Paid<>0"_s), 1) << AWhen;
        EXPECT_EQ(Number(u"SELECT Paid FROM Draw WHERE PlayerId=?"_s, {paidPlayer}), -1) << AWhen;
    };
    // Player names sort Home0 .. Home7 on the first click, Home7 .. Home0 on
    // the second.
    Q_EMIT grid.horizontalHeader()->sectionClicked(1);
    storedAsBefore("ascending");
    Q_EMIT grid.horizontalHeader()->sectionClicked(1);
    storedAsBefore("descending");
    // Descending order puts match 7 into row 1 and match 0, with its marker Max, into row 8.
    ASSERT_EQ(grid.Cells(colMatch, 1), u"7"_s);
    EXPECT_EQ(grid.Cells(colMarker, 8), u"Max"_s);

    // The toss and the card of a moved row belong to its own match.
    auto* toss = qobject_cast<QComboBox*>(grid.cellWidget(0, colToss));
    ASSERT_NE(toss, nullptr);
    // "L" makes the upper player the starter. The row shows match 7 by now, so a command still
    // bound to the row's first match would store the start under match 0.
    Q_EMIT toss->textActivated(u"L"_s);
    EXPECT_EQ(Number(u"SELECT Start FROM Draw WHERE Matchnum=7 AND Playerpos=-1"_s), 1);
    // The total shows that no other match got a starter on the way.
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE Start<>0"_s), 1);
}

TEST_F(EntryListWindowTest, TossingByTeamTakesTurnsAndStoresOneStarterPerMatch)
{
    // The answer has to be queued first, since TossClick asks its question before it returns.
    Script().Choose(0);
    Window->TossClick(1);
    TQovGrid& grid = Window->Grid();
    QStringList tosses;
    for (int row = 1; row <= 8; ++row)
        tosses << grid.Cells(colToss, row);
    // Kent against Essex in every match: the team that has thrown first
    // less often throws first, so neither is ever two starts ahead.
    int kentAhead = 0;
    // Kent is the upper player throughout, so "L" is a Kent start and anything else counts for
    // Essex. L, R, R, L runs 1, 0, -1, 0 and passes, while L, L reaches 2 and fails.
    for (const QString& toss : tosses) {
        kentAhead += toss == u"L"_s ? 1 : -1;
        EXPECT_LE(std::abs(kentAhead), 1) << tosses.join(u',').toStdString();
    }
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE Start=1"_s), 8);
    // Eight starts over eight different matches leave exactly one in each; two starters in one
    // match would bring this count down to 7.
    EXPECT_EQ(Number(u"SELECT COUNT(DISTINCT Matchnum) FROM Draw WHERE Start=1"_s), 8);
    // Who starts match 0 is left open, and the test only asks that the database agrees with the
    // grid.
    EXPECT_EQ(Number(u"SELECT Start FROM Draw WHERE Matchnum=0 AND Playerpos=-1"_s), tosses[0] == u"L"_s ? 1 : 0);
    EXPECT_EQ(qobject_cast<QComboBox*>(grid.cellWidget(0, colToss))->currentText(), tosses[0]);

    // Tossing again asks first; cancelling changes nothing.
    Script().Choose(1);
    Window->TossClick(1);
    EXPECT_EQ(grid.Cells(colToss, 1), tosses[0]);
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text,
              u"Toss has already been done on at least one match.\r\nAre you sure you want to toss again ?"_s);
}

TEST_F(EntryListWindowTest, ATossChosenInTheGridIsStored)
{
    auto* toss = qobject_cast<QComboBox*>(Window->Grid().cellWidget(3, colToss));
    ASSERT_NE(toss, nullptr);
    // Setting the text in code does not raise textActivated, which Qt keeps for a choice made by
    // the user, so the signal is emitted by hand.
    toss->setCurrentText(u"R"_s);
    Q_EMIT toss->textActivated(u"R"_s);
    // "R" puts the start on the lower player's row, Playerpos 0, and the upper row must hold 0.
    EXPECT_EQ(Number(u"SELECT Start FROM Draw WHERE Matchnum=3 AND Playerpos=0"_s), 1);
    EXPECT_EQ(Number(u"SELECT Start FROM Draw WHERE Matchnum=3 AND Playerpos=-1"_s), 0);
}

TEST_F(EntryListWindowTest, CardsOfARangeAndOfOneMatchArePrintedOnThePreview)
{
    int offered = 0;
    // Answers the page range dialog while PrintCards runs. It writes to offered by reference,
    // reads To() before SetRange replaces the range, and the cast to a reference throws if some
    // other dialog turns up.
    Script().Dialog([&offered](QDialog& ADialog) {
        auto& pages = dynamic_cast<TfrmPages&>(ADialog);
        offered = pages.To();
        pages.SetRange(2, 3);
        return int(QDialog::Accepted);
    });
    // Round 0 stands for the whole list and is the call that asks for a range.
    TfrmPreview* range = Window->PrintCards(0);
    ASSERT_NE(range, nullptr);
    // Every match is offered; the matches of rows 2 and 3 fill one page.
    EXPECT_EQ(offered, 8);
    EXPECT_EQ(range->Preview().PageCount(), 1);
    TfrmPreview* one = Window->PrintMatchCard(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->Preview().PageCount(), 1);
    // One card for each player: the 16 cards of round 1's eight matches,
    // four a page.
    Window->PrintOption().setCurrentIndex(1);
    TfrmPreview* round = Window->PrintCards(1);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->Preview().PageCount(), 4);
}

// The card message typed in the window is on every card of the print,
// under it the footer.
TEST_F(EntryListWindowTest, TheCardMessageIsOnEveryCard)
{
    QOV_NEED_PDF_TOOLS();
    auto* message = Window->findChild<QPlainTextEdit*>(u"txtMsg"_s);
    ASSERT_NE(message, nullptr);
    message->setPlainText(u"Shirts with sleeves"_s);
    // Index 0 prints one card a match: eight cards, four a page, give the 2 pages here and the 8
    // messages and footers below.
    Window->PrintOption().setCurrentIndex(0);
    TfrmPreview* cards = Window->PrintCards(1);
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->Preview().PageCount(), 2);
    const QString file = TempPath(u"cards.pdf"_s);
    ASSERT_TRUE(cards->Preview().SaveAsPDF(file));
    const QString text = test::PdfText(file);
    EXPECT_EQ(text.count(u"Shirts with sleeves"_s), 8);
    EXPECT_EQ(text.count(u"Please return card to the control desk"_s), 8);
    // The message has to come between the players of the first card and those of the second, so a
    // message printed once at the foot of the page would fail.
    EXPECT_TRUE(test::InOrder(
        text, {u"Home0 Kent, Kent"_s, u"Away0 Essex, Essex"_s, u"Shirts with sleeves"_s, u"Home1 Kent, Kent"_s}));
}

TEST_F(EntryListWindowTest, TheFooterPictureIsStoredSavedToAFileAndCleared)
{
    const QString picture = TempPath(u"logo.png"_s);
    QFile png(picture);
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.write(PictureBytes(8, 4));
    // Closing writes out what QFile still buffers, so the window loads the complete picture.
    png.close();
    Script().Files({picture});
    Window->cmdPicClick();
    EXPECT_EQ(Window->FooterPicture().size(), QSize(8, 4));
    EXPECT_EQ(Window->StatusText(), u"Footer picture loaded"_s);
    // The type is stored with its dot, and the name offered for saving below ends in the same
    // extension.
    EXPECT_EQ(Text(u"SELECT Pictype FROM Pics"_s), u".png"_s);

    const QString saved = TempPath(u"saved.png"_s);
    Script().Files({saved});
    Window->cmdSaveGfxClick();
    EXPECT_EQ(Script().Requests<FileRequest>().back().fileName, u"footerpic.png"_s);
    QFile copy(saved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    // The saved file must match byte for byte, so the picture is kept as the file's own bytes and
    // not encoded afresh.
    EXPECT_EQ(copy.readAll(), PictureBytes(8, 4));

    Window->cmdClearClick();
    // Clearing has to empty both places, the picture held by the window and the row in Pics.
    EXPECT_TRUE(Window->FooterPicture().isNull());
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Pics"_s), 0);
    EXPECT_EQ(Window->StatusText(), u"No footer picture"_s);
    EXPECT_EQ(Script().MessageTexts().back(), u"Footer picture deleted from database !"_s);
}

TEST(AssignmentCard, CardsPlacedDownThePageAsTheOptionAsks)
{
    TQovAssignmentcard card;
    card.Updatefactor();
    // The steps are not even: 615 from the first card to the second, then 625 twice, so the tops
    // cannot be worked out from a single spacing.
    const std::pair<TQovCardPos, int> places[] = {{TQovCardPos::csTop, 160},
                                                   {TQovCardPos::csSecond, 775},
                                                   {TQovCardPos::csThird, 1400},
                                                   {TQovCardPos::csFourth, 2025}};
    for (const auto& [position, top] : places) {
        card.SetCardposition(position);
        EXPECT_EQ(card.Top, top);
    }
    card.Pagewidth = 1480;
    card.Pageheight = 2100;
    // Updatefactor runs again after the page size changes and before the position is set, and the
    // top card moves from 160 to 113.
    card.Updatefactor();
    card.SetCardposition(TQovCardPos::csTop);
    EXPECT_EQ(card.Top, 113);
    // Without a canvas the card draws nothing.
    card.Print();

    TNicePreview preview;
    // Only the first card is filled in; the two blank ones are passed along with it.
    std::vector<TQovCardData> cards(3);
    cards[0].Player = u"Ann Smith"_s;
    cards[0].Opponent = u"Bob Jones"_s;
    cards[0].Entry1 = u"7"_s;
    // The returned number and the preview's page count have to agree after each call, 2 after the
    // first and 4 after the second.
    EXPECT_EQ(DrawAssignmentCards(preview, cards, TQovCardPrintOptions::cpoNormal, {}), 2);
    EXPECT_EQ(preview.PageCount(), 2);
    EXPECT_EQ(DrawAssignmentCards(preview, cards, TQovCardPrintOptions::cpoFour, {}), 4);
    EXPECT_EQ(preview.PageCount(), 4);
}

// The marker's name stands clear of its label, whatever the font the
// machine puts in Tahoma's place.
TEST(AssignmentCard, TheMarkerStandsClearOfItsLabel)
{
    TNicePreview preview;
    std::vector<TQovCardData> cards(1);
    cards[0].Player = u"Ann Smith"_s;
    cards[0].Opponent = u"Bob Jones"_s;
    cards[0].Marker = u"Mark"_s;
    ASSERT_EQ(DrawAssignmentCards(preview, cards, TQovCardPrintOptions::cpoNormal, {}), 1);
    RecordingDevice device(preview.PageSize());
    QPainter painter(&device);
    preview.PlayPage(0, painter, QRectF(QPointF(0, 0), QSizeF(preview.PageSize())));
    painter.end();
    const TRecordedText* label = nullptr;
    const TRecordedText* marker = nullptr;
    // Whole texts are compared with case, so the name "Mark" is not mistaken for the label
    // "MARKER:". If a text is drawn more than once, the last one counts.
    for (const TRecordedText& text : device.Texts()) {
        if (text.Text == u"MARKER:"_s)
            label = &text;
        else if (text.Text == u"Mark"_s)
            marker = &text;
    }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(marker, nullptr);
    // Measures from the label's right end to the marker's left. A label at 100 that is 40 wide,
    // with the marker at 150, leaves 10, and more than 2 is asked. The limit is a twentieth of the
    // label's width, so it grows and shrinks with the font.
    const double gap = marker->Baseline.x() - (label->Baseline.x() + label->Width);
    EXPECT_GT(gap, label->Width / 20) << gap;
}
