#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"
#include "platform/DbRowStream.h"

#include <QJsonArray>
#include <QJsonDocument>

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

// The rows of a long statement, each made by AMake from the stream standing
// on it, read straight from the engine without a buffer of the whole result
// (DbRowStream); the engine's text when the statement was refused or a step
// failed.
template <class Row, class Make>
Result<std::vector<Row>> StreamRowsOf(DbConnection& AConnection, const QString& ASql, const DbParams& AParams,
                                      Make AMake)
{
    DbRowStream stream(AConnection, ASql, AParams);
    std::vector<Row> rows;
    while (stream.Next())
        rows.push_back(AMake(stream));
    if (!stream.Error().isEmpty())
        return Failure{stream.Error()};
    return rows;
}

// The values as one JSON array: bound as one value and read with json_each,
// any number of them is read or written with one statement.
template <class Value>
QString JsonList(const std::vector<Value>& AValues)
{
    QJsonArray values;
    for (const Value value : AValues)
        values.append(value);
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

// The rows as one JSON array of arrays, each row's cells made by ACells (a
// list of values QJsonValue takes): bound as one value and read with
// json_each, any number of rows is read or written with one statement.
template <class Row, class Cells>
QString JsonRows(const std::vector<Row>& ARows, Cells ACells)
{
    QJsonArray rows;
    for (const Row& row : ARows) {
        QJsonArray cells;
        for (const QJsonValue& cell : ACells(row))
            cells.append(cell);
        rows.append(cells);
    }
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

}  // namespace qov
