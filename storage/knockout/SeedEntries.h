#pragma once

#include "domain/util/QovResult.h"
#include "storage/records/QovStringList.h"

#include <QString>

namespace qov {

class DbConnection;

// The entries a seeding offers and the text a seed row shows, by the entry
// type of the seeding: 0 singles, 1 pairs, 2 mixed youth pairs, 3 mixed
// pairs, 4 teams of four, 5 triples, 6 and 7 teams.

// The candidates of a seeding: with entry type 0 the players of the
// tournament filter ATourFilter when above 0, else those of the player type,
// in the sort order ASort; pairs of the player type for 1 to 3; teams of four
// for 4; triples for 5; every team for 6 and 7. Each item carries the
// entry's id.
Result<void> ListSeedCandidates(DbConnection& AConnection, TQovStringList& AList, int AEntryType, int APlayertype,
                                int ATourFilter, int ASort);

// The text of a seed row: a player "Name - Team"; a pair "First Last/First
// Last - Team"; a team of four or a triple "Team - F.Last/F.Last/..."; a
// team its name. A team's display name stands where it has one. A player
// type of 4 or 5 (mixed youth, mixed pairs) makes the entry a pair. An entry
// not stored gives an empty text.
Result<QString> SeedEntryText(DbConnection& AConnection, int AEntryType, int APlayertype, int AId);

}  // namespace qov
