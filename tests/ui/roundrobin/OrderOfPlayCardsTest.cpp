/*
 * Drives the order-of-play window of one round robin group and checks what it prints and exports:
 * score cards, assignment cards, team sheets, the order-of-play list, a workbook and a sheet
 * table. A test adds entries to the register, stores a round robin with them, opens its window,
 * edits a row and asks for a preview. The preview is then judged by its page count, by its text
 * after a trip through a PDF file, or by the texts recorded while it paints. Stored settings are
 * shared between the tests' own writes and the window, so a setting has to be written before the
 * window or print that reads it. Answers to dialogs are likewise queued before the call that opens
 * the dialog.
 */
#include "storage/db/SettingsCatalogue.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/support/WorkbookReader.h"
#include "tests/ui/knockout/RecordingPainter.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/roundrobin/GroupOrderOfPlayWindow.h"
#include "ui/roundrobin/OopCards.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <map>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

using TColumn = TfrmRRsched::TColumn;

// These numbers go unchanged into Playertype and pick the kind of entry the round robin holds, so
// they have to agree with the codes the program stores. They are not consecutive: 2, 5 and 6 are
// not used here.
constexpr int Singles = 0;
constexpr int Pairs = 1;
constexpr int TeamOfFour = 3;
constexpr int Triples = 4;
constexpr int Teams = 7;

// Round robins of one entry type ("Club night", best of 3 legs) whose group
// 1 holds three entries, and the order-of-play window of that group.
class OrderOfPlayCardsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The register has to exist before the team can be added to it.
        RegisterTest::SetUp();
        Kent = AddTeam(u"Kent"_s, u"KEN"_s);
    }

    void TearDown() override
    {
        // Open gives its windows no parent, so nothing else deletes them. They go before the base
        // class takes down the register, because they were opened on its connection.
        test::DeleteTopLevelWindows([](const QWidget* AWindow) {
            return qobject_cast<const TfrmPreview*>(AWindow) || qobject_cast<const TfrmRRsched*>(AWindow);
        });
        RegisterTest::TearDown();
    }

    // Stores the round robin first, because adding an entry needs its id. The settings stay the
    // same for all callers except type and group count, so page counts and titles in the tests can
    // be worked out from the arguments.
    int CreateRoundRobin(int AType, int AGroups, const std::vector<int>& AEntries)
    {
        TRoundRobinData settings;
        settings.Title = u"Club night"_s;
        settings.Playertype = AType;
        settings.Groups = AGroups;
        // Four places for three entries leave one place open. The schedule then has byes, and the
        // three real matches are the rows the tests expect.
        settings.Players = 4;
        settings.BestOfLegs = 3;
        settings.Bolegs = true;
        settings.PointsWin = 2;
        // A failed store becomes id 0 and is reported by the next line. The check is an EXPECT
        // because the ASSERT macros return without a value and cannot stand in a function that
        // returns an int.
        const int id = TRoundRobinData::GetNewRoundRobinId(Db(), settings).valueOr(0);
        EXPECT_GT(id, 0);
        for (int entry : AEntries)
            EXPECT_TRUE(TRoundRobinData::AddEditPlayerRoundRobin(Db(), entry, 0, 1, id));
        return id;
    }

    // Three singles players of Kent with entry numbers 11, 12 and 13.
    std::vector<int> SinglesEntries()
    {
        // A braced list is evaluated from left to right, so Ann is added first and is entries[0]
        // in the tests. A second call adds three further players with the same names and numbers
        // but ids of their own.
        return {AddPlayer(u"Ann"_s, u"Lee"_s, 0, Kent, 11), AddPlayer(u"Bob"_s, u"Hart"_s, 0, Kent, 12),
                AddPlayer(u"Cy"_s, u"Ray"_s, 0, Kent, 13)};
    }

    // AEntries entries of AMembers players each ("P<entry><member> Kent"),
    // named "Side<entry>", in Pairs or Triples.
    std::vector<int> MemberEntries(const QString& ATable, int AMembers, int AEntries)
    {
        std::vector<int> entries;
        for (int entry = 1; entry <= AEntries; ++entry) {
            // The player ids are collected as text because the number of player columns differs
            // between the tables. They are joined straight into the statement, while team, name
            // and number are bound as parameters.
            QStringList players;
            for (int member = 1; member <= AMembers; ++member)
                players << QString::number(AddPlayer(u"P%1%2"_s.arg(entry).arg(member), u"Kent"_s, 0, Kent));
            // Only 2 and 3 members work: any count other than 2 names three player columns, and
            // the joined ids must match them in number.
            const QString columns = AMembers == 2 ? u"Player1,Player2"_s : u"Player1,Player2,Player3"_s;
            // For a pair with the player ids 5 and 6 the statement ends in VALUES (5,6,?,?,?). The
            // entry number is 20 plus the running number, so the first entry gets 21, which the
            // card test looks for as 0021.
            entries.push_back(Insert(u"INSERT INTO %1 (%2,TeamId,DisplayName,Entry) VALUES (%3,?,?,?)"_s.arg(
                                         ATable, columns, players.join(u',')),
                                     {Kent, u"Side%1"_s.arg(entry), 20 + entry}));
        }
        return entries;
    }

    // Teams of four "Alpha", "Beta" and "Gamma".
    std::vector<int> FourEntries()
    {
        std::vector<int> entries;
        for (const QString& name : {u"Alpha"_s, u"Beta"_s, u"Gamma"_s}) {
            int members[4];
            // The players of a team are told apart by the team's initial and a running number:
            // Alpha gets A1 to A4, all with the last name Alpha.
            for (int i = 0; i < 4; ++i)
                members[i] = AddPlayer(u"%1%2"_s.arg(name.left(1)).arg(i + 1), name, 0, Kent);
            entries.push_back(Insert(u"INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,TeamID,Display) "
                                     "VALUES (?,?,?,?,?,?)"_s,
                                     {members[0], members[1], members[2], members[3], Kent, name}));
        }
        return entries;
    }

    TfrmRRsched* Open(int AId)
    {
        TfrmRRsched* window = OpenGroupOrderOfPlay(nullptr, AId, 1, nullptr, nullptr, Db());
        // Printing tests change these two boxes, and the choices end up in the settings. Setting
        // both here gives a test the same start whatever is stored: one card a match, names
        // followed by the team.
        window->CardTools().chkTwo->setChecked(false);
        window->CardTools().chkST->setChecked(true);
        return window;
    }

    // Finds the first row in which the entry plays at home. Row 0 holds the headings, so the
    // search starts at 1 and 0 can mean "not found"; callers assert a row above 0 before they edit
    // it. An entry that only plays away is not found.
    static int RowOf(const TfrmRRsched& AWindow, int AHome)
    {
        for (int row = 1; row <= AWindow.Rows(); ++row)
            if (AWindow.Grid()->Objects(TColumn::colHome, row) == AHome)
                return row;
        return 0;
    }

    // The preview written as PDF and read back; empty without a preview.
    QString Text(TfrmPreview* APreview, const QString& AName)
    {
        // A print that gave no preview then fails the caller's text checks instead of crashing
        // here.
        if (!APreview)
            return {};
        // The file stays under this name after the call, so a test can open it again through
        // TempPath with the same name to look at single boxes of a page.
        const QString file = TempPath(AName);
        EXPECT_TRUE(APreview->Preview().SaveAsPDF(file));
        test::KeepForLooking(file, AName);
        return test::PdfText(file);
    }

    // Id of the one team the entry helpers put their players in; it changes with the register, so
    // SetUp fetches it anew for a test.
    int Kent = 0;
};

}  // namespace

// The preview of the assignment cards saves them as a workbook too: a row a
// card as printed, each printed page of two matches beginning above its
// first card.
TEST_F(OrderOfPlayCardsTest, TheAssignmentCardsGoToAWorkbookARowACard)
{
    const std::vector<int> entries = SinglesEntries();
    TfrmRRsched* window = Open(CreateRoundRobin(Singles, 2, entries));
    ASSERT_EQ(window->Rows(), 3);
    window->txtHeader->setText(u"Spring league"_s);
    const int row = RowOf(*window, entries[0]);
    ASSERT_GT(row, 0);
    // Only this row gets a board, which is how its line is found again in the workbook, whatever
    // order the cards are written in.
    window->SetRowText(row, TColumn::colBoard, u"7"_s);
    window->SetRowText(row, TColumn::colMarker, u"Cy Ray"_s);
    window->SetRowToss(row, u"R"_s);

    TfrmPreview* all = window->PrintAllCards();
    ASSERT_NE(all, nullptr);
    // Three cards at two a page make two pages.
    ASSERT_EQ(all->Preview().PageCount(), 2);
    auto* xls = all->findChild<QToolButton*>(u"cmdXls"_s);
    ASSERT_NE(xls, nullptr);
    EXPECT_TRUE(xls->isEnabled());
    const QString file = TempPath(u"cards.xlsx"_s);
    // The answer to the file dialog is queued before the save asks for it.
    Script().Files({file});
    all->SaveAsWorkbook();

    const test::ReadBook book = test::ReadWorkbook(file, TempPath(u"book"_s));
    ASSERT_EQ(book.Sheets, QStringList{u"Assignment cards"_s});
    const std::map<QString, QString>& cells = book.Cells[0];
    EXPECT_EQ(cells.at(u"A1"_s), u"Header"_s);
    EXPECT_EQ(cells.at(u"P1"_s), u"Footer"_s);
    int cards = 0;
    int boardSeven = 0;
    for (int line = 2; cells.contains(u"G%1"_s.arg(line)); ++line) {
        ++cards;
        EXPECT_EQ(cells.at(u"A%1"_s.arg(line)), u"SPRING LEAGUE"_s) << line;
        EXPECT_EQ(cells.at(u"O%1"_s.arg(line)), u"Best of 3 legs"_s) << line;
        EXPECT_FALSE(cells.contains(u"I%1"_s.arg(line))) << "the result is written by hand";
        if (cells.contains(u"B%1"_s.arg(line)))
            boardSeven = line;
    }
    EXPECT_EQ(cards, 3);
    // The match of the edited row: board 7, both entries with their
    // numbers, the marker, and the mark on the lower entry, who throws
    // first.
    ASSERT_GT(boardSeven, 0);
    // Columns F and G hold the home entry's number and name, J and K those of the away entry. The
    // toss "R" gives the start to the away side, so the mark is expected in L, and its counterpart
    // H is checked to be absent below.
    const std::pair<QString, QString> edited[] = {
        {u"B"_s, u"7"_s},     {u"F"_s, u"11"_s},           {u"G"_s, u"Ann Lee, Kent"_s},
        {u"J"_s, u"13"_s},    {u"K"_s, u"Cy Ray, Kent"_s}, {u"L"_s, u"X"_s},
        {u"N"_s, u"Cy Ray"_s}};
    for (const auto& [column, value] : edited)
        EXPECT_EQ(cells.at(column + QString::number(boardSeven)), value) << column.toStdString();
    EXPECT_FALSE(cells.contains(u"H%1"_s.arg(boardSeven)));
    const QByteArray sheet = test::WorkbookPart(TempPath(u"book"_s), u"xl/worksheets/sheet1.xml"_s);
    EXPECT_TRUE(sheet.contains("<rowBreaks count=\"1\" manualBreakCount=\"1\">")) << sheet.constData();
    EXPECT_TRUE(sheet.contains("<brk id=\"3\""));
}

// Uses one window throughout, so the steps build on each other: the row is printed before its
// result is typed, then with it, then all matches are printed with one card each and at last with
// two.
TEST_F(OrderOfPlayCardsTest, ASinglesCardCarriesItsRowAndPrintAllGivesOneCardPerMatch)
{
    QOV_NEED_PDF_TOOLS();
    const std::vector<int> entries = SinglesEntries();
    TfrmRRsched* window = Open(CreateRoundRobin(Singles, 2, entries));
    // Three entries play three matches; the byes of the schedule are no rows.
    ASSERT_EQ(window->Rows(), 3);
    window->txtHeader->setText(u"Spring league"_s);
    window->txtFooter->setPlainText(u"Hand in at the bar"_s);
    const int row = RowOf(*window, entries[0]);
    ASSERT_GT(row, 0);
    window->SetRowText(row, TColumn::colBoard, u"7"_s);
    window->SetRowText(row, TColumn::colTime, u"19:30"_s);
    window->SetRowText(row, TColumn::colMarker, u"Cy Ray"_s);
    window->SetRowToss(row, u"R"_s);

    // The row's print button gives its score card: the footer text is the
    // card's message, the RESULT boxes stay empty before the match is
    // played.
    TfrmPreview* card = window->PrintRow(row);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Preview().PageCount(), 1);
    const QString text = Text(card, u"oop-singles-card.pdf"_s);
    // The label "MARKER:" is printed once on a card, so counting it counts the cards.
    EXPECT_EQ(text.count(u"MARKER:"_s), 1);
    // The card pads the entry number to four digits, 11 becoming 0011, while the workbook holds it
    // as plain 11.
    for (const QString& part : {u"SPRING LEAGUE"_s, u"Ann Lee, Kent"_s, u"0011"_s, u"19:30"_s, u"Cy Ray"_s,
                                u"Best of 3 legs"_s, u"Hand in at the bar"_s})
        EXPECT_TRUE(text.contains(part)) << part.toStdString() << " missing in\n" << text.toStdString();
    // Board 7 and group 1 stand under their labels; the away entry throws
    // first.
    EXPECT_TRUE(test::InOrder(text, {u"BOARD"_s, u"7"_s, u"TIME"_s, u"19:30"_s, u"GROUP"_s, u"1"_s}));
    // The boxes of the card on top of the page, in millimetres: the lower
    // START box holds the mark, and after a result is typed the RESULT
    // boxes hold each side's legs.
    const auto box = [](double ALeft, double ATop, double AWidth) { return QRectF(10 + ALeft, 10 + ATop, AWidth, 15); };
    const QString cardFile = TempPath(u"oop-singles-card.pdf"_s);
    // The box helper adds the page's 10 mm to both offsets, so this box starts at 166 and 16.2 mm.
    // Boxes are 15 mm high, so the upper one at 6.2 ends where the lower one at 21.2 begins, and
    // no word can be found in both.
    EXPECT_EQ(test::PdfWordsIn(cardFile, 1, box(156, 6.2, 14)), QStringList{u"START"_s});
    EXPECT_EQ(test::PdfWordsIn(cardFile, 1, box(156, 21.2, 14)), QStringList{u"X"_s});
    EXPECT_EQ(test::PdfWordsIn(cardFile, 1, box(170, 6.2, 20)), QStringList{u"RESULT"_s});
    EXPECT_EQ(test::PdfWordsIn(cardFile, 1, box(170, 21.2, 20)), QStringList());

    // The legs are put straight into the grid's cells, and the row has to be printed again: the
    // preview made before does not follow.
    window->Grid()->SetCells(TColumn::colHomeLegs, row, u"2"_s);
    window->Grid()->SetCells(TColumn::colAwayLegs, row, u"1"_s);
    Text(window->PrintRow(row), u"oop-singles-result.pdf"_s);
    const QString resultFile = TempPath(u"oop-singles-result.pdf"_s);
    // The upper box holds its label as well as the home legs, the lower one only the away legs.
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(test::PdfWordsIn(resultFile, 1, box(170, 6.2, 20)), (QStringList{u"RESULT"_s, u"2"_s}));
    EXPECT_EQ(test::PdfWordsIn(resultFile, 1, box(170, 21.2, 20)), QStringList{u"1"_s});

    TfrmPreview* all = window->PrintAllCards();
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->Preview().PageCount(), 2);
    EXPECT_EQ(Text(all, u"oop-singles-all.pdf"_s).count(u"MARKER:"_s), 3);

    // One card for each player: both cards of a match, two matches a page;
    // without "Show team" the names stand alone.
    window->CardTools().chkTwo->setChecked(true);
    window->CardTools().chkST->setChecked(false);
    const QString two = Text(window->PrintAllCards(), u"oop-singles-two.pdf"_s);
    // Three matches with two cards each.
    EXPECT_EQ(two.count(u"MARKER:"_s), 6);
    EXPECT_TRUE(two.contains(u"Ann Lee"_s));
    EXPECT_FALSE(two.contains(u"Ann Lee, Kent"_s));
    EXPECT_TRUE(Setting::PrintTwo.Read() != 0);
    EXPECT_FALSE(Setting::Showteamnameac.Read());
}

// The header of a card is drawn in the title font and size of the
// settings page; the page starts with the stored choice and does not store
// a new one.
TEST_F(OrderOfPlayCardsTest, CardHeadersTakeTheTitleFontAndSizeOfTheSettingsPage)
{
    // Written before the window opens, because the size box takes its first value from the
    // setting.
    Setting::CardHeaderFontSize.Write(u"36"_s);
    TfrmRRsched* window = Open(CreateRoundRobin(Singles, 2, SinglesEntries()));
    auto* font = window->findChild<QComboBox*>(u"advFont"_s);
    auto* size = window->findChild<QComboBox*>(u"advFsize"_s);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(size, nullptr);
    EXPECT_TRUE(window->findChild<QWidget*>(u"tsSettings"_s)->isAncestorOf(font));
    EXPECT_EQ(size->currentText(), u"36"_s);
    // Takes whichever font is last on this machine; the check below compares with the name in the
    // box, so no particular font has to be installed.
    font->setCurrentIndex(font->count() - 1);
    size->setCurrentIndex(size->findText(u"48"_s));
    window->txtHeader->setText(u"Spring league"_s);

    // The assignment cards of all rows; a row's score card keeps its own
    // header font.
    for (TfrmPreview* preview : {window->PrintAllCards()}) {
        ASSERT_NE(preview, nullptr);
        // Records the texts painted on the first page with their fonts, which the text read back
        // from a PDF would not tell.
        const std::vector<TRecordedText> texts = RecordPreviewPage(preview->Preview(), 0);
        const TRecordedText* header = FindRecorded(texts, u"SPRING LEAGUE"_s);
        const TRecordedText* label = FindRecorded(texts, u"PLAYER"_s);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(header->Font.family(), font->currentText());
        // 48 prints at 18 points, 64 tenths of a millimetre against the
        // label's 42.
        EXPECT_NEAR(double(header->Font.pixelSize()) / label->Font.pixelSize(), 64.0 / 42.0, 0.04);
    }
    EXPECT_EQ(Setting::CardHeaderFontSize.Read(), u"36"_s);
}

// Runs the same checks for both types on one register. The second case adds players whose names
// repeat those of the first, but it plays with its own entries in its own round robin.
TEST_F(OrderOfPlayCardsTest, PairsAndTriplesCardsListEveryMemberOfBothSides)
{
    QOV_NEED_PDF_TOOLS();
    const struct {
        int Type;
        QString Table;
        int Members;
    } cases[] = {{Pairs, u"Pairs"_s, 2}, {Triples, u"Triples"_s, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table.toStdString());
        const std::vector<int> entries = MemberEntries(c.Table, c.Members, 3);
        TfrmRRsched* window = Open(CreateRoundRobin(c.Type, 1, entries));
        ASSERT_EQ(window->Rows(), 3);
        const int row = RowOf(*window, entries[0]);
        ASSERT_GT(row, 0);
        window->SetRowText(row, TColumn::colMarker, u"Marker One"_s);
        // The schedule decides whom the first entry meets in this row. With three entries the
        // opponent is the second or the third, and its number is part of its players' names.
        const int away = window->Grid()->Objects(TColumn::colAway, row) == entries[1] ? 2 : 3;

        const QString text = Text(window->PrintRow(row), u"oop-%1-card.pdf"_s.arg(c.Table));
        EXPECT_EQ(text.count(u"MARKER:"_s), 1);
        for (int member = 1; member <= c.Members; ++member)
            for (int side : {1, away})
                EXPECT_TRUE(text.contains(u"P%1%2 Kent, Kent"_s.arg(side).arg(member))) << text.toStdString();
        EXPECT_TRUE(text.contains(u"0021"_s));
        EXPECT_TRUE(text.contains(u"Marker One"_s));

        // One card for each side: the other side's card has it on top.
        window->CardTools().chkTwo->setChecked(true);
        TfrmPreview* each = window->PrintRow(row);
        ASSERT_NE(each, nullptr);
        EXPECT_EQ(each->Preview().PageCount(), 1);
        const QString home = u"P11 Kent"_s;
        const QString other = u"P%1"_s.arg(away) + u"1 Kent"_s;
        // The first card has the home side on top and the second the away side, so the names come
        // as home, other, other, home.
        EXPECT_TRUE(test::InOrder(Text(each, u"oop-%1-each.pdf"_s.arg(c.Table)), {home, other, other, home}));

        // Every match of the group; one page a match with a card per side.
        EXPECT_EQ(window->PrintAllCards()->Preview().PageCount(), 3);
        // With the box ticked three matches make six cards on three pages; without it three cards
        // need only two pages.
        window->CardTools().chkTwo->setChecked(false);
        EXPECT_EQ(window->PrintAllCards()->Preview().PageCount(), 2);
    }
}

TEST_F(OrderOfPlayCardsTest, TeamsOfFourPrintTheirTeamSheetsAndTeamsNothing)
{
    QOV_NEED_PDF_TOOLS();
    const std::vector<int> teams = FourEntries();
    TfrmRRsched* window = Open(CreateRoundRobin(TeamOfFour, 1, teams));
    ASSERT_EQ(window->Rows(), 3);
    const int row = RowOf(*window, teams[0]);
    ASSERT_GT(row, 0);
    // The sheets print team names in capitals, so the names from the grid are raised before they
    // are compared.
    const QString home = window->Grid()->Cells(TColumn::colHome, row).toUpper();
    const QString away = window->Grid()->Cells(TColumn::colAway, row).toUpper();

    // Without a toss each team is first on one sheet.
    TfrmPreview* untossed = window->PrintRow(row);
    ASSERT_NE(untossed, nullptr);
    ASSERT_EQ(untossed->Preview().PageCount(), 2);
    EXPECT_TRUE(test::InOrder(Text(untossed, u"oop-four-untossed.pdf"_s),
                              {home + u" vs "_s + away, away + u" vs "_s + home}));
    // The away team won the toss: one sheet with it first.
    window->SetRowToss(row, u"R"_s);
    TfrmPreview* tossed = window->PrintRow(row);
    ASSERT_NE(tossed, nullptr);
    ASSERT_EQ(tossed->Preview().PageCount(), 1);
    EXPECT_TRUE(Text(tossed, u"oop-four-tossed.pdf"_s).contains(away + u" vs "_s + home));
    // All fixtures: one sheet for the tossed one, two for each other.
    EXPECT_EQ(window->PrintAllCards()->Preview().PageCount(), 5);

    std::vector<int> sides;
    // These sides get only two players each, as the test needs just enough entries to fill a group
    // with three matches.
    for (const QString& name : {u"North"_s, u"South"_s, u"East"_s})
        sides.push_back(AddCountyTeam(name, {AddPlayer(name, u"One"_s), AddPlayer(name, u"Two"_s)}));
    TfrmRRsched* teamsWindow = Open(CreateRoundRobin(Teams, 1, sides));
    ASSERT_EQ(teamsWindow->Rows(), 3);
    // For this type a print gives no preview at all, rather than an empty one, so callers have to
    // check for null.
    EXPECT_EQ(teamsWindow->PrintRow(1), nullptr);
    EXPECT_EQ(teamsWindow->PrintAllCards(), nullptr);
}

TEST_F(OrderOfPlayCardsTest, TheCopiesBoxOfTeamsOfFourIsProposedByThePrintDialogOfTheirSheets)
{
    const std::vector<int> teams = FourEntries();
    TfrmRRsched* window = Open(CreateRoundRobin(TeamOfFour, 1, teams));
    auto* copies = window->findChild<QSpinBox*>(u"spCopies"_s);
    ASSERT_NE(copies, nullptr);
    EXPECT_TRUE(copies->isEnabled());
    EXPECT_EQ(copies->toolTip(), u"Team sheet copies"_s);
    EXPECT_EQ(copies->minimum(), 1);
    EXPECT_EQ(copies->maximum(), 10);
    EXPECT_EQ(copies->value(), 1);
    // "Print all" stands between the one-card box and the copies.
    auto* bar = window->findChild<QToolBar*>(u"tbTools"_s);
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> tools = bar->actions();
    // Gives the place of a widget on the toolbar. A widget placed there is wrapped in an action,
    // so the search goes through the actions and asks the bar which widget belongs to each.
    const auto at = [&tools, bar](QWidget* AWidget) {
        for (qsizetype i = 0; i < tools.size(); ++i)
            if (bar->widgetForAction(tools[i]) == AWidget)
                return i;
        // Cast so that both returns have the same type, which the lambda needs to deduce its own.
        return qsizetype(-1);
    };
    const qsizetype printAll = tools.indexOf(window->findChild<QAction*>(u"cmdPrintAll"_s));
    EXPECT_LT(at(window->findChild<QCheckBox*>(u"chkTwo"_s)), printAll);
    EXPECT_LT(printAll, at(copies));

    // The copies the print dialog of a preview starts with.
    const auto proposed = [this](TfrmPreview* APreview) {
        int count = 0;
        Script().Dialog([&count](QDialog& ADialog) {
            // The cast to a reference throws if some other dialog opens, so a wrong dialog cannot
            // pass as a count of 0.
            count = dynamic_cast<QPrintDialog&>(ADialog).printer()->copyCount();
            // Rejecting the dialog keeps the test from printing anything.
            return int(QDialog::Rejected);
        });
        // The queued answer runs inside this call, while the local count it refers to still
        // exists.
        APreview->cmdPrintClick();
        return count;
    };
    // The box is changed between two prints of the same window to show that a new preview takes
    // the value standing at that time.
    copies->setValue(3);
    EXPECT_EQ(proposed(window->PrintAllCards()), 3);
    copies->setValue(2);
    EXPECT_EQ(proposed(window->PrintRow(RowOf(*window, teams[0]))), 2);

    // Cards print once each: the box stays disabled.
    TfrmRRsched* singles = Open(CreateRoundRobin(Singles, 1, SinglesEntries()));
    EXPECT_FALSE(singles->findChild<QSpinBox*>(u"spCopies"_s)->isEnabled());
}

TEST_F(OrderOfPlayCardsTest, TheOrderOfPlayPrintIsTitledByTheTitleBoxAndTheGroup)
{
    QOV_NEED_PDF_TOOLS();
    const std::vector<int> entries = SinglesEntries();
    // Two groups are needed here, since a round robin of a single group leaves the group out of
    // the title, as the end of the test shows.
    TfrmRRsched* window = Open(CreateRoundRobin(Singles, 2, entries));
    window->txtFormat->setText(u"Best of 3 legs"_s);
    const int row = RowOf(*window, entries[0]);
    window->SetRowText(row, TColumn::colBoard, u"5"_s);
    window->SetRowText(row, TColumn::colMarker, u"Cy Ray"_s);

    window->txtHeader->setText(u"Spring league"_s);
    TfrmPreview* titled = window->PrintOrderOfPlay();
    ASSERT_NE(titled, nullptr);
    EXPECT_EQ(titled->Preview().PageCount(), 1);
    const QString text = Text(titled, u"oop-order-of-play.pdf"_s);
    EXPECT_TRUE(text.contains(u"Spring league - Group 1"_s)) << text.toStdString();
    // The word is printed once for a match, so this counts the matches listed.
    EXPECT_EQ(text.count(u"MATCH"_s), 3);
    EXPECT_TRUE(text.contains(u"Best of 3 legs"_s));
    EXPECT_TRUE(text.contains(u"Cy Ray"_s));
    for (int match = 1; match <= 3; ++match)
        EXPECT_TRUE(text.contains(window->Grid()->Cells(TColumn::colHome, match)));

    // With the title box empty the print falls back on the round robin's own title, and with group
    // letters on, group 1 becomes A.
    window->txtHeader->clear();
    Setting::Groupletter.Write(true);
    EXPECT_TRUE(Text(window->PrintOrderOfPlay(), u"oop-order-letter.pdf"_s).contains(u"Club night - Group A"_s));

    // A round robin of one group prints its title alone.
    Setting::Groupletter.Write(false);
    TfrmRRsched* single = Open(CreateRoundRobin(Singles, 1, SinglesEntries()));
    const QString alone = Text(single->PrintOrderOfPlay(), u"oop-order-one-group.pdf"_s);
    EXPECT_TRUE(alone.contains(u"Club night"_s));
    EXPECT_FALSE(alone.contains(u"Group"_s));
}

TEST_F(OrderOfPlayCardsTest, TheExportedSheetLeavesTheButtonsOut)
{
    TfrmRRsched* window = Open(CreateRoundRobin(Singles, 1, SinglesEntries()));
    const TSheetTable table = window->Grid()->OrderTable(window->windowTitle());
    EXPECT_EQ(table.Headers, (QStringList{u"No"_s, u"Player"_s, u"No"_s, u"Player"_s, u"No"_s, u"Start"_s, u"Legs"_s,
                                          u"Legs"_s, u"Board"_s, u"Time"_s, u"Marker"_s}));
    ASSERT_EQ(table.Rows.size(), 3u);
    // The table's rows start at 0 and leave out the heading, so its row 0 is row 1 of the grid.
    EXPECT_EQ(table.Rows[0][1], window->Grid()->Cells(TColumn::colHome, 1));
    // Without a toss the start column holds "N".
    EXPECT_EQ(table.Rows[0][5], u"N"_s);
}

TEST_F(OrderOfPlayCardsTest, TheCardPictureComesFromItsFileAndAMissingFileIsForgotten)
{
    const int id = CreateRoundRobin(Singles, 1, SinglesEntries());
    const QString logo = TempPath(u"logo.png"_s);
    // Width and height differ, so a picture that was turned or made square would fail the size
    // check.
    QImage picture(40, 20, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(logo));
    Setting::FooterGfx.Write(logo);
    TfrmRRsched* window = Open(id);
    EXPECT_EQ(window->CardTools().Picture().size(), QSize(40, 20));
    // Clearing drops the picture from the window and also its path from the settings, so the next
    // window starts without one.
    window->CardTools().cmdClearpic->trigger();
    EXPECT_TRUE(window->CardTools().Picture().isNull());
    EXPECT_EQ(Setting::FooterGfx.Read(), QString());

    Setting::FooterGfx.Write(TempPath(u"gone.png"_s));
    // No file of this name was made. Opening the window is enough to find that out and to empty
    // the setting; nothing has to be printed.
    EXPECT_TRUE(Open(id)->CardTools().Picture().isNull());
    EXPECT_EQ(Setting::FooterGfx.Read(), QString());
}
