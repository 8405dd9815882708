#pragma once

#include "platform/DbConnection.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3_stmt;

namespace qov {

class DbRowStore;

// The rows of one statement read one after another straight from the engine,
// nothing buffered: for a long result read once from its first row to its
// last. The values are read as DbQuery reads them (by the index of the
// column, a missing column or a null as 0 or an empty text), from the row
// the last Next stepped to. Other statements may run on the connection
// while the rows are read; the stream lives no longer than the connection
// is open.
class DbRowStream {
public:
    DbRowStream(DbConnection& connection, const QString& sql, const DbParams& params = {});
    ~DbRowStream();
    DbRowStream(const DbRowStream&) = delete;
    DbRowStream& operator=(const DbRowStream&) = delete;

    // Steps to the next row: false past the last row, and when the statement
    // was refused or a step failed (then Error says why).
    bool Next();
    // The engine's text of a refused statement or a failed step; empty
    // otherwise.
    const QString& Error() const;

    int AsInteger(int index) const;
    qint64 AsInt64(int index) const;
    QString AsString(int index) const;
    // The text of AsString as the engine's UTF-8 bytes, a stored text copied
    // as it is (no conversion): for a text that is only scanned.
    QByteArray AsUtf8(int index) const;
    // The value as DbQuery::Value gives it: a whole number as qlonglong, a
    // real as double, a text, bytes, or an invalid value for a null or a
    // column the result does not have.
    QVariant Value(int index) const;
    // The value read in place, valid until the next step: its kind and, by
    // the kind, the whole number or the UTF-8 bytes of the text (a null for
    // a column the result does not have).
    struct CellView {
        enum class Kind { Null, Integer, Real, Text, Blob };
        Kind kind = Kind::Null;
        qint64 integer = 0;
        QByteArrayView text;
    };
    CellView View(int index) const;
    // The row the last Next stepped to appended to rows (made as wide as the
    // result by the caller), each value by its type as DbQuery keeps it.
    void AppendRow(DbRowStore& rows) const;
    // The names of the result's columns, as DbQuery::FieldName gives them:
    // known once Next has been called, also for a result without rows.
    const QStringList& ColumnNames() const;

private:
    // The engine's column of a column of the result; -1 for none.
    int Column(int index) const { return index >= 0 && index < FColumnCount ? FColumns[index] : -1; }

    struct Private;
    std::unique_ptr<Private> d;
    // The statement on a row, and the engine's column of each column of the
    // result; null and none off the rows.
    sqlite3_stmt* FStatement = nullptr;
    const int* FColumns = nullptr;
    int FColumnCount = 0;
};

}  // namespace qov
