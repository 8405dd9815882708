#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

namespace qov {

class TQovRandomEngine;

// A team of a picking list: its name and its id in the register.
struct TTeamItem {
    QString Name;
    int Id = 0;
};

// One row of a team round-robin worksheet.
struct TTeamRRRow {
    QString Name;
    int Team = 0;   // the team's id; 0 on an empty row
    int Seed = 0;   // 1..seeds on the seeded rows
    int Group = 0;  // 0 while the row has no group

    bool IsEmpty() const { return Name.isEmpty(); }
};

// The worksheet that puts national teams into round-robin groups before any
// match is played: the seeded teams on the first rows with the groups of the
// fixed group-order tables, the other teams below them placed at random and
// dealt to the groups so that group sizes differ by one at most. Rows are
// numbered from 1 like the grid that shows them; the row below the teams
// stays empty. Nothing of it is stored.
class TTeamRoundRobin {
public:
    // A new worksheet of ATeams empty rows; rows 1..seeds carry their seed
    // number and the group the tables give it. Seeds beyond the teams are
    // not seated.
    void Setup(int ATeams, int ASeeds, int AGroups);
    // Empties every row and leaves no teams.
    void Clear();

    int Teams() const { return FTeams; }
    int Seeds() const { return FSeeds; }
    int Groups() const { return FGroups; }
    // Rows 0..Teams() + 1: row 0 stands for the grid's header, the last row
    // stays empty.
    int RowCount() const { return static_cast<int>(FRows.size()); }
    const TTeamRRRow& Row(int ARow) const { return FRows.at(static_cast<std::size_t>(ARow)); }

    // Whether a row's name is exactly AName.
    bool Contains(const QString& AName) const;
    // Writes the team into the first empty row of 1..Teams(); that row, or 0
    // when every row is taken.
    int InsertIntoFirstEmptyRow(const TTeamItem& ATeam);
    // A team dropped onto a row: written when the row is an empty team row
    // (true); nothing on a filled row or outside the teams (false); "Team
    // exists in list !" for a team already listed.
    Result<bool> DropOnRow(int ARow, const TTeamItem& ATeam);

    // Gives rows Seeds()+1..Teams() their groups (DistributeTeamsToGroups).
    void DistributeTeamsToGroups();
    // Places the teams of AList that are not listed yet on random empty rows
    // below the seeds and takes every team now listed out of AList. Refused
    // (nothing changes) while a seeded row is empty or a row below the seeds
    // is filled, or when AList has fewer new teams than there are rows to
    // fill.
    Result<void> PlaceTeamsAtRandom(std::vector<TTeamItem>& AList, TQovRandomEngine& AEngine);
    // Takes the teams below the seeds out and places them again at random.
    // Refused (nothing changes) while a row is empty.
    Result<void> ShuffleUnseededTeams(TQovRandomEngine& AEngine);

private:
    TTeamRRRow& At(int ARow) { return FRows[static_cast<std::size_t>(ARow)]; }
    void PlaceAtRandom(std::vector<TTeamItem>& AList, TQovRandomEngine& AEngine);

    std::vector<TTeamRRRow> FRows{2};
    int FTeams = 0;
    int FSeeds = 0;
    int FGroups = 0;
};

// A spin edit that steps through powers of two (2, 4, 8, 16): the value moved
// by ASteps and clamped to AMin..AMax becomes 2 below 2, 2v - 2 going up and
// (v + 1) div 2 going down, clamped again.
int PowerOfTwoStep(int AValue, int ASteps, int AMin, int AMax);

// One player's row of a youth round robin.
struct TYouthRRRow {
    QString Country;
    QString Player;  // "A" or "B"
    int Group = 0;   // 0 when the team number has no youth groups
};

// A country of a youth round robin: its name and its team number (1..16).
struct TYouthTeam {
    QString Name;
    int Number = 0;
};

// The two players of every team with the groups of the youth table, sorted
// by group and, within a group, "A" before "B"; players whose team number
// has no youth groups come last, without a group.
std::vector<TYouthRRRow> YouthRoundRobinRows(const std::vector<TYouthTeam>& ATeams);

}  // namespace qov
