#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;
class TPairBuilder;

// The stored side of the add-pairs window: the players it picks and the
// pairs it saves, opens and deletes.

// A player picked for a pair: his name as the box shows it and his team.
struct TPairMember {
    int Id = 0;
    QString Name;
    int TeamId = 0;
    QString TeamName;
};
Result<TPairMember> LoadPairMember(DbConnection& AConnection, int APlayerId);

// Saves the pair built (a new one gets the next entry number of its type)
// and gives its id. Refused, nothing written: a pair that is not complete
// ("Save aborted, pair is not complete!"), and two players who already form
// another stored pair of the type.
Result<int> SaveBuiltPair(DbConnection& AConnection, const TPairBuilder& APair);
// Opens the stored pair APairId into APair.
Result<void> LoadBuiltPair(DbConnection& AConnection, int APairId, TPairBuilder& APair);
// Marks the stored pair deleted.
Result<void> DeleteBuiltPair(DbConnection& AConnection, int APairId);

}  // namespace qov
