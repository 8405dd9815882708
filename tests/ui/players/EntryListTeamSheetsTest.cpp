/*
 * Opens the team entry list on a small knockout and checks which match sheets its commands print
 * and what stands on them. PrintCards and PrintMatchCard hand back a TfrmPreview, whose pages are
 * counted or saved as PDF and read back as text. The number of sheets follows from the stored
 * Start: a fixture without a toss gives two, one with each team first, and a tossed one gives a
 * single sheet. The list window belongs to the fixture, while the previews stand as top-level
 * windows that TearDown has to delete.
 */
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/print/PdfTools.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/players/EntryListWindow.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

// A knockout of teams of four over 8 places: round 1 has Kent against
// Essex (no toss, board 3 at 19:30, marker M) and Surrey against Devon
// (Surrey to throw first); round 2 has Kent against Surrey.
class EntryListTeamSheetsTest : public RegisterTest {
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        Exec(u"INSERT INTO Tournament (Id,Name,Drawtype,Groups,Sessions,Matchtype) VALUES (1,'Team Cup',0,1,1,4)"_s);
        // The order of the names fixes the indexes into Teams used below: 0 Kent, 1 Essex, 2
        // Surrey, 3 Devon.
        for (const QString& name : {u"Kent"_s, u"Essex"_s, u"Surrey"_s, u"Devon"_s}) {
            int members[4];
            // Members are named by the team's initial and a number with the team as surname, so
            // Surrey's first player prints as "S1 Surrey".
            for (int i = 0; i < 4; ++i)
                members[i] = AddPlayer(u"%1%2"_s.arg(name.left(1)).arg(i + 1), name, 0);
            // The value Insert returns for the team row is what the fixtures store as PlayerId, so
            // in this tournament a Draw row points to a team of four and not to one player.
            Teams << Insert(u"INSERT INTO FourPersTeam (Player1,Player2,Player3,Player4,TeamID,Display) "
                            "VALUES (?,?,?,?,?,?)"_s,
                            {members[0], members[1], members[2], members[3], AddTeam(name, name.left(3)), name});
        }
        // Writes both Draw rows of a match. AStart goes to the upper row only and the lower one
        // gets 0, so a fixture made here is either untossed or has its upper team throwing first.
        auto fixture = [&](int AMatch, int AUpper, int ALower, int AStart, const QString& ABoard,
                           const QString& ATime, const QString& AMarker) {
            Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Board,BTime,Marker,Start) VALUES "
                 "(1,?,-1,?,?,?,?,?),(1,?,0,?,?,?,?,0)"_s,
                 {AMatch, Teams[AUpper], ABoard, ATime, AMarker, AStart, AMatch, Teams[ALower], ABoard, ATime,
                  AMarker});
        };
        fixture(0, 0, 1, 0, u"3"_s, u"19:30"_s, u"M"_s);
        fixture(1, 2, 3, 1, u"4"_s, u"19:30"_s, QString());
        // Eight places make first-round matches 0 to 3, so match 4 opens round 2. Matches 2 and 3
        // get no rows, which leaves three fixtures in all.
        fixture(4, 0, 2, 0, u"1"_s, u"21:00"_s, QString());
    }

    void TearDown() override
    {
        // The window was given Db(), so it goes before the base class tears down. The predicate
        // picks out previews alone and leaves other top-level windows standing.
        Window.reset();
        test::DeleteTopLevelWindows([](QWidget* AWindow) { return qobject_cast<TfrmPreview*>(AWindow) != nullptr; });
        RegisterTest::TearDown();
    }

    void Open(int AMatchnum)
    {
        // The assignment builds the new window before it deletes the old one, so a test that opens
        // a second list resets Window first.
        Window = std::make_unique<TfrmShowT>(Db(), nullptr);
        // AMatchnum -1 lists every fixture, while 4 lists that match alone.
        Window->Init(1, 1, 1, AMatchnum, 0, QString());
    }

    // The card headers of a preview, page by page, read back from its PDF.
    QStringList Headers(TfrmPreview& APreview, const QString& AName)
    {
        const QString file = TempPath(AName);
        EXPECT_TRUE(APreview.Preview().SaveAsPDF(file));
        test::KeepForLooking(file, AName);
        QStringList headers;
        // Each fixture is looked for both ways round, so the result tells which team stands first.
        // Going page by page keeps the headers in page order, and a page without a known header
        // adds nothing.
        for (int page = 1; page <= test::PdfPages(file); ++page) {
            const QString text = test::PdfText(file, page);
            for (const QString& header : {u"KENT vs ESSEX"_s, u"ESSEX vs KENT"_s, u"SURREY vs DEVON"_s,
                                          u"DEVON vs SURREY"_s, u"KENT vs SURREY"_s, u"SURREY vs KENT"_s})
                if (text.contains(header))
                    headers << header;
        }
        return headers;
    }

    // Ids of the FourPersTeam rows, in the order of the names in SetUp.
    QList<int> Teams;
    std::unique_ptr<TfrmShowT> Window;
};

TEST_F(EntryListTeamSheetsTest, TheCardsOfARoundAreExactlyThatRoundsFixtures)
{
    QOV_NEED_PDF_TOOLS();
    Open(-1);
    // The header counts as a row: one header and three fixtures.
    ASSERT_EQ(Window->Grid().RowCount(), 4);
    EXPECT_TRUE(Window->findChild<QToolButton*>(u"cmdCPrint"_s)->isEnabled());

    TfrmPreview* first = Window->PrintCards(1);
    ASSERT_NE(first, nullptr);
    // No toss: a card with each team first; a toss: one card.
    EXPECT_EQ(Headers(*first, u"team-round1.pdf"_s),
              (QStringList{u"KENT vs ESSEX"_s, u"ESSEX vs KENT"_s, u"SURREY vs DEVON"_s}));
    TfrmPreview* second = Window->PrintCards(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Headers(*second, u"team-round2.pdf"_s), (QStringList{u"KENT vs SURREY"_s, u"SURREY vs KENT"_s}));
    // Round 0 takes all rounds together: three sheets from round 1 and two from round 2.
    TfrmPreview* all = Window->PrintCards(0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->Preview().PageCount(), 5);
}

TEST_F(EntryListTeamSheetsTest, TheCardButtonPrintsItsRowsFixtureWithBoardNamesAndFooter)
{
    QOV_NEED_PDF_TOOLS();
    Open(-1);
    TQovGrid& grid = Window->Grid();
    // Row 0 is the header, so 0 can stand for "not found". Searching by both names keeps the test
    // free of the list's sort order.
    int surreyRow = 0;
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cells(1, row) == u"Surrey"_s && grid.Cells(2, row) == u"Devon"_s)
            surreyRow = row;
    ASSERT_GT(surreyRow, 0);
    TfrmPreview* card = Window->PrintMatchCard(surreyRow);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->windowTitle(), u"SurreyDevon"_s);
    const QString file = TempPath(u"team-card.pdf"_s);
    ASSERT_TRUE(card->Preview().SaveAsPDF(file));
    test::KeepForLooking(file, u"team-card.pdf"_s);
    // Surrey is stored as throwing first, so there is one sheet and not a pair.
    ASSERT_EQ(test::PdfPages(file), 1);
    const QString text = test::PdfText(file);
    EXPECT_TRUE(test::InOrder(text, {u"Team Cup"_s, u"SURREY vs DEVON"_s, u"1. S1 Surrey"_s, u"1. D1 Devon"_s,
                                     u"WIN"_s, u"START"_s, u"S1 Surrey"_s, u"D2 Devon"_s, u"Order of play"_s,
                                     u"Team manager Surrey"_s, u"Team manager Devon"_s,
                                     u"Tie-Breaker Rule"_s,
                                     u"THIS MATCH SHEET MUST BE RETURNED IMMEDIATELY TO THE CONTROL DESK"_s,
                                     u"Page 1 - "_s}));
}

TEST_F(EntryListTeamSheetsTest, AListOfOneMatchCannotPrintTheRoundsCards)
{
    Open(4);
    EXPECT_FALSE(Window->findChild<QToolButton*>(u"cmdCPrint"_s)->isEnabled());
    // The row's own button still prints the fixture: no toss, a sheet with
    // each team first.
    ASSERT_EQ(Window->Grid().RowCount(), 2);
    // cellWidget counts fixtures from 0, whereas Cells and RowCount include the header. Row 0 here
    // is therefore the list's only fixture. The button is a child of the cell's widget, hence
    // findChild.
    auto* card = Window->Grid().cellWidget(0, 8)->findChild<QPushButton*>();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->isEnabled());
    QTest::mouseClick(card, Qt::LeftButton);
    // A click returns nothing, so the preview it opened is looked up among the top-level windows.
    auto* preview = test::FindTopLevelWindow<TfrmPreview>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), u"KentSurrey"_s);
    EXPECT_EQ(preview->Preview().PageCount(), 2);
    Window.reset();
    // Opened with 0 the list keeps its round button enabled, as with -1 and unlike with 4.
    Open(0);
    EXPECT_TRUE(Window->findChild<QToolButton*>(u"cmdCPrint"_s)->isEnabled());
}
