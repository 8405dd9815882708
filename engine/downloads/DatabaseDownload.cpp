/*
 * Fetches the list of databases that a web service offers for a category and brings one chosen
 * entry into the database folder in two steps. Staging downloads the archive into a working folder
 * inside the database folder, checks the names in it, unpacks it and picks out the database;
 * installing then moves the result into place and clears the working folder. The TStagedDownload
 * handed from one step to the other carries the paths. A staged download that is not installed has
 * to be discarded instead.
 */
#include "engine/downloads/DatabaseDownload.h"

#include "engine/publishing/WebService.h"
#include "platform/FileRead.h"
#include "platform/WorkFolder.h"
#include "platform/Zip.h"
#include "storage/db/DatabaseFile.h"

#include <QDir>
#include <QFileInfo>

namespace qov {

namespace {

// A transfer that broke off is told by its own error; the status is named only once the answer is
// complete.
QString TransferFailure(const HttpResponse& AResponse)
{
    if (!AResponse.Complete())
        return AResponse.Error;
    return QStringLiteral("The web service answered with the status %1.").arg(AResponse.Status);
}

bool IsSqliteDatabase(const QString& AFile)
{
    // The literal is 15 characters and an explicit zero byte, 16 in all, so a shorter file
    // compares unequal.
    return ReadFileStart(AFile, 16) == QByteArrayLiteral("SQLite format 3\0");
}

// Staging and the sweep of leftovers share this prefix: folders made under another one would no
// longer be found by the sweep.
const QLatin1StringView kStagingPrefix(".download-");

QFileInfoList DatabaseFolderEntries(const QString& ADatabaseFolder)
{
    // The staging names begin with a dot, which Unix-like systems list only when hidden entries
    // are asked for.
    return QDir(ADatabaseFolder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

Result<std::vector<TDownloadEntry>> FetchDownloadList(const QString& AHost, int ACategory, const HttpOptions& AOptions)
{
    const QString file = DownloadListFile(ACategory);
    if (file.isEmpty())
        return Failure{QStringLiteral("Choose a database category.")};
    HttpOptions options = AOptions;
    // The caller's options can lower the limit but not lift it above HttpPageLimit.
    options.MaxBytes = std::min(options.MaxBytes, HttpPageLimit);
    const HttpResponse response = HttpGet(WebServiceFileUrl(AHost, file), options);
    if (!response.Ok())
        return Failure{QStringLiteral("The list of databases could not be loaded: ") + TransferFailure(response)};
    return ParseDownloadList(QString::fromUtf8(response.Body), ACategory);
}

Result<TStagedDownload> StageDatabaseDownload(const QString& AHost, int ACategory, const TDownloadEntry& AEntry,
                                              const QString& ADatabaseFolder, const HttpOptions& AOptions)
{
    const std::optional<QString> path = DownloadArchivePath(ACategory, AEntry);
    if (!path)
        return Failure{QStringLiteral("%1 has no download folder (division number %2).")
                           .arg(AEntry.Title)
                           .arg(AEntry.Number)};
    if (!QDir().mkpath(ADatabaseFolder))
        return Failure{QStringLiteral("The database folder %1 cannot be made.").arg(ADatabaseFolder)};
    // The sweep runs before the new staging folder is made, so its listing cannot hold that
    // folder.
    RemoveDownloadLeftovers(ADatabaseFolder);
    WorkFolder stage(ADatabaseFolder, kStagingPrefix);
    if (!stage.isValid())
        return Failure{QStringLiteral("No room for the download in %1: %2").arg(ADatabaseFolder, stage.errorString())};
    TStagedDownload staged;
    staged.Folder = stage.path();

    staged.ArchiveName = AEntry.File;
    staged.Archive = QDir(staged.Folder).filePath(QStringLiteral("archive.zip"));
    HttpOptions options = AOptions;
    options.MaxBytes = std::min(options.MaxBytes, HttpDownloadLimit);
    const HttpResponse response = HttpDownloadFile(WebServiceFileUrl(AHost, *path), staged.Archive, options);
    if (!response.Ok() || !QFileInfo::exists(staged.Archive))
        return Failure{QStringLiteral("%1 could not be downloaded: ").arg(AEntry.File) + TransferFailure(response)};

    QString error;
    const QStringList names = ZipEntryNames(staged.Archive, &error);
    if (!error.isEmpty())
        return Failure{QStringLiteral("%1 is no zip archive: %2").arg(AEntry.File, error)};
    // Every name is checked before anything is unpacked, so one bad name refuses the whole
    // archive, even when it is not the database's.
    for (const QString& name : names) {
        if (HoldsHiddenCharacter(name))
            return Failure{QStringLiteral("%1 holds a file whose name has a hidden character: %2")
                               .arg(AEntry.File, HiddenCharactersShown(name))};
        if (HoldsStemShowingNothing(name))
            return Failure{QStringLiteral("%1 holds a file whose name shows nothing: %2")
                               .arg(AEntry.File, HiddenCharactersShown(name))};
    }
    const QString unpacked = QDir(staged.Folder).filePath(QStringLiteral("unpacked"));
    if (!Unzip(staged.Archive, unpacked, nullptr, &error))
        return Failure{QStringLiteral("%1 cannot be unpacked: %2").arg(AEntry.File, error)};
    // The first regular file ending in ".qov", in any letter case, decides: if it is no database
    // the archive is refused, even when a later one would do. An entry "data/club.qov" is found
    // under unpacked/data but gets the name "club.qov", without its folder.
    for (const QString& name : names) {
        if (!name.endsWith(QStringLiteral(".qov"), Qt::CaseInsensitive))
            continue;
        const QString file = QDir(unpacked).filePath(name);
        if (!QFileInfo(file).isFile())
            continue;
        if (!IsSqliteDatabase(file))
            return Failure{QStringLiteral("%1 in %2 is no database.").arg(QFileInfo(name).fileName(), AEntry.File)};
        staged.Database = file;
        staged.DatabaseName = QFileInfo(name).fileName();
        break;
    }
    if (staged.Database.isEmpty())
        return Failure{QStringLiteral("%1 holds no database.").arg(AEntry.File)};
    // Reached only after every check has passed; the folder has to outlive this routine, because
    // the caller still installs from it.
    staged.InUse = stage.Keep();
    return staged;
}

Result<QString> InstallStagedDownload(const TStagedDownload& AStaged, const QString& ADatabaseFolder,
                                      bool AKeepArchive)
{
    const QDir folder(ADatabaseFolder);
    const QString database = folder.filePath(AStaged.DatabaseName);
    Result<void> placed = PutFileInPlace(AStaged.Database, database);
    // The archive follows only when the database has taken its place, so a refused database leaves
    // no new archive behind.
    if (placed && AKeepArchive)
        placed = PutFileInPlace(AStaged.Archive, folder.filePath(AStaged.ArchiveName));
    DiscardStagedDownload(AStaged);
    if (!placed)
        return Failure{placed.error()};
    return database;
}

void DiscardStagedDownload(const TStagedDownload& AStaged)
{
    if (!AStaged.Folder.isEmpty())
        RemoveFolderTree(AStaged.Folder);
}

void RemoveDownloadLeftovers(const QString& ADatabaseFolder)
{
    RemoveDownloadLeftovers(DatabaseFolderEntries(ADatabaseFolder));
}

void RemoveDownloadLeftovers(const QFileInfoList& AEntries)
{
    RemoveWorkFolderLeftovers(AEntries, kStagingPrefix);
}

}  // namespace qov
