#include "storage/db/DatabaseFile.h"

#include "domain/util/FreeRoutines.h"
#include "platform/FileRead.h"
#include "platform/WorkFolder.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/SettingsCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStorageInfo>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace qov {

namespace {

std::unique_ptr<TQovDatabase>& globalDatabase()
{
    static std::unique_ptr<TQovDatabase> database;
    return database;
}

DbConnection*& sharedConnection()
{
    static DbConnection* connection = nullptr;
    return connection;
}

// The lines of the connection strings, joined by CR LF.
const QString kProvider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;\r\n");
const QString kDataSource = QStringLiteral("Data Source=%1;\r\n");
const QString kPassword = QStringLiteral("Jet OLEDB:Database Password=%1;\r\n");
const QString kEngineType = QStringLiteral("Jet OLEDB:Engine Type=5;");
const QString kNewPassword = QStringLiteral("Jet OLEDB:New Database Password=%1;");

// Removes the journal and the shared memory file the engine keeps beside a
// database file.
void RemoveSideFiles(const QString& AFilename)
{
    for (const QString& file : DatabaseSideFiles(AFilename))
        QFile::remove(file);
}

// The folders of the private copies of sources (ReadOnlyDatabase) in the
// database folder.
const QLatin1StringView kSourceCopyPrefix(".source-");

// A size for the operator: "1.5 GB".
QString DataSize(qint64 ABytes)
{
    return QLocale::c().formattedDataSize(ABytes, 1, QLocale::DataSizeTraditionalFormat);
}

// Whether the header of AFilename says that it is in WAL mode (its write and
// read versions, bytes 18 and 19, are 2).
bool IsWalModeFile(const QString& AFilename)
{
    const std::optional<QByteArray> header = ReadFileStart(AFilename, 20);
    return header && header->size() == 20 && (header->at(18) == 2 || header->at(19) == 2);
}

}  // namespace

TQovDatabase* GlobalDatabase()
{
    return globalDatabase().get();
}

void CreateGlobalDatabase()
{
    globalDatabase() = std::make_unique<TQovDatabase>();
}

void FreeGlobalDatabase()
{
    std::unique_ptr<TQovDatabase> database = std::move(globalDatabase());
    if (database)
        database->Close();
}

DbConnection* SharedConnection()
{
    return sharedConnection();
}

void SetSharedConnection(DbConnection* AConnection)
{
    sharedConnection() = AConnection;
}

QString OpenConnectionString(const QString& AFilename, const QString& APassword)
{
    return kProvider + kDataSource.arg(AFilename) + kPassword.arg(APassword) + kEngineType;
}

QString CreationConnectionString(const QString& AFilename, const QString& APassword)
{
    return OpenConnectionString(AFilename, APassword) + QStringLiteral("\r\n") + kNewPassword.arg(APassword);
}

QString SharedConnectionString(const QString& AFilename, const QString& APassword)
{
    return OpenConnectionString(AFilename, APassword) + kNewPassword.arg(APassword);
}

QString DatabaseConnectionString(const QString& AFilename)
{
    return SharedConnectionString(AFilename, GetDatabasePassword());
}

StandaloneQuery::StandaloneQuery(const QString& AConnectionString)
    : FConnection(NewConnection()), FQuery(std::make_unique<DbQuery>(FConnection.get()))
{
    FConnection->SetConnectionString(AConnectionString);
    FConnection->Open();
}

StandaloneQuery::StandaloneQuery(const QString& AConnectionString, const QString& AFilename)
    : FConnection(NewConnection()), FQuery(std::make_unique<DbQuery>(FConnection.get()))
{
    FConnection->SetConnectionString(AConnectionString, AFilename);
    FConnection->Open();
}

StandaloneQuery::~StandaloneQuery()
{
    FQuery.reset();
    FConnection->Close();
}

ReadOnlyDatabase::ReadOnlyDatabase() = default;

ReadOnlyDatabase::~ReadOnlyDatabase()
{
    FConnection.Close();
}

Result<std::unique_ptr<ReadOnlyDatabase>> ReadOnlyDatabase::Open(const QString& AFilename)
{
    if (const QString problem = DatabaseNonFileProblem(AFilename); !problem.isEmpty())
        return Failure{problem};
    const QFileInfo info(AFilename);
    if (!info.isFile())
        return Failure{QStringLiteral("The file %1 does not exist.").arg(AFilename)};
    std::unique_ptr<ReadOnlyDatabase> database(new ReadOnlyDatabase);
    database->FFilename = info.absoluteFilePath();
    QString opened = AFilename;
    // Only the marker is read: whether another program uses the file does
    // not matter to a reader.
    const bool closed = TQovDatabase::DatabaseMarker(AFilename) == TDbReturnval::rvClosed;
    const QStringList sideFiles = DatabaseSideFiles(AFilename);
    const bool alone = std::none_of(sideFiles.cbegin(), sideFiles.cend(),
                                    [](const QString& AFile) { return QFileInfo::exists(AFile); });
    // In place, the engine makes the log and its index beside a file in WAL
    // mode (and refuses the file where it cannot), and rebuilds an index it
    // finds beside the log.
    const bool inPlace = !closed && ((alone && !IsWalModeFile(AFilename)) || IsDatabaseFileHeld(AFilename));
    if (!inPlace) {
        // The copy of the file with its log, whose committed rows the engine
        // reads in the copy, and its journal, with which a write that never
        // finished is refused as it is with the file.
        const QString folder = GetDatabaseFolder();
        qint64 needed = info.size();
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-journal")})
            needed += QFileInfo(AFilename + suffix).size();
        if (const qint64 free = QStorageInfo(folder).bytesAvailable(); free >= 0 && needed > free)
            return Failure{QStringLiteral("The file %1 cannot be read: the folder %2 has no room for a copy of it "
                                          "(%3 needed, %4 free).")
                               .arg(AFilename, folder, DataSize(needed), DataSize(free))};
        database->FCopyFolder = std::make_unique<WorkFolder>(folder, kSourceCopyPrefix);
        if (!database->FCopyFolder->isValid())
            return Failure{QStringLiteral("The file %1 cannot be read: no copy of it can be made in %2: %3")
                               .arg(AFilename, folder, database->FCopyFolder->errorString())};
        opened = database->FCopyFolder->filePath(QStringLiteral("source.qov"));
        if (!CopyRegularFile(AFilename, opened))
            return Failure{QStringLiteral("The file %1 cannot be read.").arg(AFilename)};
        for (const QString& suffix : {QStringLiteral("-wal"), QStringLiteral("-journal")})
            if (QFileInfo::exists(AFilename + suffix) && !CopyRegularFile(AFilename + suffix, opened + suffix))
                return Failure{QStringLiteral("The file %1 cannot be read.").arg(AFilename + suffix)};
        if (closed)
            TQovDatabase::WriteDbHeader(opened, true);
    }
    database->FConnection.SetConnectionString(OpenConnectionString(opened, QString()), opened);
    if (!database->FConnection.OpenReadOnly())
        // The engine's text names the operator's file, not the copy.
        return Failure{QStringLiteral("The file %1 cannot be read as a database: %2")
                           .arg(AFilename, QString(database->FConnection.LastError()).replace(opened, AFilename))};
    return database;
}

void RemoveSourceCopyLeftovers(const QFileInfoList& AEntries)
{
    RemoveWorkFolderLeftovers(AEntries, kSourceCopyPrefix);
}

bool IsFileInUse(const QString& AFilename)
{
    const QFileInfo info(AFilename);
    if (!info.isFile() || !info.isWritable())
        return true;
    if (!QFileInfo(info.absolutePath()).isWritable())
        return true;
    return IsDatabaseFileHeld(info.absoluteFilePath());
}

QString GetDatabaseFolder(QString* AError)
{
    const QString folder = ProgramFolder() + QStringLiteral("database");
    // Mostly there already: one look before trying to make it.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder) && AError)
        *AError = QStringLiteral("Cannot create ") + QDir::toNativeSeparators(folder);
    return folder;
}

QString GetDatabaseFilename()
{
    const QString defaultName = GetDatabaseFolder() + u'/' + QString::fromUtf16(DefaultDatabaseName);
    const QString stored = Setting::Filename.Read(defaultName);
    const QString result = !stored.isEmpty() && stored.contains(QLatin1StringView(".qov")) ? stored : defaultName;
    Setting::Filename.Write(result);
    return result;
}

void SetDatabaseFilename(const QString& AFilename)
{
    Setting::Filename.Write(AFilename);
}

void RemoveDatabaseFile(const QString& AFilename)
{
    QFile::remove(AFilename);
    RemoveSideFiles(AFilename);
}

Result<void> PutFileInPlace(const QString& ANewFile, const QString& AFilename)
{
    if (const QString problem = DatabaseNonFileProblem(AFilename); !problem.isEmpty())
        return Failure{problem};
    if (IsDatabaseFileHeld(AFilename))
        return Failure{QStringLiteral("The file %1 is in use and cannot be replaced.").arg(AFilename)};
    RemoveSideFiles(AFilename);
    // rename() puts the new file in the old one's place in one step: there
    // is no moment without a file of the name, and a refusal leaves the old
    // file as it was.
    if (std::rename(QFile::encodeName(ANewFile).constData(), QFile::encodeName(AFilename).constData()) != 0)
        return Failure{(QFileInfo::exists(AFilename) ? QStringLiteral("The file %1 cannot be replaced.")
                                                     : QStringLiteral("The file %1 cannot be written."))
                           .arg(AFilename)};
    return {};
}

Result<void> WriteFileWhole(const QString& AFilename, const std::function<Result<void>(const QString&)>& ABuild)
{
    // What cannot be replaced by a file is refused before anything is built.
    if (const QString problem = DatabaseNonFileProblem(AFilename); !problem.isEmpty())
        return Failure{problem};
    // Built beside the file, so that the rename stays on one file system.
    const QString building =
        QFileInfo(AFilename).absoluteFilePath() + QStringLiteral(".new-") + QString::number(::getpid());
    RemoveDatabaseFile(building);
    if (const Result<void> built = ABuild(building); !built) {
        RemoveDatabaseFile(building);
        return built;
    }
    const Result<void> placed = PutFileInPlace(building, AFilename);
    if (!placed)
        RemoveDatabaseFile(building);
    return placed;
}

Result<void> CreateNewDatabaseFile(const QString& AFilename)
{
    TQovDatabase database;
    if (database.CreateDatabase(AFilename, true) && database.CreateAllTables(true))
        return {};
    return Failure{AFilename + QStringLiteral(" could not be created!")};
}

Result<bool> CreateChosenDatabaseFile(const QString& AFilename)
{
    TQovDatabase database;
    if (Result<void> made = database.CreateDatabase(AFilename, true); !made)
        return Failure{made.error()};
    if (database.Exist())
        return true;
    if (Result<void> tables = database.CreateAllTables(true); !tables)
        return Failure{tables.error()};
    return false;
}

bool OpenCreateDatabaseFile(const QString& AFilename)
{
    TQovDatabase database;
    return database.OpenCreateDatabase(AFilename);
}

}  // namespace qov
