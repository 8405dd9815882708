/*
 * Drives a round-robin table through its calls and through synthetic clicks and keys, then loads
 * one from a database and clears a stored round robin. Each table test starts with four places
 * filled by ids 11 to 14, so rows 1 to 4 are Ann, Bob, Cy and Di. Cell calls take the column first
 * and the row second, with row 0 as the heading. Answers to questions are queued on Script()
 * before the action that asks, and the texts shown are read back from it afterwards.
 */
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "ui/roundrobin/RoundRobinCommands.h"
#include "ui/roundrobin/RoundRobinGroup.h"

#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/ui/support/MessageLog.h"

#include <QFile>
#include <QHeaderView>

#include <QTest>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

class GroupTableControlTest : public test::TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        Group = std::make_unique<TRoundRobin>();
        Group->SetPlayers(4);
        for (const auto& [name, id] : {std::pair(u"Ann"_s, 11), {u"Bob"_s, 12}, {u"Cy"_s, 13}, {u"Di"_s, 14}})
            Group->AddPlayer(name, id, 0);
        Group->resize(600, 200);
        Group->show();
    }

    void Press(int ACol, int ARow) { QTest::mouseClick(Group->viewport(), Qt::LeftButton, {}, Group->CellRect(ACol, ARow).center()); }

    std::unique_ptr<TRoundRobin> Group;
};

TEST_F(GroupTableControlTest, TheLayoutFollowsThePlaces)
{
    // With four places there is one name column, four opponent columns (1 to 4) and eight totals
    // from FOR at 5 to POS at 12, which makes 13. The heading row on top of the four places makes
    // 5 rows.
    EXPECT_EQ(Group->ColCount(), 13);
    EXPECT_EQ(Group->RowCount(), 5);
    EXPECT_EQ(Group->Cells(0, 0), u"Player"_s);
    EXPECT_EQ(Group->Cells(4, 0), u"4"_s);
    EXPECT_EQ(Group->Cells(5, 0), u"FOR"_s);
    EXPECT_EQ(Group->Cells(12, 0), u"POS"_s);
    EXPECT_EQ(Group->ColWidths(0), 200);
    EXPECT_EQ(Group->ColWidths(1), 18);
    EXPECT_EQ(Group->Cells(0, 2), u"Bob"_s);
    // Autosize takes every column in.
    Group->SetAutosize(true);
    int columns = 0;
    for (int col = 0; col < Group->ColCount(); ++col)
        columns += Group->ColWidths(col);
    EXPECT_GE(Group->width(), columns);
    EXPECT_LT(Group->width(), columns + 60);
}

TEST_F(GroupTableControlTest, AnAutosizedTableGrowsWithThePlaceNumbersOfItsEntries)
{
    // Every column stays in view, also once the row header shows the place
    // numbers of entries that came in after the table was sized.
    const auto fits = [this] {
        // The row header's size hint is used instead of its current width, so a header that has
        // not yet grown still counts in full.
        int needed = 2 * Group->frameWidth() + Group->verticalHeader()->sizeHint().width();
        for (int col = 0; col < Group->ColCount(); ++col)
            needed += Group->ColWidths(col);
        return Group->width() >= needed;
    };
    TRoundRobin empty;
    empty.SetPlayers(4);
    // Autosize is on before any entry exists, so AddPlayer itself has to widen the table. The
    // fixture's group below covers the other order, with the entries first and autosize after.
    empty.SetAutosize(true);
    const int before = empty.width();
    EXPECT_EQ(empty.AddPlayer(u"Ann"_s, 11, 0), 1);
    EXPECT_GT(empty.width(), before);
    int needed = 2 * empty.frameWidth() + empty.verticalHeader()->sizeHint().width();
    for (int col = 0; col < empty.ColCount(); ++col)
        needed += empty.ColWidths(col);
    EXPECT_EQ(empty.width(), needed);
    Group->SetAutosize(true);
    EXPECT_TRUE(fits());
}

TEST_F(GroupTableControlTest, ResultsShowInTheTableAndItsStandings)
{
    EXPECT_TRUE(Group->SetResult(11, 12, 3, 0));
    EXPECT_TRUE(Group->SetResult(13, 11, 3, 1));
    // Sorting fills in the positions but leaves the rows in place: Cy ranks first and still stands
    // in row 3.
    Group->SortTheTable();
    EXPECT_EQ(Group->Cells(2, 1), u"3"_s);  // Ann's legs against Bob
    EXPECT_EQ(Group->Cells(1, 2), u"0"_s);
    // Ann has 3 + 1 legs for and 0 + 3 against, so her difference is 4 - 3 = +1. Di has not played
    // and shows 0 without a sign.
    EXPECT_EQ(Group->Cells(7, 1), u"+1"_s);  // LD
    EXPECT_EQ(Group->Cells(7, 2), u"-3"_s);
    EXPECT_EQ(Group->Cells(7, 4), u"0"_s);
    EXPECT_EQ(Group->GetInts(11, 1), 1);  // PTS
    EXPECT_EQ(Group->Cells(12, 3), u"1"_s);  // Cy first
    EXPECT_EQ(Group->Cells(12, 1), u"2"_s);
    EXPECT_EQ(Group->Cells(1, 1), QString());  // the diagonal
    EXPECT_FALSE(Group->SetResult(11, 11, 3, 0));
}

TEST_F(GroupTableControlTest, PressesReportTheCellTheyHit)
{
    Group->SetResult(11, 12, 3, 2);
    TLegClick clicked;
    int legClicks = 0;
    Group->OnLegColumnClicked = [&](const TLegClick& AClick) {
        clicked = AClick;
        ++legClicks;
    };
    int forValue = -1;
    Group->OnLegsForClicked = [&](int AValue, int, int) { forValue = AValue; };
    QString pressedName;
    Group->OnPlayerClicked = [&](int, int, const QString& AName) { pressedName = AName; };
    // Column 1 is Ann as opponent and row 2 is Bob, so the 3-2 result is reported from Bob's side,
    // as 2 against 3.
    Press(1, 2);
    ASSERT_EQ(legClicks, 1);
    EXPECT_EQ(clicked.AValue, 2);
    EXPECT_EQ(clicked.AOppValue, 3);
    EXPECT_EQ(clicked.AId, 12);
    EXPECT_EQ(clicked.AOpponent, 11);
    Press(2, 2);  // the diagonal
    EXPECT_EQ(legClicks, 1);
    Press(5, 1);
    EXPECT_EQ(forValue, 3);
    Press(0, 3);
    EXPECT_EQ(pressedName, u"Cy"_s);
}

TEST_F(GroupTableControlTest, RefusalsAreReportedOnlyWithShowErr)
{
    int full = 0;
    int exists = 0;
    Group->OnGroupFull = [&] { ++full; };
    Group->OnPlayerExist = [&] { ++exists; };
    EXPECT_EQ(Group->AddPlayer(u"Eve"_s, 15, 0), 0);
    // ShowErr silences only the message: OnGroupFull runs for both refusals, while one text is
    // recorded.
    Group->ShowErr = false;
    EXPECT_EQ(Group->AddPlayer(u"Eve"_s, 15, 0), 0);
    EXPECT_EQ(full, 2);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"ERROR: Group is full !"_s});
    // Freeing place 4 lets the next call get past the full check, so the repeated id 11 is what
    // refuses it. Eve then takes the free place.
    Group->RemovePlayer(4);
    Group->ShowErr = true;
    EXPECT_EQ(Group->AddPlayer(u"Ann"_s, 11, 0), 0);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(Script().MessageTexts().last(), u"Insert aborted. Player exist in group !"_s);
    EXPECT_EQ(Group->AddPlayer(u"Eve"_s, 15, 0), 4);
}

TEST_F(GroupTableControlTest, DeleteOnANameAsksFirst)
{
    std::vector<int> deleted;
    // Row and id are packed into one number: row 2 and id 12 give 2 * 100 + 12 = 212.
    Group->OnDeletePlayer = [&](int ARow, int, int AId) { deleted.push_back(ARow * 100 + AId); };
    Group->SetCurrentCell(0, 2);
    Script().Choose(1);
    QTest::keyClick(Group.get(), Qt::Key_Delete);
    EXPECT_TRUE(deleted.empty());
    Script().Choose(0);
    QTest::keyClick(Group.get(), Qt::Key_Delete);
    EXPECT_EQ(deleted, std::vector<int>{212});
    ASSERT_FALSE(Script().Shown().empty());
    EXPECT_EQ(Script().Shown().back().text, u"Delete Bob from Round Robin?"_s);
}

}  // namespace

namespace {

// A group loaded from tests/fixtures/roundrobin.sql, whose rows hold lines
// and match numbers outside the group's four places.
class GroupTableLoadTest : public MatchDatabaseTest {};

TEST_F(GroupTableLoadTest, RowsOutsideThePlacesAreLeftOutWithAMessage)
{
    QFile file(test::FixturePath(u"roundrobin.sql"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is run line by line, so an INSERT has to fit on one line; other lines are skipped.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(u"INSERT"_s))
            Exec(line);
    TRoundRobin group;
    group.SetPlayers(4);
    ASSERT_TRUE(group.LoadGroup(Db(), 7, 1, [](int AId) { return u"Entry %1"_s.arg(AId); }));
    EXPECT_EQ(group.PlayersInGroup(), 4);
    EXPECT_EQ(group.Cells(0, 4), u"Entry 14"_s);
    EXPECT_EQ(group.Cells(2, 1), u"3"_s);
    EXPECT_EQ(group.Cells(12, 2), u"2"_s);
    // Both stray rows are named in a single message, and the rest of the group still loads.
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    const QString message = Script().MessageTexts().front();
    EXPECT_TRUE(message.contains(u"line 41"_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(u"match number 40"_s)) << message.toStdString();
}

}  // namespace

namespace {

class RoundRobinClearTest : public MatchDatabaseTest {};

TEST_F(RoundRobinClearTest, ClearingAsksAndTellsTheWindowToReload)
{
    Exec(u"INSERT INTO RoundRobin (Id,Title) VALUES (3,'Cup')"_s);
    Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (3,1,5,1)"_s);
    Exec(u"INSERT INTO RRpos (RRId,RRGroup,Player,Opponent,Line) VALUES (3,1,5,6,1)"_s);
    test::MessageLog window;
    Script().Choose(1);
    EXPECT_FALSE(ConfirmClearRoundRobin(Db(), 3, &window));
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM RoundRobinlines"_s).toInt(), 1);
    Script().Choose(0);
    EXPECT_TRUE(ConfirmClearRoundRobin(Db(), 3, &window));
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM RoundRobinlines"_s).toInt(), 0);
    EXPECT_EQ(Db().ScalarValue(u"SELECT COUNT(*) FROM RRpos"_s).toInt(), 0);
    // The single 3 is the id of the cleared round robin; the declined call before it sent nothing.
    EXPECT_EQ(window.LParams(msg::drawwindow::RoundRobinCleared), std::vector<qint64>{3});
    EXPECT_EQ(Script().Shown().back().text, u"Clear selected Round Robin?"_s);
}

}  // namespace
