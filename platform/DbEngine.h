#pragma once

#include "platform/DbConnection.h"
#include "platform/DbRowStore.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <sys/types.h>

struct sqlite3;
struct sqlite3_stmt;

namespace qov {

// What the connection, query and transaction classes share of the engine.
// Nothing outside the database layer includes this file.

// The result columns that readers show: all but the ones the translation of
// TOP adds, with their names and tables. keepColumn is the column that tells
// whether a row belongs to the result (-1: every row does).
struct ResultColumns {
    std::vector<int> shown;
    int keepColumn = -1;
    QStringList names;
    QStringList tables;
    // The index among the shown columns by name, as the result spells it and
    // in lower case (the first of equal names).
    QHash<QString, int> byName;
};

// A prepared statement with the values that its translated text binds by
// itself (dates written as literals, values of a PARAMETERS header) and its
// result columns.
struct PreparedStatement {
    sqlite3_stmt* statement = nullptr;
    QVector<std::pair<QByteArray, QVariant>> values;

    // The result columns, read once and again whenever the engine has
    // compiled the statement anew (a table of it changed): valid after a
    // step.
    const ResultColumns& resultColumns();

private:
    ResultColumns columns;
    int compilations = -1;
};

// The files that our connections hold, by device and inode. Each holds one
// shared flock for all our connections to the file, so that another program
// (or an exclusive test) sees the file in use. The descriptor is opened once
// and closed when the last of our connections lets go: opening and closing
// another descriptor on a database file would drop the engine's own locks.
struct HeldFile {
    int fd = -1;
    int holders = 0;
};
using HeldFiles = std::map<std::pair<dev_t, ino_t>, HeldFile>;

// The index of name keys of one table (platform/DbNameKeys.cpp).
class NameKeyIndex;
struct NameKeyIndexDeleter {
    void operator()(NameKeyIndex* AIndex) const;
};

// The connection's own writes to the tables of the file's logs, noted while
// the file's triggers are off for it (LogNameKeysAtCommit in
// platform/DbNameKeys.cpp).
class NameKeysLogBatch;
struct NameKeysLogBatchDeleter {
    void operator()(NameKeysLogBatch* ABatch) const;
};

struct DbConnection::Handle {
    sqlite3* db = nullptr;
    std::pair<dev_t, ino_t> heldFile{};
    // The map of held files while this connection holds its file.
    std::shared_ptr<HeldFiles> heldFiles;
    QString fileName;
    QString error;
    int rowsAffected = 0;
    qint64 lastInsertId = 0;
    int transactionDepth = 0;
    std::unordered_map<QString, PreparedStatement> statements;
    // The indexes of name keys of the connection, by table.
    std::unordered_map<QString, std::unique_ptr<NameKeyIndex, NameKeyIndexDeleter>> nameKeys;
    // Called where a commit leaves rows for those indexes to take in
    // (WatchNameKeysWrites).
    std::function<void()> nameKeysWrites;
    // The rows the connection's transaction wrote that the file's logs are
    // to name as it commits (LogNameKeysAtCommit); none outside one.
    std::unique_ptr<NameKeysLogBatch, NameKeysLogBatchDeleter> logBatch;
    using TakenStatement = std::unordered_map<QString, PreparedStatement>::node_type;

    // The prepared statement for the text (translated from the classic
    // dialect, kept for the next use), reset, with the values bound: first the
    // statement's own, then the caller's (which win over a header's value of
    // the same name). Null on an error (then error is set).
    PreparedStatement* prepareBound(const QString& sql, const DbParams& params);
    // The same statement taken out of the kept ones, for a reader that steps
    // it row by row while other statements run: nothing else resets or
    // finalizes it meanwhile, and a statement of the same text run meanwhile
    // is prepared anew. Empty on an error (then error is set).
    TakenStatement takeBound(const QString& sql, const DbParams& params);
    // A taken statement reset and kept again (finalized when the text is
    // kept again already or there is no room).
    void giveBack(TakenStatement taken);
    // Steps a bound statement to its end and resets it: rowsAffected and
    // lastInsertId tell of the run, and error says why when it fails (the
    // engine's text and sql).
    bool runToEnd(sqlite3_stmt* statement, const QString& sql);
    void finalizeAll();

private:
    PreparedStatement* prepareCached(const QString& sql);
};

// Ends the connection's batch of rows to log (LogNameKeysAtCommit) as its
// outermost transaction ends: the rows are written into the file's logs
// before the commit (false, with the error, where that fails), or dropped
// where the transaction rolls back; the file's triggers are on again either
// way. True where there is no batch.
bool EndNameKeysLogBatch(DbConnection::Handle& AHandle, bool ACommit);

// Binds a value to a statement parameter (1-based). A null or invalid value,
// a null text and an invalid date bind as NULL.
bool BindValue(sqlite3_stmt* statement, int index, const QVariant& value);
// Binds the positional values to the "?" parameters in their order and the
// named ones by name (":Name", with or without the colon; the case of the
// name does not matter); false with an error text on a name the statement
// does not have.
bool BindParams(sqlite3_stmt* statement, const DbParams& params, QString& error);
// The value of a result column of the current step.
QVariant ColumnValue(sqlite3_stmt* statement, int column);
// A column of the statement's current row into a cell of rows, read from the
// engine's value (no variant for a number, no second call into the engine for
// the type); a text as a QString, a blob as ColumnValue gives it.
void StoreColumn(DbRowStore& rows, DbCell& cell, sqlite3_stmt* statement, int column);
// A value read as a whole number, as every reader of results reads it: a
// real rounded (0 beyond the 64-bit range), a text or blob by its digits,
// a null as 0.
qint64 WholeNumberOf(const QVariant& value);

// Steps to the next row of the result that the statement keeps; the engine's
// result code (SQLITE_ROW, SQLITE_DONE or an error).
int StepKeptRow(PreparedStatement& prepared);

// Registers the collation NOCASE (every letter folded, replacing the
// engine's own for the connection), the classic SQL functions with their
// classic meaning, NameKey and NameLevel (platform/NameKey.h) on a new
// connection.
void RegisterJetFunctions(sqlite3* db);

// A statement of the classic dialect, made ready for the engine: True/False,
// "DELETE * FROM", TOP at every level, a "PARAMETERS ...;" header and #date#
// literals (as bound values).
struct JetStatement {
    QString text;
    QVector<std::pair<QString, QVariant>> values;  // by parameter name, without the colon
};
JetStatement TranslateJetStatement(const QString& sql);
// The text of TranslateJetStatement.
QString TranslateJetSql(const QString& sql);

// The forms of the classic dialect that a translated statement still carries
// and the engine would read another way: "&" or "+" joining texts, #date#
// literals it could not read, arithmetic on Now() or Date(), IsNull() as a
// function, a TOP without an exact translation. Empty for a clean statement.
QStringList JetFormsLeft(const QString& sqliteText);

}  // namespace qov
