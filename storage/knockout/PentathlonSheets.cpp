/*
 * Stores pentathlon sheets in three tables, one for the pentathlon itself, one for its player
 * lines and one for the points of each line and column, and loads them back into a TPentSheet.
 * Lines and points are saved by counting the rows under their key and then updating or inserting.
 * Operations that need several statements run them inside InTransaction, while single deletes go
 * straight to the connection. NewPentathlon comes first, as its id is the key that the other
 * routines take.
 */
#include "storage/knockout/PentathlonSheets.h"

#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "storage/db/RecordConnection.h"
#include "storage/db/TableNames.h"

#include <algorithm>

namespace qov {

namespace {

// Turns the yes or no of Execute into a Result carrying the engine's text, so that callers can
// return it directly.
Result<void> RunPentathlonSql(DbConnection& AConnection, const QString& ASql, const DbParams& AParams)
{
    if (!AConnection.Execute(ASql, AParams))
        return WriteFailed(AConnection.LastError());
    return {};
}

}  // namespace

Result<int> NewPentathlon(DbConnection& AConnection, const QString& ATitle, const QDateTime& ADate)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    if (const Result<void> added = RunPentathlonSql(
            AConnection, QStringLiteral("INSERT INTO %1 (Title,TheDate) VALUES (?,?)").arg(tables::Pent),
            {ATitle, DbDateTimeText(ADate)});
        !added)
        return Failure{added.error()};
    // Read right after the insert on the same connection; another insert in between would change
    // the id returned.
    return static_cast<int>(AConnection.LastInsertId());
}

// APlayerId matters only for plSave, and ALine only for plSave and plDeleteLine; the other
// operations ignore them.
Result<void> SavePentathlonLine(DbConnection& AConnection, int APentathlonId, int APlayerId, int ALine,
                                TPentLineOperation AOperation)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    const QString lines = tables::Pentlines;
    switch (AOperation) {
    // Removes the line alone. Its points stay until DeletePentathlonLinePoints is called.
    case TPentLineOperation::plDeleteLine:
        return RunPentathlonSql(AConnection, QStringLiteral("DELETE FROM %1 WHERE PentId=? AND Line=?").arg(lines),
                                {APentathlonId, ALine});
    // Clears the player lines but leaves the pentathlon's own row and its points.
    case TPentLineOperation::plDeleteAll:
        return RunPentathlonSql(AConnection, QStringLiteral("DELETE FROM %1 WHERE PentId=?").arg(lines),
                                {APentathlonId});
    case TPentLineOperation::plDeletePent:
        return InTransaction(AConnection, [&]() -> Result<void> {
            // The pentathlon's own table is keyed by Id, the other two by PentId, hence the pairs
            // of table and key. The first failed delete ends the loop and is handed to
            // InTransaction.
            for (const auto& [table, key] : {std::pair{tables::Pentlines, QStringLiteral("PentId")},
                                             std::pair{tables::Pent, QStringLiteral("Id")},
                                             std::pair{tables::Pentpoints, QStringLiteral("PentId")}})
                if (const Result<void> deleted = RunPentathlonSql(
                        AConnection, QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(table, key), {APentathlonId});
                    !deleted)
                    return deleted;
            return {};
        });
    case TPentLineOperation::plSave:
        break;
    }
    return InTransaction(AConnection, [&]() -> Result<void> {
        const Result<QVariant> found = ReadScalar(
            AConnection, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PentId=? AND Line=?").arg(lines),
            {APentathlonId, ALine});
        if (!found)
            return Failure{found.error()};
        if (found.value().toInt() > 0)
            return RunPentathlonSql(AConnection,
                                    QStringLiteral("UPDATE %1 SET PlayerId=? WHERE PentId=? AND Line=?").arg(lines),
                                    {APlayerId, APentathlonId, ALine});
        return RunPentathlonSql(AConnection,
                                QStringLiteral("INSERT INTO %1 (PentId,Line,PlayerId) VALUES (?,?,?)").arg(lines),
                                {APentathlonId, ALine, APlayerId});
    });
}

// Only the points go; the line keeps its player.
Result<void> DeletePentathlonLinePoints(DbConnection& AConnection, int APentathlonId, int ALine)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    return RunPentathlonSql(AConnection,
                            QStringLiteral("DELETE FROM %1 WHERE PentId=? AND Line=?").arg(tables::Pentpoints),
                            {APentathlonId, ALine});
}

Result<void> DeletePentathlonLineAndPoints(DbConnection& AConnection, int APentathlonId, int ALine)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    return InTransaction(AConnection, [&]() -> Result<void> {
        // Neither of the two routines called here opens a transaction of its own for this work, so
        // both deletes belong to the one started above. The player id 0 is a filler that the
        // delete does not use.
        if (const Result<void> line =
                SavePentathlonLine(AConnection, APentathlonId, 0, ALine, TPentLineOperation::plDeleteLine);
            !line)
            return line;
        return DeletePentathlonLinePoints(AConnection, APentathlonId, ALine);
    });
}

// A cell is identified by pentathlon, line and column. The player is not part of that key, so
// saving for another player overwrites the cell instead of adding a second one.
Result<void> SavePentathlonPoints(DbConnection& AConnection, int APentathlonId, int APlayerId, int ACol,
                                  int APoints, int ALine)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    const QString points = tables::Pentpoints;
    return InTransaction(AConnection, [&]() -> Result<void> {
        const Result<QVariant> found = ReadScalar(
            AConnection, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PentId=? AND Line=? AND Col=?").arg(points),
            {APentathlonId, ALine, ACol});
        if (!found)
            return Failure{found.error()};
        if (found.value().toInt() > 0)
            return RunPentathlonSql(
                AConnection,
                QStringLiteral("UPDATE %1 SET PlayerId=?,Points=? WHERE PentId=? AND Line=? AND Col=?").arg(points),
                {APlayerId, APoints, APentathlonId, ALine, ACol});
        return RunPentathlonSql(
            AConnection,
            QStringLiteral("INSERT INTO %1 (PlayerId,PentId,Line,Col,Points) VALUES (?,?,?,?,?)").arg(points),
            {APlayerId, APentathlonId, ALine, ACol, APoints});
    });
}

Result<void> LoadPentathlonSheet(DbConnection& AConnection, int APentathlonId, TPentSheet& ASheet)
{
    // Cleared before the connection is checked, so even a failed load leaves nothing of the
    // previous sheet behind.
    ASheet.Clear();
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    {
        // The block closes this query before the points are read. The inner join leaves out a line
        // whose player has no record in Players.
        DbQuery query(&AConnection);
        if (!query.Open(QStringLiteral("SELECT L.Line,L.PlayerId,P.Name FROM %1 AS L JOIN %2 AS P ON P.Id=L.PlayerId "
                                       "WHERE L.PentId=? ORDER BY L.Line")
                            .arg(tables::Pentlines, tables::Players),
                        {APentathlonId}))
            return Failure{query.LastError()};
        for (; !query.Eof(); query.Next())
            ASheet.SetPlayer(query.AsInteger(QStringLiteral("Line")), query.AsInteger(QStringLiteral("PlayerId")),
                             query.AsString(QStringLiteral("Name")));
    }
    DbQuery query(&AConnection);
    if (!query.Open(QStringLiteral("SELECT Line,Col,Points FROM %1 WHERE PentId=? ORDER BY Line,Col")
                        .arg(tables::Pentpoints),
                    {APentathlonId}))
        return Failure{query.LastError()};
    for (; !query.Eof(); query.Next()) {
        // Players were set first so that the lines are in place when their points arrive; a null
        // result means the points are skipped.
        TPentSheetLine* line = ASheet.Line(query.AsInteger(QStringLiteral("Line")));
        const int col = query.AsInteger(QStringLiteral("Col"));
        // The column check must come before the cast, because the column is used as an index into
        // Cells. Negative points count as 0: a stored -5 becomes 0, a stored 40 stays 40.
        if (line && IsPentScoreColumn(col))
            line->Cells[static_cast<size_t>(col)] = std::max(0, query.AsInteger(QStringLiteral("Points")));
    }
    // Runs once after the last cell is filled, so that it works on the complete sheet.
    ASheet.Recompute();
    return {};
}

}  // namespace qov
