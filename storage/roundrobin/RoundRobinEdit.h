#pragma once

#include "domain/roundrobin/OrderOfPlay.h"
#include "domain/util/QovResult.h"
#include "storage/roundrobin/RoundRobinData.h"

#include <vector>

namespace qov {

class DbConnection;

// Writing the fixtures and results of round-robin groups (RoundRobinpoints),
// moving and deleting fixture rows, removing entries and whole round robins,
// storing an edited round robin, and the list of round robins.
//
// RoundRobinpoints serves both layouts: in the cross table one row per entry
// and opponent (Line the entry's place, Matchnum the opponent's place); in the
// order of play one row per fixture (Player home, Opponent away, Line its
// position from 1, Matchnum 0, Round its cycle). Won is 1 when Legfor exceeds
// Legag, Lost when it is below, Points 1 for a won match.

// The cross-table row of APlayer at ALine against the place AMatchnum is
// written (appended when missing) with the legs, the flags and ADraws as
// given.
Result<void> SaveRoundRobinPoints(DbConnection& AConnection, int ARRId, int APlayer, int ALine, int AGroup,
                                  int AMatchnum, int ALegfor, int ALegag, int ADraws);

// The order-of-play row of the fixture APlayer v AOpponent in cycle ARound is
// written (appended when missing) at ALine with the legs; Draws is 1 for
// equal legs other than 0-0.
Result<void> SaveFixtureResult(DbConnection& AConnection, int ALine, int AGroup, int ARRId, int ARound, int ALegag,
                               int ALegfor, int AOpponent, int APlayer);

// Every row of a group's order of play, numbered from 1 in the given order,
// with the left side's result; one transaction. Nothing for no rows.
Result<void> SaveGroupOrderOfPlay(DbConnection& AConnection, const std::vector<TOrderRow>& ARows, int AGroup,
                                  int ARRId);

// Gives the group's order-of-play rows the lines 1, 2, ... in the order of
// their lines and cycles.
Result<void> RenumberOrderOfPlayLines(DbConnection& AConnection, int ARRId, int AGroup);

// Moves the fixture APlayer v AOpponent from line AFrom to line ATo, the rows
// between closing up; one transaction. Nothing for a line below 1.
Result<void> MoveOrderOfPlayRow(DbConnection& AConnection, int ARRId, int AGroup, int AFrom, int ATo, int APlayer,
                                int AOpponent);

Result<void> DeleteRoundRobinPoint(DbConnection& AConnection, int ARRId, int AGroup, int ARound, int AOpponent,
                                   int APlayer);

// Removes an entry from a round robin: its fixtures on both sides and its
// line; one transaction.
Result<void> DeleteRoundRobinEntry(DbConnection& AConnection, int AEntry, int ARRId);

// What DeleteRoundRobinData removes; any other value removes all four.
enum TRoundRobinPart : int { rpRecord = 1, rpLines = 2, rpPoints = 3, rpSeeds = 4, rpAll = 0 };
// One transaction. The seeds are the round robin's own (seed type 1): a
// knockout tournament's seeds with the same id stay.
Result<void> DeleteRoundRobinData(DbConnection& AConnection, int ARRId, int AWhat);

Result<bool> IsGroupOrderOfPlayEmpty(DbConnection& AConnection, int ARRId, int AGroup);

// The kind of match an entry plays (0 singles, 1 pairs, 3 mixed pairs, 4
// team of four or five, 5 triples) and its player type, by the round
// robin's entry type; kind and type 0 for the teams and unknown types, and
// type 0 for an entry without its row. Fails when the entry cannot be read.
struct TEntryMatchKind {
    int Kind = 0;
    int PlayerType = 0;
};
Result<TEntryMatchKind> EntryMatchKind(DbConnection& AConnection, int AEntryType, int AEntry);

// Stores the settings the round-robin dialog edits: title, groups, entries
// per group, best of, points, point per leg, best-of flag, start score,
// cycles, layout, play-all-legs flag and seeds.
Result<void> UpdateRoundRobin(DbConnection& AConnection, const TRoundRobinData& ARecord);

// Every round robin, newest first.
Result<std::vector<TRoundRobinData>> ListRoundRobins(DbConnection& AConnection);
// The index of the round robin AId in a list headed by one item that is no
// round robin ("<select Round Robin from list>"): from 1; 0 when it is not
// listed.
int FindListIndexById(const std::vector<TRoundRobinData>& AList, int AId);

}  // namespace qov
