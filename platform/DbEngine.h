#pragma once

#include "platform/DbConnection.h"

#include <QString>
#include <QVariant>

#include <unordered_map>
#include <utility>

#include <sys/types.h>

struct sqlite3;
struct sqlite3_stmt;

namespace qov {

// What the connection, query and transaction classes share of the engine.
// Nothing outside the database layer includes this file.

struct DbConnection::Handle {
    sqlite3* db = nullptr;
    std::pair<dev_t, ino_t> heldFile{};
    bool holdsFile = false;
    QString fileName;
    QString error;
    int rowsAffected = 0;
    qint64 lastInsertId = 0;
    int transactionDepth = 0;
    std::unordered_map<std::string, sqlite3_stmt*> statements;

    // A prepared statement for the text (translated from the classic dialect),
    // reset and ready for binding; null on an error (then error is set).
    sqlite3_stmt* prepare(const QString& sql);
    // The same statement with the values bound; null on an error (then error
    // is set).
    sqlite3_stmt* prepareBound(const QString& sql, const DbParams& params);
    void finalizeAll();
};

// Binds a value to a statement parameter (1-based).
bool BindValue(sqlite3_stmt* statement, int index, const QVariant& value);
// Binds the positional and named values; false with an error text on a name
// the statement does not have.
bool BindParams(sqlite3_stmt* statement, const DbParams& params, QString& error);
// The value of a result column of the current step.
QVariant ColumnValue(sqlite3_stmt* statement, int column);

// Registers the collation and the classic SQL functions on a new connection.
void RegisterJetFunctions(sqlite3* db);

// Turns a statement of the classic dialect into one the engine takes:
// True/False, "DELETE * FROM", a leading "SELECT TOP n", "&" joins of texts and
// a "PARAMETERS ...;" header.
QString TranslateJetSql(const QString& sql);

}  // namespace qov
