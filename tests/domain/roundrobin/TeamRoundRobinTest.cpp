/*
 * Runs the team worksheet through its life: Setup lays out the rows and seats the seeds in groups,
 * teams are inserted or dropped by hand, PlaceTeamsAtRandom fills the rows below the seeds from a
 * list, and DistributeTeamsToGroups then assigns those rows to groups. Placing and dealing are
 * separate steps, and a shuffle clears the groups, so dealing has to follow it again. Refused
 * operations return an error text and must leave both sheet and list unchanged. The youth rows and
 * the spin edit steps are checked independently of the sheet.
 */
#include "domain/roundrobin/TeamRoundRobin.h"
#include "domain/util/RandomEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace qov;

namespace {

// The id doubles as the number in the name, so ranges that do not overlap give teams that do not
// clash.
std::vector<TTeamItem> Teams(int AFirst, int ACount)
{
    std::vector<TTeamItem> teams;
    for (int id = AFirst; id < AFirst + ACount; ++id)
        teams.push_back({QStringLiteral("Country %1").arg(id), id});
    return teams;
}

// A worksheet whose seeded rows hold the teams 1..seeds.
TTeamRoundRobin Seeded(int ATeams, int ASeeds, int AGroups)
{
    // Inserting goes from the top, so on a fresh sheet the teams land exactly in the seeded rows.
    // The number is taken from Seeds() and not from ASeeds because Setup lowers it when there are
    // fewer teams than seeds.
    TTeamRoundRobin sheet;
    sheet.Setup(ATeams, ASeeds, AGroups);
    for (const TTeamItem& team : Teams(1, sheet.Seeds()))
        sheet.InsertIntoFirstEmptyRow(team);
    return sheet;
}

// Teams that have not been dealt are counted under group 0.
std::map<int, int> GroupSizes(const TTeamRoundRobin& ASheet)
{
    std::map<int, int> sizes;
    for (int row = 1; row <= ASheet.Teams(); ++row)
        ++sizes[ASheet.Row(row).Group];
    return sizes;
}

TEST(TeamRoundRobinTest, SetupSeatsTheSeedsByTheGroupTables)
{
    TTeamRoundRobin sheet;
    sheet.Setup(8, 8, 4);
    // Eight teams give ten rows: row 0 is the header and row 9 is an empty row below the last
    // team.
    ASSERT_EQ(sheet.RowCount(), 10);
    std::vector<int> groups;
    for (int row = 1; row <= 8; ++row) {
        EXPECT_EQ(sheet.Row(row).Seed, row);
        groups.push_back(sheet.Row(row).Group);
    }
    EXPECT_EQ(groups, (std::vector<int>{1, 4, 3, 2, 2, 3, 4, 1}));
    EXPECT_TRUE(sheet.Row(9).IsEmpty());

    // More seeds than teams seat only the teams; no groups seat nobody.
    sheet.Setup(8, 16, 16);
    EXPECT_EQ(sheet.Seeds(), 8);
    EXPECT_EQ(sheet.RowCount(), 10);
    sheet.Setup(6, 2, 0);
    // Without groups the seeded row keeps group 0, which means not assigned.
    EXPECT_EQ(sheet.Row(1).Group, 0);
}

TEST(TeamRoundRobinTest, RandomTeamsFillTheRowsBelowTheSeedsAndAreDealtToGroups)
{
    // 10 teams in 4 groups with 4 seeds: groups 1 and 4 (first in the order)
    // end with 2 teams, groups 3 and 2 with 3.
    TTeamRoundRobin sheet = Seeded(10, 4, 4);
    std::vector<TTeamItem> list = Teams(1, 12);  // the seeds and 8 more
    // A fixed seed keeps the run repeatable. The assertions hold for any order the engine gives,
    // apart from the check that a shuffle moved something.
    TQovRandomEngine engine(7);
    ASSERT_TRUE(sheet.PlaceTeamsAtRandom(list, engine));
    sheet.DistributeTeamsToGroups();
    std::set<int> listed;
    for (int row = 1; row <= 10; ++row) {
        EXPECT_FALSE(sheet.Row(row).IsEmpty()) << row;
        listed.insert(sheet.Row(row).Team);
    }
    // Ten different ids in ten rows show that no team was placed twice, although the seeds were on
    // the list too.
    EXPECT_EQ(listed.size(), 10u);
    EXPECT_EQ(GroupSizes(sheet), (std::map<int, int>{{1, 2}, {2, 3}, {3, 3}, {4, 2}}));
    // The extra teams stay in the list, the placed and seeded ones leave it.
    ASSERT_EQ(list.size(), 2u);
    for (const TTeamItem& team : list) {
        EXPECT_FALSE(listed.contains(team.Id));
    }

    // A shuffle keeps the seeds and the teams, and deals the groups again.
    const TTeamRoundRobin before = sheet;
    bool moved = false;
    // A correct shuffle can return the same order by chance, so up to five are tried before the
    // lack of any movement counts as a failure.
    for (int round = 0; round < 5 && !moved; ++round) {
        ASSERT_TRUE(sheet.ShuffleUnseededTeams(engine));
        for (int row = 5; row <= 10; ++row)
            moved = moved || sheet.Row(row).Team != before.Row(row).Team;
    }
    EXPECT_TRUE(moved);
    std::set<int> shuffled;
    for (int row = 1; row <= 10; ++row) {
        if (row <= 4) {
            EXPECT_EQ(sheet.Row(row).Team, before.Row(row).Team);
        }
        shuffled.insert(sheet.Row(row).Team);
    }
    EXPECT_EQ(shuffled, listed);
    // The shuffle has cleared the groups below the seeds; they stay 0 until the teams are dealt
    // again, and the sizes then match the first dealing.
    EXPECT_EQ(sheet.Row(5).Group, 0);
    sheet.DistributeTeamsToGroups();
    EXPECT_EQ(GroupSizes(sheet), (std::map<int, int>{{1, 2}, {2, 3}, {3, 3}, {4, 2}}));
}

TEST(TeamRoundRobinTest, RefusalsLeaveTheWorksheetAsItWas)
{
    struct Case {
        const char* name;
        // Setup asks for 2 seeds, so 1 leaves a seeded row empty and 2 fills both.
        int seedsGiven;
        int extraRow;  // a row below the seeds filled beforehand, 0 none
        int newTeams;  // teams of the list not yet on the sheet
        QString error;
    };
    const Case cases[] = {
        {"seed missing", 1, 0, 10, QStringLiteral("One or more seeds missing, fill in missing team and restart procedure!")},
        {"rows below filled", 2, 5, 10, QStringLiteral("Rows below seeded teams are not empty, restart procedure!")},
        // The seeds on the list do not count: 5 new teams for 6 rows.
        {"too few teams", 2, 0, 5, QStringLiteral("Operation aborted, not enough teams in list!")},
    };
    for (const Case& c : cases) {
        TTeamRoundRobin sheet;
        // Rows 1 and 2 are seeded, which leaves rows 3 to 8, six in all, to be filled from the
        // list.
        sheet.Setup(8, 2, 2);
        for (const TTeamItem& team : Teams(1, c.seedsGiven))
            sheet.InsertIntoFirstEmptyRow(team);
        if (c.extraRow > 0) {
            ASSERT_TRUE(sheet.DropOnRow(c.extraRow, {QStringLiteral("Extra"), 99}).value());
        }
        // The seeds stand on the list as well. In the last case it therefore holds 7 teams, which
        // looks like enough for 6 rows although just 5 can be used.
        std::vector<TTeamItem> list = Teams(1, 2);
        for (const TTeamItem& team : Teams(10, c.newTeams))
            list.push_back(team);
        const std::vector<TTeamItem> listBefore = list;
        const TTeamRoundRobin before = sheet;
        TQovRandomEngine engine(1);
        const Result<void> placed = sheet.PlaceTeamsAtRandom(list, engine);
        ASSERT_FALSE(placed) << c.name;
        EXPECT_EQ(placed.error(), c.error) << c.name;
        // An operation that took teams off the list before finding the problem would fail here.
        EXPECT_EQ(list.size(), listBefore.size()) << c.name;
        for (int row = 1; row < sheet.RowCount(); ++row) {
            EXPECT_EQ(sheet.Row(row).Name, before.Row(row).Name) << c.name << " row " << row;
        }
    }

    // Just the two seeds are seated, so the rows below them are still empty and the shuffle has to
    // refuse.
    TTeamRoundRobin notFull = Seeded(8, 2, 2);
    TQovRandomEngine engine(1);
    const Result<void> shuffled = notFull.ShuffleUnseededTeams(engine);
    ASSERT_FALSE(shuffled);
    EXPECT_EQ(shuffled.error(), QStringLiteral("Operation aborted, list is not full!"));
    EXPECT_EQ(notFull.Row(1).Team, 1);
}

TEST(TeamRoundRobinTest, DropsAndInsertsTakeOnlyEmptyTeamRows)
{
    TTeamRoundRobin sheet;
    sheet.Setup(8, 2, 2);
    // The result has three outcomes: true for a team taken, false for a row that takes nothing,
    // and an error when the team is already on the sheet.
    EXPECT_TRUE(sheet.DropOnRow(3, {QStringLiteral("Wales"), 5}).value());
    EXPECT_EQ(sheet.Row(3).Team, 5);
    // A filled row, the header and the empty row below the teams take nothing.
    for (int row : {3, 0, 9, 12}) {
        EXPECT_FALSE(sheet.DropOnRow(row, {QStringLiteral("Malta"), 6}).value()) << row;
    }
    const Result<bool> again = sheet.DropOnRow(4, {QStringLiteral("Wales"), 5});
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), QStringLiteral("Team exists in list !"));
    EXPECT_TRUE(sheet.Row(4).IsEmpty());

    // The first empty row is row 1, above the team dropped on row 3. With Malta there, the six
    // teams that follow fill rows 2 and 4 to 8.
    EXPECT_EQ(sheet.InsertIntoFirstEmptyRow({QStringLiteral("Malta"), 6}), 1);
    for (const TTeamItem& team : Teams(20, 6)) {
        EXPECT_GT(sheet.InsertIntoFirstEmptyRow(team), 0);
    }
    // With all eight team rows filled, 0 reports that there was no place; the empty row 9 is not
    // used as a spare.
    EXPECT_EQ(sheet.InsertIntoFirstEmptyRow({QStringLiteral("Spain"), 30}), 0);
    EXPECT_TRUE(sheet.Row(9).IsEmpty());
}

TEST(TeamRoundRobinTest, NoGroupsDealEveryTeamIntoOneGroup)
{
    // Zero groups is a legal setup. The four teams on the list exactly fill rows 3 to 6, and those
    // are the rows checked for group 1.
    TTeamRoundRobin sheet = Seeded(6, 2, 0);
    std::vector<TTeamItem> list = Teams(10, 4);
    TQovRandomEngine engine(3);
    ASSERT_TRUE(sheet.PlaceTeamsAtRandom(list, engine));
    sheet.DistributeTeamsToGroups();
    for (int row = 3; row <= 6; ++row) {
        EXPECT_EQ(sheet.Row(row).Group, 1) << row;
    }
}

TEST(TeamRoundRobinTest, SpinEditsStepThroughPowersOfTwo)
{
    struct Case {
        int value, steps, expected;
    };
    // The last two arguments are the bounds, so 16 does not step up and 2 does not step down. Zero
    // steps return the value untouched, even 5, which is no power of two.
    for (const Case c : {Case{2, 1, 4}, Case{4, 1, 8}, Case{8, 1, 16}, Case{16, 1, 16}, Case{16, -1, 8}, Case{8, -1, 4},
                         Case{4, -1, 2}, Case{2, -1, 2}, Case{5, 0, 5}})
        EXPECT_EQ(PowerOfTwoStep(c.value, c.steps, 2, 16), c.expected) << c.value << " by " << c.steps;
}

TEST(TeamRoundRobinTest, YouthPlayersAreSortedByGroupWithAFirst)
{
    std::vector<TYouthTeam> teams;
    // The teams are added from 16 down to 1, so rows that were merely copied in the given order
    // would fail the checks below.
    for (int n = 16; n >= 1; --n)
        teams.push_back({QStringLiteral("Country %1").arg(n), n});
    teams.push_back({QStringLiteral("Late entry"), 17});
    const std::vector<TYouthRRRow> rows = YouthRoundRobinRows(teams);
    // 17 teams with two players each make 34 rows.
    ASSERT_EQ(rows.size(), 34u);
    std::map<int, int> sizes;
    // Just the first 32 rows are in groups. They must ascend by group and, within one group, by
    // player, so that A stands before B.
    for (std::size_t i = 0; i < 32; ++i) {
        ++sizes[rows[i].Group];
        if (i > 0) {
            EXPECT_LE(rows[i - 1].Group, rows[i].Group);
            if (rows[i - 1].Group == rows[i].Group) {
                EXPECT_LE(rows[i - 1].Player, rows[i].Player);
            }
        }
    }
    EXPECT_EQ(sizes.size(), 8u);
    for (const auto& [group, size] : sizes) {
        EXPECT_EQ(size, 4) << group;
    }
    // Team 6 plays in groups 6 (A) and 3 (B); a 17th team has no groups.
    int found = 0;
    for (const TYouthRRRow& row : rows)
        if (row.Country == QStringLiteral("Country 6")) {
            EXPECT_EQ(row.Group, row.Player == QStringLiteral("A") ? 6 : 3);
            ++found;
        }
    EXPECT_EQ(found, 2);
    // Group 0 is the lowest number, yet the team without groups has to come last and not first.
    EXPECT_EQ(rows[32].Country, QStringLiteral("Late entry"));
    EXPECT_EQ(rows[33].Group, 0);
}

}  // namespace
