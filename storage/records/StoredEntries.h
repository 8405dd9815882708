#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <set>
#include <vector>

namespace qov {

class DbConnection;

// Whether the players of a new pair or triple already form one.

enum class TEntryTable { etPairTable, etTripleTable };

// The id of a stored pair (triple), not deleted, of the player type whose
// members are exactly these players in any order, other than AExceptId (the
// entry being edited); 0 for none.
Result<int> StoredEntryOfPlayers(DbConnection& AConnection, TEntryTable ATable, const std::vector<int>& APlayers,
                                 int APlayertype, int AExceptId);
// The players that stand in a stored pair (triple), not deleted, of the
// player type.
Result<std::set<int>> PlayersInStoredEntries(DbConnection& AConnection, TEntryTable ATable, int APlayertype);
// One above the highest id of the pairs (triples) table, 1 when it is empty:
// the number of the next entry a blind draw names.
Result<int> NextEntryNumber(DbConnection& AConnection, TEntryTable ATable);
// "This pair is stored already!" ("triple").
QString StoredEntryText(TEntryTable ATable);

}  // namespace qov
