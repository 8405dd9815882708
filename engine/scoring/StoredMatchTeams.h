#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;
class TQovSingleplayers;

// Playing against a match stored in another database file: the two players of
// a singles match are read from that file (AConnectionString), the left one
// keeping the match id as his old id, and each player's team is stored in the
// target file under its name (a team of that name is updated, otherwise one is
// added; a player of no team brings none), with the players then on the target
// connection. A match that is no
// singles match reads no players. Fails when the file cannot be opened or a
// team cannot be stored.
Result<void> ImportStoredMatchTeams(int AMatchId, DbConnection& ATarget, const QString& AConnectionString,
                                    TQovSingleplayers& APlayers);

}  // namespace qov
