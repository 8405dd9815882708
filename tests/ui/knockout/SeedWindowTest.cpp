/*
 * Drives the seeding window as its tournament window would: a message opens it on a stored
 * tournament or round robin, entries go from the candidate list into the seed rows, and the
 * outcome is read from the window, the database and the messages sent. The fixture stores a
 * tournament and twelve players for each test, keeps their ids in Id and Players, and lets Owner
 * record what the window reports. Seeds pass from one window to the next through the database
 * alone, which is why two tests save and then open the window again.
 */
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/roundrobin/RoundRobinData.h"
#include "tests/storage/db/RegisterFixture.h"
#include "tests/ui/support/MessageLog.h"
#include "ui/knockout/SeedWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>

#include <memory>
#include <set>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A singles tournament of 32 places with eight seeds and twelve players of
// the Kent team to choose from.
class SeedWindowTest : public RegisterTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the team, the players and the tournament below are
        // written through its database.
        RegisterTest::SetUp();
        const int kent = AddTeam(u"Kent"_s, u"KEN"_s);
        for (int i = 1; i <= 12; ++i)
            Players.push_back(AddPlayer(u"First%1"_s.arg(i, 2, 10, QChar(u'0')), u"Last%1"_s.arg(i), 0, kent));
        TQovTournaments tour;
        tour.Tournamentname = u"Open"_s;
        tour.Desc = u"Singles"_s;
        tour.Drawtype = 2;
        tour.Seeds = 8;
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on with Id
        // still 0.
        ASSERT_TRUE(tour.Save(Db(), 0));
        Id = tour.Id;
    }

    // Sends the opening message with Owner as the receiver of the window's reports, then runs the
    // events still queued, so a test can read the lists at once.
    std::unique_ptr<TfrmSeed> Open(int AId)
    {
        auto window = std::make_unique<TfrmSeed>(Db());
        SendMessage(window.get(), msg::seedwindow::InitSeeding, PointerParam(&Owner), AId);
        QCoreApplication::processEvents();
        return window;
    }

    // The candidate line of an entry made current.
    static void Select(TfrmSeed& AWindow, int AEntry)
    {
        QListWidget& list = *AWindow.Candidates();
        for (int line = 0; line < list.count(); ++line) {
            // Lines leave the list as entries are seeded, so a line number does not identify an
            // entry for long; the id kept under Qt::UserRole does.
            if (list.item(line)->data(Qt::UserRole).toInt() == AEntry) {
                list.setCurrentRow(line);
                return;
            }
        }
        // A missing entry fails the test without stopping it, and the line that was current before
        // stays current.
        ADD_FAILURE() << "no line of entry " << AEntry;
    }

    // Reads the stored seeds as "seed:player" texts in seed order; the list is empty when nothing
    // has been saved.
    QStringList SeedingRows()
    {
        QStringList rows;
        auto query = Query();
        EXPECT_TRUE(query->Open(u"SELECT Seed,PlayerId FROM Seeding WHERE TournamentId=? ORDER BY Seed"_s, {Id}));
        for (query->First(); !query->Eof(); query->Next())
            rows << u"%1:%2"_s.arg(query->AsInteger(u"Seed"_s)).arg(query->AsInteger(u"PlayerId"_s));
        return rows;
    }

    // Seeds the first eight players by double click and saves them.
    void SeedEight()
    {
        // This window is gone when the method returns, so whatever a later window shows has come
        // from the database.
        auto window = Open(Id);
        for (int i = 0; i < 8; ++i) {
            Select(*window, Players[static_cast<std::size_t>(i)]);
            window->ChooseCurrentCandidate();
        }
        window->SaveSeeds();
    }

    // Outlives the windows the tests open, which are locals of the test bodies and hold its
    // address.
    test::MessageLog Owner;
    std::vector<int> Players;
    int Id = 0;
};

TEST_F(SeedWindowTest, EightSeedsChosenByDoubleClickAreSavedAndTheTournamentWindowReloads)
{
    auto window = Open(Id);
    EXPECT_EQ(window->windowTitle(), u"Open - Singles"_s);
    EXPECT_EQ(window->StatusText(), u"Players: 12 - Number of seeds: 8"_s);
    // Row 0 is the heading, so eight seeds make nine rows and seed 8 stands in row 8. Cells and
    // Objects take the column first, then the row.
    EXPECT_EQ(window->SeedGrid()->RowCount(), 9);
    EXPECT_EQ(window->SeedGrid()->Cells(0, 8), u"8"_s);

    for (int i = 0; i < 8; ++i) {
        Select(*window, Players[static_cast<std::size_t>(i)]);
        window->ChooseCurrentCandidate();
    }
    // A seeded entry loses its candidate line: 12 - 8 = 4.
    EXPECT_EQ(window->Candidates()->count(), 4);
    EXPECT_EQ(window->SeedGrid()->Cells(1, 1), u"First01 Last1 - Kent"_s);
    EXPECT_EQ(window->SeedGrid()->Objects(1, 8), Players[7]);
    window->SaveSeeds();

    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'|').toStdString();
    ASSERT_EQ(SeedingRows().size(), 8);
    EXPECT_EQ(SeedingRows().first(), u"1:%1"_s.arg(Players[0]));
    // Matches are counted from 0, so the 16 first matches of a draw of 32 end with 15, and the
    // second seed goes there, at the far end from the first.
    EXPECT_EQ(Number(u"SELECT Matchnum FROM Draw WHERE PlayerId=?"_s, {Players[1]}), 15);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM Draw WHERE TournamentId=?"_s, {Id}), 8);
    EXPECT_EQ(Owner.Params(msg::drawwindow::Reload),
              QStringList{u"%1:%2"_s.arg(msg::drawwindow::rlOpenTournament).arg(Id)});
    EXPECT_TRUE(window->Command(u"cmdSaveAsA"_s)->isEnabled());
}

TEST_F(SeedWindowTest, ARefusedEntryShowsWhyAndLeavesTheSeedsAsTheyWere)
{
    auto window = Open(Id);
    Select(*window, Players[0]);
    // A drop names its row, unlike a double click: the entry lands in row 3 while rows 1 and 2 are
    // still empty. One seed of eight is too few to save, so nothing may reach the table.
    window->DropCurrentCandidate(3);
    EXPECT_EQ(window->Seeds().Row(3).EntryId, Players[0]);
    window->SaveSeeds();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Save aborted, number of seeds less than expected!"_s});
    EXPECT_TRUE(SeedingRows().isEmpty());
    SeedEight();
    // Forgets the aborted save's message, so the list compared further down starts with the
    // reopened window.
    Script().ClearShown();

    // Reopened: the saved seeds stand in their rows and the candidates are
    // all listed again.
    window = Open(Id);
    EXPECT_EQ(window->Seeds().Row(2).EntryId, Players[1]);
    EXPECT_EQ(window->Candidates()->count(), 12);
    // Players[2] already holds row 3, so dropping it on row 1 is refused and row 1 keeps its seed.
    // Players[9] is no seed, but a double click needs an empty row and all eight are taken.
    // Neither refusal costs a candidate line, hence still 12.
    Select(*window, Players[2]);
    window->DropCurrentCandidate(1);
    Select(*window, Players[9]);
    window->ChooseCurrentCandidate();
    EXPECT_EQ(window->Candidates()->count(), 12);
    EXPECT_EQ(window->Seeds().Row(1).EntryId, Players[0]);
    // Row 8 emptied: a double click on a seeded entry is refused and still
    // takes its line away.
    window->SeedGrid()->SetCurrentCell(1, 8);
    window->DeleteCurrentSeed();
    Select(*window, Players[1]);
    window->ChooseCurrentCandidate();
    EXPECT_EQ(window->Candidates()->count(), 11);
    EXPECT_EQ(window->Seeds().Row(8).EntryId, 0);
    EXPECT_EQ(Script().MessageTexts(),
              (QStringList{u"Operation aborted, player exist in grid!"_s,
                           u"No available row, list of seeded players are full!\r\nTo replace a seeded player, drag "
                           "player from the list on the right side\r\nand drop the player into the row of your "
                           "choice."_s,
                           u"Operation aborted, player exist in grid!"_s}));

    // A draw holding an entry that is no seed is not seeded again.
    Exec(u"INSERT INTO Draw (TournamentId,Matchnum,Playerpos,PlayerId) VALUES (?,1,0,?)"_s, {Id, Players[11]});
    // Filling row 8 again brings the count back to eight, so the save gets past the check on the
    // number of seeds and is stopped by the draw instead.
    Select(*window, Players[10]);
    window->ChooseCurrentCandidate();
    window->SaveSeeds();
    EXPECT_EQ(Script().MessageTexts().last(), u"Save aborted, draw is not empty!"_s);
    // Deleting row 8 had removed its stored seed at once, 8 - 1 = 7, and the aborted save did not
    // write the new one.
    EXPECT_EQ(SeedingRows().size(), 7);
}

TEST_F(SeedWindowTest, ADeletedSeedLeavesItsRowEmptyAlsoWhenTheWindowIsOpenedAgain)
{
    SeedEight();
    auto window = Open(Id);
    window->SeedGrid()->SetCurrentCell(1, 2);
    // sendEvent delivers at once and does not take ownership, so one event on the stack serves
    // both the grid and the list.
    QKeyEvent deleteKey(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(window->SeedGrid(), &deleteKey);
    EXPECT_EQ(window->Seeds().Row(2).EntryId, 0);
    EXPECT_TRUE(window->SeedGrid()->Cells(1, 2).isEmpty());
    // No save is needed after the key: the stored row is already gone, and the other seeds keep
    // their numbers instead of moving up.
    EXPECT_EQ(SeedingRows().size(), 7);

    window = Open(Id);
    EXPECT_EQ(window->Seeds().Row(1).EntryId, Players[0]);
    EXPECT_EQ(window->Seeds().Row(2).EntryId, 0);
    EXPECT_EQ(window->Seeds().Row(3).EntryId, Players[2]);
    // The Delete key in the candidate list takes its line away only.
    window->Candidates()->setCurrentRow(0);
    QCoreApplication::sendEvent(window->Candidates(), &deleteKey);
    EXPECT_EQ(window->Candidates()->count(), 11);
}

TEST_F(SeedWindowTest, RandomSeedsTakeTheirLinesOutOfTheListAndNeedEnoughCandidates)
{
    auto window = Open(Id);
    window->RandomSeeds();
    EXPECT_EQ(window->Seeds().Filled(), 8);
    EXPECT_EQ(window->Candidates()->count(), 4);
    // A set drops duplicates, so its size of 8 below proves that no entry was seeded twice.
    std::set<int> seeded;
    for (int row = 1; row <= 8; ++row)
        seeded.insert(window->Seeds().Row(row).EntryId);
    for (int line = 0; line < window->Candidates()->count(); ++line)
        EXPECT_FALSE(seeded.contains(window->Candidates()->item(line)->data(Qt::UserRole).toInt()));
    EXPECT_EQ(seeded.size(), 8u);

    // Four candidates are left for eight seeds, so the second call only shows its message and the
    // first call's seeds stay.
    window->RandomSeeds();
    EXPECT_EQ(Script().MessageTexts(), QStringList{u"Not enought players (4/8)!"_s});
    EXPECT_EQ(window->Seeds().Filled(), 8);
}

TEST_F(SeedWindowTest, ATournamentWithoutSeedsIsRefused)
{
    // The count is changed before the window opens, because the refusal comes while it handles the
    // opening message.
    Exec(u"UPDATE Tournament SET Seeds=0 WHERE Id=?"_s, {Id});
    auto window = Open(Id);
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_TRUE(Script().MessageTexts().first().startsWith(u"Sorry, this tournament have no seeded players.\r\n"_s));
    EXPECT_EQ(window->Seeds().Count(), 0);
    EXPECT_EQ(window->Candidates()->count(), 0);
}

}  // namespace

// A round robin of two groups with two seeds each: four seed rows, saved as
// the round robin's seeds and placed in its groups; the tournament window
// loads the round robin again.
TEST_F(SeedWindowTest, ARoundRobinsSeedsAreSavedIntoItsGroups)
{
    TRoundRobinData settings;
    settings.Title = u"League"_s;
    // Two groups with two seeds each give 2 * 2 = 4 seed rows, and 5 grid rows with the heading.
    settings.Groups = 2;
    settings.Players = 4;
    settings.Seeds = 2;
    const Result<int> rr = TRoundRobinData::GetNewRoundRobinId(Db(), settings);
    ASSERT_TRUE(rr) << rr.error().toStdString();
    // Makes one player differ in type, so the filter further down has exactly one line to find.
    Exec(u"UPDATE Players SET Playertype=1 WHERE Id=?"_s, {Players[11]});
    auto window = std::make_unique<TfrmSeed>(Db());
    SendMessage(window.get(), msg::seedwindow::InitSeedingRR, PointerParam(&Owner), rr.value());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->SeedType(), TQovSeedtype::stRoundRobin);
    EXPECT_EQ(window->windowTitle(), u"League"_s);
    EXPECT_EQ(window->SeedGrid()->RowCount(), 5);
    EXPECT_EQ(window->Candidates()->count(), 12) << "players of every type";
    ASSERT_GT(window->PlayerTypes()->count(), 1);
    EXPECT_EQ(window->PlayerTypes()->itemText(0), u"<show all>"_s);
    EXPECT_TRUE(window->Command(u"cmdClearRR"_s)->isVisible());

    // The women only.
    window->PlayerTypes()->setCurrentIndex(2);
    // Qt emits activated when a user picks an entry, not on setCurrentIndex, so the test emits it
    // itself. Index 2 filters on type 1, as "<show all>" takes index 0.
    Q_EMIT window->PlayerTypes()->activated(2);
    EXPECT_EQ(window->CandidatePlayertype(), 1);
    EXPECT_EQ(window->Candidates()->count(), 1);
    // Back to all types, or Select would not find the four players seeded next.
    window->PlayerTypes()->setCurrentIndex(0);
    Q_EMIT window->PlayerTypes()->activated(0);

    for (int i = 0; i < 4; ++i) {
        Select(*window, Players[static_cast<std::size_t>(i)]);
        window->ChooseCurrentCandidate();
    }
    window->SaveSeeds();
    EXPECT_TRUE(Script().MessageTexts().isEmpty()) << Script().MessageTexts().join(u'|').toStdString();
    const Result<TQovSeedinglist> seeds = TRoundRobinData::GetSeeds(Db(), rr.value());
    ASSERT_TRUE(seeds);
    ASSERT_EQ(seeds.value().size(), 4);
    EXPECT_EQ(seeds.value().front().PlayerId, Players[0]);
    EXPECT_EQ(Number(u"SELECT COUNT(*) FROM RoundRobinlines WHERE RRId=?"_s, {rr.value()}), 4);
    // A round robin is reported by its own message with the id as LParam; the Reload that follows
    // a tournament's save must not be sent.
    EXPECT_EQ(Owner.LParams(msg::drawwindow::RoundRobinCleared), std::vector<qint64>{rr.value()});
    EXPECT_TRUE(Owner.Params(msg::drawwindow::Reload).isEmpty());

    // The groups hold entries now: a second save is refused.
    window->SaveSeeds();
    EXPECT_TRUE(Script().MessageTexts().join(u'|').contains(u"Save aborted, Round Robin is not empty!"_s));
    // The Delete key deletes a round robin's seed.
    window->SeedGrid()->SetCurrentCell(1, 2);
    window->DeleteCurrentSeed();
    // The stored list shrinks at once, 4 - 1 = 3, although the save just before was refused.
    EXPECT_EQ(TRoundRobinData::GetSeeds(Db(), rr.value()).value().size(), 3);
    EXPECT_EQ(window->Seeds().Row(2).EntryId, 0);
}
