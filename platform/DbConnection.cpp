#include "platform/DbConnection.h"

#include "platform/DbEngine.h"
#include "platform/DbQuery.h"
#include "platform/FileRead.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

namespace qov {

namespace {

constexpr std::size_t kStatementCacheSize = 64;

// The application id in the header of the program's files ("Tolv").
constexpr int kOwnMark = 0x546F6C76;

// The page size of every new file, set before its first write.
constexpr char kPageSizePragma[] = "PRAGMA page_size=4096;";

// The engine's process-wide settings, made before its first connection:
// it keeps no count of the memory it holds, which no part of the program
// reads and which costs every allocation a lock.
void StartEngine()
{
    static std::once_flag started;
    std::call_once(started, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

QString engineError(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("Connection not open");
}

// Every connection that holds a file keeps the map alive (DbEngine.h), so a
// connection still open while the program's statics are destroyed lets go of
// its file in a map that is still there.
const std::shared_ptr<HeldFiles>& heldFilesOwner()
{
    static const auto files = std::make_shared<HeldFiles>();
    return files;
}

HeldFiles& heldFiles()
{
    return *heldFilesOwner();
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
        // Opened without waiting: a name that was a file a moment ago may be
        // a pipe now, which is refused as it is no longer the file opened.
        held.fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat opened {};
        if (held.fd < 0 || ::fstat(held.fd, &opened) != 0 || opened.st_dev != key.first || opened.st_ino != key.second
            || ::flock(held.fd, LOCK_SH | LOCK_NB) != 0) {
            if (held.fd >= 0)
                ::close(held.fd);
            heldFiles().erase(key);
            return false;
        }
    }
    ++held.holders;
    return true;
}

void releaseFile(HeldFiles& files, const std::pair<dev_t, ino_t>& key)
{
    const auto found = files.find(key);
    if (found == files.end())
        return;
    if (--found->second.holders == 0) {
        ::flock(found->second.fd, LOCK_UN);
        ::close(found->second.fd);
        files.erase(found);
    }
}

// Another program's connection shows only in the engine's own locks, which
// are POSIX locks on the bytes from the lock page on: a reader holds a shared
// lock for its transaction, a writer the lock of the reserved byte and then
// the exclusive one, and a connection to a file with a write-ahead log holds
// a shared lock for as long as it is open. The system is asked whether a
// write lock over those bytes would be refused: nothing is opened for
// writing, locked or rolled back, so neither the file nor a journal left
// beside it changes. A connection of another program that is open but reads
// nothing holds no lock and cannot be seen, and neither can a lock of this
// process (the system never sets a process against its own locks): ours are
// seen by the lock each connection of ours holds (holdFile).
bool isLockedByEngine(int AFd)
{
    constexpr off_t kLockBytesStart = 0x40000000;
    constexpr off_t kLockBytesLength = 512;
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kLockBytesStart;
    probe.l_len = kLockBytesLength;
    return ::fcntl(AFd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// The column "name" of every row the statement gives; none when the
// statement cannot run.
std::optional<QStringList> namesOf(DbQuery& query, const QString& sql, const DbParams& params = {})
{
    if (!query.Open(sql, params))
        return std::nullopt;
    QStringList names;
    for (query.First(); !query.Eof(); query.Next())
        names << query.AsString(QStringLiteral("name"));
    return names;
}

}  // namespace

bool DbConnection::Handle::runToEnd(sqlite3_stmt* statement, const QString& sql)
{
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    const bool ok = rc == SQLITE_DONE;
    if (!ok)
        error = engineError(db) + QStringLiteral(" in: ") + sql;
    rowsAffected = ok ? sqlite3_changes(db) : 0;
    lastInsertId = sqlite3_last_insert_rowid(db);
    sqlite3_reset(statement);
    return ok;
}

PreparedStatement* DbConnection::Handle::prepareCached(const QString& sql)
{
    if (!db) {
        error = QStringLiteral("Connection not open");
        return nullptr;
    }
    if (const auto found = statements.find(sql); found != statements.end()) {
        sqlite3_reset(found->second.statement);
        sqlite3_clear_bindings(found->second.statement);
        return &found->second;
    }
    const JetStatement translated = TranslateJetStatement(sql);
    if (JetFormCheck()) {
        const QStringList forms = JetFormsLeft(translated.text);
        if (!forms.isEmpty()) {
            error = QStringLiteral("The statement still carries a form of the classic dialect (")
                + forms.join(QStringLiteral(", ")) + QStringLiteral("): ") + sql;
            return nullptr;
        }
    }
    const QByteArray text = translated.text.toUtf8();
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
    PreparedStatement prepared;
    prepared.statement = statement;
    for (const auto& [name, value] : translated.values)
        prepared.values.push_back({(u':' + name).toUtf8(), value});
    return &statements.emplace(sql, std::move(prepared)).first->second;
}

PreparedStatement* DbConnection::Handle::prepareBound(const QString& sql, const DbParams& params)
{
    PreparedStatement* prepared = prepareCached(sql);
    if (!prepared)
        return nullptr;
    for (const auto& [name, value] : prepared->values) {
        // A header may declare a name that the body does not use.
        if (const int index = sqlite3_bind_parameter_index(prepared->statement, name.constData()); index > 0)
            BindValue(prepared->statement, index, value);
    }
    if (!BindParams(prepared->statement, params, error))
        return nullptr;
    return prepared;
}

DbConnection::Handle::TakenStatement DbConnection::Handle::takeBound(const QString& sql, const DbParams& params)
{
    if (!prepareBound(sql, params))
        return {};
    return statements.extract(sql);
}

void DbConnection::Handle::giveBack(TakenStatement taken)
{
    if (taken.empty())
        return;
    sqlite3_stmt* statement = taken.mapped().statement;
    sqlite3_reset(statement);
    // A statement of a connection closed meanwhile is not kept.
    if (sqlite3_db_handle(statement) != db || statements.size() >= kStatementCacheSize
        || !statements.insert(std::move(taken)).inserted)
        sqlite3_finalize(statement);
}

void DbConnection::Handle::finalizeAll()
{
    for (auto& entry : statements)
        sqlite3_finalize(entry.second.statement);
    statements.clear();
}

DbConnection::DbConnection() : d(std::make_unique<Handle>()) {}

DbConnection::~DbConnection()
{
    Close();
}

void DbConnection::SetConnectionString(const QString& connectionString)
{
    SetConnectionString(connectionString, ExtractDataSource(connectionString).trimmed());
}

void DbConnection::SetConnectionString(const QString& connectionString, const QString& fileName)
{
    FConnectionString = connectionString;
    FFileName = fileName;
}

const QString& DbConnection::ConnectionString() const
{
    return FConnectionString;
}

bool DbConnection::Open()
{
    return Open({});
}

bool DbConnection::Open(const std::function<bool(DbConnection&)>& AOnOpened)
{
    return OpenFile(OpenMode::ReadWrite, AOnOpened);
}

bool DbConnection::OpenReadOnly()
{
    return OpenFile(OpenMode::ReadOnly, {});
}

bool DbConnection::OpenNew()
{
    return OpenFile(OpenMode::New, {});
}

bool DbConnection::OpenFile(OpenMode AMode, const std::function<bool(DbConnection&)>& AOnOpened)
{
    const bool readOnly = AMode == OpenMode::ReadOnly;
    if (Connected())
        return true;
    if (BeforeConnect)
        BeforeConnect(*this);
    const QString& fileName = FFileName;
    if (fileName.isEmpty()) {
        setError(QStringLiteral("No database file named in the connection string"));
        return false;
    }
    if (const QString problem = DatabaseNonFileProblem(fileName); !problem.isEmpty()) {
        setError(problem);
        return false;
    }
    if (AMode == OpenMode::New && QFileInfo::exists(fileName)) {
        setError(QStringLiteral("The file exists already: ") + fileName);
        return false;
    }
    if (AMode != OpenMode::New && !QFileInfo(fileName).isFile()) {
        setError(QStringLiteral("Database file not found: ") + fileName);
        return false;
    }
    StartEngine();
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(fileName);
    const int mode = readOnly                 ? SQLITE_OPEN_READONLY
                     : AMode == OpenMode::New ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                              : SQLITE_OPEN_READWRITE;
    if (sqlite3_open_v2(path.constData(), &db, mode | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        setError(engineError(db));
        sqlite3_close(db);
        if (AMode == OpenMode::New)
            QFile::remove(fileName);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
    // Reading the schema tells a database from another file; only a file
    // with our mark is switched to our journal mode here: the header of any
    // other file stays as it is until the caller claims it (WriteOwnMark).
    // A new file gets its page size before anything is written and keeps the
    // rollback journal: nothing is written until the first commit.
    char* message = nullptr;
    int mark = 0;
    const auto readMark = [](void* target, int, char** values, char**) {
        *static_cast<int*>(target) = values[0] ? std::atoi(values[0]) : 0;
        return 0;
    };
    const bool prepared =
        AMode == OpenMode::New
            ? sqlite3_exec(db, (kPageSizePragma + std::string(" PRAGMA synchronous=NORMAL;")).c_str(), nullptr, nullptr,
                           &message)
                  == SQLITE_OK
            : sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) == SQLITE_OK
                  && sqlite3_exec(db, "PRAGMA application_id", readMark, &mark, &message) == SQLITE_OK
                  && (mark != kOwnMark || readOnly
                      || sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                                      &message)
                             == SQLITE_OK);
    if (!prepared) {
        // A file read only keeps the journal of a write that never finished:
        // only a connection that may write rolls it back.
        const bool unfinished = sqlite3_extended_errcode(db) == SQLITE_READONLY_ROLLBACK;
        setError((unfinished ? QStringLiteral("an unfinished write is left in its journal")
                             : QString::fromUtf8(message ? message : "Not a database file"))
                 + QStringLiteral(": ") + fileName);
        sqlite3_free(message);
        sqlite3_close(db);
        if (AMode == OpenMode::New)
            QFile::remove(fileName);
        return false;
    }
    std::pair<dev_t, ino_t> key;
    if (!holdFile(fileName, key)) {
        setError(QStringLiteral("The database file is in use: ") + fileName);
        sqlite3_close(db);
        if (AMode == OpenMode::New)
            QFile::remove(fileName);
        return false;
    }
    RegisterJetFunctions(db);
    d->db = db;
    d->heldFile = key;
    d->heldFiles = heldFilesOwner();
    d->fileName = QFileInfo(fileName).absoluteFilePath();
    d->error.clear();
    if (AOnOpened && !AOnOpened(*this)) {
        const QString error = d->error;
        Close();
        d->error = error;
        return false;
    }
    if (AfterConnect)
        AfterConnect(*this);
    return true;
}

void DbConnection::Close()
{
    if (!d->db)
        return;
    d->nameKeys.clear();
    d->finalizeAll();
    if (d->transactionDepth > 0)
        sqlite3_exec(d->db, "ROLLBACK", nullptr, nullptr, nullptr);
    EndNameKeysLogBatch(*d, false);
    d->transactionDepth = 0;
    sqlite3_close_v2(d->db);
    d->db = nullptr;
    if (d->heldFiles) {
        releaseFile(*d->heldFiles, d->heldFile);
        d->heldFiles.reset();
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
    PreparedStatement* prepared = d->prepareBound(sql, params);
    if (!prepared)
        return false;
    return d->runToEnd(prepared->statement, sql);
}

bool DbConnection::Prepare(const QString& sql)
{
    return d->prepareBound(sql, {}) != nullptr;
}

bool DbConnection::InTransaction() const
{
    return d->transactionDepth > 0;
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
    PreparedStatement* prepared = d->prepareBound(sql, params);
    if (!prepared)
        return {};
    sqlite3_stmt* statement = prepared->statement;
    QVariant value;
    const int rc = StepKeptRow(*prepared);
    if (rc == SQLITE_ROW && !prepared->resultColumns().shown.empty())
        value = ColumnValue(statement, prepared->resultColumns().shown.front());
    else if (rc != SQLITE_DONE)
        setError(engineError(d->db) + QStringLiteral(" in: ") + sql);
    sqlite3_reset(statement);
    return value;
}

std::optional<QStringList> DbConnection::TableNames()
{
    DbQuery query(this);
    std::optional<QStringList> names =
        namesOf(query, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                      "AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    if (!names)
        setError(query.LastError());
    return names;
}

std::optional<QStringList> DbConnection::ColumnNames(const QString& table)
{
    DbQuery query(this);
    std::optional<QStringList> names = namesOf(query, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    if (!names)
        setError(query.LastError());
    return names;
}

bool DbConnection::HasOwnMark()
{
    return ScalarValue(QStringLiteral("PRAGMA application_id")).toInt() == kOwnMark;
}

bool DbConnection::WriteOwnMark()
{
    return WriteMark() && Execute(QStringLiteral("PRAGMA journal_mode=WAL"))
           && Execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

bool DbConnection::WriteMark()
{
    // A pragma takes no bound value; the number is our own.
    return Execute(QStringLiteral("PRAGMA application_id=%1").arg(kOwnMark));
}

int DbConnection::SchemaVersion()
{
    return ScalarValue(QStringLiteral("PRAGMA user_version")).toInt();
}

bool DbConnection::SetSchemaVersion(int version)
{
    // A pragma takes no bound value; the number is our own.
    return Execute(QStringLiteral("PRAGMA user_version=%1").arg(version));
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
    // Made under a name of this process beside the file, so that the rename
    // stays on one file system and no other start takes the unfinished file.
    const QString building = fileName + QStringLiteral(".new-") + QString::number(::getpid());
    QFile::remove(building);
    StartEngine();
    sqlite3* db = nullptr;
    const QByteArray path = QFile::encodeName(building);
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        const QString text = engineError(db);
        sqlite3_close(db);
        QFile::remove(building);
        return fail(text);
    }
    // Page size, mark and journal mode are written into the header at once,
    // so the new file is a complete database even before it holds any table.
    char* message = nullptr;
    const QByteArray pragmas = kPageSizePragma + QByteArrayLiteral(" PRAGMA application_id=")
                               + QByteArray::number(kOwnMark)
                               + QByteArrayLiteral("; PRAGMA synchronous=OFF; PRAGMA journal_mode=WAL;");
    const int rc = sqlite3_exec(db, pragmas.constData(), nullptr, nullptr, &message);
    const QString text = QString::fromUtf8(message ? message : "");
    sqlite3_free(message);
    // Closing the last connection folds the log into the file and removes it.
    const int closed = sqlite3_close(db);
    if (rc != SQLITE_OK || closed != SQLITE_OK) {
        QFile::remove(building);
        return fail(rc != SQLITE_OK ? text : QStringLiteral("Cannot finish ") + fileName);
    }
    // The rename never replaces a file that appeared meanwhile.
    if (!QFile::rename(building, fileName)) {
        QFile::remove(building);
        return fail(QFileInfo::exists(fileName) ? QStringLiteral("The file exists already: ") + fileName
                                                : QStringLiteral("Cannot create ") + fileName);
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

QStringList DatabaseSideFiles(const QString& fileName)
{
    return {fileName + QStringLiteral("-wal"), fileName + QStringLiteral("-shm"),
            fileName + QStringLiteral("-journal")};
}

QString DatabaseNonFileProblem(const QString& fileName)
{
    for (const QString& file : QStringList{fileName} + DatabaseSideFiles(fileName))
        if (QString problem = NonFileProblem(file); !problem.isEmpty())
            return problem;
    return {};
}

bool IsSameExistingFile(const QString& first, const QString& second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    const auto a = fileKey(first);
    return a && a == fileKey(second);
}

bool IsDatabaseFileHeld(const QString& fileName)
{
    const auto key = fileKey(fileName);
    if (!key)
        return false;
    if (heldFiles().count(*key) > 0)
        return true;
    // Only a regular file can be held: anything else is never opened here.
    if (!NonFileKind(fileName).isEmpty())
        return false;
    // None of our connections has the file open, so a descriptor of our own
    // cannot disturb a lock of ours. Opened without waiting, in case the
    // name has become a pipe meanwhile.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    if (!held)
        ::flock(fd, LOCK_UN);
    const bool locked = held || isLockedByEngine(fd);
    ::close(fd);
    return locked;
}

std::unique_ptr<DbConnection> NewConnection()
{
    return std::make_unique<DbConnection>();
}

QString ExtractDataSource(const QString& connectionString)
{
    // Keys start the text or follow a ";" (and the line breaks between the
    // keys); a "Source=" inside a value is part of the value.
    qsizetype start = 0;
    while (start <= connectionString.size()) {
        qsizetype end = connectionString.indexOf(u';', start);
        if (end < 0)
            end = connectionString.size();
        const QStringView entry = QStringView(connectionString).mid(start, end - start).trimmed();
        const qsizetype equals = entry.indexOf(u'=');
        if (equals > 0 && entry.left(equals).trimmed().compare(u"Data Source", Qt::CaseInsensitive) == 0)
            return entry.mid(equals + 1).toString();
        start = end + 1;
    }
    return connectionString;
}

}  // namespace qov
