#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

#include <vector>

namespace qov {

class DbConnection;

// Statements on the rows of Matchlog besides the record classes TQovMatchlog
// and TQovMatchlogData: one row a match, its Id the match id. Each fails with
// the engine's text when the database refused.

// The columns of a match that the lists show.
struct TMatchlogRow {
    int Id = 0;
    QString Title;
    QDateTime TheDate;
    int MatchType = 0;
    int Gametype = 0;
    int LegSetL = 0;
    int LegSetR = 0;
    QString LegFormat;
    int Playertype = 0;
};

// Every match, newest first.
Result<std::vector<TMatchlogRow>> ReadMatchlogRowsNewestFirst(DbConnection& AConnection);
// Every match by id.
Result<std::vector<TMatchlogRow>> ReadMatchlogRowsById(DbConnection& AConnection);
// The matches a computer opponent can replay, newest first: singles of
// men, women, boys or girls (no Six Nations or Celtic Cup) with legs stored
// from the start score AStartScore. None when the file has no match log.
Result<std::vector<TMatchlogRow>> ReadReplayableMatchlogRows(DbConnection& AConnection, int AStartScore);
// The match AMatchId: one row or none.
Result<std::vector<TMatchlogRow>> ReadMatchlogRow(DbConnection& AConnection, int AMatchId);

// The game type and the legs or sets each side won.
Result<void> WriteMatchlogResult(DbConnection& AConnection, int AMatchId, int AGametype, int ALeft, int ARight);

}  // namespace qov
