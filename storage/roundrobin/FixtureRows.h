#pragma once

#include "domain/roundrobin/GroupRoutines.h"
#include "domain/roundrobin/GroupTable.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace qov {

class DbConnection;

// The rows behind one fixture of a cross-table group's order of play: its
// board, time, marker and toss (Toss), its saved position (RRpos), and the
// match played for it (the MatchId of its RoundRobinpoints rows).

// The number of lines of the group plus 1.
Result<int> NextGroupLine(DbConnection& AConnection, int ARRId, int AGroup);

// The board, time, marker and toss of the fixture Player v Opponent.
struct TFixtureToss {
    int RRId = 0;
    int Group = 0;
    int Player = 0;
    int Opponent = 0;
    QString Board;
    QString Time;
    QString Marker;
    // 0 not tossed, 1 the home entry starts, 2 the away entry.
    int Tossvalue = 0;
    // 0 while the fixture has no row.
    qint64 Id = 0;
};
// The stored row of the fixture; Id 0 (and the key given) when it has none.
Result<TFixtureToss> LoadFixtureToss(DbConnection& AConnection, int ARRId, int AGroup, int APlayer, int AOpponent);
// Writes the fixture's row (appended when it has none).
Result<void> SaveFixtureToss(DbConnection& AConnection, const TFixtureToss& AToss);

// What the order of play of a round robin keeps of its fixtures: the board,
// time, marker and toss of each fixture (of a fixture stored twice its
// first row) and each group's saved order of fixtures in Line order.
struct TStoredFixtures {
    std::map<std::tuple<int, int, int>, TFixtureToss> Tosses;
    std::map<int, std::vector<TSavedFixturePos>> Orders;

    // The stored row of the fixture Player v Opponent of the group; nullptr
    // when it has none.
    const TFixtureToss* Toss(int AGroup, int APlayer, int AOpponent) const;
    // The saved order of the group; empty when none was saved.
    const std::vector<TSavedFixturePos>& Order(int AGroup) const;
};
// The stored rows of group AGroup of the round robin (0: of every group),
// read with one statement for the tosses and one for the order.
Result<TStoredFixtures> ReadStoredFixtures(DbConnection& AConnection, int ARRId, int AGroup = 0);

// Stores the order of the group's fixtures: position Line of each as a
// RRpos row (edited, or appended when the line has none); one transaction.
Result<void> SaveFixtureOrder(DbConnection& AConnection, int ARRId, int AGroup,
                              const std::vector<TSavedFixturePos>& APositions);

// The legs of the match played for the fixture Player v Opponent, on the
// Player's row.
Result<void> WriteFixtureLegs(DbConnection& AConnection, int AMatchId, int APlayer, int AOpponent, int ALegfor,
                              int ALegag);

// The entry's line in the group; 0 when it has none.
Result<int> FindLineOfEntry(DbConnection& AConnection, int AEntry, int ARRId, int AGroup);
// The line and group of the entry's first line in the round robin; both 0
// when it has none.
struct TLineAndGroup {
    int Line = 0;
    int Group = 0;
};
Result<TLineAndGroup> FindLineAndGroupOfEntry(DbConnection& AConnection, int AEntry, int ARRId);

// Gives the order-of-play row of the fixture (either entry as Player) in
// cycle ARound the match id; fails with "Save aborted, match not found in
// \"OOP\" !" when the group has no such row.
Result<void> SetFixtureMatchId(DbConnection& AConnection, int AMatchId, int APlayer, int AOpponent, int ARRId,
                               int ARound, int AGroup);

// Gives the two cross-table rows of the fixture home v away (each side's row
// against the other's line) the match started for it, appending a row that
// is missing; one transaction.
Result<void> RecordStartedMatchId(DbConnection& AConnection, int AMatchId, int AHome, int AAway, int ARRId,
                                  int AGroup);

// The match stored for the fixture of the two entries in the group (the
// largest match id of their rows); 0 when none.
Result<int> FixtureMatchId(DbConnection& AConnection, int ARRId, int AGroup, int AHome, int AAway);

// The first RoundRobinpoints row of a stored match.
struct TMatchPoints {
    int RRId = 0;
    int Group = 0;
    int Player = 0;
    int Opponent = 0;
    int Round = 0;
    int Line = 0;
    int Matchnum = 0;
    int Legfor = 0;
    int Legag = 0;
};
Result<std::optional<TMatchPoints>> ReadMatchPoints(DbConnection& AConnection, int AMatchId);

// A match started for a fixture that has not ended: the fixture's row holds
// no result and the match can be resumed (it has its backup, which the end
// of a match removes). Side 1 is the Player's; Playing is left false for
// the window to say.
struct TStoredMatchSoFar {
    int Group = 0;
    int Player = 0;
    int Opponent = 0;
    TMatchSoFar Match;
};
// Those of group AGroup of the round robin (of every group for 0), one for
// each match, by group.
Result<std::vector<TStoredMatchSoFar>> ReadMatchesSoFar(DbConnection& AConnection, int ARRId, int AGroup = 0);
// That of the match AMatchId; none when it has ended, cannot be resumed or
// was started for no fixture.
Result<std::optional<TStoredMatchSoFar>> ReadMatchSoFar(DbConnection& AConnection, int AMatchId);

}  // namespace qov
