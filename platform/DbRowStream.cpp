/*
 * Steps an SQLite statement one row at a time and reads the values straight from the engine's
 * current row. The constructor takes the statement, with its parameters bound, from the
 * connection's handle. Next moves it on and, at the first row, keeps the statement pointer and the
 * list of shown columns, through which the readers turn a result index into an engine column. When
 * the rows end or a step fails, Next clears these and gives the statement back, so the readers
 * then find no column. The destructor gives back a statement abandoned before its end.
 */
#include "platform/DbRowStream.h"

#include "platform/DbEngine.h"

#include <sqlite3.h>

#include <limits>
#include <vector>

namespace qov {

struct DbRowStream::Private {
    DbConnection::Handle* handle = nullptr;
    DbConnection::Handle::TakenStatement taken;
    QString sql;
    QString error;
    QStringList names;
};

DbRowStream::DbRowStream(DbConnection& connection, const QString& sql, const DbParams& params)
    : d(std::make_unique<Private>())
{
    d->sql = sql;
    d->handle = connection.handle();
    if (!connection.Connected()) {
        d->error = QStringLiteral("Connection not connected !");
        return;
    }
    d->taken = d->handle->takeBound(sql, params);
    if (d->taken.empty())
        d->error = d->handle->error;
}

DbRowStream::~DbRowStream()
{
    if (!d->taken.empty())
        d->handle->giveBack(std::move(d->taken));
}

bool DbRowStream::Next()
{
    // Empty after a refusal and once the statement has been given back. Without this return a
    // finished stream would be stepped again, and SQLite would start the statement over.
    if (d->taken.empty())
        return false;
    PreparedStatement& prepared = d->taken.mapped();
    const int rc = StepKeptRow(prepared);
    // Taken on the first step that succeeds, SQLITE_DONE included, so that a result without rows
    // still has its names.
    if (d->names.isEmpty() && (rc == SQLITE_ROW || rc == SQLITE_DONE))
        d->names = prepared.resultColumns().names;
    if (rc == SQLITE_ROW) {
        // The columns stay as they are until the statement is reset.
        if (!FStatement) {
            // FColumns points into the list held by the taken statement. With shown columns {0,
            // 2}, index 1 reads engine column 2 and index 2 gives -1.
            const std::vector<int>& shown = prepared.resultColumns().shown;
            FStatement = prepared.statement;
            FColumns = shown.data();
            FColumnCount = int(shown.size());
        }
        return true;
    }
    // The message is read before the statement goes back, since later calls on the connection can
    // replace it.
    if (rc != SQLITE_DONE)
        d->error = QString::fromUtf8(sqlite3_errmsg(d->handle->db)) + QStringLiteral(" in: ") + d->sql;
    // These pointers belong to the taken statement, so they are dropped before it is handed over.
    FStatement = nullptr;
    FColumns = nullptr;
    FColumnCount = 0;
    d->handle->giveBack(std::move(d->taken));
    return false;
}

const QString& DbRowStream::Error() const
{
    return d->error;
}

namespace {

// A real, text or blob as a whole number, as DbQuery reads it. Kept out of
// the readers, so that the read of a whole number or a null makes no room for
// a variant.
[[gnu::noinline]] qint64 OtherWholeNumber(sqlite3_stmt* statement, int column)
{
    return WholeNumberOf(ColumnValue(statement, column));
}

// A column of the row as a whole number, read through the engine's value of
// the column: one call into the statement a value.
qint64 WholeNumberAt(sqlite3_stmt* statement, int column)
{
    sqlite3_value* value = sqlite3_column_value(statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(value);
    case SQLITE_NULL:
        return 0;
    default:
        return OtherWholeNumber(statement, column);
    }
}

}  // namespace

int DbRowStream::AsInteger(int index) const
{
    const int column = Column(index);
    if (column < 0)
        return 0;
    const qint64 value = WholeNumberAt(FStatement, column);
    // 2147483647 is returned as it is, while 2147483648 is out of range and gives 0.
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max() ? int(value) : 0;
}

qint64 DbRowStream::AsInt64(int index) const
{
    const int column = Column(index);
    return column < 0 ? 0 : WholeNumberAt(FStatement, column);
}

QVariant DbRowStream::Value(int index) const
{
    const int column = Column(index);
    return column < 0 ? QVariant() : ColumnValue(FStatement, column);
}

DbRowStream::CellView DbRowStream::View(int index) const
{
    const int column = Column(index);
    CellView cell;
    if (column < 0)
        return cell;
    sqlite3_value* value = sqlite3_column_value(FStatement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        cell.kind = CellView::Kind::Integer;
        cell.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        // For a real or a blob only the kind is set; the content has to be read through Value.
        cell.kind = CellView::Kind::Real;
        break;
    case SQLITE_TEXT:
        cell.kind = CellView::Kind::Text;
        cell.text =
            QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
        break;
    case SQLITE_BLOB:
        cell.kind = CellView::Kind::Blob;
        break;
    default:
        break;
    }
    return cell;
}

// The narrower of result and store sets how many cells are filled; further cells keep the null
// that the store's AppendRow gave them. Off a row the column count is 0, so a row of nulls is
// appended.
void DbRowStream::AppendRow(DbRowStore& rows) const
{
    DbCell* cell = rows.AppendRow();
    for (int index = 0; index < FColumnCount && index < rows.Width(); ++index)
        StoreColumn(rows, *cell++, FStatement, FColumns[index]);
}

const QStringList& DbRowStream::ColumnNames() const
{
    return d->names;
}

QString DbRowStream::AsString(int index) const
{
    const int column = Column(index);
    if (column < 0)
        return {};
    sqlite3_value* value = sqlite3_column_value(FStatement, column);
    // Stored text is decoded directly, with its byte length, so an embedded zero does not cut it
    // short. Other types go through a variant: the whole number 42 reads as "42".
    if (sqlite3_value_type(value) == SQLITE_TEXT)
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    return ColumnValue(FStatement, column).toString();
}

QByteArray DbRowStream::AsUtf8(int index) const
{
    const int column = Column(index);
    if (column < 0)
        return {};
    sqlite3_value* value = sqlite3_column_value(FStatement, column);
    if (sqlite3_value_type(value) == SQLITE_TEXT)
        return QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    return ColumnValue(FStatement, column).toString().toUtf8();
}

}  // namespace qov
