#pragma once

#include "domain/util/QovResult.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace qov {

class DbConnection;

// The rows of the Draw table: two per match box of a tournament, one per
// place (Playerpos true for the upper place), Matchnum the box index. These
// routines write them with bound values; each fails with the engine's text
// when the database refused.

// Which row a place's write takes: the first row of the place, or only a row
// that is the place's one row (several rows of one place then get one more).
enum class TPlaceRow { First, OnlyOne };

using TColumnValues = std::initializer_list<std::pair<const char*, QVariant>>;

// Writes the values into the row of the place (with TournamentId, Matchnum
// and Playerpos), appending the row when the place has none.
Result<void> WritePlaceRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper,
                           TColumnValues AValues, TPlaceRow AWhich = TPlaceRow::First);

// Legs won by an entry in a box.
Result<void> UpdateBoxLegs(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APlayerId, int ALegs);
// Legs won by an entry in the box of a stored match.
Result<void> UpdateMatchLegs(DbConnection& AConnection, int ATournamentId, int AMatchId, int APlayerId, int ALegs);
// The stored match of both rows of a box.
Result<void> UpdateBoxMatchId(DbConnection& AConnection, int ATournamentId, int AMatchnum, int AMatchId);
// Deletes an entry's rows from a box on (the box and every later round).
Result<void> DeleteEntryRows(DbConnection& AConnection, int ATournamentId, int APlayerId, int AFromMatchnum);
// Deletes the bye row of one place.
Result<void> DeleteByeRow(DbConnection& AConnection, int ATournamentId, int AMatchnum, bool AUpper);

// The row of a placed entry: PlayerId and Seed of the place (the first side
// is the upper place). Nothing for a tournament id of 0 or less.
Result<void> SaveDrawRow(DbConnection& AConnection, int ATournamentId, int APlayerId, int AMatchnum, int ASeed,
                         bool ASecondSide);

// What the draw window stores when a sheet reports a placed entry: the row of
// the place with the entry's knockout seed in the tournament.
Result<void> StoreDroppedEntry(DbConnection& AConnection, int ATournamentId, int AMatchnum, int APosition,
                               int APlayerId);

}  // namespace qov
