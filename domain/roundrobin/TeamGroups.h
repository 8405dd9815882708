#pragma once

#include <utility>
#include <vector>

namespace qov {

// The groups of a team round robin: the order in which groups receive teams
// for 2, 4, 8 and 16 groups, the seeds' groups, the dealing of the other
// teams, and the fixed groups of a youth round robin of 16 teams.

// a / b rounded up; 0 when a or b is not positive.
int CeilDiv(int A, int B);

// The group at every position (element 0 = position 1); for a group count
// other than 2, 4, 8 or 16 group 1 at every position.
std::vector<int> TeamGroupOrder(int AGroups);
// The reverse order for 2, 4 and 8 groups; empty otherwise.
std::vector<int> TeamGroupReverseOrder(int AGroups);

// The groups of the seeds 1..ASeeds (element 0 = seed 1): dealt in rounds
// of the group count, the order, then the reverse order, and so on; 0 where
// no group is given (another group count, or 16 groups with more seeds).
std::vector<int> SeedTeamGroups(int ASeeds, int AGroups);

// Gives rows ASeeds+1..ATeams of AGroupOf (element r = row r, element 0
// unused, size at least ATeams + 1) their groups, the groups filled in their
// order so that they end with sizes differing by at most one (the first
// positions of the order one team smaller when the teams do not divide
// evenly). A group count below 1 counts as one group.
void DistributeTeamsToGroups(std::vector<int>& AGroupOf, int ATeams, int ASeeds, int AGroups);

// The groups (1..8) of the players A and B of team 1..16 of a youth round
// robin; {0, 0} for another team number.
std::pair<int, int> YouthRRGroupsOfTeam(int ATeam);

}  // namespace qov
