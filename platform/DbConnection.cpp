#include "platform/DbConnection.h"

#include "platform/DbEngine.h"
#include "platform/DbQuery.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <map>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace qov {

namespace {

constexpr std::size_t kStatementCacheSize = 64;

QString engineError(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Connection not open");
}

// The files that our connections hold, by device and inode. Each holds one
// shared flock for all our connections to the file, so that another program
// (or an exclusive test) sees the file in use. The descriptor is opened once
// and closed when the last of our connections lets go: opening and closing
// another descriptor on a database file would drop the engine's own locks.
struct HeldFile {
    int fd = -1;
    int holders = 0;
};

std::map<std::pair<dev_t, ino_t>, HeldFile>& heldFiles()
{
    static std::map<std::pair<dev_t, ino_t>, HeldFile> files;
    return files;
}

std::optional<std::pair<dev_t, ino_t>> fileKey(const QString& fileName)
{
    struct stat info {};
    if (::stat(QFile::encodeName(fileName).constData(), &info) != 0)
        return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

bool holdFile(const QString& fileName, std::pair<dev_t, ino_t>& key)
{
    const auto found = fileKey(fileName);
    if (!found)
        return false;
    key = *found;
    auto& held = heldFiles()[key];
    if (held.holders == 0) {
        held.fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
        if (held.fd < 0 || ::flock(held.fd, LOCK_SH | LOCK_NB) != 0) {
            if (held.fd >= 0)
                ::close(held.fd);
            heldFiles().erase(key);
            return false;
        }
    }
    ++held.holders;
    return true;
}

void releaseFile(const std::pair<dev_t, ino_t>& key)
{
    const auto found = heldFiles().find(key);
    if (found == heldFiles().end())
        return;
    if (--found->second.holders == 0) {
        ::flock(found->second.fd, LOCK_UN);
        ::close(found->second.fd);
        heldFiles().erase(found);
    }
}

// The "name" column of every row of the query; empty when the connection is
// not open.
QStringList namesOf(DbConnection& connection, const QString& sql, const DbParams& params = {})
{
    QStringList names;
    if (!connection.Connected())
        return names;
    DbQuery query(&connection);
    if (query.Open(sql, params)) {
        for (query.First(); !query.Eof(); query.Next())
            names << query.AsString(QStringLiteral("name"));
    }
    return names;
}

}  // namespace

sqlite3_stmt* DbConnection::Handle::prepare(const QString& sql)
{
    if (!db) {
        error = QStringLiteral("Connection not open");
        return nullptr;
    }
    const std::string key = sql.toStdString();
    if (const auto found = statements.find(key); found != statements.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    const QByteArray text = TranslateJetSql(sql).toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, &tail) != SQLITE_OK) {
        error = engineError(db) + QStringLiteral(" in: ") + sql;
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (!statement) {
        error = QStringLiteral("Empty statement");
        return nullptr;
    }
    if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
        error = QStringLiteral("Only one statement can be run at a time: ") + sql;
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (statements.size() >= kStatementCacheSize)
        finalizeAll();
    statements.emplace(key, statement);
    return statement;
}

sqlite3_stmt* DbConnection::Handle::prepareBound(const QString& sql, const DbParams& params)
{
    sqlite3_stmt* statement = prepare(sql);
    if (statement && !BindParams(statement, params, error))
        return nullptr;
    return statement;
}

void DbConnection::Handle::finalizeAll()
{
    for (auto& entry : statements)
        sqlite3_finalize(entry.second);
    statements.clear();
}

DbConnection::DbConnection() : d(std::make_unique<Handle>()) {}

DbConnection::~DbConnection()
{
    Close();
}

void DbConnection::SetConnectionString(const QString& connectionString)
{
    FConnectionString = connectionString;
}

const QString& DbConnection::ConnectionString() const
{
    return FConnectionString;
}

bool DbConnection::Open()
{
    if (Connected())
        return true;
    if (BeforeConnect)
        BeforeConnect(*this);
    const QString fileName = ExtractDataSource(FConnectionString).trimmed();
    if (fileName.isEmpty()) {
        setError(QStringLiteral("No database file named in the connection string"));
        return false;
    }
    if (!QFileInfo(fileName).isFile()) {
        setError(QStringLiteral("Database file not found: ") + fileName);
        return false;
    }
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(fileName);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        setError(engineError(db));
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
    char* message = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; SELECT count(*) FROM sqlite_master;",
                     nullptr, nullptr, &message) != SQLITE_OK) {
        setError(QString::fromUtf8(message ? message : "Not a database file") + QStringLiteral(": ") + fileName);
        sqlite3_free(message);
        sqlite3_close(db);
        return false;
    }
    std::pair<dev_t, ino_t> key;
    if (!holdFile(fileName, key)) {
        setError(QStringLiteral("The database file is in use: ") + fileName);
        sqlite3_close(db);
        return false;
    }
    RegisterJetFunctions(db);
    d->db = db;
    d->heldFile = key;
    d->holdsFile = true;
    d->fileName = QFileInfo(fileName).absoluteFilePath();
    d->error.clear();
    if (AfterConnect)
        AfterConnect(*this);
    return true;
}

void DbConnection::Close()
{
    if (!d->db)
        return;
    d->finalizeAll();
    if (d->transactionDepth > 0)
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    d->transactionDepth = 0;
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    if (d->holdsFile) {
        releaseFile(d->heldFile);
        d->holdsFile = false;
    }
}

bool DbConnection::Connected() const
{
    return d->db != nullptr;
}

QString DbConnection::FileName() const
{
    return d->fileName;
}

bool DbConnection::Execute(const QString& sql, const DbParams& params)
{
    sqlite3_stmt* statement = d->prepareBound(sql, params);
    if (!statement)
        return false;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        setError(engineError(d->db) + QStringLiteral(" in: ") + sql);
    d->rowsAffected = ok ? sqlite3_changes(d->db) : 0;
    d->lastInsertId = sqlite3_last_insert_rowid(d->db);
    sqlite3_reset(statement);
    return ok;
}

int DbConnection::RowsAffected() const
{
    return d->rowsAffected;
}

qint64 DbConnection::LastInsertId() const
{
    return d->lastInsertId;
}

QVariant DbConnection::ScalarValue(const QString& sql, const DbParams& params)
{
    sqlite3_stmt* statement = d->prepareBound(sql, params);
    if (!statement)
        return {};
    QVariant value;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
        value = ColumnValue(statement, 0);
    else if (rc != SQLITE_DONE)
        setError(engineError(d->db) + QStringLiteral(" in: ") + sql);
    sqlite3_reset(statement);
    return value;
}

QStringList DbConnection::TableNames()
{
    return namesOf(*this, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                         "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
}

QStringList DbConnection::ColumnNames(const QString& table)
{
    return namesOf(*this, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
}

const QString& DbConnection::LastError() const
{
    return d->error;
}

void DbConnection::setError(const QString& text)
{
    d->error = text;
}

bool DbConnection::CreateFile(const QString& fileName, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (QFileInfo::exists(fileName))
        return fail(QStringLiteral("The file exists already: ") + fileName);
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(fileName);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const QString text = engineError(db);
        sqlite3_close(db);
        QFile::remove(fileName);
        return fail(text);
    }
    // Page size and journal mode are written into the header at once, so the
    // new file is a complete database even before it holds any table.
    char* message = nullptr;
    const int rc = sqlite3_exec(db,
                                "PRAGMA page_size=4096; PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;",
                                nullptr, nullptr, &message);
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        QFile::remove(fileName);
        return fail(text);
    }
    return true;
}

bool DbConnection::BackupTo(const QString& fileName)
{
    if (!d->db) {
        setError(QStringLiteral("Connection not open"));
        return false;
    }
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName)) {
        setError(QStringLiteral("Cannot replace ") + fileName);
        return false;
    }
    return Execute(QStringLiteral("VACUUM INTO ?"), {fileName});
}

DbConnection::Handle* DbConnection::handle() const
{
    return d.get();
}

bool IsDatabaseFileHeld(const QString& fileName)
{
    const auto key = fileKey(fileName);
    if (!key)
        return false;
    if (heldFiles().count(*key) > 0)
        return true;
    // None of our connections has the file open, so a descriptor of our own
    // cannot disturb a lock of ours.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return held;
}

std::unique_ptr<DbConnection> NewConnection()
{
    return std::make_unique<DbConnection>();
}

QString ExtractDataSource(const QString& connectionString)
{
    QString accumulator;
    bool started = false;
    for (const QChar c : connectionString) {
        if (started && c == u';')
            break;
        accumulator += c;
        if (accumulator.contains(QLatin1String("Source="))) {
            accumulator.clear();
            started = true;
        }
    }
    return accumulator;
}

}  // namespace qov
