#pragma once

#include "domain/util/QovResult.h"
#include "platform/DbConnection.h"
#include "platform/DbQuery.h"

#include <QFileInfoList>
#include <QString>

#include <functional>
#include <memory>

namespace qov {

class WorkFolder;

// The program-wide database objects and routines: the database file object
// used for schema work (GlobalDatabase), the shared connection that the
// windows and commands hand to the routines they call (SharedConnection), the
// query of a side file (StandaloneQuery), the connection strings, the in-use
// test of a file, and where the current database file lies.

class TQovDatabase;

// The program-wide database file object, made while the main window is
// created and freed when it is destroyed; nullptr outside that time.
TQovDatabase* GlobalDatabase();
void CreateGlobalDatabase();
// Closes the object's connection, clears GlobalDatabase and frees the object.
void FreeGlobalDatabase();

// The connection that the windows and commands pass to the record and
// engine routines: the data module's connection, set by the connect routine
// once it is open. nullptr before the first connect.
DbConnection* SharedConnection();
void SetSharedConnection(DbConnection* AConnection);

// Connection strings. The provider keys and the password are kept as the
// files were always described; the engine reads only "Data Source".
// Open: file name and password.
QString OpenConnectionString(const QString& AFilename, const QString& APassword);
// Creation of a file with a password: the open text and the new password.
QString CreationConnectionString(const QString& AFilename, const QString& APassword);
// The shared connection's text, also used for the template file's queries.
QString SharedConnectionString(const QString& AFilename, const QString& APassword);
// SharedConnectionString with the program's database password.
QString DatabaseConnectionString(const QString& AFilename);

// A query with a connection of its own, made from a connection string: the
// query of a side file that no other object keeps open. The connection is
// opened at once; when it cannot be, the query's Open fails.
class StandaloneQuery {
public:
    explicit StandaloneQuery(const QString& AConnectionString);
    // The same with the file named apart from the text, as every file name
    // can be.
    StandaloneQuery(const QString& AConnectionString, const QString& AFilename);
    ~StandaloneQuery();
    StandaloneQuery(const StandaloneQuery&) = delete;
    StandaloneQuery& operator=(const StandaloneQuery&) = delete;

    DbQuery& Query() { return *FQuery; }
    DbConnection& Connection() { return *FConnection; }
    DbQuery* operator->() { return FQuery.get(); }
    DbQuery& operator*() { return *FQuery; }

private:
    std::unique_ptr<DbConnection> FConnection;
    std::unique_ptr<DbQuery> FQuery;
};

// Another database file of the program opened for reading only, so that
// nothing done through it changes the file or anything beside it. The file
// is read in place only where reading it writes nothing: a file with the
// rollback journal and no side file beside it, or a file that a connection
// has open now (its side files are that connection's). Any other file (one
// in WAL mode, as the program writes them, one with a log, an index or a
// journal beside it, or one whose header marker says closed) is read
// through a private copy with its log and journal, never with its index, in
// a work folder of its own in the database folder (removed with the object,
// and at the next start when the program was killed, RemoveSourceCopyLeftovers):
// the rows of the log are read, a write that never finished is refused as it
// is with the file, and the file is read in a folder where nothing may be
// written. A file larger than the room left in the database folder is refused
// before anything is copied.
class ReadOnlyDatabase {
public:
    // A failure naming the file when it does not exist, is no regular file
    // (nor is one of its side files), cannot be copied where it must be, or
    // cannot be read as a database.
    static Result<std::unique_ptr<ReadOnlyDatabase>> Open(const QString& AFilename);
    ~ReadOnlyDatabase();
    ReadOnlyDatabase(const ReadOnlyDatabase&) = delete;
    ReadOnlyDatabase& operator=(const ReadOnlyDatabase&) = delete;

    DbConnection& Connection() { return FConnection; }
    // The file that was opened (not the copy).
    const QString& FileName() const { return FFilename; }

private:
    ReadOnlyDatabase();

    std::unique_ptr<WorkFolder> FCopyFolder;
    DbConnection FConnection;
    QString FFilename;
};

// Removes the work folders of private copies among AEntries (the entries of
// the database folder) that a run killed while it read a source left behind
// (RemoveWorkFolderLeftovers): the copies that another running program reads,
// links and folders of the name that the program did not make stay.
void RemoveSourceCopyLeftovers(const QFileInfoList& AEntries);

// True when the file is missing, cannot be written (nor can its folder, which
// the engine writes its journal into), or is held by an open connection of
// this or another process.
bool IsFileInUse(const QString& AFilename);

// Removes a database file and the side files the engine keeps beside it.
void RemoveDatabaseFile(const QString& AFilename);
// Puts the whole file ANewFile (on the same file system) in the place of
// AFilename with one rename: at no moment is there no file of the name, and
// a refusal leaves the old file as it was. A file that an open connection
// holds is refused. The side files of the old file go first, so that the
// engine never reads them into the new one. A name that is no regular file,
// or has a side file that is none, is refused (DatabaseNonFileProblem).
Result<void> PutFileInPlace(const QString& ANewFile, const QString& AFilename);
// Writes AFilename whole or not at all: ABuild makes the complete file under
// the name it is given (beside AFilename, of this process), which then takes
// the place of AFilename (PutFileInPlace). A failure leaves neither a part of
// the new file nor an older file of the name changed. A name that
// PutFileInPlace refuses for what it is is refused before ABuild runs.
Result<void> WriteFileWhole(const QString& AFilename, const std::function<Result<void>(const QString&)>& ABuild);

// The database folder: the program folder + "database", created when missing;
// no trailing separator. When it cannot be created, AError (when given)
// receives "Cannot create <folder>".
QString GetDatabaseFolder(QString* AError = nullptr);
// The current database file: the value Filename of registry folder Database
// when it names a ".qov" file, else "tolvane.qov" in the database folder. The
// result is written back.
QString GetDatabaseFilename();
void SetDatabaseFilename(const QString& AFilename);

// The default database file name, and the pattern of the numbered new files.
inline constexpr char16_t DefaultDatabaseName[] = u"tolvane.qov";
inline constexpr char16_t NumberedDatabaseName[] = u"tolvane%1.qov";

// Makes a new file with the password and every table; an existing file keeps
// its data and gets its missing tables. The failure names the file and says
// " could not be created!".
Result<void> CreateNewDatabaseFile(const QString& AFilename);
// Makes the file the operator named for a new database, with every table. A
// file that exists is used as it is and left unchanged: the value says
// whether it existed. A failure carries the database's text.
Result<bool> CreateChosenDatabaseFile(const QString& AFilename);
// Makes sure the file exists (OpenCreateDatabase on a temporary object); no
// tables are made.
bool OpenCreateDatabaseFile(const QString& AFilename);

}  // namespace qov
