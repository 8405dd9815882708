#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawDragData.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "tests/ui/scoring/ScoreWindowFixture.h"
#include "tests/ui/support/TopLevelWindows.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawWindow.h"
#include "ui/knockout/TourplayersWindow.h"
#include "ui/players/AddPlayersWindow.h"
#include "ui/players/MaintenanceWindow.h"
#include "ui/widgets/TitleWidth.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <memory>
#include <set>

using namespace qov;

namespace {

// The tournament window with a register of 64 men (Ann Lee and Bob Hart
// first) and a new 32-place tournament open on its Draw page.
class TourplayersWindowTest : public ScoreWindowTest {
protected:
    void SetUp() override
    {
        ScoreWindowTest::SetUp();
        Players = {Ann, Bob};
        Exec(QStringLiteral("UPDATE Players SET Team=1 WHERE Id IN (?,?)"), {Ann, Bob});
        for (int i = 3; i <= 64; ++i)
            Players.push_back(AddPlayer(QStringLiteral("Player"), QStringLiteral("No%1").arg(i), 0, 1));
        MainWindow = std::make_unique<QWidget>();
        Window = new TfrmDraw(Db(), nullptr, MainWindow.get());
        Id = CreateTournament(QStringLiteral("Open"));
        Window->MainSheet().resize(900, 700);
    }

    void TearDown() override
    {
        MainWindow.reset();
        ScoreWindowTest::TearDown();
    }

    int CreateTournament(const QString& AName)
    {
        Script().Choose(0);
        Script().Dialog([AName](QDialog& ADialog) {
            ADialog.findChild<QComboBox*>(QStringLiteral("cmbNumPlayers"))->setCurrentIndex(2);
            ADialog.findChild<QLineEdit*>(QStringLiteral("txtTourname"))->setText(AName);
            return int(QDialog::Accepted);
        });
        Window->NewTournament();
        return Window->OpenTournamentId();
    }

    TfrmTourplayers& OpenPlayers()
    {
        Window->Command(QStringLiteral("cmdAdd"))->trigger();
        EXPECT_NE(Window->PlayersWindow(), nullptr);
        return *Window->PlayersWindow();
    }

    DrawSheet& Main() { return Window->MainSheet().Sheet(); }

    // The operator chooses the line of a filter combo that holds AId.
    static void Choose(QComboBox& ACombo, int AId)
    {
        const int index = ACombo.findData(AId);
        ASSERT_GT(index, 0);
        ACombo.setCurrentIndex(index);
        Q_EMIT ACombo.activated(index);
    }

    int Row(int AId) const { return int(std::find(LinesOf().begin(), LinesOf().end(), AId) - LinesOf().begin()); }
    const std::vector<int>& LinesOf() const { return Lines; }
    void ReadLines() { Lines = Window->PlayersWindow()->LineIds(); }

    // Drags line ARow of the players window onto a place of a box of the
    // main sheet, as the list's drag does: the payload dropped on the
    // sheet's viewport, then the end of the drag told to the window.
    void DragOnto(int ARow, int AIndex, bool AUpper)
    {
        TfrmTourplayers& players = *Window->PlayersWindow();
        ASSERT_TRUE(players.SelectLine(ARow));
        const std::unique_ptr<QMimeData> data = players.SelectedDragData();
        ASSERT_TRUE(data);
        TDrawSheet& control = Window->MainSheet();
        const QRect box = Main().BoxRect(AIndex);
        const QPoint point =
            control.ViewportPoint(box.topLeft() + QPoint(box.width() / 2, AUpper ? 4 : box.height() - 4));
        QDragEnterEvent enter(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(control.viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(control.viewport(), &move);
        bool dropped = false;
        if (move.isAccepted()) {
            QDropEvent drop(point, Qt::CopyAction, data.get(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(control.viewport(), &drop);
            dropped = drop.isAccepted();
        }
        players.DragEnded(dropped);
    }

    qint64 StoredPlayer(int AMatchnum, bool AUpper)
    {
        return Number(QStringLiteral("SELECT PlayerId FROM Draw WHERE TournamentId=? AND Matchnum=? AND Playerpos=?"),
                      {Id, AMatchnum, AUpper ? -1 : 0});
    }

    // The entries of the first round, upper place before lower.
    std::vector<int> FirstRound()
    {
        std::vector<int> ids;
        for (int index = 0; index < 16; ++index) {
            ids.push_back(Main().GetDrawlabel(index)->PlayerId1());
            ids.push_back(Main().GetDrawlabel(index)->PlayerId2());
        }
        return ids;
    }

    std::unique_ptr<QWidget> MainWindow;
    TfrmDraw* Window = nullptr;
    std::vector<int> Players;
    std::vector<int> Lines;
    int Id = 0;
};

}  // namespace

TEST_F(TourplayersWindowTest, OpensForTheDrawWithTheByeLineFirst)
{
    ASSERT_GT(Id, 0);
    EXPECT_TRUE(Window->Command(QStringLiteral("cmdAdd"))->isEnabled());
    TfrmTourplayers& players = OpenPlayers();
    EXPECT_EQ(players.windowTitle(), QStringLiteral("Drag and drop player to tournament"));
    EXPECT_GE(players.width(), TitleWidth(players)) << "the title shows whole";
    EXPECT_TRUE(players.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(players.Mode(), 0);
    ReadLines();
    ASSERT_EQ(Lines.size(), 65u);
    EXPECT_EQ(Lines.front(), ByeId);
    EXPECT_EQ(std::set<int>(Lines.begin() + 1, Lines.end()), std::set<int>(Players.begin(), Players.end()));
    EXPECT_EQ(players.CountText(), QStringLiteral("64 player(s)"));

    // One window at a time: a second opening replaces the first.
    QPointer<TfrmTourplayers> first = &players;
    OpenPlayers();
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(Window->PlayersWindow(), nullptr);
    // Another tournament closes it.
    CreateTournament(QStringLiteral("Second"));
    EXPECT_EQ(Window->PlayersWindow(), nullptr);
}

TEST_F(TourplayersWindowTest, DraggedAndRandomEntriesFillTheDrawAndItsRows)
{
    TfrmTourplayers& players = OpenPlayers();
    ReadLines();
    const int ann = Ann, bob = Bob;
    DragOnto(Row(ann), 3, true);
    ReadLines();
    DragOnto(Row(bob), 5, false);
    EXPECT_EQ(Main().GetDrawlabel(3)->PlayerId1(), ann);
    EXPECT_EQ(Main().GetDrawlabel(5)->PlayerId2(), bob);
    EXPECT_EQ(StoredPlayer(3, true), ann);
    EXPECT_EQ(StoredPlayer(5, false), bob);
    ReadLines();
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), ann), 0);
    EXPECT_EQ(std::count(Lines.begin(), Lines.end(), bob), 0);
    EXPECT_EQ(players.CountText(), QStringLiteral("62 player(s)"));

    // A bye dragged onto a place stays in the list.
    DragOnto(0, 7, false);
    EXPECT_EQ(Main().GetDrawlabel(7)->PlayerId2(), ByeId);
    ReadLines();
    EXPECT_EQ(Lines.front(), ByeId);

    players.AddAllAtRandom();
    const std::vector<int> round = FirstRound();
    EXPECT_EQ(std::count(round.begin(), round.end(), 0), 0);
    EXPECT_EQ(std::count(round.begin(), round.end(), ByeId), 1);
    std::set<int> placed(round.begin(), round.end());
    placed.erase(ByeId);
    EXPECT_EQ(placed.size(), 31u);
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(DISTINCT PlayerId) FROM Draw WHERE TournamentId=? AND Matchnum<16 "
                                    "AND PlayerId>0 AND PlayerId<>?"),
                     {Id, ByeId}),
              31);
    // The lines placed left the list, the others stay: 64 - 31 players.
    ReadLines();
    EXPECT_EQ(Lines.size(), 34u);
    EXPECT_EQ(players.CountText(), QStringLiteral("33 player(s)"));
    for (std::size_t i = 1; i < Lines.size(); ++i)
        EXPECT_EQ(placed.count(Lines[i]), 0u) << Lines[i];

    // The draw is full: the sheet says so, the fill stops and nothing leaves
    // the list.
    Script().ClearShown();
    players.AddAllAtRandom();
    EXPECT_TRUE(Script().MessageTexts().contains(QStringLiteral("Failed to insert the player. Drawsheet is full !")));
    EXPECT_EQ(players.LineIds().size(), 34u);

    // A new list leaves out the entries of the draw.
    players.Refresh();
    EXPECT_EQ(players.LineIds().size(), 34u);
}

TEST_F(TourplayersWindowTest, ADropTheDrawRefusesKeepsTheLine)
{
    TfrmTourplayers& players = OpenPlayers();
    // Without "Remove on drop or insert" the line stays and can be offered
    // again; the sheet refuses the duplicate.
    players.RemoveOnInsert().setChecked(false);
    ReadLines();
    DragOnto(Row(Ann), 0, true);
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), Ann);
    EXPECT_EQ(players.LineIds().size(), 65u);
    Script().ClearShown();
    DragOnto(Row(Ann), 1, true);
    EXPECT_TRUE(Script().MessageTexts().contains(QStringLiteral("Error: Player exists in the draw !")));
    EXPECT_EQ(Main().GetDrawlabel(1)->PlayerId1(), 0);

    // A drop whose row cannot be stored leaves the entry out of the draw and
    // its line in the list.
    players.RemoveOnInsert().setChecked(true);
    for (const char* event : {"INSERT", "UPDATE"})
        Exec(QStringLiteral("CREATE TRIGGER Refuse%1 BEFORE %1 ON Draw BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QLatin1StringView(event)));
    Script().ClearShown();
    DragOnto(Row(Bob), 2, true);
    Exec(QStringLiteral("DROP TRIGGER RefuseINSERT"));
    Exec(QStringLiteral("DROP TRIGGER RefuseUPDATE"));
    EXPECT_EQ(Number(QStringLiteral("SELECT COUNT(*) FROM Draw WHERE TournamentId=? AND PlayerId=?"), {Id, Bob}), 0);
    // Told once the drop has ended.
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Script().MessageTexts().join(u'\n').contains(QStringLiteral("refused")));
    EXPECT_EQ(Main().GetDrawlabel(2)->PlayerId1(), 0) << "the box shows the stored rows again";
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), Ann);
    ReadLines();
    EXPECT_LT(Row(Bob), int(Lines.size()));
    // A drop beside the first round is not taken.
    DragOnto(Row(Bob), 20, true);
    ReadLines();
    EXPECT_LT(Row(Bob), int(Lines.size()));
}

TEST_F(TourplayersWindowTest, InsertDeleteAndRefreshKeepTheByeLine)
{
    TfrmTourplayers& players = OpenPlayers();
    ReadLines();
    ASSERT_TRUE(players.SelectLine(Row(Bob)));
    players.InsertSelected();
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId1(), Bob);
    EXPECT_EQ(StoredPlayer(0, true), Bob);
    EXPECT_EQ(players.LineIds().size(), 64u);

    // Delete takes a line from the list only; never the bye line.
    ASSERT_TRUE(players.SelectLine(0));
    players.DeleteSelected();
    ASSERT_TRUE(players.SelectLine(1));
    players.DeleteSelected();
    EXPECT_EQ(players.LineIds().front(), ByeId);
    EXPECT_EQ(players.LineIds().size(), 63u);
    // A bye inserted twice stays in the list.
    ASSERT_TRUE(players.SelectLine(0));
    players.InsertSelected();
    players.InsertSelected();
    EXPECT_EQ(Main().GetDrawlabel(0)->PlayerId2(), ByeId);
    EXPECT_EQ(players.LineIds().front(), ByeId);
    // Refresh brings back what was not placed.
    players.Refresh();
    EXPECT_EQ(players.LineIds().size(), 64u);
    EXPECT_EQ(players.CountText(), QStringLiteral("63 player(s)"));
}

TEST_F(TourplayersWindowTest, FiltersNarrowTheList)
{
    Exec(QStringLiteral("INSERT INTO Tourfilter (Id,Name) VALUES (4,'League night')"));
    Exec(QStringLiteral("UPDATE Players SET Tourfilter=4 WHERE Id IN (?,?,?)"), {Players[3], Players[4], Players[5]});
    const int women = AddPlayer(QStringLiteral("Wendy"), QStringLiteral("Day"), 1, 1);
    TfrmTourplayers& players = OpenPlayers();
    EXPECT_EQ(players.LineIds().size(), 65u);

    // The filter list is read again when the players window hears of it.
    SendMessage(&players, msg::registerwindow::PlayersChanged, 0, 0);
    QComboBox& filters = players.Tourfilters();
    Choose(filters, 4);
    EXPECT_EQ(players.LineIds(), (std::vector<int>{ByeId, Players[3], Players[4], Players[5]}));
    EXPECT_EQ(players.CountText(), QStringLiteral("3 player(s)"));
    filters.setCurrentIndex(0);
    Q_EMIT filters.activated(0);

    // Every player type: the woman comes in.
    players.AllTypes().setChecked(true);
    EXPECT_EQ(players.LineIds().size(), 66u);
    QComboBox& types = players.PlayerTypes();
    types.setCurrentIndex(2);
    Q_EMIT types.activated(2);
    EXPECT_EQ(players.LineIds(), (std::vector<int>{ByeId, women}));
}

// "Add player" opens the quick add-players window on the list's filter and
// team: the players added join the filter and come into the list.
TEST_F(TourplayersWindowTest, PlayersAddedForTheTournamentJoinItsFilter)
{
    Exec(QStringLiteral("INSERT INTO Tourfilter (Id,Name) VALUES (4,'League night')"));
    Exec(QStringLiteral("UPDATE Players SET Tourfilter=4 WHERE Id=?"), {Players[3]});
    TfrmTourplayers& players = OpenPlayers();
    SendMessage(&players, msg::registerwindow::PlayersChanged, 0, 0);
    Choose(players.Tourfilters(), 4);
    QComboBox& teams = players.Teams();
    Choose(teams, 1);

    auto* addPlayer = players.findChild<QPushButton*>(QStringLiteral("cmdAddPl"));
    ASSERT_NE(addPlayer, nullptr);
    ASSERT_TRUE(addPlayer->isEnabled());
    QTest::mouseClick(addPlayer, Qt::LeftButton);
    auto* add = players.findChild<TfrmAddpl*>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->cmbPlayerType->currentIndex(), 0);
    EXPECT_EQ(add->cmbTeams->currentText(), teams.currentText());
    QTest::keyClicks(add->txtName, QStringLiteral("Cora Bell"));
    QTest::keyClick(add->txtName, Qt::Key_Return);
    const int cora = int(Number(QStringLiteral("SELECT Id FROM Players WHERE Lastname='Bell'")));
    ASSERT_GT(cora, 0);
    EXPECT_EQ(Number(QStringLiteral("SELECT Tourfilter FROM Players WHERE Id=?"), {cora}), 4);
    EXPECT_EQ(Number(QStringLiteral("SELECT Team FROM Players WHERE Id=?"), {cora}), 1);
    const std::vector<int> lines = players.LineIds();
    EXPECT_EQ(std::set<int>(lines.begin(), lines.end()), (std::set<int>{ByeId, Players[3], cora}));

    QTest::mouseClick(players.findChild<QPushButton*>(QStringLiteral("cmdMaint")), Qt::LeftButton);
    std::unique_ptr<TfrmMaintenance> maintenance(test::FindTopLevelWindow<TfrmMaintenance>());
    EXPECT_TRUE(maintenance);
}

// Forty men for a 32-place draw with four byes: 28 places. Entries that come
// into the draw while the window is open (seeds written by the seeding
// window, then the draw read again) leave the list, and the count always
// tells the players not placed.
TEST_F(TourplayersWindowTest, TheCountTellsThePlayersNotPlacedWhenTheDrawFillsUp)
{
    Exec(QStringLiteral("UPDATE Players SET Playertype=1 WHERE Id IN (SELECT Id FROM Players ORDER BY Id DESC LIMIT 24)"));
    Script().Choose(0);
    Script().Dialog([](QDialog& ADialog) {
        ADialog.findChild<QComboBox*>(QStringLiteral("cmbNumPlayers"))->setCurrentIndex(2);
        ADialog.findChild<QLineEdit*>(QStringLiteral("txtTourname"))->setText(QStringLiteral("Byes"));
        ADialog.findChild<QSpinBox*>(QStringLiteral("spBye"))->setValue(4);
        return int(QDialog::Accepted);
    });
    Window->NewTournament();
    const int id = Window->OpenTournamentId();
    TfrmTourplayers& players = OpenPlayers();
    EXPECT_EQ(players.CountText(), QStringLiteral("40 player(s)"));

    const std::vector<int> seeds{Players[0], Players[1], Players[2], Players[3]};
    for (std::size_t i = 0; i < seeds.size(); ++i)
        Exec(QStringLiteral("INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId,Seed) VALUES (?,?,-1,?,?)"),
             {id, int(2 + 3 * i), seeds[i], int(i + 1)});
    SendMessage(Window, msg::drawwindow::Reload, msg::drawwindow::rlOpenTournament, id);
    ASSERT_EQ(Window->PlayersWindow(), &players);
    EXPECT_EQ(players.CountText(), QStringLiteral("36 player(s)"));
    ReadLines();
    for (const int seed : seeds)
        EXPECT_EQ(Row(seed), int(Lines.size())) << seed;

    Script().ClearShown();
    players.AddAllAtRandom();
    EXPECT_EQ(Script().MessageTexts(), QStringList{QStringLiteral("Failed to insert the player. Drawsheet is full !")});
    const std::vector<int> round = FirstRound();
    std::set<int> placed(round.begin(), round.end());
    placed.erase(ByeId);
    EXPECT_EQ(placed.size(), 28u);
    EXPECT_EQ(players.CountText(), QStringLiteral("12 player(s)"));
    ReadLines();
    for (std::size_t i = 1; i < Lines.size(); ++i)
        EXPECT_EQ(placed.count(Lines[i]), 0u) << Lines[i];
}

// An entry the sheet refuses because it came into the draw another way (a
// group's entry dragged onto the sheet, say) leaves the list as a placed one
// does, unless the lines are kept.
TEST_F(TourplayersWindowTest, AnEntryAlreadyInTheDrawLeavesTheListWhenOfferedAgain)
{
    TfrmTourplayers& players = OpenPlayers();
    Main().InsertPlayer(Ann, 4, 0, 0, 0, false, true, true);
    Main().InsertPlayer(Bob, 5, 0, 0, 0, false, true, true);
    EXPECT_EQ(players.CountText(), QStringLiteral("64 player(s)"));
    const auto offerAnn = [&] {
        ReadLines();
        ASSERT_TRUE(players.SelectLine(Row(Ann)));
        Script().ClearShown();
        players.InsertSelected();
        EXPECT_TRUE(Script().MessageTexts().contains(QStringLiteral("Error: Player exists in the draw !")));
    };
    players.RemoveOnInsert().setChecked(false);
    offerAnn();
    EXPECT_EQ(players.CountText(), QStringLiteral("64 player(s)"));
    players.RemoveOnInsert().setChecked(true);
    offerAnn();
    EXPECT_EQ(players.CountText(), QStringLiteral("63 player(s)"));

    // A random fill of Bob alone: refused, and his line goes.
    while (players.LineIds().size() > 2 || players.LineIds().back() != Bob) {
        ReadLines();
        ASSERT_TRUE(players.SelectLine(Lines.back() == Bob ? 1 : int(Lines.size()) - 1));
        players.DeleteSelected();
    }
    Script().ClearShown();
    players.AddAllAtRandom();
    EXPECT_TRUE(Script().MessageTexts().contains(QStringLiteral("Error: Player exists in the draw !")));
    EXPECT_EQ(players.LineIds(), std::vector<int>{ByeId});
    EXPECT_EQ(players.CountText(), QStringLiteral("0 player(s)"));
}
