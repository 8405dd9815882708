/*
 * Assigns team numbers to groups from fixed tables and by filling up. SeedTeamGroups combines the
 * order and reverse-order tables for the seeds; DistributeTeamsToGroups then deals the remaining
 * rows, taking the seeds already in the vector into account, so the seeds' groups must be entered
 * first. The youth lookup stands apart from both.
 */
#include "domain/roundrobin/TeamGroups.h"

#include <algorithm>
#include <array>

namespace qov {

int CeilDiv(int A, int B)
{
    if (A <= 0 || B <= 0)
        return 0;
    // 10 teams in 4 groups: 13 / 4 gives 3, the size of the largest group.
    return (A + B - 1) / B;
}

std::vector<int> TeamGroupOrder(int AGroups)
{
    switch (AGroups) {
    case 2:
        return {1, 2};
    case 4:
        return {1, 4, 3, 2};
    case 8:
        return {1, 8, 5, 4, 3, 6, 7, 2};
    case 16:
        return {1, 16, 9, 8, 12, 5, 13, 4, 3, 14, 11, 6, 10, 7, 15, 2};
    default:
        // There is at least one element even for zero or negative counts, so a caller can read the
        // first one.
        return std::vector<int>(static_cast<std::size_t>(std::max(1, AGroups)), 1);
    }
}

std::vector<int> TeamGroupReverseOrder(int AGroups)
{
    switch (AGroups) {
    case 2:
        return {2, 1};
    case 4:
        return {2, 3, 4, 1};
    case 8:
        return {2, 7, 6, 3, 4, 5, 8, 1};
    default:
        return {};
    }
}

std::vector<int> SeedTeamGroups(int ASeeds, int AGroups)
{
    std::vector<int> groups(static_cast<std::size_t>(std::max(0, ASeeds)), 0);
    if (AGroups != 2 && AGroups != 4 && AGroups != 8 && AGroups != 16)
        return groups;
    const std::vector<int> order = TeamGroupOrder(AGroups);
    const std::vector<int> reverse = TeamGroupReverseOrder(AGroups);
    // The reverse table is needed from the second round on. With 16 groups it is empty, and
    // indexing it for seed 17 would run out of range.
    if (ASeeds > AGroups && reverse.empty())
        return groups;
    for (std::size_t seed = 0; seed < groups.size(); ++seed) {
        const std::size_t round = seed / static_cast<std::size_t>(AGroups);
        // 6 seeds in 4 groups get 1, 4, 3, 2 and then, from the reverse table, 2, 3.
        const std::vector<int>& table = round % 2 == 0 ? order : reverse;
        groups[seed] = table[seed % static_cast<std::size_t>(AGroups)];
    }
    return groups;
}

void DistributeTeamsToGroups(std::vector<int>& AGroupOf, int ATeams, int ASeeds, int AGroups)
{
    const int groups = std::max(1, AGroups);
    // Element 0 is no row, so the vector's size less one caps the number of teams.
    const int teams = std::min(ATeams, static_cast<int>(AGroupOf.size()) - 1);
    if (teams <= ASeeds)
        return;
    // Rows to be dealt start empty, so that an earlier dealing does not count.
    for (int row = std::max(1, ASeeds + 1); row <= teams; ++row)
        AGroupOf[static_cast<std::size_t>(row)] = 0;
    const std::vector<int> order = TeamGroupOrder(groups);
    const int remainder = teams % groups;
    const int size = CeilDiv(teams, groups);
    auto holding = [&](int AGroup) {
        return static_cast<int>(std::count(AGroupOf.begin() + 1, AGroupOf.begin() + teams + 1, AGroup));
    };
    int position = 1;
    int current = order[0];
    // 10 teams in 4 groups without seeds: size is 3 and the remainder 2, so groups 1 and 4 at the
    // first two positions take 2 rows each, then groups 3 and 2 take 3 each. Seeds a group already
    // holds reduce its free places.
    int free = size - holding(current) - (remainder > 0 ? 1 : 0);
    int given = 0;
    for (int row = std::max(1, ASeeds + 1); row <= teams; ++row) {
        AGroupOf[static_cast<std::size_t>(row)] = current;
        // The last position never moves on and takes whatever rows are left.
        if (++given >= free && position < groups) {
            ++position;
            current = order[static_cast<std::size_t>(position - 1)];
            free = size - holding(current) - (remainder > 0 && position <= groups - remainder ? 1 : 0);
            given = 0;
        }
    }
}

std::pair<int, int> YouthRRGroupsOfTeam(int ATeam)
{
    // Each group from 1 to 8 occurs four times, and the two players of a team are never in the
    // same group.
    static constexpr std::array<std::pair<int, int>, 16> groups{{{1, 6}, {8, 2}, {5, 3}, {4, 5}, {3, 8}, {6, 3},
                                                                 {7, 4}, {2, 7}, {1, 8}, {7, 1}, {6, 2}, {3, 7},
                                                                 {4, 6}, {5, 2}, {8, 4}, {1, 5}}};
    if (ATeam < 1 || ATeam > 16)
        return {0, 0};
    return groups[static_cast<std::size_t>(ATeam - 1)];
}

}  // namespace qov
