#pragma once

#include "domain/util/PairFormat.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// What the Excel exports of a group's order of play read besides its
// fixtures (ReadOrderOfPlay): the entries that play in them and the
// entries' names.

// Every entry that plays at home or away in the group's fixtures, once each,
// by id.
Result<std::vector<int>> LoadGroupFixtureEntries(DbConnection& AConnection, int ARRId, int AGroup);

// The name of an entry of the round robin's entry type in the exports: a
// player's name (type 0), a triple's members in ATriplesFormat (type 4), a
// team's display name, else its name (type 7); empty for other types and
// for an entry that is not stored.
Result<QString> GroupExportEntryName(DbConnection& AConnection, int ADrawtype, int AEntry,
                                     TPairformat ATriplesFormat);

}  // namespace qov
