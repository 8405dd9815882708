#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace qov {

// A connection to one database file, in the manner of the ADO connection that
// the record classes borrow: a connection string, Open/Close, the hooks that run
// before and after connecting, execution of one statement and the lists of
// tables and columns. Only this layer knows the engine behind it.
//
// The SQL of the statements. A statement in the code is SQLite SQL with the
// meaning of the classic (Jet) SQL it was written from. The layer translates
// only what it can translate exactly and everywhere: True/False (-1/0),
// "TOP n [PERCENT]" at every level with the rows that tie with the n-th,
// "DELETE * FROM", a "PARAMETERS ...;" header (dropped, its names bound by
// name) and #m/d/yyyy# literals (bound as values). It registers the classic
// functions with their classic meaning under names SQLite accepts: Format
// (VBA number patterns), DateAdd, DateDiff, DateValue (also of the operator's
// date forms), Now, Date, Year, Month, Day, IsNullValue (IsNull; ISNULL is an
// SQLite keyword), Nz, Val, CStr, Len, Space, Mid, Int, CLng, CInt, StrConv,
// UCase/LCase (and upper/lower) and LIKE that fold every letter, and a NOCASE
// collation that folds every letter and replaces SQLite's own for the
// connection. A row is found by name with the function NameLevel
// (platform/NameKey.h), its own spelling first: "WHERE NameLevel(Name,:Name)
// IS NOT NULL ORDER BY NameLevel(Name,:Name),Id", or through the
// connection's index of name keys (FindIdByName of platform/DbNameKeys.h).
// Operators whose
// meaning differs are written out in SQLite form in each statement: "/" as
// "CAST(a AS REAL)/b", "+" joining texts as "||", "a & b" as
// "IFNULL(a,'') || IFNULL(b,'')", NOT of a flag as "-(NOT f)", and date
// arithmetic with DateAdd and DateDiff. In tests and debug builds a
// statement that still carries a form only the classic engine reads that way
// ("&" or "+" beside a text, #date#, Now()-n, Date()-n, IsNull(x)) is refused.

// Named (":Name") or positional ("?") values bound into one statement.
struct DbParams {
    QVector<QVariant> positional;
    QVector<std::pair<QString, QVariant>> named;

    DbParams() = default;
    DbParams(std::initializer_list<QVariant> values) : positional(values) {}
    DbParams& bind(const QString& name, const QVariant& value)
    {
        named.push_back({name, value});
        return *this;
    }
};

class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // The connection string: "Data Source=<file>;" (the other keys of the
    // classic provider strings are accepted and ignored).
    void SetConnectionString(const QString& connectionString);
    // The connection string with the file named apart from it: the file is
    // opened by this name, whatever characters it holds (";", "Source="),
    // and the text is kept only as the connection's description.
    void SetConnectionString(const QString& connectionString, const QString& fileName);
    const QString& ConnectionString() const;

    // Opens the file named by the connection string. The file must exist
    // and be a regular file, and so must its side files where they exist
    // (DatabaseNonFileProblem): nothing else is ever opened.
    // Runs BeforeConnect first and AfterConnect after a successful open.
    bool Open();
    // The same, with a step that runs on the new connection before
    // AfterConnect (bringing the file up to date); when the step fails the
    // connection is closed again and Open fails.
    bool Open(const std::function<bool(DbConnection&)>& AOnOpened);
    // Opens the file for reading only: nothing on the connection can change
    // the file (its journal mode is left as it is, and a write fails). A
    // journal of a write that never finished is left as it is too: the open
    // fails, as the file cannot be read without rolling it back.
    bool OpenReadOnly();
    // Creates the file named by the connection string and opens it, for a
    // file that is written whole in one transaction under a name of its own
    // and put in place when complete (a file that is never half-made under
    // its real name): one file with a rollback journal, no log beside it,
    // written by the first commit. Write the mark in that transaction
    // (WriteMark). False when the file exists already or cannot be made.
    bool OpenNew();
    void Close();
    bool Connected() const;

    // The full name of the open (or last opened) file.
    QString FileName() const;

    // Executes one statement (values bound, never pasted). False on an error,
    // whose text LastError gives.
    bool Execute(const QString& sql, const DbParams& params = {});
    // Prepares a statement that Execute, a query or a row writer runs later,
    // so that its first run finds it prepared. False on an error, whose text
    // LastError gives.
    bool Prepare(const QString& sql);
    // Rows changed by the last Execute or Post.
    int RowsAffected() const;
    // A DbTransaction of this connection is open (its writes are atomic with
    // whatever else it writes).
    bool InTransaction() const;
    // Id of the row that the last insert made.
    qint64 LastInsertId() const;

    // First column of the first row of a query, or an invalid value.
    QVariant ScalarValue(const QString& sql, const DbParams& params = {});

    // The tables of the file (but SQLite's own) by name, and the columns of
    // one table in their order (none for a table the file does not have).
    // Empty on an error (the connection not open, the schema unreadable),
    // whose text LastError gives.
    std::optional<QStringList> TableNames();
    std::optional<QStringList> ColumnNames(const QString& table);

    // The version number of the schema that the file says it has (0 for a
    // file that never said), and setting it (inside the transaction of the
    // upgrade that brings the file to it).
    int SchemaVersion();
    bool SetSchemaVersion(int version);

    const QString& LastError() const;

    std::function<void(DbConnection&)> BeforeConnect;
    std::function<void(DbConnection&)> AfterConnect;

    // Creates a new, empty database file with the program's mark, complete
    // (page size, journal mode) before it appears under its name: it is
    // written under a temporary name and renamed, so that a kill never leaves
    // a 0-byte or half-made file. False when the file exists already or
    // cannot be made.
    static bool CreateFile(const QString& fileName, QString* error = nullptr);

    // The program's mark in the header of its files. A file opened without
    // it is read and written as it is (its journal mode is left alone) until
    // the caller has decided that it is one of ours and writes the mark.
    bool HasOwnMark();
    // Writes the mark and switches the file to the program's journal mode.
    bool WriteOwnMark();
    // Writes the mark alone, in the open transaction when there is one; the
    // journal mode stays as it is.
    bool WriteMark();

    // Copies the open database into a new file (a consistent copy of a live
    // file).
    bool BackupTo(const QString& fileName);

    // Engine handle for the query and transaction classes of this layer.
    struct Handle;
    Handle* handle() const;

private:
    void setError(const QString& text);

    enum class OpenMode { ReadWrite, ReadOnly, New };
    bool OpenFile(OpenMode AMode, const std::function<bool(DbConnection&)>& AOnOpened);

    QString FConnectionString;
    QString FFileName;
    std::unique_ptr<Handle> d;
};

// True when an open connection (of this or another process) holds the file.
// The check opens the file for reading only and changes nothing on disk; a
// name that is no regular file is never opened and is not held.
bool IsDatabaseFileHeld(const QString& fileName);

// The side files the engine keeps beside a database file: its write-ahead
// log, the log's index and its rollback journal.
QStringList DatabaseSideFiles(const QString& fileName);
// The refusal of a database file, or of one of its side files, that is no
// regular file (NonFileProblem of the first such); empty when each is a
// regular file or missing. Nothing is opened, so nothing waits.
QString DatabaseNonFileProblem(const QString& fileName);

// True when both names lead to one existing file, whatever links or
// spellings of its path they use.
bool IsSameExistingFile(const QString& first, const QString& second);

// Compares two texts as the NOCASE collation of every connection does (-1,
// 0 or 1), so that a lookup kept in memory finds what the engine would.
int CompareTextNoCase(const QString& A, const QString& B);
// The letter a text is sorted by under that comparison, in upper case: its
// first letter without accents ("Ångström" and "Åsa" give "A", "Ørsted"
// gives "O"); empty for an empty text.
QString SortLetter(const QString& AText);

// A new connection without a connection string.
std::unique_ptr<DbConnection> NewConnection();

// Whether statements that still carry a form only the classic engine reads
// that way are refused (see the top of this file): on in debug builds, and
// switched on by the tests.
void SetJetFormCheck(bool on);
bool JetFormCheck();

// The file name that a connection string names: the value of its first
// "Data Source" key, up to the next ";". A text without that key is returned
// whole. A file name that holds ";" cannot be named this way: give it apart
// (SetConnectionString with a file name).
QString ExtractDataSource(const QString& connectionString);

}  // namespace qov
