#pragma once

#include "domain/util/QovResult.h"

#include <QString>

#include <memory>
#include <vector>

namespace qov {

class DbConnection;

// One checkout of a match: who took it (with the short name of the club),
// the darts used and the score.
class TQovShotDarts {
public:
    int Darts = 0;
    int Shot = 0;
    int PlayerId = 0;
    QString Player;
    QString Team;
};

// The checkouts of a match in leg order.
class TQovShotDartsList {
public:
    void Addrecord(int APlayerId, int ADarts, int AShot, const QString& APlayer, const QString& ATeam);
    // The checkout at AIndex; null outside the list.
    const TQovShotDarts* Dataline(int AIndex) const;
    int Count() const { return static_cast<int>(FItems.size()); }

    // Reads the checkouts of the match with the names of the players, pairs
    // or triples who took them; a failure when they cannot be read.
    qov::Result<void> FillShotsAndDarts(int AMatchId, qov::DbConnection& AConnection);

private:
    std::vector<std::unique_ptr<TQovShotDarts>> FItems;
};

}  // namespace qov
