#include "platform/DbRowWriter.h"

#include "platform/DbEngine.h"

#include <sqlite3.h>

namespace qov {

struct DbRowWriter::Private {
    DbConnection::Handle* handle = nullptr;
    DbConnection::Handle::TakenStatement taken;
    // The file the taken statement runs on, kept beside it: it is asked for
    // every value bound.
    sqlite3* takenOn = nullptr;
    QString sql;
    QString error;

    // The statement on the connection as it is open now. One taken before
    // the connection was closed (and perhaps opened again) is let go, which
    // lets the closed file go too; a statement missing is taken (anew) while
    // the connection is open.
    sqlite3_stmt* statement()
    {
        if (!taken.empty()) {
            if (takenOn == handle->db)
                return taken.mapped().statement;
            sqlite3_finalize(taken.mapped().statement);
            taken = {};
        }
        if (!handle->db) {
            error = QStringLiteral("Connection not connected !");
            return nullptr;
        }
        taken = handle->takeBound(sql, {});
        if (taken.empty()) {
            error = handle->error;
            return nullptr;
        }
        takenOn = sqlite3_db_handle(taken.mapped().statement);
        return taken.mapped().statement;
    }
};

DbRowWriter::DbRowWriter(DbConnection& connection, const QString& sql) : d(std::make_unique<Private>())
{
    d->sql = sql;
    d->handle = connection.handle();
    d->statement();
}

DbRowWriter::~DbRowWriter()
{
    if (!d->taken.empty())
        d->handle->giveBack(std::move(d->taken));
}

DbRowWriter& DbRowWriter::Bind(int index, qint64 value)
{
    if (sqlite3_stmt* statement = d->statement())
        sqlite3_bind_int64(statement, index, value);
    return *this;
}

DbRowWriter& DbRowWriter::BindFlag(int index, bool value)
{
    return Bind(index, value ? qint64(-1) : qint64(0));
}

DbRowWriter& DbRowWriter::Bind(int index, const QString& value)
{
    sqlite3_stmt* statement = d->statement();
    if (!statement)
        return *this;
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return *this;
    }
    // A short ASCII text (most names, times and boards) goes in from the
    // stack, without a converted copy on the heap.
    constexpr qsizetype kShort = 64;
    if (value.size() <= kShort) {
        char ascii[kShort];
        const char16_t* units = reinterpret_cast<const char16_t*>(value.utf16());
        qsizetype at = 0;
        for (; at < value.size() && units[at] < 0x80; ++at)
            ascii[at] = char(units[at]);
        if (at == value.size()) {
            sqlite3_bind_text(statement, index, ascii, int(at), SQLITE_TRANSIENT);
            return *this;
        }
    }
    const QByteArray bytes = value.toUtf8();
    sqlite3_bind_text(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

DbRowWriter& DbRowWriter::Bind(int index, const QVariant& value)
{
    if (sqlite3_stmt* statement = d->statement())
        BindValue(statement, index, value);
    return *this;
}

DbRowWriter& DbRowWriter::Bind(int index, const DbRowStore& rows, const DbCell& cell)
{
    sqlite3_stmt* statement = d->statement();
    if (!statement)
        return *this;
    switch (cell.kind) {
    case DbCell::Kind::Integer:
        sqlite3_bind_int64(statement, index, cell.integer);
        break;
    case DbCell::Kind::Real:
        sqlite3_bind_double(statement, index, cell.real);
        break;
    case DbCell::Kind::Other:
        BindValue(statement, index, rows.Other(cell));
        break;
    case DbCell::Kind::Null:
        sqlite3_bind_null(statement, index);
        break;
    }
    return *this;
}

bool DbRowWriter::Execute()
{
    sqlite3_stmt* statement = d->statement();
    if (!statement) {
        if (d->handle)
            d->handle->error = d->error;
        return false;
    }
    return d->handle->runToEnd(statement, d->sql);
}

}  // namespace qov
