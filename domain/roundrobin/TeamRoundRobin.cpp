/*
 * Keeps a worksheet of teams in numbered rows and fills it by hand or at random. Setup sizes the
 * rows and gives the seeds their groups; the rows are then filled singly or by PlaceTeamsAtRandom,
 * and DistributeTeamsToGroups gives the rows below the seeds their groups. Groups belong to rows,
 * not to teams, so filling a row leaves its group alone, but shuffling resets it and calls for a
 * new distribution. PowerOfTwoStep and YouthRoundRobinRows do not use the worksheet.
 */
#include "domain/roundrobin/TeamRoundRobin.h"

#include "domain/roundrobin/TeamGroups.h"
#include "domain/util/RandomEngine.h"

#include <algorithm>

namespace qov {

void TTeamRoundRobin::Clear()
{
    // Two rows, the header and the spare last one, are the minimum the other methods count on,
    // since they search from the second element. The group count is kept.
    FRows.assign(2, TTeamRRRow{});
    FTeams = 0;
    FSeeds = 0;
}

void TTeamRoundRobin::Setup(int ATeams, int ASeeds, int AGroups)
{
    FTeams = std::max(0, ATeams);
    // The seed count never exceeds the team count, so the seed loop stays within the team rows.
    FSeeds = std::clamp(ASeeds, 0, FTeams);
    FGroups = AGroups;
    FRows.assign(static_cast<std::size_t>(FTeams + 2), TTeamRRRow{});
    const std::vector<int> groups = SeedTeamGroups(FSeeds, AGroups);
    for (int seed = 1; seed <= FSeeds; ++seed) {
        At(seed).Seed = seed;
        At(seed).Group = groups[static_cast<std::size_t>(seed - 1)];
    }
}

bool TTeamRoundRobin::Contains(const QString& AName) const
{
    // The search includes the spare last row, which stays empty, so an empty name counts as
    // listed.
    return std::any_of(FRows.begin() + 1, FRows.end(), [&](const TTeamRRRow& ARow) { return ARow.Name == AName; });
}

int TTeamRoundRobin::InsertIntoFirstEmptyRow(const TTeamItem& ATeam)
{
    for (int row = 1; row <= FTeams; ++row)
        if (At(row).IsEmpty()) {
            At(row).Name = ATeam.Name;
            At(row).Team = ATeam.Id;
            return row;
        }
    return 0;
}

Result<bool> TTeamRoundRobin::DropOnRow(int ARow, const TTeamItem& ATeam)
{
    // Tested before the name, so dropping a listed team onto a filled row gives false and not the
    // message.
    if (ARow < 1 || ARow > FTeams || !At(ARow).IsEmpty())
        return false;
    if (Contains(ATeam.Name))
        return Failure{QStringLiteral("Team exists in list !")};
    At(ARow).Name = ATeam.Name;
    At(ARow).Team = ATeam.Id;
    return true;
}

void TTeamRoundRobin::DistributeTeamsToGroups()
{
    std::vector<int> groupOf(FRows.size(), 0);
    for (int row = 1; row <= FTeams; ++row)
        groupOf[static_cast<std::size_t>(row)] = At(row).Group;
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function. Empty rows below the seeds get a group as well.
    qov::DistributeTeamsToGroups(groupOf, FTeams, FSeeds, FGroups);
    for (int row = FSeeds + 1; row <= FTeams; ++row)
        At(row).Group = groupOf[static_cast<std::size_t>(row)];
}

void TTeamRoundRobin::PlaceAtRandom(std::vector<TTeamItem>& AList, TQovRandomEngine& AEngine)
{
    if (FTeams > FSeeds) {
        // The engine belongs to the caller and keeps these settings after the call. Unique is set
        // because each row below the seeds can take only one team.
        AEngine.Unique = true;
        AEngine.SetMaxNumber(FTeams);
        AEngine.SetMinNumber(FSeeds + 1);
        for (const TTeamItem& team : AList) {
            // Tested before drawing, so a listed team uses up no random number.
            if (Contains(team.Name))
                continue;
            const int row = AEngine.GetRandom();
            // A number outside the rows below the seeds writes nothing, and the team stays in
            // AList.
            if (row < FSeeds + 1 || row > FTeams)
                continue;
            At(row).Name = team.Name;
            At(row).Team = team.Id;
        }
    }
    // Runs even when there are no rows to fill, and also removes seeds still in the list. Id and
    // name must both match, so a team that shares only its name with a listed one remains.
    std::erase_if(AList, [this](const TTeamItem& ATeam) {
        return std::any_of(FRows.begin() + 1, FRows.end(), [&](const TTeamRRRow& ARow) {
            return !ARow.IsEmpty() && ARow.Team == ATeam.Id && ARow.Name == ATeam.Name;
        });
    });
}

Result<void> TTeamRoundRobin::PlaceTeamsAtRandom(std::vector<TTeamItem>& AList, TQovRandomEngine& AEngine)
{
    // All tests come before PlaceAtRandom, so a refusal leaves the rows, the list and the engine
    // as they were.
    for (int row = 1; row <= FSeeds; ++row)
        if (At(row).IsEmpty())
            return Failure{QStringLiteral("One or more seeds missing, fill in missing team and restart procedure!")};
    for (int row = FSeeds + 1; row <= FTeams; ++row)
        if (!At(row).IsEmpty())
            return Failure{QStringLiteral("Rows below seeded teams are not empty, restart procedure!")};
    // Only teams not listed yet can fill the rows below the seeds.
    const auto fresh = std::count_if(AList.begin(), AList.end(), [this](const TTeamItem& ATeam) {
        return !Contains(ATeam.Name);
    });
    if (fresh < FTeams - FSeeds)
        return Failure{QStringLiteral("Operation aborted, not enough teams in list!")};
    PlaceAtRandom(AList, AEngine);
    return {};
}

Result<void> TTeamRoundRobin::ShuffleUnseededTeams(TQovRandomEngine& AEngine)
{
    for (int row = 1; row <= FTeams; ++row)
        if (At(row).IsEmpty())
            return Failure{QStringLiteral("Operation aborted, list is not full!")};
    std::vector<TTeamItem> unseeded;
    for (int row = FSeeds + 1; row <= FTeams; ++row) {
        unseeded.push_back({At(row).Name, At(row).Team});
        // The row must be emptied before placing, because PlaceAtRandom skips names that are still
        // listed. This also clears the row's group.
        At(row) = TTeamRRRow{};
    }
    PlaceAtRandom(unseeded, AEngine);
    return {};
}

int PowerOfTwoStep(int AValue, int ASteps, int AMin, int AMax)
{
    if (ASteps == 0)
        return std::clamp(AValue, AMin, AMax);
    // The spin edit's plain step is taken first and then widened: 4 up is 5, giving 8; 8 down is
    // 7, giving 4. This suits steps of one from a power of two; 4 moved by 2 would give 10. AMin
    // must not exceed AMax.
    const int moved = std::clamp(AValue + ASteps, AMin, AMax);
    if (moved < 2)
        return std::clamp(2, AMin, AMax);
    return std::clamp(ASteps > 0 ? 2 * moved - 2 : (moved + 1) / 2, AMin, AMax);
}

std::vector<TYouthRRRow> YouthRoundRobinRows(const std::vector<TYouthTeam>& ATeams)
{
    std::vector<TYouthRRRow> rows;
    rows.reserve(ATeams.size() * 2);
    for (const TYouthTeam& team : ATeams) {
        const auto [first, second] = YouthRRGroupsOfTeam(team.Number);
        rows.push_back({team.Name, QStringLiteral("A"), first});
        rows.push_back({team.Name, QStringLiteral("B"), second});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TYouthRRRow& ALeft, const TYouthRRRow& ARight) {
        // The first part of the key is 1 only for group 0, which puts players without a group
        // after group 8.
        const auto key = [](const TYouthRRRow& ARow) { return std::pair(ARow.Group == 0 ? 1 : 0, ARow.Group); };
        if (key(ALeft) != key(ARight))
            return key(ALeft) < key(ARight);
        // Rows equal in group and player keep the order of ATeams, as the sort is stable. With
        // teams 1 to 16 in order, group 1 lists A of teams 1, 9 and 16, then B of team 10.
        return ALeft.Player < ARight.Player;
    });
    return rows;
}

}  // namespace qov
