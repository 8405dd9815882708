/*
 * Checks the window that ranks all groups of a round robin at once, its points saving, its print
 * job and its XML export. The fixture writes a table, a round robin, its entrants and their
 * matches straight into a test database, and the tests then open the window on that stored data by
 * round robin id. Expected places and totals all follow from the same three results per group.
 * File dialogs and messages go through a script, so answers are queued before an export and the
 * texts read afterwards.
 */
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/WdfTables.h"
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "ui/roundrobin/SortAllWindow.h"
#include "ui/widgets/QovGrid.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSpinBox>

#include <memory>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// A team round robin (WDF type 1) of three groups of three, linked to a men's
// table that holds every country; in each group place 2 beats both others and
// place 1 beats place 3.
class SortAllWindowTest : public MatchDatabaseTest {
protected:
    // The order matters: the table and the round robin come first because later rows carry their
    // ids, and a group's matches are stored only once its three entrants are known.
    void SetUp() override
    {
        MatchDatabaseTest::SetUp();
        Table = CreateWdfTable(Db(), 0, u"Men"_s).value();
        TRoundRobinData settings;
        settings.Title = u"Team groups"_s;
        settings.Groups = 3;
        settings.Players = 3;
        settings.Playertype = 3;
        settings.BestOfLegs = 5;
        settings.PointsWin = 2;
        RRId = TRoundRobinData::GetNewRoundRobinId(Db(), settings).value();
        Exec(u"UPDATE RoundRobin SET Wdftype=1, Wdftable=? WHERE Id=?"_s, {Table, RRId});
        for (int g = 1; g <= 3; ++g) {
            std::vector<int> entries;
            for (int p = 1; p <= 3; ++p) {
                Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,'X',0)"_s, {u"Land%1%2"_s.arg(g).arg(p)});
                // The highest id is the row just inserted, as nothing else adds teams in between.
                const int team = Db().ScalarValue(u"SELECT max(Id) FROM Teams"_s).toInt();
                // The last argument runs on across the groups from 1 to 9: group 2, place 3 gives
                // (2 - 1) * 3 + 3 = 6.
                ASSERT_TRUE(AddTeamToWdfTable(Db(), Table, team, (g - 1) * 3 + p));
                Exec(u"INSERT INTO FourPersTeam (TeamID) VALUES (?)"_s, {team});
                // The entrant is the FourPersTeam row, not the Teams row behind it; lines, points
                // and winners use this id, while the table is given the team id.
                entries.push_back(Db().ScalarValue(u"SELECT max(Id) FROM FourPersTeam"_s).toInt());
                Exec(u"INSERT INTO RoundRobinlines (RRId,Groupnum,Player,Line) VALUES (?,?,?,?)"_s,
                     {RRId, g, entries.back(), p});
            }
            Store(g, entries, 2, 1, 3, 1);
            Store(g, entries, 2, 3, 3, 0);
            Store(g, entries, 1, 3, 3, 2);
            Winners.push_back(entries[1]);
        }
    }

    void Store(int AGroup, const std::vector<int>& AEntries, int APlace1, int APlace2, int ALegs1, int ALegs2)
    {
        for (const auto& [own, other, legsFor, legsAg] :
             {std::tuple{APlace1, APlace2, ALegs1, ALegs2}, std::tuple{APlace2, APlace1, ALegs2, ALegs1}})
            Exec(u"INSERT INTO RoundRobinpoints (RRId,Groupnum,Player,Line,Matchnum,Legfor,Legag) VALUES (?,?,?,?,?,?,?)"_s,
                 {RRId, AGroup, AEntries[static_cast<std::size_t>(own - 1)], own, other, legsFor, legsAg});
    }

    int Table = 0;
    int RRId = 0;
    // Entrant ids of the group winners in group order, group g at index g - 1.
    std::vector<int> Winners;
};

TEST_F(SortAllWindowTest, RanksEveryGroupAndSavesItsPoints)
{
    QWidget main;
    // The parent owns the window and deletes it when main leaves scope.
    auto* window = new TfrmSortAll(Db(), RRId, &main);
    for (int g = 1; g <= 3; ++g) {
        const auto* grid = window->findChild<TQovGrid*>(u"strRR%1"_s.arg(g));
        ASSERT_NE(grid, nullptr) << g;
        EXPECT_EQ(grid->Objects(1, 1), Winners[static_cast<std::size_t>(g - 1)]);
        EXPECT_EQ(grid->Cells(9, 1), u"1"_s);
        EXPECT_EQ(grid->Cells(5, 1), u"2"_s);  // WON, from the legs
        EXPECT_EQ(grid->Cells(7, 3), u"2"_s);  // LOST
        // Place 2 won 3-1 and 3-0, so 6 legs for less 1 against gives +5.
        EXPECT_EQ(grid->Cells(4, 1), u"+5"_s);
        EXPECT_FALSE(window->findChild<QLabel*>(u"labGrp%1"_s.arg(g))->text().isEmpty());
    }
    // Type 1 has no players-through spin box.
    EXPECT_FALSE(window->findChild<QAction*>(u"cmdWdf"_s) == nullptr);
    // The action is enabled because the round robin is linked to a table.
    EXPECT_TRUE(window->findChild<QAction*>(u"cmdWdf"_s)->isEnabled());

    window->SaveWdfPoints();
    // The success message for groups 1 and 2, none for the last.
    EXPECT_EQ(Script().MessageTexts(), (QStringList{u"Points successfully saved to table \"Men\""_s,
                                                    u"Points successfully saved to table \"Men\""_s}));
    const Result<std::vector<TWdfTableRow>> loaded = LoadWdfLines(Db(), Table, 0);
    ASSERT_TRUE(loaded);
    std::vector<TWdfTableRow> rows = loaded.value();
    // The rows are ranked after loading, which brings the three group winners to the front; with
    // equal totals they share position 1.
    RankWdfTable(rows, true);
    // Each group winner: RR 2 + bonus 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].Total, 5);
        EXPECT_EQ(rows[static_cast<std::size_t>(i)].Position, 1);
    }
}

// "Print" prints every group's cross table in place order with its legs,
// totals and position, several groups to a page and no order of play.
TEST_F(SortAllWindowTest, PrintsTheCrossTablesOfEveryGroup)
{
    QWidget main;
    auto* window = new TfrmSortAll(Db(), RRId, &main);
    const TRoundRobinPrintJob job = window->PrintJob();
    EXPECT_EQ(job.Title, u"Team groups"_s);
    EXPECT_FALSE(job.OnePerPage);
    EXPECT_FALSE(job.PrintOOP);
    EXPECT_TRUE(job.Standings.empty());
    ASSERT_EQ(job.Groups.size(), 3u);
    for (int g = 1; g <= 3; ++g) {
        const TPrintedGroup& group = job.Groups[static_cast<std::size_t>(g - 1)];
        EXPECT_EQ(group.Group, g);
        ASSERT_EQ(group.Places, 3);
        // A fatal check, because the rows are indexed directly below.
        ASSERT_EQ(group.Cells.size(), 3u);
        // Place 1 lost 1-3 to place 2 and beat place 3 3-2; place 2 won both.
        EXPECT_EQ(group.Cells[0].mid(0, 3), (QStringList{QString(), u"1"_s, u"3"_s})) << g;
        EXPECT_EQ(group.Cells[1].value(3), u"6"_s) << g;  // FOR
        const QStringList positions{group.Cells[0].value(10), group.Cells[1].value(10), group.Cells[2].value(10)};
        // Rows stay in place order and the position stands in column 10: two wins, one win and
        // none for places 2, 1 and 3.
        EXPECT_EQ(positions, (QStringList{u"2"_s, u"1"_s, u"3"_s})) << g;
        EXPECT_FALSE(group.Names.value(1).isEmpty());
    }
}

TEST_F(SortAllWindowTest, TheXmlFileIsAskedForAndItsFolderKept)
{
    QWidget main;
    auto* window = new TfrmSortAll(Db(), RRId, &main);
    QDir().mkpath(TempPath(u"xml"_s));
    const QString file = TempPath(u"xml/asked.xml"_s);
    // Two answers are queued: the empty list stands for a cancelled dialog, the second picks the
    // file. The first export therefore returns false and leaves no file.
    Script().Files({}).Files({file});
    EXPECT_FALSE(window->ExportToXml());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(window->ExportToXml());
    EXPECT_TRUE(QFile::exists(file));
    const std::vector<FileRequest> asked = Script().Requests<FileRequest>();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].caption, u"Export data to XML file"_s);
    EXPECT_TRUE(asked[0].save);
    // The suggested name is the title without its space.
    EXPECT_EQ(asked[0].fileName, u"Teamgroups.xml"_s);
    EXPECT_EQ(QDir(Setting::ExpScores.Read()), QDir(TempPath(u"xml"_s)));

    // A file that cannot be written is told.
    EXPECT_FALSE(window->ExportToXml(TempPath(u"no/such/folder/x.xml"_s)));
    // A single message in total also shows that neither the cancelled nor the successful export
    // raised one.
    ASSERT_EQ(Script().MessageTexts().size(), 1);
    EXPECT_FALSE(Script().MessageTexts().front().isEmpty());
}

}  // namespace
