/*
 * Drives the WDF draw page through its widgets and reads the outcome from grid cells, message
 * texts and saved workbooks. The fixture replaces the team register with twelve nations before it
 * builds the page, then finds the widgets by object name, so a renamed widget shows up at run time
 * and not at compile time. A draw follows a fixed order: set the sizes, place teams from the list,
 * then press the button that draws. Team rows start at grid row 1, and the list of teams shrinks
 * once a draw has used them.
 */
#include "tests/storage/db/MatchDatabaseFixture.h"
#include "tests/support/WorkbookReader.h"
#include "ui/knockout/WdfDrawPage.h"
#include "ui/roundrobin/TeamRoundRobinPage.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <set>

using namespace qov;
using namespace Qt::StringLiterals;

namespace {

// The number is padded to two digits, so 3 gives "Nation 03", which matches the literals that the
// tests look up.
QString Nation(int AN)
{
    return u"Nation %1"_s.arg(AN, 2, 10, QChar(u'0'));
}

// The WDF draw page over a register of national teams, with its "Teams RR"
// and "Youth RR" sub-pages.
class TeamRoundRobinPageTest : public MatchDatabaseTest {
protected:
    void SetUp() override
    {
        // The base class comes first because Exec and Db() need its database. The rows must be in
        // place before the page is built, since nothing here asks the page to reload its list.
        MatchDatabaseTest::SetUp();
        Exec(u"DELETE FROM Teams"_s);
        Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES ('NO TEAM','',0)"_s);
        for (int n = 1; n <= 12; ++n)
            Exec(u"INSERT INTO Teams (Name,ShortName,County) VALUES (?,'',0)"_s, {Nation(n)});
        Page = std::make_unique<TWdfDrawPage>(Db());
        Tabs = Page->findChild<QTabWidget*>(u"pgWdf"_s);
        Teams = Page->findChild<QListWidget*>(u"lstTeams"_s);
        TeamRR = Page->findChild<TTeamRoundRobinPage*>(u"tbTrr"_s);
        Grid = Page->findChild<TQovGrid*>(u"strRRt"_s);
    }

    QSpinBox* Spin(const char* AName) { return Page->findChild<QSpinBox*>(QString::fromLatin1(AName)); }
    QPushButton* Button(const char* AName) { return Page->findChild<QPushButton*>(QString::fromLatin1(AName)); }
    // The result is null once a team has left the list, because value(0) of an empty match list is
    // a null pointer.
    QListWidgetItem* Listed(const QString& AName) { return Teams->findItems(AName, Qt::MatchExactly).value(0); }
    void ShowTeamRR() { Tabs->setCurrentWidget(TeamRR); }

    // Page owns the widgets below it; the raw pointers stay valid just as long as Page does.
    std::unique_ptr<TWdfDrawPage> Page;
    QTabWidget* Tabs = nullptr;
    QListWidget* Teams = nullptr;
    TTeamRoundRobinPage* TeamRR = nullptr;
    TQovGrid* Grid = nullptr;
};

TEST_F(TeamRoundRobinPageTest, SpinEditsStepByPowersOfTwoAndShowTeamsPerGroup)
{
    // Until cmdNewRRt has been clicked there is no list to change, so these controls stay
    // disabled.
    for (const char* name : {"spTeamRR", "spGrpsRR", "spSeedRR", "cmdAddTrr", "cmdRndRRt"}) {
        EXPECT_FALSE(Page->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    }
    auto* tpg = Page->findChild<QLabel*>(u"labTig"_s);
    // The label rounds up: 25 / 8 is 3.125 and shows 4, while 24 / 8 shows exactly 3 further down.
    EXPECT_EQ(tpg->text(), u"4"_s);  // 25 teams in 8 groups
    Button("cmdNewRRt")->click();
    EXPECT_TRUE(Spin("spGrpsRR")->isEnabled());
    Spin("spTeamRR")->setValue(24);
    EXPECT_EQ(tpg->text(), u"3"_s);
    EXPECT_EQ(Grid->RowCount(), 24 + 2);

    QSpinBox* groups = Spin("spGrpsRR");
    groups->stepUp();
    EXPECT_EQ(groups->value(), 16);
    // 16 is the upper end for 24 teams, so this step leaves the value alone; the last stepDown
    // below does the same at 2.
    groups->stepUp();
    EXPECT_EQ(groups->value(), 16);
    for (int expected : {8, 4, 2, 2}) {
        groups->stepDown();
        EXPECT_EQ(groups->value(), expected);
    }
    EXPECT_EQ(tpg->text(), u"12"_s);
    // Every arrow builds the list anew: 8 seeds in 2 groups.
    EXPECT_EQ(Grid->Cells(3, 1), u"1"_s);
    EXPECT_EQ(Grid->Cells(3, 3), u"2"_s);
    EXPECT_EQ(Grid->Cells(2, 8), u"8"_s);
    EXPECT_TRUE(Grid->Cells(2, 9).isEmpty());
}

TEST_F(TeamRoundRobinPageTest, SeedsFromTheListThenRandomTeamsFillTheGroups)
{
    ASSERT_EQ(Teams->count(), 12);  // "NO TEAM" is not listed
    // setValue also works on a disabled spin box, so the number of teams is set before the new
    // list is made.
    Spin("spTeamRR")->setValue(10);
    Button("cmdNewRRt")->click();
    Spin("spGrpsRR")->stepDown();  // 4 groups
    Spin("spSeedRR")->stepDown();  // 4 seeds
    ShowTeamRR();
    ASSERT_EQ(Grid->RowCount(), 12);
    EXPECT_EQ(Grid->Cells(3, 2), u"4"_s);

    // Random teams need the seeds first.
    Button("cmdAddTrr")->click();
    EXPECT_EQ(Script().MessageTexts().last(), u"One or more seeds missing, fill in missing team and restart procedure!"_s);

    // Seeds by double click and by a drop; a listed team is refused.
    for (const QString& name : {u"Nation 01"_s, u"Nation 02"_s, u"Nation 03"_s})
        Q_EMIT Teams->itemDoubleClicked(Listed(name));
    EXPECT_EQ(Grid->Cells(1, 3), u"Nation 03"_s);
    // Placing a seed does not take it off the list yet; that happens with the random fill below.
    EXPECT_EQ(Teams->count(), 12);
    // The first argument is the grid row. Row 5 is free, so the refusal comes from the team and
    // not from the place.
    TeamRR->DropTeam(5, *Listed(u"Nation 01"_s));
    EXPECT_EQ(Script().MessageTexts().last(), u"Team exists in list !"_s);
    TeamRR->DropTeam(4, *Listed(u"Nation 04"_s));
    EXPECT_EQ(Grid->Cells(1, 4), u"Nation 04"_s);
    EXPECT_EQ(Grid->Objects(1, 4), Listed(u"Nation 04"_s)->data(Qt::UserRole).toInt());
    // Two missing ids would both read as 0 and compare equal, hence the separate check for a
    // positive id.
    EXPECT_GT(Grid->Objects(1, 4), 0);
    EXPECT_TRUE(TTeamRRGrid::AcceptsDragFrom(Teams));
    EXPECT_FALSE(TTeamRRGrid::AcceptsDragFrom(Page->findChild<QListWidget*>(u"lstLog"_s)));

    Script().ClearShown();
    Button("cmdAddTrr")->click();
    EXPECT_TRUE(Script().MessageTexts().isEmpty());
    // Ten distinct names in ten rows prove that no team was drawn twice. A single blank row would
    // still count as one distinct name, so the empty name is checked separately.
    std::set<QString> names;
    std::map<int, int> sizes;
    for (int row = 1; row <= 10; ++row) {
        names.insert(Grid->Cells(1, row));
        ++sizes[Grid->Cells(3, row).toInt()];
    }
    EXPECT_EQ(names.size(), 10u);
    EXPECT_FALSE(names.contains(QString()));
    // Ten teams do not divide evenly by four groups: 2 + 3 + 3 + 2 = 10.
    EXPECT_EQ(sizes, (std::map<int, int>{{1, 2}, {2, 3}, {3, 3}, {4, 2}}));
    // Every team on the sheet left the list: two stay.
    EXPECT_EQ(Teams->count(), 2);
    EXPECT_EQ(Page->findChild<QLabel*>(u"labTeams"_s)->text(), u"Teams (2)"_s);
    // The sheet is full: the next team finds no row.
    Q_EMIT Teams->itemDoubleClicked(Teams->item(0));
    EXPECT_TRUE(Script().MessageTexts().last().endsWith(u", no available row!"_s));

    const QString seed1 = Grid->Cells(1, 1);
    Button("cmdRndRRt")->click();
    EXPECT_EQ(Grid->Cells(1, 1), seed1);
    std::set<QString> shuffled;
    for (int row = 1; row <= 10; ++row)
        shuffled.insert(Grid->Cells(1, row));
    // Comparing sets shows that the shuffle neither loses nor adds a team. The order is not
    // checked, because a random order may repeat.
    EXPECT_EQ(shuffled, names);
    EXPECT_FALSE(Grid->Cells(3, 10).isEmpty());

    // Saved from the sub-page as the sheet "Teams Round Robin".
    QTemporaryDir folder;
    const QString file = folder.filePath(u"draw.xlsx"_s);
    Script().Files({file});
    Page->SaveCurrentGrid();
    ASSERT_EQ(Script().Requests<FileRequest>().back().fileName, u"draw.xlsx"_s);
    const test::ReadBook book = test::ReadWorkbook(file, folder.filePath(u"unpacked"_s));
    ASSERT_EQ(book.Sheets, QStringList{u"Teams Round Robin"_s});
    EXPECT_EQ(book.Cells[0].at(u"B2"_s), seed1);
    // Sheet cells are one further on than grid cells: column 3, row 10 becomes D11, just as column
    // 1, row 1 becomes B2.
    EXPECT_EQ(book.Cells[0].at(u"D11"_s), Grid->Cells(3, 10));
}

TEST_F(TeamRoundRobinPageTest, YouthRoundRobinListsBothPlayersOfEveryTeamByGroup)
{
    Page->findChild<QSpinBox*>(u"spTeams"_s)->setValue(16);
    for (int n = 1; n <= 12; ++n)
        Q_EMIT Teams->itemDoubleClicked(Listed(Nation(n)));
    QPushButton* youth = Button("cmdYouthRR");
    EXPECT_FALSE(youth->isEnabled());
    Button("cmdRandTeams")->click();
    ASSERT_TRUE(youth->isEnabled());
    const TQovGrid* teams = Page->findChild<TQovGrid*>(u"strT"_s);
    // Maps a team name to its drawn number, read before the click so that the youth groups can be
    // compared with it.
    std::map<QString, int> numberOf;
    for (int row = 1; row <= 16; ++row)
        numberOf[teams->Cells(1, row)] = teams->Cells(2, row).toInt();
    youth->click();

    const TQovGrid* grid = Page->findChild<TQovGrid*>(u"strYouth"_s);
    EXPECT_EQ(Tabs->currentWidget()->objectName(), u"tbYouth"_s);
    ASSERT_EQ(grid->RowCount(), 2 * 16 + 1);
    std::map<int, int> sizes;
    for (int row = 1; row <= 32; ++row) {
        const int group = grid->Cells(3, row).toInt();
        ++sizes[group];
        if (row > 1) {
            const int before = grid->Cells(3, row - 1).toInt();
            EXPECT_LE(before, group) << row;
            if (before == group) {
                // Within a group the rows are ordered by the text in column 2, so an "A" never
                // follows a "B".
                EXPECT_LE(grid->Cells(2, row - 1), grid->Cells(2, row)) << row;
            }
        }
    }
    EXPECT_EQ(sizes.size(), 8u);
    for (const auto& [group, size] : sizes) {
        EXPECT_EQ(size, 4) << group;
    }
    // Nation 01's players sit in the groups of its drawn number.
    const int number = numberOf.at(u"Nation 01"_s);
    const int groupsA[] = {1, 8, 5, 4, 3, 6, 7, 2, 1, 7, 6, 3, 4, 5, 8, 1};
    for (int row = 1; row <= 32; ++row)
        if (grid->Cells(1, row) == u"Nation 01"_s && grid->Cells(2, row) == u"A"_s) {
            // Drawn numbers start at 1 and the table at 0: number 3 reads groupsA[2], which is
            // group 5.
            EXPECT_EQ(grid->Cells(3, row).toInt(), groupsA[number - 1]);
        }

    // Saved from the sub-page as its own sheet.
    QTemporaryDir folder;
    const QString file = folder.filePath(u"youth.xlsx"_s);
    Script().Files({file});
    Page->SaveCurrentGrid();
    const test::ReadBook book = test::ReadWorkbook(file, folder.filePath(u"unpacked"_s));
    ASSERT_EQ(book.Sheets, QStringList{u"Youth Round Robin"_s});
    EXPECT_EQ(book.Cells[0].at(u"B2"_s), grid->Cells(1, 1));
}

}  // namespace
