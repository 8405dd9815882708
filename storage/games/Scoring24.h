#pragma once

#include "domain/util/QovResult.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace qov {

class DbConnection;

// The rows of scoring around the clock: one Scoring24 row per session (its
// title, planned seconds and the seconds still to go) and one Scoring24Data
// row per visit (always three darts).

struct TScoring24Session {
    int Id = 0;
    QString Title;
    QDateTime TheDate;
    int Duration = 0;
    int Pos = 0;
};

struct TScoring24Visit {
    int Id = 0;
    int Points = 0;
    QDateTime TheDate;
};

// A new session row with Pos = ADuration; gives its id.
Result<int> AddScoring24Session(const QString& ATitle, int ADuration, DbConnection& AConnection);
// A visit of the session, stamped now; gives the row's id.
Result<int> AddScoring24Visit(int ASessionId, int APoints, DbConnection& AConnection);
// Deletes one visit row.
Result<void> DeleteScoring24Visit(int AVisitId, DbConnection& AConnection);
// The session's newest visit still stored; none when it has none.
Result<std::optional<TScoring24Visit>> LastScoring24Visit(int ASessionId, DbConnection& AConnection);
// The seconds still to go of the session.
Result<void> WriteScoring24Pos(int ASessionId, int APos, DbConnection& AConnection);
// Every session, newest first.
Result<std::vector<TScoring24Session>> ListScoring24Sessions(DbConnection& AConnection);
// One session; none when no row has that id.
Result<std::optional<TScoring24Session>> LoadScoring24Session(int ASessionId, DbConnection& AConnection);
// The visits of a session in the order they were entered.
Result<std::vector<TScoring24Visit>> ListScoring24Visits(int ASessionId, DbConnection& AConnection);

}  // namespace qov
