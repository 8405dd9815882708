#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"

#include <vector>

namespace qov {

// The rows of a statement, each made by AMake from the query standing on it;
// the engine's text when the statement was refused.
template <class Row, class Make>
Result<std::vector<Row>> ReadRowsOf(DbConnection& AConnection, const QString& ASql, const DbParams& AParams, Make AMake)
{
    DbQuery query(&AConnection);
    if (!query.Open(ASql, AParams))
        return Failure{query.LastError()};
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(query.RecordCount()));
    for (query.First(); !query.Eof(); query.Next())
        rows.push_back(AMake(query));
    return rows;
}

// Hands each row of a statement to AApply, the query standing on it; the
// engine's text when the statement was refused.
template <class Apply>
Result<void> EachRowOf(DbConnection& AConnection, const QString& ASql, const DbParams& AParams, Apply AApply)
{
    DbQuery query(&AConnection);
    if (!query.Open(ASql, AParams))
        return Failure{query.LastError()};
    for (query.First(); !query.Eof(); query.Next())
        AApply(query);
    return {};
}

// Hands each row of a long statement, made by AMake from the stream
// standing on it, to AApply as it is read straight from the engine, without
// a buffer of the whole result (DbRowStream); the engine's text when the
// statement was refused or a step failed.
template <class Make, class Apply>
Result<void> StreamEachRowOf(DbConnection& AConnection, const QString& ASql, const DbParams& AParams, Make AMake,
                             Apply AApply)
{
    DbRowStream stream(AConnection, ASql, AParams);
    while (stream.Next())
        AApply(AMake(stream));
    if (!stream.Error().isEmpty())
        return Failure{stream.Error()};
    return {};
}

// The rows of a long statement, read as StreamEachRowOf reads them.
template <class Row, class Make>
Result<std::vector<Row>> StreamRowsOf(DbConnection& AConnection, const QString& ASql, const DbParams& AParams,
                                      Make AMake)
{
    std::vector<Row> rows;
    if (const Result<void> read =
            StreamEachRowOf(AConnection, ASql, AParams, AMake, [&rows](Row&& ARow) { rows.push_back(std::move(ARow)); });
        !read)
        return Failure{read.error()};
    return rows;
}

// Calls ARow on each row of ASelect (a statement ending in an id column)
// for the ids AIds (each once), reading them with one statement whatever
// their number: the ids are bound as one list, and the rows are read one
// after another straight from the engine. AOrder (an ORDER BY clause)
// follows the list.
template <class TRowCall>
Result<void> ReadRowsOfIds(DbConnection& AConnection, const QString& ASelect, const std::vector<int>& AIds,
                           TRowCall ARow, const QString& AOrder = QString())
{
    if (AIds.empty())
        return {};
    QString list;
    list.reserve(qsizetype(AIds.size()) * 6 + 2);
    for (const int id : AIds)
        list += (list.isEmpty() ? u'[' : u',') + QString::number(id);
    list += u']';
    DbRowStream rows(AConnection, ASelect + QStringLiteral(" IN (SELECT value FROM json_each(?))") + AOrder, {list});
    while (rows.Next())
        ARow(rows);
    if (!rows.Error().isEmpty())
        return Failure{rows.Error()};
    return {};
}

}  // namespace qov
