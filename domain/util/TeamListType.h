#pragma once

namespace qov {

// Which teams a team list holds (by the County and iDiv columns of Teams).
enum class TTeamlisttype {
    tltTeams = 0,
    tltCounties = 1,
    tltScotlandSouth = 2,
    tltScotlandNorth = 3,
    tltAllCounties = 4,
    tltAll = 5,
    tltSuperLeague = 6,
};

}  // namespace qov
