#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace qov {

// A connection to one database file, in the manner of the ADO connection that
// the record classes borrow: a connection string, Open/Close, the hooks that run
// before and after connecting, execution of one statement and the lists of
// tables and columns. Only this layer knows the engine behind it.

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
    const QString& ConnectionString() const;

    // Opens the file named by the connection string. The file must exist.
    // Runs BeforeConnect first and AfterConnect after a successful open.
    bool Open();
    void Close();
    bool Connected() const;

    // The full name of the open (or last opened) file.
    QString FileName() const;

    // Executes one statement (values bound, never pasted). False on an error,
    // whose text LastError gives.
    bool Execute(const QString& sql, const DbParams& params = {});
    // Rows changed by the last Execute or Post.
    int RowsAffected() const;
    // Id of the row that the last insert made.
    qint64 LastInsertId() const;

    // First column of the first row of a query, or an invalid value.
    QVariant ScalarValue(const QString& sql, const DbParams& params = {});

    QStringList TableNames();
    QStringList ColumnNames(const QString& table);

    const QString& LastError() const;

    std::function<void(DbConnection&)> BeforeConnect;
    std::function<void(DbConnection&)> AfterConnect;

    // Creates a new, empty database file and writes it at once (never left as
    // a 0-byte file). False when the file exists already or cannot be made.
    static bool CreateFile(const QString& fileName, QString* error = nullptr);

    // Copies the open database into a new file (a consistent copy of a live
    // file).
    bool BackupTo(const QString& fileName);

    // Engine handle for the query and transaction classes of this layer.
    struct Handle;
    Handle* handle() const;

private:
    void setError(const QString& text);

    QString FConnectionString;
    std::unique_ptr<Handle> d;
};

// True when an open connection (of this or another process) holds the file.
bool IsDatabaseFileHeld(const QString& fileName);

// A new connection without a connection string.
std::unique_ptr<DbConnection> NewConnection();

// The file name that a connection string names ("Data Source=...;"); a text
// without "Source=" is returned whole.
QString ExtractDataSource(const QString& connectionString);

}  // namespace qov
