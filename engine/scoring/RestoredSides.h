#pragma once

#include "domain/util/QovResult.h"

class QObject;
class QString;

namespace qov {

struct TScoreWindowSides;

// The sides of a match brought back from its crash backup (whose ids are on
// the sheets again) put on the sheets and the strip as they stood: singles
// players, pairs, or the team entries of team, triples, Super League pairs
// and county-type matches with the players of the running leg or game. The
// short names, the entries and the caption (ATitle, or the sides' names) go
// into ASides; flags go to AWindow. A failure when an entry or the playing
// order cannot be read.
Result<void> PutRestoredSides(TScoreWindowSides& ASides, QObject* AWindow, const QString& ATitle);

}  // namespace qov
