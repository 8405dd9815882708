#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;

// The named player filters (table Tourfilter): a name and a kind (0, the
// singles filters the program lists); a player belongs to at most one, by
// Players.Tourfilter (0: none).

// Appends a filter of kind 0 named AName; gives its id.
Result<int> AddTourfilter(DbConnection& AConnection, const QString& AName);
// Gives filter AId the name AName (kind 0); nothing for a filter that is gone.
Result<void> RenameTourfilter(DbConnection& AConnection, int AId, const QString& AName);
// Deletes filter AId and takes every player out of it, in one transaction;
// the players are cleared of the id also when the row is already gone.
Result<void> DeleteTourfilter(DbConnection& AConnection, int AId);
// The number of filters of every kind.
Result<int> CountTourfilters(DbConnection& AConnection);
// Moves every player of filter AOldFilter to ANewFilter (0: none).
Result<void> MoveTourfilterPlayers(DbConnection& AConnection, int AOldFilter, int ANewFilter);

}  // namespace qov
