#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// One line of the list of entries that can still go into a knockout draw:
// its text and the entry's id, with the entry's player type (players, pairs
// and teams of four).
struct TTourEntryLine {
    QString Text;
    int Id = 0;
    int Playertype = 0;
};

// The kind of entry a knockout list holds.
enum class TTourEntryKind { Players, Pairs, TeamsOfFour, Triples };

// What to list: the kind, the player type (-1 every type), the team (0
// every team), the named player filter (0 none; players only), the sort
// order of player lines (0..6), the tournament whose Draw entries are left
// out and the round robin whose lines' entries are left out (0 none;
// triples leave nothing out).
struct TTourEntryQuery {
    TTourEntryKind Kind = TTourEntryKind::Players;
    int Playertype = -1;
    int Team = 0;
    int Tourfilter = 0;
    int Sort = 0;
    int TournamentId = 0;
    int RoundRobinId = 0;
};

// The entries of the query, players in the sort order, pairs, teams of four
// and triples by their display name; deleted pairs, triples and teams of
// four are never listed.
Result<std::vector<TTourEntryLine>> ListTourEntries(DbConnection& AConnection, const TTourEntryQuery& AQuery);

// The teams (name, id) that entries of the kind and player type (-1 every
// type) belong to, by name.
Result<std::vector<TTourEntryLine>> ListTourEntryTeams(DbConnection& AConnection, TTourEntryKind AKind,
                                                       int APlayertype);

}  // namespace qov
