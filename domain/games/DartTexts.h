#pragma once

#include <QStringList>

namespace qov {

// The three darts that the replaying computer announces for a visit, as the
// texts "SINGLE n", "DOUBLE n", "TREBLE n", "SINGLE 25", "BULL",
// "NO SCORE......." and "BOUNCE OUT !!!!". The darts of a visit always add up
// to it; a checkout (AVisit equal to APointsLeft) ends on a double or the
// bull. A visit of 0, a bust and a visit no three darts can score show
// "NO SCORE......." three times.
QStringList DartTexts(int AVisit, int APointsLeft);

}  // namespace qov
