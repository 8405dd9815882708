#pragma once

#include "platform/DbConnection.h"
#include "platform/DbRowStore.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace qov {

// One statement run once for each of many rows, its values bound by their
// type straight into the engine (no QVariant made for a value, no lookup of
// the text for a run): for a run of rows written with the same statement.
// The values are bound by the 1-based position of their "?" and stay bound
// from run to run until bound again. Other statements (the same text among
// them) may run on the connection while the writer lives, and a writer kept
// for long (a running match's) may see its connection closed and opened
// again: the statement is then prepared anew on the open file, without the
// values bound before. A statement refused is prepared again at its next
// use.
class DbRowWriter {
public:
    DbRowWriter(DbConnection& connection, const QString& sql);
    ~DbRowWriter();
    DbRowWriter(const DbRowWriter&) = delete;
    DbRowWriter& operator=(const DbRowWriter&) = delete;

    DbRowWriter& Bind(int index, int value) { return Bind(index, qint64(value)); }
    DbRowWriter& Bind(int index, qint64 value);
    // A flag as the files keep it: -1 or 0.
    DbRowWriter& BindFlag(int index, bool value);
    // A null text binds as NULL.
    DbRowWriter& Bind(int index, const QString& value);
    DbRowWriter& Bind(int index, bool value) = delete;
    // A value kept in rows (read there with DbRowStream::AppendRow) by its
    // type, as Execute binds the value it holds.
    DbRowWriter& Bind(int index, const DbRowStore& rows, const DbCell& cell);
    // Any value as Execute binds it (a flag as -1 or 0, a date as its text,
    // a null or invalid value as NULL).
    DbRowWriter& Bind(int index, const QVariant& value);

    // Runs the statement once with the values bound. False when the
    // statement was refused or the engine refused the run; the connection's
    // LastError then says why, as Execute does. RowsAffected and
    // LastInsertId of the connection tell of the run.
    bool Execute();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace qov
