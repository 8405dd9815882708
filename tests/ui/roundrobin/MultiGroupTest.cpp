/*
 * Tests a standings grid and its order-of-play grid as a linked pair, using synthetic drags,
 * clicks and keys and a scripted result dialog. A drop on the standings is only reported; the
 * fixture's handler adds the entry. ShowPlayers then builds the match list from the entries, so
 * tests that need one fill the group first, while others load stored rows with FillOrderOfPlay. A
 * result entered in the order of play updates and reorders the standings. Rows count from 1 below
 * the heading row 0, and cell calls take the column first.
 */
#include "engine/knockout/DrawDragData.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/StandingsGrid.h"

#include "tests/support/TestEnvironment.h"
#include "tests/ui/knockout/RecordingPainter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// One group of the multi-group layout as the round-robin page lays it out:
// the standings grid beside its order-of-play grid, linked both ways, with
// a list of six entries to drop from.
class MultiGroupTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        Page = std::make_unique<QWidget>();
        Page->resize(1000, 700);
        Standings = new TRoundRobinMulti(Page.get());
        Order = new TRoundRobinOOP(Page.get());
        Standings->SetOrderOfPlay(Order);
        Order->SetRoundRobin(Standings);
        // Both grids must carry the same round robin id and group number; the callbacks hand back
        // 7 and 1 and the tests check for them.
        Standings->Id = 7;
        Standings->Groupnum = 1;
        Order->Id = 7;
        Order->Groupnum = 1;
        Standings->setGeometry(10, 80, 480, 300);
        Order->setGeometry(500, 80, 380, 600);
        // at() throws for an id outside Names, so only ids 21 to 26 may reach this handler. The
        // bye in the drop test is refused before the drop event.
        Standings->OnPlayerDropped = [this](int AId, int) {
            Standings->Addplayer(Names.at(AId), AId, false);
        };
        Page->show();
    }

    // Drags a list entry over a point of the standings and drops it there;
    // whether the grid took the drag.
    bool DropEntry(int AId, const QPoint& APoint)
    {
        // The drag events hold a plain pointer to the data, so it has to outlive all three of
        // them.
        const std::unique_ptr<QMimeData> data = DrawDropMimeData({TDrawDragSource::dsListBox, AId, 0, {}});
        QDragEnterEvent enter(APoint, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(Standings->viewport(), &enter);
        QDragMoveEvent move(APoint, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(Standings->viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(APoint, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(Standings->viewport(), &drop);
        return drop.isAccepted();
    }

    void FillBySixDrops()
    {
        // The map is walked by id, so the entries arrive from 21 to 26 and Flo Day ends in row 6.
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        for (const auto& [id, name] : Names)
            ASSERT_TRUE(DropEntry(id, Standings->viewport()->rect().bottomLeft() + QPoint(20, -5)));
    }

    // Presses the result cell of a row and types the two legs into the
    // result dialog.
    void EnterResult(int ARow, int ALeft, int ARight)
    {
        // The script runs while the click below has the dialog open, so it has to be queued first.
        Script().Dialog([ALeft, ARight](QDialog& ADialog) {
            auto* left = ADialog.findChild<TRRNumberEdit*>(u"numLeft"_s);
            auto* right = ADialog.findChild<TRRNumberEdit*>(u"numRight"_s);
            if (!left || !right)
                return int(QDialog::Rejected);
            left->clear();
            QTest::keyClicks(left, QString::number(ALeft));
            // This edit is cleared only after the left one is typed, because the dialog may have
            // filled in the winner's legs here by then.
            right->clear();
            QTest::keyClicks(right, QString::number(ARight));
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(Order->viewport(), Qt::LeftButton, {}, Order->CellRect(1, ARow).center());
    }

    QStringList StandingNames() const
    {
        QStringList names;
        for (int row = 1; row <= Standings->NumPlayers(); ++row)
            names << Standings->Cells(0, row);
        return names;
    }

    const std::map<int, QString> Names{{21, u"Ann Lee"_s}, {22, u"Bob Fox"_s}, {23, u"Cy Ray"_s},
                                        {24, u"Di Kim"_s},  {25, u"Ed Orr"_s}, {26, u"Flo Day"_s}};
    std::unique_ptr<QWidget> Page;
    TRoundRobinMulti* Standings = nullptr;
    TRoundRobinOOP* Order = nullptr;
};

TEST_F(MultiGroupTest, DropsFromAListFillTheGroup)
{
    // Only list entries, never the bye.
    EXPECT_FALSE(DropEntry(999999, {20, 20}));
    EXPECT_EQ(Standings->DropPosition(), 0);
    FillBySixDrops();
    EXPECT_EQ(Standings->NumPlayers(), 6);
    EXPECT_EQ(Standings->Cells(0, 6), u"Flo Day"_s);
    // Entry 21 is dragged from a match grid this time, so it is the source and not the id that is
    // refused.
    const std::unique_ptr<QMimeData> grid = DrawDropMimeData({TDrawDragSource::dsMatchGrid, 21, 0, {}});
    QDragMoveEvent move({20, 20}, Qt::CopyAction, grid.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(Standings->viewport(), &move);
    EXPECT_FALSE(move.isAccepted());
    Standings->SetMaxplayers(6);
    EXPECT_EQ(Standings->Addplayer(u"Gus"_s, 27, false), 0);
    EXPECT_EQ(Script().MessageTexts().last(), u"Operation cancelled, group is full !"_s);
    EXPECT_EQ(Standings->InsertPlayer(u"Ann again"_s, 21, 3), 0);
}

TEST_F(MultiGroupTest, ResultsEnteredInTheOrderOfPlayMoveTheStandings)
{
    FillBySixDrops();
    int shown = 0;
    Order->OnShowPlayers = [&](const TOrderOfPlay& AOrder, int AGroup, int AId) {
        ++shown;
        // Six entries playing each other once make 6 * 5 / 2 = 15 matches, three to a fixture. Row
        // 4 is therefore the first of fixture 2, and the heading makes 16 rows.
        EXPECT_EQ(AOrder.Count(), 15);
        EXPECT_EQ(AGroup, 1);
        EXPECT_EQ(AId, 7);
    };
    Order->ShowPlayers();
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(Order->RowCount(), 16);
    EXPECT_EQ(Order->Fixturenum(4), 2);
    // The filter offers every entry, sorted, after "< Show all players >".
    ASSERT_EQ(Order->FilterBox()->count(), 7);
    EXPECT_EQ(Order->FilterBox()->itemText(0), u"< Show all players >"_s);
    EXPECT_EQ(Order->FilterBox()->itemText(1), u"Ann Lee"_s);

    std::vector<std::array<int, 6>> edited;
    Order->OnEditResult = [&](int ARow, int APlayer, int AOpponent, int AFor, int AAgainst, int ARound) {
        edited.push_back({ARow, APlayer, AOpponent, AFor, AAgainst, ARound});
    };
    // The left entry of row 1 wins 3-1.
    QString left;
    QString right;
    ASSERT_NE(Order->Matchdata(1, left, right), nullptr);
    EnterResult(1, 3, 1);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0][3], 3);
    EXPECT_EQ(edited[0][4], 1);
    EXPECT_EQ(Order->Cells(1, 1), u"3\n1"_s);
    // Only two entries have played: the winner leads with 2 points, and the loser, at -2, falls
    // below the four who have no result.
    EXPECT_EQ(StandingNames().first(), left);
    const int winnerRow = 1;
    EXPECT_EQ(Standings->Cells(3, winnerRow), u"1"_s);   // played
    EXPECT_EQ(Standings->Cells(4, winnerRow), u"1"_s);   // won
    EXPECT_EQ(Standings->Cells(9, winnerRow), u"+2"_s);  // difference
    EXPECT_EQ(Standings->Cells(10, winnerRow), u"2"_s);  // points
    EXPECT_EQ(StandingNames().last(), right);

    // A result that a score window reports, given from the right side.
    const TOrderRow second = Order->Order().Row(2);
    // The call names the right entry first with 3 legs, yet the cell keeps its own order, left
    // above right, so it reads 0 over 3. The new winner has 2 points like the first, and +3 beats
    // +2.
    EXPECT_EQ(Order->AddResult(second.Right.PlayerId, second.Left.PlayerId, 1, 3, 0), 2);
    EXPECT_EQ(Order->Cells(1, 2), u"0\n3"_s);
    EXPECT_EQ(Standings->Cells(0, 1), second.RightName);
    EXPECT_EQ(Standings->Cells(9, 1), u"+3"_s);
    // A cancelled dialog changes nothing.
    Script().Dialog([](QDialog&) { return int(QDialog::Rejected); });
    QTest::mouseClick(Order->viewport(), Qt::LeftButton, {}, Order->CellRect(1, 3).center());
    // The two edits are the one from the dialog and the one from AddResult, which runs the
    // callback too.
    EXPECT_EQ(edited.size(), 2u);
    EXPECT_EQ(Order->Cells(1, 3), u"0\n0"_s);
}

TEST_F(MultiGroupTest, EnterInALegsEditAcceptsTheResult)
{
    FillBySixDrops();
    Order->ShowPlayers();
    int edited = 0;
    Order->OnEditResult = [&edited](int, int, int, int, int, int) { ++edited; };
    Script().Dialog([](QDialog& ADialog) {
        auto* left = ADialog.findChild<TRRNumberEdit*>(u"numLeft"_s);
        auto* right = ADialog.findChild<TRRNumberEdit*>(u"numRight"_s);
        left->clear();
        QTest::keyClicks(left, u"1"_s);
        right->setFocus();
        right->clear();
        QTest::keyClicks(right, u"3"_s);
        QTest::keyClick(right, Qt::Key_Return);
        EXPECT_EQ(right->text(), u"3"_s) << "Enter does not reach the edit";
        // The dialog's own result is returned, not a fixed Accepted, so the edit count below stays
        // 0 unless Enter itself accepted the dialog.
        return ADialog.result();
    });
    QTest::mouseClick(Order->viewport(), Qt::LeftButton, {}, Order->CellRect(1, 1).center());
    EXPECT_EQ(edited, 1);
    EXPECT_EQ(Order->Cells(1, 1), u"1\n3"_s);
}

TEST_F(MultiGroupTest, TheLosersLegsFillInTheWinnersAsTheRoundRobinSettingSays)
{
    // "Autoset opponent result" of the round robins: the loser's legs typed
    // into one edit give the other the legs that win, where the format has
    // no draw.
    struct Case {
        const char* what;
        bool setting;
        int bestOf;
        bool allLegs;
        const char* edit;
        QString shown;
    };
    // Best of 5 is won with 5 / 2 + 1 = 3 legs, so a loser's 1 gives the other 3; best of 3 gives
    // 2. Best of 4 can end 2-2, and with every leg played the winner may have more than 3, so in
    // those cases the other edit stays at 0.
    const Case cases[] = {
        {"left, best of 5", true, 5, false, "numLeft", u"1\n3"_s},
        {"right, best of 3", true, 3, false, "numRight", u"2\n1"_s},
        {"setting off", false, 5, false, "numLeft", u"1\n0"_s},
        {"best of 4 may end level", true, 4, false, "numLeft", u"1\n0"_s},
        {"every leg played", true, 5, true, "numLeft", u"1\n0"_s},
    };
    FillBySixDrops();
    Order->ShowPlayers();
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The setting and the format are written before the click opens the dialog, and each case
        // uses a row of its own so that no earlier result is in the edits.
        Setting::AutoresultRR.Write(c.setting);
        Standings->Bestof = {c.bestOf, 0};
        Standings->PlayAllLegs = c.allLegs;
        Script().Dialog([&c](QDialog& ADialog) {
            auto* typed = ADialog.findChild<TRRNumberEdit*>(QString::fromLatin1(c.edit));
            auto* other = ADialog.findChild<TRRNumberEdit*>(
                QString::fromLatin1(qstrcmp(c.edit, "numLeft") == 0 ? "numRight" : "numLeft"));
            typed->setFocus();
            typed->clear();
            QTest::keyClicks(typed, u"1"_s);
            // A 0 in the expected cell marks a case where nothing is filled in. There the focus
            // stays in the typed edit; where the other edit was filled, the focus moves on to it.
            EXPECT_EQ(ADialog.focusWidget(), c.shown.contains(u'0') ? typed : other);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(Order->viewport(), Qt::LeftButton, {}, Order->CellRect(1, ++row).center());
        EXPECT_EQ(Order->Cells(1, row), c.shown);
    }
}

TEST_F(MultiGroupTest, TheHeadingsShowWhole)
{
    for (const int points : {9, 14}) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(points);
        Page->setFont(font);
        // These are the least widths in pixels for columns 0 to 3. A larger font may widen a
        // column to fit its heading, but column 0 has to stay at exactly 228.
        const int widths[] = {228, 26, 32, 32};
        const QStringList headings = {u"Matches"_s, u"Res"_s, u"Round"_s, u"Fixt."_s};
        for (int col = 0; col < Order->ColCount(); ++col) {
            SCOPED_TRACE(headings[col].toStdString() + " at " + std::to_string(points) + " points");
            EXPECT_EQ(Order->Cells(col, 0), headings[col]);
            EXPECT_GE(Order->ColWidths(col), widths[col]);
            EXPECT_GE(Order->ColWidths(col), Order->horizontalHeader()->sectionSizeHint(col));
        }
        EXPECT_EQ(Order->ColWidths(0), 228) << "the names keep their width";
    }
}

TEST_F(MultiGroupTest, TheFilterShowsOneEntrysMatches)
{
    FillBySixDrops();
    Order->ShowPlayers();
    Order->FilterBox()->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only for a choice by the user, so
    // the test emits it.
    Q_EMIT Order->FilterBox()->activated(1);
    EXPECT_EQ(Order->FilterId(), 21);
    EXPECT_EQ(Order->RowCount(), 6);
    for (int row = 1; row <= 5; ++row)
        EXPECT_TRUE(Order->Cells(0, row).contains(u"Ann Lee"_s)) << row;
    // Commands that need the whole list are refused under the filter.
    Order->Search();
    EXPECT_EQ(Order->MoveToFirstAvailable(3), 0);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList({u"Not available when filter is active!"_s, u"Not available when filter is active!"_s}));
    // A result entered through a filter row lands on its match.
    QString left;
    QString right;
    // Row numbers count the shown rows while the filter is on, so the match is looked up through
    // the grid to learn which one row 2 stands for.
    const TMatches* match = Order->Matchdata(2, left, right);
    ASSERT_NE(match, nullptr);
    EnterResult(2, 2, 3);
    EXPECT_EQ(Order->Cells(1, 2), u"2\n3"_s);
    EXPECT_EQ(Order->GetMatchstats(match->PlayerId).Played, 1);
}

TEST_F(MultiGroupTest, SearchSelectsTheMatchesOfTheNames)
{
    FillBySixDrops();
    Order->ShowPlayers();
    Script().Text(u"ann lee v bob"_s);
    Order->Search();
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    const QString found = Script().MessageTexts().front();
    EXPECT_TRUE(found.startsWith(u"ann lee v bob found in line "_s)) << found.toStdString();
    // The message ends in the row number, so the text after the last space is read as a number and
    // compared with the selected row.
    const int row = found.section(u' ', -1).toInt();
    EXPECT_EQ(Order->Row(), row);
    Script().Text(u"nobody"_s);
    Order->Search();
    EXPECT_EQ(Script().MessageTexts().last(), u"Not found!"_s);
}

TEST_F(MultiGroupTest, RowsMoveWithinTheirCycleAndDeleteAfterAQuestion)
{
    FillBySixDrops();
    // Two rounds of 15 matches put rows 1 to 15 in round 1 and rows 16 to 30 in round 2, so a move
    // from 2 to 20 crosses rounds and is refused.
    Order->SetRounds(2);
    Order->ShowPlayers();
    ASSERT_EQ(Order->Order().Count(), 30);
    std::vector<std::pair<int, int>> moves;
    Order->OnRowMoved = [&](int, int AFrom, int ATo, int, int, int) { moves.push_back({AFrom, ATo}); };
    const TOrderRow fifth = Order->Order().Row(5);
    EXPECT_TRUE(Order->MoveMatch(5, 1));
    EXPECT_EQ(Order->Order().Row(1).Left.PlayerId, fifth.Left.PlayerId);
    EXPECT_FALSE(Order->MoveMatch(2, 20));
    EXPECT_EQ(Script().MessageTexts().last(), u"Aborted: Source and destination round is not equal !"_s);
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{5, 1}}));

    // The popup's first command moves the current row up to the first
    // row of its cycle without a result.
    Order->AddResult(Order->Order().Row(1).Left.PlayerId, Order->Order().Row(1).Right.PlayerId, 1, 3, 0);
    // Row 1 has just been given a result, so row 2 is the first without one and row 4 moves there.
    Order->SetCurrentCell(0, 4);
    Order->PopupMenu()->actions().at(0)->trigger();
    EXPECT_EQ(moves.back(), std::pair(4, 2));
    EXPECT_TRUE(Script().MessageTexts().last().endsWith(u" moved to row 2"_s));

    std::vector<int> deletedRounds;
    Order->OnDeleteOOP = [&](int ARRId, int AGroup, int ARound, int, int) {
        EXPECT_EQ(ARRId, 7);
        EXPECT_EQ(AGroup, 1);
        deletedRounds.push_back(ARound);
    };
    Order->SetCurrentCell(0, 20);
    Script().Answer(DialogResult::Cancel);
    QTest::keyClick(Order, Qt::Key_Delete);
    EXPECT_EQ(Order->Order().Count(), 30);
    Script().Answer(DialogResult::Yes);
    QTest::keyClick(Order, Qt::Key_Delete);
    EXPECT_EQ(Order->Order().Count(), 29);
    EXPECT_EQ(deletedRounds, std::vector<int>{2});
    // A row with a stored match is not deleted.
    Order->SetMatchId(88, 20);
    Order->SetCurrentCell(0, 20);
    QTest::keyClick(Order, Qt::Key_Delete);
    EXPECT_EQ(Order->Order().Count(), 29);
    EXPECT_TRUE(Order->MatchIdInThisGrouop(88));
}

TEST_F(MultiGroupTest, AStoredOrderOfPlayLoadsWithTheStandingsNames)
{
    FillBySixDrops();
    // Loaded twice, the stored rows are shown once.
    for (int load = 0; load < 2; ++load)
        Order->FillOrderOfPlay({{21, 22, 1, 3, 2, 501, {}}, {23, 99, 1, 0, 0, 0, {}}});
    // The second load replaces the first, which leaves 2 rows and not 4. Id 99 is not in the
    // standings, so its side shows the word Right in place of a name.
    EXPECT_EQ(Order->Order().Count(), 2);
    EXPECT_EQ(Order->RowCount(), 3);
    EXPECT_EQ(Order->Cells(0, 1), u"Ann Lee\nBob Fox"_s);
    EXPECT_EQ(Order->Cells(0, 2), u"Cy Ray\nRight"_s);
    int doubleClicked = 0;
    Order->OnDblClickMatch = [&](int AMatchId) { doubleClicked = AMatchId; };
    QTest::mouseClick(Order->viewport(), Qt::LeftButton, {}, Order->CellRect(0, 1).center());
    QTest::mouseDClick(Order->viewport(), Qt::LeftButton, {}, Order->CellRect(0, 1).center());
    EXPECT_EQ(doubleClicked, 501);
    std::pair<int, int> dropped;
    Order->OnDropFromMatchLog = [&](int AMatchId, int ARound) { dropped = {AMatchId, ARound}; };
    // Row 2 was stored without a match id; the drop reports match 640 together with the row's
    // round, 1.
    EXPECT_TRUE(Order->DropMatch(2, 640));
    EXPECT_EQ(dropped, std::pair(640, 1));
}

// The lines of text the grid draws inside a cell, in the order drawn: the
// pieces on one baseline joined, each line with its baseline and right end.
struct DrawnLine {
    QString Text;
    QPointF Baseline;
    qreal Right = 0;
};

// A piece belongs to the cell when the start of its baseline lies in it. Pieces are joined while
// the baseline height stays the same, so the pieces of one line have to be drawn one after
// another; a return to an earlier height would start a new line.
std::vector<DrawnLine> LinesDrawnIn(const std::vector<TRecordedText>& ATexts, const QRect& ACell)
{
    std::vector<DrawnLine> lines;
    for (const TRecordedText& text : ATexts) {
        if (!ACell.contains(text.Baseline.toPoint()))
            continue;
        if (lines.empty() || text.Baseline.y() != lines.back().Baseline.y())
            lines.push_back({QString(), text.Baseline, 0});
        lines.back().Text += text.Text;
        lines.back().Right = text.Baseline.x() + text.Width;
    }
    return lines;
}

// Every fixture shows its two names on two lines inside its row, whatever
// their characters: full-width letters are drawn from another font than the
// grid's, taller and twice as wide as a letter of it. A name wider than the
// column is cut to it by what its characters take as drawn, and the other
// name keeps its line; at a larger font the rows grow to hold both lines.
TEST_F(MultiGroupTest, EveryFixtureShowsBothNamesOnTwoLines)
{
    const QString longName =
        u"\uFF2D\uFF41\uFF58\uFF49\uFF4D\uFF49\uFF4C\uFF49\uFF41\uFF4E "
        "\uFF36\uFF41\uFF4E \uFF24\uFF45\uFF52 \uFF37\uFF45\uFF53\uFF54\uFF48\uFF55\uFF49\uFF5A\uFF45\uFF4E"_s;
    const std::pair<QString, QString> fixtures[] = {{u"Ann Lee"_s, u"Bob Fox"_s},
                                                    {u"\uFF22\uFF4F\uFF42 Hill"_s, u"Gil Hart"_s},
                                                    {u"Cy Ray"_s, u"\uFF24\uFF49 \uFF2B\uFF49\uFF4D"_s},
                                                    {longName, u"Ed Orr"_s}};
    std::vector<TStoredOrderRow> rows;
    int id = 40;
    for (const auto& [left, right] : fixtures) {
        // The id is raised before each call, so the first fixture gets 41 and 42 and its stored
        // row names id - 1 and id.
        Standings->Addplayer(left, ++id, true);
        Standings->Addplayer(right, ++id, true);
        rows.push_back({id - 1, id, 1, 0, 0, 0, {}});
    }
    Order->FillOrderOfPlay(rows);
    for (const int points : {0, 14}) {
        if (points > 0) {
            QFont font = Page->font();
            font.setPointSize(points);
            Page->setFont(font);
        }
        RecordingDevice device(Order->viewport()->size());
        QPainter painter(&device);
        Order->viewport()->render(&painter);
        painter.end();
        for (int row = 1; row <= int(std::size(fixtures)); ++row) {
            const auto& [left, right] = fixtures[row - 1];
            SCOPED_TRACE(QString(left + u" v "_s + right).toStdString() + " at " + std::to_string(points));
            EXPECT_EQ(Order->Cells(0, row), left + u'\n' + right);
            const QRect cell = Order->CellRect(0, row);
            const std::vector<DrawnLine> lines = LinesDrawnIn(device.Texts(), cell);
            ASSERT_EQ(lines.size(), 2U);
            if (left == longName) {
                // chopped(1) takes off the ellipsis, and what is left must be the start of the
                // full name; the cell text checked above is still uncut.
                EXPECT_TRUE(lines[0].Text.endsWith(u'\u2026')) << lines[0].Text.toStdString();
                EXPECT_TRUE(left.startsWith(lines[0].Text.chopped(1))) << lines[0].Text.toStdString();
            } else
                EXPECT_EQ(lines[0].Text, left);
            EXPECT_EQ(lines[1].Text, right);
            const QFontMetrics metrics(Order->font());
            EXPECT_GE(lines[0].Baseline.y() - metrics.ascent(), cell.top());
            EXPECT_GT(lines[1].Baseline.y(), lines[0].Baseline.y());
            // QRect's bottom() and right() name the last pixel inside, so 1 is added to get the
            // edge.
            EXPECT_LE(lines[1].Baseline.y() + metrics.descent(), cell.bottom() + 1);
            for (const DrawnLine& line : lines)
                EXPECT_LE(line.Right, cell.right() + 1) << line.Text.toStdString();
        }
    }
}

TEST(RRNumberEditTest, OnlyDigitsReachTheBoxAndEnterGoesNoFurther)
{
    TRRNumberEdit edit;
    int entered = 0;
    edit.OnEnterPressed = [&] { ++entered; };
    edit.clear();
    QTest::keyClicks(&edit, u"1a-2"_s);
    EXPECT_EQ(edit.text(), u"12"_s);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(edit.iValue(), 12);
    edit.SetMaxValue(5);
    // A minimum of 10 above the maximum of 5 is not taken, and the minimum stays 0.
    edit.SetMinValue(10);
    EXPECT_EQ(edit.MaxValue(), 5);
    EXPECT_EQ(edit.MinValue(), 0);
}

}  // namespace
