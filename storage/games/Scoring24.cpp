/*
 * Stores and reads sessions of scoring and their visits on a connection that the caller supplies.
 * Both kinds of row are added through AppendRow, which returns the new id; visits then refer to
 * their session by that id in MatchId. The reading functions keep a database error apart from an
 * empty result, and no state is held between calls.
 */
#include "storage/games/Scoring24.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"

namespace qov {

namespace {

// Opens a selection meant to match no row, just to get the table's columns, then appends to it and
// posts. This relies on no stored row having ID 0. ATable is pasted into the SQL text, so it must
// be a fixed table name, as both callers pass; the values go in by column name.
Result<int> AppendRow(DbQuery& AQuery, const QString& ATable,
                      std::initializer_list<std::pair<QString, QVariant>> AValues)
{
    if (!AQuery.Open(QStringLiteral("SELECT * FROM %1 WHERE ID=0").arg(ATable)))
        return WriteFailed(AQuery.LastError());
    AQuery.Append();
    for (const auto& [name, value] : AValues)
        AQuery.SetValue(name, value);
    const std::optional<qint64> id = AQuery.Post();
    if (!id)
        return WriteFailed(AQuery.LastError());
    return int(*id);
}

// The values must stand in the order of the members of TScoring24Session, since they are assigned
// by position. The columns are read by name because the callers select all of them.
TScoring24Session Scoring24SessionOf(const DbQuery& AQuery)
{
    return {AQuery.AsInteger(QStringLiteral("ID")), AQuery.AsString(QStringLiteral("Title")),
            AQuery.AsDateTime(QStringLiteral("TheDate")), AQuery.AsInteger(QStringLiteral("Duration")),
            AQuery.AsInteger(QStringLiteral("Pos"))};
}

}  // namespace

Result<int> AddScoring24Session(const QString& ATitle, int ADuration, DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    // Pos starts at the full duration: a session of 3600 seconds begins with 3600 still to go.
    return AppendRow(query, QStringLiteral("Scoring24"),
                     {{QStringLiteral("Title"), ATitle},
                      {QStringLiteral("TheDate"), QDateTime::currentDateTime()},
                      {QStringLiteral("Duration"), ADuration},
                      {QStringLiteral("Pos"), ADuration}});
}

Result<int> AddScoring24Visit(int ASessionId, int APoints, DbConnection& AConnection)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    DbQuery query(&AConnection);
    return AppendRow(query, QStringLiteral("Scoring24Data"),
                     {{QStringLiteral("MatchId"), ASessionId},
                      {QStringLiteral("Points"), APoints},
                      {QStringLiteral("Darts"), 3},
                      {QStringLiteral("TheDate"), QDateTime::currentDateTime()}});
}

Result<void> DeleteScoring24Visit(int AVisitId, DbConnection& AConnection)
{
    if (!AConnection.Execute(QStringLiteral("DELETE FROM Scoring24Data WHERE ID=?"), {AVisitId}))
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<std::optional<TScoring24Visit>> LastScoring24Visit(int ASessionId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    // The highest ID counts as newest, not the latest TheDate. Once DeleteScoring24Visit has
    // removed that row, the next call gives the visit before it, so the two together can step back
    // through a session.
    if (!query.Open(QStringLiteral("SELECT ID, Points FROM Scoring24Data WHERE MatchId=? ORDER BY ID DESC LIMIT 1"),
                    {ASessionId}))
        return Failure{query.LastError()};
    if (query.IsEmpty())
        return std::optional<TScoring24Visit>{};
    // TheDate stays unset here, because the query does not read it; ListScoring24Visits does.
    return std::optional<TScoring24Visit>{TScoring24Visit{query.AsInteger(0), query.AsInteger(1), {}}};
}

Result<void> WriteScoring24Pos(int ASessionId, int APos, DbConnection& AConnection)
{
    if (!AConnection.Execute(QStringLiteral("UPDATE Scoring24 SET Pos=? WHERE ID=?"), {APos, ASessionId}))
        return WriteFailed(AConnection.LastError());
    return {};
}

Result<std::vector<TScoring24Session>> ListScoring24Sessions(DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM Scoring24 ORDER BY ID DESC")))
        return Failure{query.LastError()};
    std::vector<TScoring24Session> sessions;
    for (query.First(); !query.Eof(); query.Next())
        sessions.push_back(Scoring24SessionOf(query));
    return sessions;
}

Result<std::optional<TScoring24Session>> LoadScoring24Session(int ASessionId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT * FROM Scoring24 WHERE ID=?"), {ASessionId}))
        return Failure{query.LastError()};
    // An unknown id is a success without a value; only a failed query gives a Failure.
    if (query.IsEmpty())
        return std::optional<TScoring24Session>{};
    return std::optional<TScoring24Session>{Scoring24SessionOf(query)};
}

Result<std::vector<TScoring24Visit>> ListScoring24Visits(int ASessionId, DbConnection& AConnection)
{
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT ID, Points, TheDate FROM Scoring24Data WHERE MatchId=? ORDER BY ID"),
                    {ASessionId}))
        return Failure{query.LastError()};
    std::vector<TScoring24Visit> visits;
    // The column numbers 0, 1 and 2 follow the SELECT above and must change with it.
    for (query.First(); !query.Eof(); query.Next())
        visits.push_back({query.AsInteger(0), query.AsInteger(1), query.AsDateTime(2)});
    return visits;
}

}  // namespace qov
