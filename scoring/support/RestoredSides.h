#pragma once

#include "scoring/support/LegRecording.h"

class QObject;

namespace qov {

struct TScoreWindowSides;

// The sides of a match brought back from its crash backup (whose ids are on
// the sheets again) put on the sheets and the strip as at its start: pairs,
// triples or singles players, their short names in ASides, the caption
// ATitle. Flags go to AWindow. Gives the players of triples sides, whom the
// recorder credits.
TSideMembers PutRestoredSides(TScoreWindowSides& ASides, QObject* AWindow, const QString& ATitle);

}  // namespace qov
