#pragma once

#include "domain/util/QovUtil.h"
#include "domain/util/QovResult.h"

#include <QPoint>
#include <QString>

namespace qov {

// The utility routines that read facts of a stored match from its saved legs
// and checkouts, each through a query of its own on the given connection. A
// database error is a failure.

class DbConnection;

namespace TQovUtil {

// The format text of a stored match ("Best of 7 legs.", ...); empty for a
// match id below 1 or a match without stored legs.
Result<QString> GetBestofText(int AMatchId, DbConnection& AConnection);
// The checkouts of a match in one line: " 1st leg <player> <darts> darts -
// shot <score> " for each.
Result<QString> DartsShotText(int AMatchId, DbConnection& AConnection);
// The per-dart average of a player over the legs of one set.
Result<double> AverageInSet(int AMatchId, int APlayerId, int ASetnum, DbConnection& AConnection);
// The number of legs of one set.
Result<int> LegsInSet(int AMatchId, int APlayerId, int ASetnum, DbConnection& AConnection);
// The first (x) and last (y) leg of set ASetnum; both 1 when the set is
// not found. A set that was started but not finished runs to the last
// stored leg.
Result<QPoint> Findsetnum(int AMatchId, int ASetnum, DbConnection& AConnection);
// The player ids of the left and right side; both 0 without stored legs.
Result<void> PlayerIdsFromMatch(DbConnection& AConnection, int AMatchId, int& ALeft, int& ARight);
// Legs the player won against the throw, up to leg ALegnum when above 0.
Result<int> Lwat(int AMatchId, int APlayerId, int ALegnum, DbConnection& AConnection);
// The checkout scores and darts of a match (of one player when APlayerId
// is above 0), each ", "-separated.
Result<TQovDartsShots> OutshotsFromMatch(int AMatchId, int APlayerId, DbConnection& AConnection);
// Pentathlon score and bonus points of a player, up to leg AToLeg when
// above 0.
Result<int> GetPentathlonPointsFromMatch(int AMatchId, int APlayerId, DbConnection& AConnection, int AToLeg);

}  // namespace TQovUtil

}  // namespace qov
