/*
 * Checks the arithmetic that assigns teams to groups: seeds first, by fixed orders, then the
 * remaining rows so that the groups stay level. SeedTeamGroups returns a list counted from 0,
 * while DistributeTeamsToGroups works in place on a list indexed by row from 1, so the tests shift
 * by one when they copy seeds across. The youth teams follow a separate fixed assignment that
 * gives each of 16 teams two groups.
 */
#include "domain/roundrobin/TeamGroups.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace qov;

namespace {

// Index 0 is not a team and is skipped, so the list needs at least ATeams + 1 entries. A row that
// was not dealt shows up under group 0.
std::map<int, int> Sizes(const std::vector<int>& AGroupOf, int ATeams)
{
    std::map<int, int> sizes;
    for (int row = 1; row <= ATeams; ++row)
        ++sizes[AGroupOf[static_cast<std::size_t>(row)]];
    return sizes;
}

TEST(TeamGroupsTest, CeilDivAndOrders)
{
    EXPECT_EQ(CeilDiv(10, 4), 3);
    EXPECT_EQ(CeilDiv(8, 4), 2);
    EXPECT_EQ(CeilDiv(0, 4), 0);
    // A divisor of zero yields 0 instead of dividing.
    EXPECT_EQ(CeilDiv(5, 0), 0);
    // A group count without an order of its own, such as 3, gives group 1 for every place.
    EXPECT_EQ(TeamGroupOrder(3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(TeamGroupOrder(0), (std::vector<int>{1}));
    EXPECT_TRUE(TeamGroupReverseOrder(16).empty());
}

TEST(TeamGroupsTest, SeedsAreDealtInRoundsOfOrderAndReverseOrder)
{
    EXPECT_EQ(SeedTeamGroups(3, 4), (std::vector<int>{1, 4, 3}));
    // Four groups are dealt 1, 4, 3, 2 and then back 2, 3, 4, 1, so the fifth and sixth seeds land
    // in groups 2 and 3.
    EXPECT_EQ(SeedTeamGroups(6, 4), (std::vector<int>{1, 4, 3, 2, 2, 3}));
    EXPECT_EQ(SeedTeamGroups(5, 2), (std::vector<int>{1, 2, 2, 1, 1}));
    // Sixteen groups have no reverse order, so a 17th seed cannot be placed and the whole result
    // is zeros.
    EXPECT_EQ(SeedTeamGroups(17, 16), std::vector<int>(17, 0));
    EXPECT_EQ(SeedTeamGroups(2, 3), (std::vector<int>{0, 0}));
}

TEST(TeamGroupsTest, TeamsAreDealtSoGroupSizesDifferByOneAtMost)
{
    struct Case {
        int teams, seeds, groups;
    };
    for (const Case c : {Case{16, 4, 4}, Case{10, 4, 4}, Case{13, 2, 4}, Case{32, 8, 8}, Case{30, 0, 8},
                         Case{40, 16, 16}, Case{9, 2, 2}}) {
        std::vector<int> groupOf(static_cast<std::size_t>(c.teams + 2), 0);
        const std::vector<int> seeds = SeedTeamGroups(c.seeds, c.groups);
        for (int s = 1; s <= c.seeds; ++s)
            groupOf[static_cast<std::size_t>(s)] = seeds[static_cast<std::size_t>(s - 1)];
        DistributeTeamsToGroups(groupOf, c.teams, c.seeds, c.groups);
        const std::map<int, int> sizes = Sizes(groupOf, c.teams);
        // The count proves that every group received a team. With 10 teams in 4 groups, for
        // example, the sizes must be two 3s and two 2s.
        ASSERT_EQ(static_cast<int>(sizes.size()), c.groups) << c.teams << "/" << c.groups;
        int smallest = c.teams;
        int largest = 0;
        for (const auto& [group, size] : sizes) {
            EXPECT_GE(group, 1);
            smallest = std::min(smallest, size);
            largest = std::max(largest, size);
        }
        EXPECT_LE(largest - smallest, 1) << c.teams << "/" << c.groups;
        // The seeds keep their groups.
        for (int s = 1; s <= c.seeds; ++s)
            EXPECT_EQ(groupOf[static_cast<std::size_t>(s)], seeds[static_cast<std::size_t>(s - 1)]);
    }
}

TEST(TeamGroupsTest, AGroupWithoutRoomStillTakesOneRowAndNoGroupsCountAsOne)
{
    // The seeds already occupy groups 1 and 2; the third team goes to group 1 and makes the sizes
    // 2 and 1.
    std::vector<int> groupOf{0, 1, 2, 0};
    DistributeTeamsToGroups(groupOf, 3, 2, 2);
    EXPECT_EQ(groupOf[3], 1);

    // An earlier dealing does not count, and zero groups deal into group 1.
    std::vector<int> again{0, 0, 0, 4, 4};
    DistributeTeamsToGroups(again, 4, 0, 0);
    EXPECT_EQ(again, (std::vector<int>{0, 1, 1, 1, 1}));
}

TEST(TeamGroupsTest, YouthTeamsFillEightGroupsOfFourWithoutPartners)
{
    std::map<int, int> sizes;
    for (int team = 1; team <= 16; ++team) {
        // Two different groups per team keep its two players apart; 16 teams with two places each
        // give the 32 places of eight groups of four.
        const auto [a, b] = YouthRRGroupsOfTeam(team);
        EXPECT_NE(a, b) << team;
        ++sizes[a];
        ++sizes[b];
    }
    ASSERT_EQ(sizes.size(), 8u);
    for (const auto& [group, size] : sizes)
        EXPECT_EQ(size, 4) << group;
    EXPECT_EQ(YouthRRGroupsOfTeam(3), (std::pair<int, int>{5, 3}));
    EXPECT_EQ(YouthRRGroupsOfTeam(17), (std::pair<int, int>{0, 0}));
}

}  // namespace
