#include "engine/knockout/DrawDragData.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/DrawEntries.h"
#include "storage/knockout/QovDraw.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "tests/ui/roundrobin/RoundRobinPageFixture.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "tests/ui/support/MessageLog.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/AutoDrawWindow.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/SeedWindow.h"
#include "ui/knockout/TourplayersWindow.h"
#include "ui/roundrobin/GroupOrderOfPlayWindow.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/RoundRobinDialog.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/RoundRobinPage.h"
#include "ui/roundrobin/SortAllWindow.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/roundrobin/TransferWindow.h"
#include "ui/scoring/ClassicScoreWindow.h"
#include "ui/scoring/ScoreGrid.h"
#include "ui/scoring/ScoreWindowResume.h"
#include "ui/scoring/ShowMatchWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <tuple>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The tournament window's "Round Robin" page on a register of 24 players.
class RoundRobinPageTest : public RoundRobinPageFixture {
protected:
    void SetUp() override
    {
        RoundRobinPageFixture::SetUp();
        Players = {Ann, Bob};
        for (int i = 3; i <= 24; ++i)
            Players.push_back(AddPlayer(u"Player"_s, u"No%1"_s.arg(i)));
    }

    qint64 SendEntry(int AEntry, QObject* ASender = nullptr)
    {
        return SendMessage(Window, msg::drawwindow::AddRoundRobinEntry, PointerParam(ASender), AEntry);
    }

    int Count(const QString& ASql, const DbParams& AParams = {})
    {
        return Db().ScalarValue(ASql, AParams).toInt();
    }

    // The entries of every cross table, group by group and place by place.
    std::vector<std::vector<int>> CrossEntries()
    {
        std::vector<std::vector<int>> groups;
        for (const TRoundRobin* table : Page().CrossTables()) {
            std::vector<int>& ids = groups.emplace_back();
            for (int place = 1; place <= table->Players(); ++place)
                ids.push_back(table->GetPlayerId(place));
        }
        return groups;
    }

    // Presses the legs cell of place ARow against place ACol and types the
    // result.
    void EnterResult(TRoundRobin& ATable, int ARow, int ACol, int ALegs1, int ALegs2)
    {
        test::AnswerResult(Script(), ALegs1, ALegs2);
        ATable.OnLegColumnClicked(TLegClick{ACol, ARow, 0, 0, ATable.GetPlayerId(ARow), ATable.GetPlayerId(ACol), ARow,
                                            ACol, 0, 0});
    }

    std::vector<int> Players;
};

TEST_F(RoundRobinPageTest, ANewCrossTableRoundRobinTakesEntriesByMessageAndReloads)
{
    const int id = Create(u"Club night"_s, 4, 4);
    ASSERT_GT(id, 0);
    EXPECT_EQ(Page().RoundRobinList()->currentText(), u"Club night"_s);
    ASSERT_EQ(Page().CrossTables().size(), 4u);
    EXPECT_EQ(Page().CrossTables()[2]->objectName(), u"RRGroup3"_s);
    EXPECT_EQ(Page().FormatLine(), u"Best of 3 legs"_s);
    EXPECT_TRUE(Page().Command(u"cmdTransfer"_s)->isEnabled());
    EXPECT_FALSE(Page().Command(u"cmdRndRR"_s)->isEnabled());

    // Three entries land in three different groups, then all groups fill.
    for (int i = 0; i < 3; ++i)
        SendEntry(Players[std::size_t(i)]);
    int groupsUsed = 0;
    for (const TRoundRobin* table : Page().CrossTables())
        groupsUsed += table->PlayersInGroup() == 1 ? 1 : 0;
    EXPECT_EQ(groupsUsed, 3);
    for (int i = 3; i < 16; ++i)
        SendEntry(Players[std::size_t(i)]);
    for (const TRoundRobin* table : Page().CrossTables())
        EXPECT_EQ(table->PlayersInGroup(), 4);
    EXPECT_TRUE(Page().Command(u"cmdRndRR"_s)->isEnabled());
    // An entry already placed is refused without a message; a full round
    // robin tells the sender and the operator.
    SendEntry(Players[0]);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    test::MessageLog sender;
    SendEntry(Players[16], &sender);
    EXPECT_EQ(sender.Ids(), QList<int>{msg::tourplayers::RoundRobinFull});
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Operation aborted, Round Robin is full !"_s});
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=?"_s, {id}), 16);

    const auto before = CrossEntries();
    Page().Command(u"cnmdRefreshRR"_s)->trigger();
    EXPECT_EQ(CrossEntries(), before);
    // The window opened on the page with the id shows it too.
    TfrmDraw* other = OpenDrawWindow(id, 3, nullptr, Db());
    EXPECT_EQ(other->RoundRobinPage().LoadedId(), id);
    other->close();
}

TEST_F(RoundRobinPageTest, AResultInACrossTableIsStoredForBothEntries)
{
    const int id = Create(u"Results"_s, 1, 4);
    for (int i = 0; i < 4; ++i)
        SendEntry(Players[std::size_t(i)]);
    TRoundRobin& table = *Page().CrossTables().front();
    const int a = table.GetPlayerId(1);
    const int b = table.GetPlayerId(2);
    EnterResult(table, 1, 2, 2, 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Player=? AND Line=1 AND Matchnum=2 "
                    "AND Legfor=2 AND Legag=1"_s,
                    {id, a}),
              1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Player=? AND Line=2 AND Matchnum=1 "
                    "AND Legfor=1 AND Legag=2"_s,
                    {id, b}),
              1);
    // A played match keeps "Randomize" disabled; the reload shows the legs.
    EXPECT_FALSE(Page().Command(u"cmdRndRR"_s)->isEnabled());
    Page().ShowSelectedRoundRobin();
    const TRoundRobin& reloaded = *Page().CrossTables().front();
    EXPECT_EQ(reloaded.Table().Legs(2, 1), 2);
    EXPECT_EQ(reloaded.Table().Legs(1, 2), 1);
    // Removing an entry takes its results along.
    reloaded.OnDeletePlayer(2, 1, b);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 0);
    EXPECT_EQ(Page().CrossTables().front()->PlayersInGroup(), 3);
}

TEST_F(RoundRobinPageTest, EntriesAndStoredMatchesDropOntoACrossTable)
{
    const int id = Create(u"Drops"_s, 1, 8);
    TRoundRobin& table = *Page().CrossTables().front();
    // What a drop carries, as the page reads it from the drag.
    const auto dropOn = [&](const TDrawDrop& ADrop) {
        const std::unique_ptr<QMimeData> data = DrawDropMimeData(ADrop);
        const std::optional<TDrawDrop> carried = DrawDropFromMimeData(*data);
        return carried && Page().DropOnGroup(table, *carried);
    };
    ASSERT_TRUE(dropOn({TDrawDragSource::dsListBox, Ann, 0, {}}));
    ASSERT_TRUE(dropOn({TDrawDragSource::dsListBox, Bob, 0, {}}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=?"_s, {id}), 2);
    // A stored singles match between the two enters its result; a pairs
    // match changes nothing.
    const auto storedMatch = [&](int AMatchType, int ALeft, int ARight) {
        Exec(u"INSERT INTO Matchlog (Matchtype,LegSetL,LegSetR) VALUES (?,?,?)"_s, {AMatchType, ALeft, ARight});
        const int match = Count(u"SELECT MAX(Id) FROM Matchlog"_s);
        Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId) VALUES (?,1,0,?),(?,1,1,?)"_s,
             {match, Ann, match, Bob});
        return match;
    };
    const int singles = storedMatch(0, 2, 1);
    const int pairs = storedMatch(1, 0, 2);
    EXPECT_FALSE(dropOn({TDrawDragSource::dsMatchGrid, pairs, 0, {}}));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 0);
    EXPECT_TRUE(dropOn({TDrawDragSource::dsMatchGrid, singles, 0, {}}));
    EXPECT_EQ(Count(u"SELECT Legfor FROM RoundRobinpoints WHERE RRId=? AND Player=?"_s, {id, Ann}), 2);
    EXPECT_EQ(Count(u"SELECT Legfor FROM RoundRobinpoints WHERE RRId=? AND Player=?"_s, {id, Bob}), 1);
    // A group of 9 places takes no entry from a list.
    Create(u"Nine"_s, 1, 9);
    EXPECT_FALSE(TRoundRobinPage::CrossTableAcceptsDrop(*Page().CrossTables().front(),
                                                        {TDrawDragSource::dsListBox, Ann, 0, {}}));
    EXPECT_TRUE(TRoundRobinPage::CrossTableAcceptsDrop(*Page().CrossTables().front(),
                                                       {TDrawDragSource::dsMatchGrid, singles, 0, {}}));
}

TEST_F(RoundRobinPageTest, EditingWorksOnACopyAndRemovesOnlyWhatIsGone)
{
    const int id = Create(u"Edit me"_s, 4, 4);
    for (int i = 0; i < 16; ++i)
        SendEntry(Players[std::size_t(i)]);
    // Cancel changes nothing, not even the record the list holds.
    Script().Dialog([](QDialog& ADialog) {
        dynamic_cast<TfrmDlgRR&>(ADialog).spGroups->setValue(2);
        return int(QDialog::Rejected);
    });
    Page().Command(u"mnuEdRRname"_s)->trigger();
    EXPECT_EQ(Page().SelectedRecord()->Groups, 4);
    EXPECT_EQ(Page().CrossTables().size(), 4u);

    Script().Dialog([](QDialog& ADialog) {
        auto& dialog = dynamic_cast<TfrmDlgRR&>(ADialog);
        dialog.txtTitle->setText(u"Edited"_s);
        dialog.spGroups->setValue(2);
        dialog.spMaxPlayers->setValue(3);
        dialog.spBestOf->setValue(5);
        dialog.spFormat->setValue(301);
        return int(QDialog::Accepted);
    });
    Page().Command(u"mnuEdRRname"_s)->trigger();
    const TRoundRobinData stored = LoadRoundRobinData(Db(), id).valueOr({});
    EXPECT_EQ(stored.Title, u"Edited"_s);
    EXPECT_EQ(stored.Groups, 2);
    EXPECT_EQ(stored.Players, 3);
    EXPECT_EQ(stored.BestOfLegs, 5);
    EXPECT_EQ(stored.Startfrom, 301);
    EXPECT_EQ(Page().RoundRobinList()->currentText(), u"Edited"_s);
    ASSERT_EQ(Page().CrossTables().size(), 2u);
    EXPECT_EQ(Page().CrossTables().front()->PlayersInGroup(), 3);
    EXPECT_EQ(Page().FormatLine(), u"Best of 5 legs"_s);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=?"_s, {id}), 6);
}

TEST_F(RoundRobinPageTest, ADeletedRoundRobinLeavesNoRowsAndAnEmptyPage)
{
    const int id = Create(u"Short lived"_s, 2, 4);
    for (int i = 0; i < 8; ++i)
        SendEntry(Players[std::size_t(i)]);
    EnterResult(*Page().CrossTables().front(), 1, 2, 2, 0);
    // "No" keeps it.
    Script().Choose(1);
    Page().Command(u"mnuDelRR"_s)->trigger();
    EXPECT_EQ(Page().LoadedId(), id);
    Script().Choose(0);
    Page().Command(u"mnuDelRR"_s)->trigger();
    EXPECT_EQ(Script().Requests<ChoiceRequest>().back().text, u"Delete selected Round Robin ?"_s);
    EXPECT_EQ(Page().LoadedId(), 0);
    EXPECT_TRUE(Page().CrossTables().empty());
    EXPECT_EQ(Page().RoundRobinList()->count(), 1);
    EXPECT_FALSE(Page().Command(u"cmdTransfer"_s)->isEnabled());
    for (const QString& table : {u"RoundRobinlines"_s, u"RoundRobinpoints"_s, u"RRpos"_s, u"Toss"_s})
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM %1 WHERE RRId=?"_s.arg(table), {id}), 0) << table.toStdString();
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobin"_s), 0);
}

TEST_F(RoundRobinPageTest, TheStandingsLayoutFillsGroupOneFirstAndStoresItsOrderOfPlay)
{
    const int id = Create(u"Standings"_s, 3, 4, true);
    ASSERT_EQ(Page().StandingsGrids().size(), 3u);
    EXPECT_EQ(Page().OrderOfPlayGrids()[1]->objectName(), u"RROOP2"_s);
    for (int i = 0; i < 3; ++i)
        SendEntry(Players[std::size_t(i)]);
    EXPECT_EQ(Page().StandingsGrids()[0]->NumPlayers(), 3);
    EXPECT_EQ(Page().StandingsGrids()[1]->NumPlayers(), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=? AND Groupnum=1"_s, {id}), 3);
    // Sent again: refused with a message.
    SendEntry(Players[1]);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Aborting. Player exists in Round Robin !"_s});
    // The reload builds and stores the group's order of play: 3 fixtures.
    Page().ShowSelectedRoundRobin();
    EXPECT_EQ(Page().StandingsGrids()[0]->NumPlayers(), 3);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Groupnum=1"_s, {id}), 3);
    EXPECT_EQ(Page().OrderOfPlayGrids()[0]->Order().Count(), 3);
    // "OOP" for all groups with one played match in group 1.
    TRoundRobinOOP& order = *Page().OrderOfPlayGrids()[0];
    const TOrderRow first = order.Order().Row(1);
    order.AddResult(first.Left.PlayerId, first.Right.PlayerId, 1, 2, 0);
    Page().SetOrderOfPlayAllGroups();
    EXPECT_EQ(Script().MessageTexts().last(),
              u"Order of play is already set for group 1.\r\nYou are not allowed to set order of player after\r\none "
              "or more matches has been played."_s);
}

// A standings group that an entry fills shows its order of play (made from
// its entries, stored only by the next load) and its standings at once, as
// a reload shows them, whether the entry came by message or by a drop.
TEST_F(RoundRobinPageTest, AFilledStandingsGroupShowsItsOrderOfPlayAndStandingsAtOnce)
{
    const int id = Create(u"Standings"_s, 2, 4, true);
    // Each row of the standings (name, 180s to points) and of the order of
    // play (names and result) of a group.
    const auto shown = [this](int AGroup) {
        const TRoundRobinMulti& standings = *Page().StandingsGrids()[std::size_t(AGroup - 1)];
        const TRoundRobinOOP& order = *Page().OrderOfPlayGrids()[std::size_t(AGroup - 1)];
        QStringList rows;
        for (int r = 1; r < standings.RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < standings.ColCount(); ++c)
                cells << standings.Cells(c, r);
            rows << cells.join(u' ');
        }
        for (int r = 1; r < order.RowCount(); ++r)
            rows << order.Cells(0, r) + u" | "_s + order.Cells(1, r);
        return rows;
    };
    const auto stored = [&](int AGroup) {
        return Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Groupnum=?"_s, {id, AGroup});
    };
    for (int i = 0; i < 3; ++i)
        SendEntry(Players[std::size_t(i)]);
    EXPECT_EQ(Page().OrderOfPlayGrids()[0]->Order().Count(), 0) << "three of four";
    SendEntry(Players[3]);
    EXPECT_EQ(Page().OrderOfPlayGrids()[0]->Order().Count(), 6);
    EXPECT_EQ(stored(1), 0);
    EXPECT_EQ(Page().StandingsGrids()[0]->Cells(10, 4), u"0"_s);

    // Group 2 filled by drops onto its standings.
    TRoundRobinMulti& second = *Page().StandingsGrids()[1];
    for (int i = 4; i < 8; ++i)
        ASSERT_TRUE(
            second.DropEntry(second.NumPlayers() + 1, {TDrawDragSource::dsListBox, Players[std::size_t(i)], 0, {}}));
    EXPECT_EQ(second.NumPlayers(), 4);
    EXPECT_EQ(Page().OrderOfPlayGrids()[1]->Order().Count(), 6);
    EXPECT_EQ(stored(2), 0);
    const QStringList filled[] = {shown(1), shown(2)};

    Page().ShowSelectedRoundRobin();
    EXPECT_EQ(shown(1), filled[0]) << "as a reload shows it";
    EXPECT_EQ(shown(2), filled[1]) << "as a reload shows it";
    EXPECT_EQ(stored(1) + stored(2), 12) << "stored by the reload";
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'|').toStdString();
}

// An entry dropped on the row of another in a filled group before any
// fixture was written takes over its fixtures: on screen at once, and
// stored so by the next load or by the first result.
TEST_F(RoundRobinPageTest, AnEntryReplacedInAFilledGroupTakesOverItsFixtures)
{
    const int id = Create(u"Standings"_s, 1, 4, true);
    for (int i = 0; i < 4; ++i)
        SendEntry(Players[std::size_t(i)]);
    TRoundRobinMulti& standings = *Page().StandingsGrids()[0];
    const int replaced = Players[1];
    const int newcomer = Players[4];
    // Drags a list entry over the row of the second entry and drops it there.
    const auto dropOnRow2 = [&] {
        const std::unique_ptr<QMimeData> data = DrawDropMimeData({TDrawDragSource::dsListBox, newcomer, 0, {}});
        const QPoint at = standings.CellRect(0, 2).center();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(standings.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(standings.viewport(), &move);
        ASSERT_TRUE(move.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(standings.viewport(), &drop);
        ASSERT_TRUE(drop.isAccepted());
    };
    // The fixtures of an entry on screen and stored.
    const auto shownFixtures = [this](int AEntry) { return Page().OrderOfPlayGrids()[0]->PlayerInOOP(AEntry); };
    const auto storedFixtures = [&](int AEntry) {
        return Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND (Player=? OR Opponent=?)"_s,
                     {id, AEntry, AEntry});
    };

    dropOnRow2();
    EXPECT_EQ(standings.GetPlayerPos(newcomer), 1);
    EXPECT_EQ(standings.GetPlayerPos(replaced), -1);
    EXPECT_EQ(shownFixtures(newcomer), 3);
    EXPECT_EQ(shownFixtures(replaced), 0);
    EXPECT_EQ(Page().OrderOfPlayGrids()[0]->Order().Count(), 6);

    // The next load stores the order shown.
    Page().ShowSelectedRoundRobin();
    EXPECT_EQ(storedFixtures(newcomer), 3);
    EXPECT_EQ(storedFixtures(replaced), 0);
    EXPECT_EQ(Page().OrderOfPlayGrids()[0]->Order().Count(), 6);
    EXPECT_EQ(shownFixtures(newcomer), 3);
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'|').toStdString();
}

// A result typed into the order of play of a group filled since the load
// stores the whole order shown with it, so that a reload shows every
// fixture and the result.
TEST_F(RoundRobinPageTest, TheFirstResultOfAFilledGroupStoresItsWholeOrderOfPlay)
{
    const int id = Create(u"Standings"_s, 1, 4, true);
    for (int i = 0; i < 4; ++i)
        SendEntry(Players[std::size_t(i)]);
    TRoundRobinOOP& order = *Page().OrderOfPlayGrids()[0];
    ASSERT_EQ(order.Order().Count(), 6);
    const auto stored = [&] { return Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}); };
    ASSERT_EQ(stored(), 0);
    const TOrderRow first = order.Order().Row(2);
    Script().Dialog([](QDialog& ADialog) {
        auto* left = ADialog.findChild<TRRNumberEdit*>(u"numLeft"_s);
        auto* right = ADialog.findChild<TRRNumberEdit*>(u"numRight"_s);
        if (!left || !right)
            return int(QDialog::Rejected);
        left->clear();
        QTest::keyClicks(left, u"2"_s);
        right->clear();
        QTest::keyClicks(right, u"1"_s);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(order.viewport(), Qt::LeftButton, {}, order.CellRect(1, 2).center());
    ASSERT_EQ(order.Order().Row(2).Left.Results.LegsFor, 2);
    EXPECT_EQ(stored(), 6);
    EXPECT_EQ(Count(u"SELECT Legfor FROM RoundRobinpoints WHERE RRId=? AND Player=? AND Opponent=?"_s,
                    {id, first.Left.PlayerId, first.Right.PlayerId}),
              2);

    Page().ShowSelectedRoundRobin();
    const TRoundRobinOOP& reloaded = *Page().OrderOfPlayGrids()[0];
    EXPECT_EQ(reloaded.Order().Count(), 6);
    EXPECT_EQ(reloaded.Order().Row(2).Left.PlayerId, first.Left.PlayerId);
    EXPECT_EQ(reloaded.Order().Row(2).Left.Results.LegsFor, 2);
    EXPECT_EQ(Page().StandingsGrids()[0]->Standings().Players().size(), 4u);
    EXPECT_EQ(stored(), 6);
}

TEST_F(RoundRobinPageTest, AStandingsReloadShowsTheStoredOrderOfPlayWithItsNamesAndResults)
{
    const int id = Create(u"Standings"_s, 2, 4, true);
    for (int i = 0; i < 3; ++i)
        SendEntry(Players[std::size_t(i)]);
    // "OOP" for all groups makes and stores group 1's order of play; group 2
    // has no entries.
    Page().SetOrderOfPlayAllGroups();
    ASSERT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 3);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Groupnum=1"_s, {id}), 3);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    const TOrderRow first = Page().OrderOfPlayGrids()[0]->Order().Row(1);
    ASSERT_TRUE(Db().Execute(u"UPDATE RoundRobinpoints SET Legfor=3, Legag=1 WHERE RRId=? AND Groupnum=1 AND "
                             "Player=? AND Opponent=?"_s,
                             {id, first.Left.PlayerId, first.Right.PlayerId}));

    // The next one shows the stored rows: the result and every entry's name.
    Page().ShowSelectedRoundRobin();
    const TRoundRobinOOP& order = *Page().OrderOfPlayGrids()[0];
    ASSERT_EQ(order.Order().Count(), 3);
    EXPECT_EQ(order.Order().Row(1).Left.PlayerId, first.Left.PlayerId);
    EXPECT_EQ(order.Order().Row(1).Left.Results.LegsFor, 3);
    EXPECT_EQ(order.Order().Row(1).Left.Results.Legsagainst, 1);
    const TRoundRobinMulti& standings = *Page().StandingsGrids()[0];
    ASSERT_EQ(standings.NumPlayers(), 3);
    for (int i = 0; i < 3; ++i) {
        const int entry = Players[std::size_t(i)];
        EXPECT_EQ(standings.Standings().NameOf(entry), TDrawfuncs::GetNameForRoundRobin(0, entry, Db()).value());
    }
    EXPECT_EQ(Page().StandingsGrids()[1]->NumPlayers(), 0);
}

// "OOP" on groups that show their stored order of play shows it once,
// however often it is pressed, and stores nothing more.
TEST_F(RoundRobinPageTest, OrderOfPlayPressedAgainShowsTheStoredOrderOnce)
{
    const int id = Create(u"Standings"_s, 2, 4, true);
    for (int i = 0; i < 8; ++i)
        SendEntry(Players[std::size_t(i)]);
    auto* oop = Page().findChild<QPushButton*>(u"rrOrder"_s);
    ASSERT_NE(oop, nullptr);
    oop->click();
    ASSERT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 12);
    for (int press = 0; press < 3; ++press) {
        oop->click();
        for (const TRoundRobinOOP* order : Page().OrderOfPlayGrids()) {
            EXPECT_EQ(order->Order().Count(), 6) << "press " << press;
            EXPECT_EQ(order->RowCount(), 7) << "press " << press;
        }
        EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 12) << "press " << press;
    }
    // A row moved afterwards is stored in its place, and a reload shows the
    // group's six fixtures.
    TRoundRobinOOP& order = *Page().OrderOfPlayGrids()[0];
    const TOrderRow second = order.Order().Row(2);
    ASSERT_TRUE(order.MoveMatch(2, 1));
    Page().ShowSelectedRoundRobin();
    ASSERT_EQ(Page().OrderOfPlayGrids()[0]->Order().Count(), 6);
    EXPECT_EQ(Page().OrderOfPlayGrids()[0]->Order().Row(1).Left.PlayerId, second.Left.PlayerId);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 12);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
}

// A match started from the order of play of the standings layout is the
// fixture's match: its result lands on that fixture, once.
TEST_F(RoundRobinPageTest, AMatchStartedFromTheStandingsOrderOfPlayIsCountedOnce)
{
    auto [id, order, row, left, frm, match] = StartAnnAgainstBob(Players[2]);
    ASSERT_GT(row, 0);
    ASSERT_NE(frm, nullptr);
    ASSERT_GT(match, 0);
    ASSERT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 3);
    EXPECT_EQ(order->Order().Row(row).Left.MatchId, match);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 3);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE MatchId=?"_s, {match}), 1);
    const auto side = [frm] { return frm->Side() ? 1 : 0; };
    const int winner = frm->strScore1->Sheet().PlayerId() == left ? 0 : 1;
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), winner, side);
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), winner, side);
    ASSERT_TRUE(frm->strScore1->Sheet().MatchIsOver());
    // The end of the match, told to the tournament window as the score
    // window tells every one open, shows the result on its row.
    SendMessage(Window, msg::drawwindow::MatchStored, match, 0);
    EXPECT_EQ(order->Order().Row(row).Left.Results.LegsFor, 2);
    EXPECT_EQ(order->Order().Row(row).Left.Results.Legsagainst, 0);

    Page().ShowSelectedRoundRobin();
    order = Page().OrderOfPlayGrids()[0];
    ASSERT_EQ(order->Order().Count(), 3);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 3);
    int played = 0;
    for (int r = 1; r <= order->Order().Count(); ++r)
        played += order->Order().Row(r).Left.Results.LegsFor + order->Order().Row(r).Left.Results.Legsagainst > 0;
    EXPECT_EQ(played, 1);
    EXPECT_EQ(order->Order().Row(row).Left.MatchId, match);
    EXPECT_EQ(order->Order().Row(row).Left.Results.LegsFor, 2);
    const TMatchstats won = order->GetMatchstats(left);
    const TMatchstats lost = order->GetMatchstats(left == Ann ? Bob : Ann);
    EXPECT_EQ(won.Played, 1);
    EXPECT_EQ(won.Won, 1);
    EXPECT_EQ(won.Legsfor, 2);
    EXPECT_EQ(lost.Played, 1);
    EXPECT_EQ(lost.Lost, 1);
    EXPECT_EQ(lost.Legsagainst, 2);
    EXPECT_EQ(order->GetMatchstats(Players[2]).Played, 0);
    EXPECT_TRUE(Script().MessageTexts().isEmpty());

    // A fixture that is no longer stored takes no match id: the start says
    // so and nothing is written.
    const int other = row == 1 ? 2 : 1;
    const TOrderRow gone = order->Order().Row(other);
    Exec(u"DELETE FROM RoundRobinpoints WHERE RRId=? AND Player=? AND Opponent=?"_s,
         {id, gone.Left.PlayerId, gone.Right.PlayerId});
    order->SetCurrentCell(0, other);
    Script().Choose(0);
    order->StartSelectedMatch();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Save aborted, match not found in \"OOP\" !"_s});
    EXPECT_EQ(order->Order().Row(other).Left.MatchId, 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 2);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE MatchId>0"_s), 1);
}

// A best-of-3 match started from the order of play of the standings layout,
// told to the tournament window after each leg as the score window tells
// every one open. Until it ends its row shows the legs so far in brackets,
// marked as in play, and no standing counts them: not at 1-0, not at 1-1
// (a draw a best of 3 cannot end with), not after a reload. Closed at 1-0
// the row shows the match as not finished, counted for nobody, also after
// a reload; resumed and finished, its result lands on the fixture once.
TEST_F(RoundRobinPageTest, AMatchNotEndedShowsItsLegsSoFarAndCountsOnlyOnceItEnds)
{
    // The score window finds the tournament window among the top-level
    // windows.
    Window->setParent(nullptr);
    const auto reparent = qScopeGuard([this] { Window->setParent(MainWindow.get()); });
    auto [id, order, row, left, frm, match] = StartAnnAgainstBob(Players[2]);
    ASSERT_GT(row, 0);
    ASSERT_NE(frm, nullptr);
    ASSERT_GT(match, 0);
    ASSERT_EQ(frm->strScore1->Sheet().PlayerId(), left);
    const int right = left == Ann ? Bob : Ann;
    const auto side = [&frm] { return frm->Side() ? 1 : 0; };
    const auto stored = [&] {
        return Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Legfor+Legag>0"_s, {id});
    };
    // Every figure of the standings, entry by entry in their order: name,
    // P, W, D, L, F, A, +/- and points (an empty cell as 0).
    const auto standings = [this] {
        const TRoundRobinMulti& grid = *Page().StandingsGrids()[0];
        QStringList rows;
        for (int r = 1; r <= grid.NumPlayers(); ++r) {
            QStringList cells{grid.Cells(0, r)};
            for (int c = 3; c <= 10; ++c)
                cells << (grid.Cells(c, r).isEmpty() ? u"0"_s : grid.Cells(c, r));
            rows << cells.join(u' ');
        }
        return rows;
    };
    // The row's result cell and what pointing at it says.
    const auto shown = [this, row]() -> QString {
        const TRoundRobinOOP& grid = *Page().OrderOfPlayGrids()[0];
        return grid.Cells(1, row) + u" | "_s + grid.item(row - 1, 1)->toolTip().section(u':', 0, 0);
    };
    const QStringList before = standings();
    Script().ClearShown();

    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 0, side);
    EXPECT_EQ(shown(), u"(1)\n(0) | In play"_s);
    EXPECT_EQ(standings(), before) << "1-0";
    EXPECT_EQ(order->GetMatchstats(left).Played, 0);
    Page().ShowSelectedRoundRobin();
    EXPECT_EQ(shown(), u"(1)\n(0) | In play"_s) << "reloaded";
    EXPECT_EQ(standings(), before) << "1-0, reloaded";

    // Closed before its end, the match is not finished and counts for
    // nobody, on screen and after a reload.
    frm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(shown(), u"(1)\n(0) | Not finished"_s);
    EXPECT_EQ(standings(), before) << "closed at 1-0";
    Page().ShowSelectedRoundRobin();
    EXPECT_EQ(shown(), u"(1)\n(0) | Not finished"_s) << "reloaded";
    EXPECT_EQ(standings(), before) << "closed at 1-0, reloaded";
    EXPECT_EQ(stored(), 0);

    // Resumed in either score window, it shows in play at once, and not
    // finished again once that window is closed.
    QPointer<QWidget> simple = ResumeInSimpleWindow(match, nullptr);
    ASSERT_TRUE(simple);
    EXPECT_EQ(shown(), u"(1)\n(0) | In play"_s) << "resumed in the simple window";
    simple->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(simple);
    EXPECT_EQ(shown(), u"(1)\n(0) | Not finished"_s) << "the simple window closed";

    // Resumed, it plays on in play and ends with its result on its fixture.
    ASSERT_TRUE(ResumeMatch(match, nullptr));
    frm = test::FindTopLevelWindow<TfrmMain>();
    ASSERT_NE(frm, nullptr);
    ASSERT_EQ(frm->strScore1->Sheet().PlayerId(), left);
    EXPECT_EQ(shown(), u"(1)\n(0) | In play"_s) << "resumed";
    // While the resumed window plays it, the fixture cannot start again.
    order = Page().OrderOfPlayGrids()[0];
    order->SetCurrentCell(0, row);
    order->StartSelectedMatch();
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').contains(u"This match is in progress"_s));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Matchlog"_s), 1);
    Script().ClearShown();
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 1, side);
    ASSERT_FALSE(frm->strScore1->Sheet().MatchIsOver());
    EXPECT_EQ(shown(), u"(1)\n(1) | In play"_s);
    EXPECT_EQ(standings(), before) << "1-1";
    EXPECT_EQ(stored(), 0);
    WinLeg(frm->txtInput, frm->strScore1->Sheet(), frm->strScore2->Sheet(), 0, side);
    ASSERT_TRUE(frm->strScore1->Sheet().MatchIsOver());
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u" | ").toStdString();
    EXPECT_EQ(shown(), u"2\n1 | Click to set match result"_s);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(
        Count(u"SELECT Legfor*10+Legag FROM RoundRobinpoints WHERE MatchId=? AND Player=?"_s, {match, left})
            + Count(u"SELECT Legag*10+Legfor FROM RoundRobinpoints WHERE MatchId=? AND Opponent=?"_s, {match, left}),
        21);
    order = Page().OrderOfPlayGrids()[0];
    const TMatchstats won = order->GetMatchstats(left);
    const TMatchstats lost = order->GetMatchstats(right);
    EXPECT_EQ(std::tuple(won.Played, won.Won, won.Legsfor, won.Legsagainst, won.Points), std::tuple(1, 1, 2, 1, 2));
    EXPECT_EQ(std::tuple(lost.Played, lost.Lost, lost.Legsfor, lost.Legsagainst, lost.Points),
              std::tuple(1, 1, 1, 2, 0));
    EXPECT_TRUE(standings().front().startsWith(order->Order().Row(row).LeftName + u' '));
    Page().ShowSelectedRoundRobin();
    EXPECT_EQ(Page().OrderOfPlayGrids()[0]->GetMatchstats(left).Played, 1) << "reloaded";
    delete frm;
}

TEST_F(RoundRobinPageTest, AStoredMatchDroppedOnTheStandingsOrderOfPlayTakesItsFixture)
{
    const int id = Create(u"Standings"_s, 1, 4, true);
    for (int i = 0; i < 4; ++i)
        SendEntry(Players[std::size_t(i)]);
    Page().SetOrderOfPlayAllGroups();
    TRoundRobinOOP* order = Page().OrderOfPlayGrids()[0];
    ASSERT_EQ(order->Order().Count(), 6);
    // A match of the last fixture's entries played outside the round robin,
    // its left entry the fixture's right one, won 2-1.
    const TOrderRow fixture = order->Order().Row(6);
    Exec(u"INSERT INTO Matchlog (Matchtype,LegSetL,LegSetR) VALUES (0,2,1)"_s);
    const int match = Count(u"SELECT MAX(Id) FROM Matchlog"_s);
    Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId) VALUES (?,1,0,?),(?,1,1,?)"_s,
         {match, fixture.Right.PlayerId, match, fixture.Left.PlayerId});

    Script().ClearShown();
    ASSERT_TRUE(order->DropMatch(6, match));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Result saved to row 6\r\nRow moved to first available (1)."_s});
    const TOrderRow& moved = order->Order().Row(1);
    EXPECT_EQ(moved.Left.PlayerId, fixture.Left.PlayerId);
    EXPECT_EQ(moved.Left.MatchId, match);
    EXPECT_EQ(moved.Left.Results.LegsFor, 1);
    EXPECT_EQ(moved.Left.Results.Legsagainst, 2);
    EXPECT_EQ(order->GetMatchstats(fixture.Right.PlayerId).Won, 1);
    EXPECT_EQ(Page().StandingsGrids()[0]->Standings().Players().front().Data.PlayerId, fixture.Right.PlayerId);
    EXPECT_EQ(Count(u"SELECT Line FROM RoundRobinpoints WHERE RRId=? AND MatchId=? AND Player=? AND Legfor=1 "
                    u"AND Legag=2"_s,
                    {id, match, fixture.Left.PlayerId}),
              1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=?"_s, {id}), 6);

    // The reload shows it where it moved; a double click on it opens the
    // match viewer on the match, one on an unplayed fixture opens nothing.
    Page().ShowSelectedRoundRobin();
    order = Page().OrderOfPlayGrids()[0];
    EXPECT_EQ(order->Order().Row(1).Left.MatchId, match);
    QTest::mouseClick(order->viewport(), Qt::LeftButton, {}, order->CellRect(0, 2).center());
    QTest::mouseDClick(order->viewport(), Qt::LeftButton, {}, order->CellRect(0, 2).center());
    EXPECT_EQ(test::FindTopLevelWindow<TfrmShow>(), nullptr);
    QTest::mouseClick(order->viewport(), Qt::LeftButton, {}, order->CellRect(0, 1).center());
    QTest::mouseDClick(order->viewport(), Qt::LeftButton, {}, order->CellRect(0, 1).center());
    std::unique_ptr<TfrmShow> viewer(test::FindTopLevelWindow<TfrmShow>());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->Match().MatchId, match);

    // A match of an entry and someone outside the group has no fixture.
    Exec(u"INSERT INTO Matchlog (Matchtype,LegSetL,LegSetR) VALUES (0,2,0)"_s);
    const int outside = Count(u"SELECT MAX(Id) FROM Matchlog"_s);
    Exec(u"INSERT INTO Savedlegs (FMatchId,FLegnum,FScoreside,FPlayerId) VALUES (?,1,0,?),(?,1,1,?)"_s,
         {outside, Players[0], outside, Players[10]});
    Script().ClearShown();
    EXPECT_FALSE(Page().DropMatchOnOrderOfPlay(*order, outside, 1));
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Match not found !"_s});
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND MatchId>0"_s, {id}), 1);
}

TEST_F(RoundRobinPageTest, RandomizeKeepsTheGroupSizesAndStoresTheNewLines)
{
    const int id = Create(u"Shuffle"_s, 2, 4);
    for (int i = 0; i < 7; ++i)
        SendEntry(Players[std::size_t(i)]);
    ASSERT_TRUE(Page().Command(u"cmdRndRR"_s)->isEnabled());
    const std::vector<int> sizes{Page().CrossTables()[0]->PlayersInGroup(), Page().CrossTables()[1]->PlayersInGroup()};
    Script().Dialog([](QDialog& ADialog) {
        auto& draw = dynamic_cast<TfrmAutoDraw&>(ADialog);
        draw.cmdDrawClick();
        draw.findChild<QPushButton*>(u"cmdInsert"_s)->click();
        return draw.result();
    });
    Page().Command(u"cmdRndRR"_s)->trigger();
    std::vector<int> all;
    for (std::size_t g = 0; g < 2; ++g) {
        EXPECT_EQ(Page().CrossTables()[g]->PlayersInGroup(), sizes[g]);
        for (int place = 1; place <= sizes[g]; ++place)
            all.push_back(Page().CrossTables()[g]->GetPlayerId(place));
    }
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, std::vector<int>(Players.begin(), Players.begin() + 7));
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=?"_s, {id}), 7);
    Page().ShowSelectedRoundRobin();
    EXPECT_EQ(Page().CrossTables()[1]->PlayersInGroup(), sizes[1]);
}

// What a page shows of a round robin: every control on its scrolled area
// with its place and text and, for a cross table, every cell, header and
// row label with its colours, boldness, alignment and hint, and the items
// of the print menu, and the picture the area paints. The controls are
// listed in a fixed order, not in the order they were made.
QStringList PageView(TRoundRobinPage& APage)
{
    QStringList view;
    const auto rect = [](const QWidget& AWidget) {
        const QRect r = AWidget.geometry();
        return u"%1,%2 %3x%4%5"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).arg(
            AWidget.isHidden() ? u" hidden"_s : QString());
    };
    const auto item = [](const QTableWidgetItem* AItem) {
        if (!AItem)
            return u"-"_s;
        return u"%1|%2|%3|%4|%5|%6"_s.arg(AItem->text(), AItem->data(Qt::BackgroundRole).toString(),
                                         AItem->data(Qt::ForegroundRole).toString(),
                                         AItem->font().bold() ? u"bold"_s : u"plain"_s,
                                         QString::number(AItem->textAlignment()), AItem->toolTip());
    };
    QWidget* content = APage.findChild<QScrollArea*>(u"scrRR"_s)->widget();
    if (!content)
        return {u"empty"_s};
    view << u"content "_s + rect(*content);
    QStringList controls;
    for (QWidget* child : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QString line = QString::fromLatin1(child->metaObject()->className()) + u' ' + child->objectName() + u' ' +
                       rect(*child);
        if (const auto* label = qobject_cast<QLabel*>(child))
            line += u" \""_s + label->text() + u'"';
        if (const auto* button = qobject_cast<QPushButton*>(child))
            line += u" \""_s + button->text() + u'"';
        if (const auto* table = qobject_cast<TRoundRobin*>(child)) {
            line += u" current %1,%2"_s.arg(table->currentRow()).arg(table->currentColumn());
            for (int col = 0; col < table->columnCount(); ++col)
                line += u"\n  h"_s + QString::number(col) + u' ' + item(table->horizontalHeaderItem(col)) + u' ' +
                        QString::number(table->columnWidth(col));
            for (int row = 0; row < table->rowCount(); ++row) {
                line += u"\n  r"_s + QString::number(row) + u' ' + item(table->verticalHeaderItem(row));
                for (int col = 0; col < table->columnCount(); ++col)
                    line += u"\n    "_s + item(table->item(row, col));
            }
        }
        controls << line;
    }
    controls.sort();
    view << controls;
    for (QAction* action : APage.GroupPrintMenu(false)->actions())
        view << u"menu "_s + action->text() + u' ' + action->data().toString();
    view << u"format "_s + APage.FormatLine();
    const QImage picture = content->grab().toImage();
    view << u"picture %1"_s.arg(qHashBits(picture.constBits(), std::size_t(picture.sizeInBytes())));
    return view;
}

// The page as a page built afresh for the same round robin shows it.
QStringList FreshPageView(DbConnection& AConnection, int AId)
{
    TRoundRobinPage fresh(AConnection, nullptr);
    fresh.show();
    fresh.SelectRoundRobin(AId);
    return PageView(fresh);
}

TEST_F(RoundRobinPageTest, AReloadShowsWhatAPageBuiltAfreshShows)
{
    // The page is shown, as an operator sees it: controls added to it must
    // show themselves.
    MainWindow->show();
    auto* pages = qobject_cast<QTabWidget*>(Page().parentWidget()->parentWidget());
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(&Page());
    const int id = Create(u"Reused"_s, 3, 5);
    ASSERT_TRUE(Page().isVisible());
    for (int i = 0; i < 12; ++i)
        SendEntry(Players[std::size_t(i)]);
    const auto reloadAndCompare = [&](const char* AStep) {
        Page().Command(u"cnmdRefreshRR"_s)->trigger();
        const QStringList shown = PageView(Page()).join(u'\n').split(u'\n');
        const QStringList fresh = FreshPageView(Db(), Page().LoadedId()).join(u'\n').split(u'\n');
        EXPECT_EQ(shown.size(), fresh.size()) << AStep;
        for (qsizetype line = 0; line < std::min(shown.size(), fresh.size()); ++line)
            if (shown[line] != fresh[line]) {
                ADD_FAILURE() << AStep << ", line " << line << ": " << shown[line].toStdString() << " instead of "
                              << fresh[line].toStdString();
                break;
            }
    };
    reloadAndCompare("entries placed");
    const QPointer<TRoundRobin> first = Page().CrossTables().front();
    // The current cell of a table goes with the reload.
    first->setCurrentCell(1, 2);
    reloadAndCompare("a current cell");
    EXPECT_EQ(first, Page().CrossTables().front()) << "the table of the round robin shown is kept";

    EnterResult(*Page().CrossTables()[0], 1, 2, 2, 1);
    EnterResult(*Page().CrossTables()[1], 3, 1, 0, 2);
    reloadAndCompare("results typed");
    EnterResult(*Page().CrossTables()[0], 1, 2, 0, 2);
    reloadAndCompare("a result typed again");

    SendEntry(Players[12]);
    reloadAndCompare("an entry added");
    const TRoundRobin& second = *Page().CrossTables()[1];
    second.OnDeletePlayer(1, 2, second.GetPlayerId(1));
    reloadAndCompare("an entry removed");
    // An entry moved to another line of its group.
    Exec(u"UPDATE RoundRobinlines SET Line=5 WHERE RRId=? AND Groupnum=3 AND Line=1"_s, {id});
    Exec(u"UPDATE RoundRobinpoints SET Line=5 WHERE RRId=? AND Groupnum=3 AND Line=1"_s, {id});
    reloadAndCompare("an entry moved");

    Page().SetGroupLetters(true);
    reloadAndCompare("group letters");
    Page().SetGroupLetters(false);
    reloadAndCompare("group numbers");

    // Settings edited: more groups under the same rules, then fewer places,
    // then another best of.
    const auto edit = [&](int AGroups, int APlaces, int ABestOf) {
        Script().Dialog([=](QDialog& ADialog) {
            auto& dialog = dynamic_cast<TfrmDlgRR&>(ADialog);
            dialog.spGroups->setValue(AGroups);
            dialog.spMaxPlayers->setValue(APlaces);
            dialog.spBestOf->setValue(ABestOf);
            return int(QDialog::Accepted);
        });
        Page().Command(u"mnuEdRRname"_s)->trigger();
    };
    edit(4, 5, 3);
    ASSERT_EQ(Page().CrossTables().size(), 4u);
    EXPECT_EQ(first, Page().CrossTables().front()) << "the tables of the groups that stay are kept";
    reloadAndCompare("a group more");
    edit(1, 5, 3);
    reloadAndCompare("one group, no group labels");
    edit(2, 4, 3);
    reloadAndCompare("fewer places");
    edit(2, 4, 4);
    reloadAndCompare("an even best of");

    // Another round robin of the same shape, one in the standings layout,
    // and back.
    const int other = Create(u"Other"_s, 2, 4, false, 4);
    for (int i = 0; i < 3; ++i)
        SendEntry(Players[std::size_t(i + 13)]);
    reloadAndCompare("another round robin");
    Create(u"Standings"_s, 2, 4, true);
    reloadAndCompare("the standings layout");
    ASSERT_TRUE(Page().SelectRoundRobin(other));
    reloadAndCompare("cross tables again");
    ASSERT_TRUE(Page().SelectRoundRobin(id));
    reloadAndCompare("the first round robin again");
}

TEST_F(RoundRobinPageTest, TheTopTwoOfFourGroupsGoIntoAnEmptyEightPlaceDraw)
{
    Create(u"Group stage"_s, 4, 4);
    for (int i = 0; i < 16; ++i)
        SendEntry(Players[std::size_t(i)]);
    // Place 1 beats everyone, place 2 beats places 3 and 4, place 3 beats 4.
    for (TRoundRobin* table : Page().CrossTables())
        for (int row = 1; row <= 4; ++row)
            for (int col = row + 1; col <= 4; ++col)
                EnterResult(*table, row, col, 2, 0);
    TQovTournaments full;
    full.Tournamentname = u"Played"_s;
    ASSERT_TRUE(full.Save(Db(), 0));
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (?,0,-1,?)"_s, {full.Id, Ann});
    TQovTournaments knockout;
    knockout.Tournamentname = u"Knockout"_s;
    knockout.Desc = u"Last eight"_s;
    ASSERT_TRUE(knockout.Save(Db(), 0));

    TfrmRRtrans* transfer = Page().TransferToDraw();
    ASSERT_NE(transfer, nullptr);
    const TQovGrid& grid = *transfer->Grid();
    ASSERT_EQ(grid.RowCount(), 9);
    const int seeds[] = {1, 7, 4, 6, 3, 5, 2, 8};
    for (int row = 1; row <= 8; ++row) {
        const TRoundRobin& table = *Page().CrossTables()[std::size_t((row - 1) / 2)];
        EXPECT_EQ(grid.Objects(TfrmRRtrans::colEntry, row), table.GetPlayerId((row - 1) % 2 + 1)) << row;
        EXPECT_EQ(grid.Cells(TfrmRRtrans::colSeed, row).toInt(), seeds[row - 1]) << row;
    }
    ASSERT_EQ(transfer->Tournaments().size(), 2u);
    // The played draw is refused, the empty one taken.
    const int playedIndex = transfer->Tournaments()[0].Id == full.Id ? 0 : 1;
    EXPECT_FALSE(transfer->ChooseTournament(playedIndex));
    EXPECT_EQ(Script().MessageTexts().last(),
              u"Sorry, this draw is not empty!\r\nClear the draw first or create a new one."_s);
    EXPECT_FALSE(transfer->SaveButton()->isEnabled());
    ASSERT_TRUE(transfer->ChooseTournament(1 - playedIndex));
    EXPECT_EQ(transfer->TargetLabel()->text(), u"Transfer players to: Knockout(8 players) - Last eight (Mens)"_s);
    ASSERT_TRUE(transfer->Save());
    EXPECT_EQ(Script().MessageTexts().last(), u"Transfer done!"_s);
    // The tournament window opened the draw that took the entries.
    EXPECT_EQ(Window->MainSheet().Sheet().TournamentId(), knockout.Id);
    for (int row = 1; row <= 8; ++row) {
        const TQovSeeds line = TQovDraw::SeedPosInDraw(seeds[row - 1], 8);
        EXPECT_EQ(Count(u"SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?"_s,
                        {knockout.Id, line.Seed - 1, line.Pos ? -1 : 0}),
                  grid.Objects(TfrmRRtrans::colEntry, row));
    }
    transfer->close();
}

TEST_F(RoundRobinPageTest, AGroupsOrderOfPlayAsksTheTournamentWindowBeforeAResult)
{
    const int id = Create(u"Asked"_s, 2, 4);
    for (int i = 0; i < 8; ++i)
        SendEntry(Players[std::size_t(i)]);
    // The page lies in the tournament window, itself inside the main window:
    // the window that opens the order of play is the tournament window.
    auto* oop = Window->findChild<QPushButton*>(u"cmdOOP2"_s);
    ASSERT_NE(oop, nullptr);
    oop->click();
    QPointer<TfrmRRsched> order;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TfrmRRsched*>(top))
            order = found;
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Group(), 2);
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChild<QLineEdit*>(u"L1"_s)->setText(u"2"_s);
        ADialog.findChild<QLineEdit*>(u"L2"_s)->setText(u"0"_s);
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(order->EnterResult(1, TfrmRRsched::TColumn::colHomeLegs)) << Script().MessageTexts().join(u'|').toStdString();
    const int home = order->Grid()->Objects(TfrmRRsched::TColumn::colHome, 1);
    const TRoundRobin& table = *Page().CrossTables()[1];
    EXPECT_EQ(table.Table().Totals(table.GetPlayerIndex(home)).Won, 1);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinpoints WHERE RRId=? AND Groupnum=2 AND Legfor=2"_s, {id}), 1);
    order->close();
}

TEST_F(RoundRobinPageTest, AnOrderOfPlayWindowIsToldWhenItsRoundRobinIsGone)
{
    const int id = Create(u"Asked"_s, 1, 4);
    EXPECT_EQ(SendMessage(Window, msg::drawwindow::ShowsRoundRobin, 0, id), 1);
    test::MessageLog oop;
    EXPECT_EQ(SendMessage(Window, msg::drawwindow::ShowsRoundRobin, PointerParam(&oop), id + 1), 0);
    EXPECT_EQ(Script().MessageTexts(),
              QStringList{u"The original Round Robin is no longer active, the \"OOP\" window will now be closed !"_s});
    EXPECT_EQ(oop.Ids(), QList<int>{msg::orderofplay::Close});
}

}  // namespace

TEST_F(RoundRobinPageTest, AddPlayersOpensThePlayersWindowThatFillsTheGroupsUntilTheyAreFull)
{
    // The players and seeding windows list players of a team.
    Exec(u"UPDATE Players SET Team=?"_s, {AddTeam(u"Kent"_s, u"KEN"_s)});
    EXPECT_FALSE(Page().Command(u"cmdAddPlRR"_s)->isEnabled());
    const int id = Create(u"Fill"_s, 2, 3);
    ASSERT_TRUE(Page().Command(u"cmdAddPlRR"_s)->isEnabled());
    Page().Command(u"cmdAddPlRR"_s)->trigger();
    QPointer<TfrmTourplayers> players = Window->findChild<TfrmTourplayers*>();
    ASSERT_TRUE(players);
    EXPECT_EQ(players->windowTitle(), u"Drag and drop player to group"_s);
    // "Add to RR" fills both groups; the page answers the seventh entry that
    // the round robin is full and the window stops there.
    const std::size_t listed = players->LineIds().size();
    players->AddAllAtRandom();
    for (const TRoundRobin* table : Page().CrossTables())
        EXPECT_EQ(table->PlayersInGroup(), 3);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=?"_s, {id}), 6);
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Operation aborted, Round Robin is full !"_s});
    EXPECT_EQ(players->LineIds().size(), listed - 6);
    // A second "Add players" replaces the open window.
    Page().Command(u"cmdAddPlRR"_s)->trigger();
    EXPECT_FALSE(players);
    EXPECT_EQ(Window->findChildren<TfrmTourplayers*>().size(), 1);
    // Nothing loaded: the command is off again.
    Page().RoundRobinList()->setCurrentIndex(0);
    Page().ShowSelectedRoundRobin();
    EXPECT_FALSE(Page().Command(u"cmdAddPlRR"_s)->isEnabled());
}

TEST_F(RoundRobinPageTest, SeedsNeedAnEmptyRoundRobinOfOneTwoFourOrMoreGroups)
{
    struct Case {
        int groups;
        int entries;
        QString refusal;
    };
    const Case cases[] = {
        {3, 0, u"Sorry, seeding only available when 1, 2, 4, 8, 16 , 32, 64, or 128 groups."_s},
        {2, 1, u"Sorry, seeded players can only be added to an empty Round Robin!"_s},
    };
    for (const Case& c : cases) {
        Script().ClearShown();
        Create(u"Refused %1"_s.arg(c.groups), c.groups, 4, false, 3, 2);
        for (int i = 0; i < c.entries; ++i)
            SendEntry(Players[std::size_t(i)]);
        EXPECT_TRUE(Page().Command(u"cmdSeedRR"_s)->isEnabled());
        EXPECT_EQ(Page().SeedEntries(), nullptr);
        EXPECT_EQ(Script().MessageTexts(), QStringList{c.refusal}) << c.groups;
    }
}

TEST_F(RoundRobinPageTest, SavedSeedsAreShownOnThePage)
{
    Exec(u"UPDATE Players SET Team=?"_s, {AddTeam(u"Kent"_s, u"KEN"_s)});
    const int id = Create(u"Seeded"_s, 2, 4, false, 3, 2);
    QPointer<TfrmSeed> seeds = Page().SeedEntries();
    ASSERT_TRUE(seeds);
    QCoreApplication::processEvents();
    EXPECT_EQ(seeds->SeedType(), TQovSeedtype::stRoundRobin);
    EXPECT_EQ(seeds->windowTitle(), u"Seeded"_s);
    const auto choose = [&](int AEntry) {
        QListWidget& list = *seeds->Candidates();
        for (int line = 0; line < list.count(); ++line)
            if (list.item(line)->data(Qt::UserRole).toInt() == AEntry)
                list.setCurrentRow(line);
        seeds->ChooseCurrentCandidate();
    };
    for (int i = 0; i < 4; ++i)
        choose(Players[std::size_t(i)]);
    seeds->SaveSeeds();
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'|').toStdString();
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=?"_s, {id}), 4);
    // The page was told and shows the seeds in their groups.
    std::vector<int> shown;
    for (const std::vector<int>& group : CrossEntries())
        for (const int entry : group)
            if (entry > 0)
                shown.push_back(entry);
    std::ranges::sort(shown);
    std::vector<int> seeded(Players.begin(), Players.begin() + 4);
    std::ranges::sort(seeded);
    EXPECT_EQ(shown, seeded);
    seeds->close();
}

TEST_F(RoundRobinPageTest, SortAllFollowsTheCrossTableLayoutOfTheSelectedRoundRobin)
{
    QAction& sortAll = *Page().Command(u"actSortall"_s);
    EXPECT_FALSE(sortAll.isEnabled());
    const int cross = Create(u"Cross"_s, 2, 4);
    EXPECT_TRUE(sortAll.isEnabled());
    QPointer<TfrmSortAll> ranking = Page().SortAllGroups();
    ASSERT_TRUE(ranking);
    EXPECT_EQ(ranking->RoundRobinId(), cross);
    ranking->close();

    Create(u"Standings"_s, 2, 4, true);
    EXPECT_FALSE(sortAll.isEnabled());
    // Choosing the cross-table round robin in the list turns it on again,
    // the header entry off.
    Page().RoundRobinList()->setCurrentIndex(Page().RoundRobinList()->findText(u"Cross"_s));
    EXPECT_TRUE(sortAll.isEnabled());
    Page().RoundRobinList()->setCurrentIndex(0);
    EXPECT_FALSE(sortAll.isEnabled());
}

TEST_F(RoundRobinPageTest, TheTransferGridShowsItsHeadingsWhole)
{
    TfrmRRtrans transfer(Db());
    const TQovGrid& grid = *transfer.Grid();
    const int widths[] = {26, 247, 26, 44, 19};
    for (const int points : {9, 14}) {
        QFont font(QStringLiteral("Tahoma"));
        font.setPointSize(points);
        transfer.setFont(font);
        for (int col = 0; col < grid.ColCount(); ++col) {
            SCOPED_TRACE(grid.Cells(col, 0).toStdString() + " at " + std::to_string(points) + " points");
            EXPECT_GE(grid.ColWidths(col), widths[col]);
            EXPECT_GE(grid.ColWidths(col), grid.horizontalHeader()->sectionSizeHint(col));
        }
    }
    EXPECT_EQ(grid.ColWidths(TfrmRRtrans::colEntry), 247) << "the name column keeps its width";
}
