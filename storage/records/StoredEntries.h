#pragma once

#include "domain/util/QovResult.h"

#include <QString>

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
// "This pair is stored already!" ("triple").
QString StoredEntryText(TEntryTable ATable);

}  // namespace qov
