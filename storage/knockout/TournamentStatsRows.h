#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// One side of a stored match of a knockout tournament: its draw row joined
// to the match and the side's legs.
struct TTournamentStatsRow {
    int MatchId = 0;
    int MatchNum = 0;
    int PlayerId = 0;
    int Matchtype = 0;
    int Playertype = 0;
    int Gametype = 0;
    // Legs won (sets won in a set match): the highest count of the side's
    // stored legs.
    int Won = 0;
    // Points per dart over the side's stored legs; 0 without points.
    double Ave = 0;
    // Singles: the player's name; pairs: the two last names joined by "/";
    // team: the team's display name.
    QString Player;
};

// Whether a stored match's game type counts sets (the others count legs).
bool IsSetGame(int AGametype);

// The sides of every stored match of the tournament's draw whose match has
// the player type and the stored match type, by match number and the upper
// side first.
Result<std::vector<TTournamentStatsRow>> ReadTournamentStatsRows(DbConnection& AConnection, int ATournamentId,
                                                                 int AMatchtype, int APlayertype);

// One stored leg of a side: its number, the darts it used and the points it
// had left (0 when it won the leg).
struct TStoredSideLeg {
    int Legnum = 0;
    int Dartsused = 0;
    int Pointsleft = 0;
};

// The legs of entry AEntry in match AMatchId by leg number; in a team match
// (ATeamMatch) the legs of the entry's team, whoever of it threw them.
Result<std::vector<TStoredSideLeg>> ReadSideLegs(DbConnection& AConnection, int AMatchId, int AEntry,
                                                 bool ATeamMatch);

// One set of a side in a stored set match.
struct TSetTotal {
    int Points = 0;
    int Darts = 0;
    bool Won = false;

    friend bool operator==(const TSetTotal&, const TSetTotal&) = default;
};

// The sets of entry AEntry in a stored set match, in leg order: the points
// it scored, the darts it used and whether it won the set. A set ends with
// the leg after which either side's sets won went up; legs after the last
// such leg form a last, unfinished set. Empty when the match has no stored
// legs of the entry.
Result<std::vector<TSetTotal>> CollectSetTotals(DbConnection& AConnection, int AMatchId, int AEntry);

}  // namespace qov
