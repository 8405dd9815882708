#pragma once

#include "domain/downloads/DownloadList.h"
#include "domain/util/QovResult.h"
#include "platform/net/HttpClient.h"

#include <QFileInfoList>
#include <QString>

#include <memory>
#include <vector>

namespace qov {

// Ready-made databases from the web service: the list of a category, and an
// entry's archive fetched, checked and unpacked beside the database folder
// before anything takes a place in it. Each routine blocks for its transfer:
// the download window runs it on a worker thread.

// The entries of category ACategory from the list file at AHost. Only a
// whole answer with the status 200 counts; its reason otherwise.
Result<std::vector<TDownloadEntry>> FetchDownloadList(const QString& AHost, int ACategory, const HttpOptions& AOptions);

// An archive fetched and unpacked into a staging folder of its own inside
// the database folder, not yet in its place.
struct TStagedDownload {
    // The staging folder, removed by InstallStagedDownload or
    // DiscardStagedDownload.
    QString Folder;
    // Marks the staging folder in use while a copy of this lives, so that a
    // sweep of the leftovers (RemoveDownloadLeftovers) passes it by.
    std::shared_ptr<const void> InUse;
    // The archive as downloaded, inside Folder.
    QString Archive;
    // The archive's name in the database folder (the entry's file name).
    QString ArchiveName;
    // The database unpacked from the archive, inside Folder, and its name in
    // the database folder (the entry's base name, no folders).
    QString Database;
    QString DatabaseName;
};

// Downloads the archive of AEntry (category ACategory) from AHost into a new
// staging folder inside ADatabaseFolder and unpacks it there; the leftovers
// of earlier downloads go first (RemoveDownloadLeftovers). Refused, with
// the staging folder removed: an entry without a download folder, a failed
// or cut-short transfer or any status but 200, a file that is no zip
// archive, an archive with a name that holds a hidden character
// (HoldsHiddenCharacter) or whose stem shows nothing
// (HoldsStemShowingNothing), one that would unpack outside its folder or beyond
// the unpacking limits, and an archive without a database (a .qov file that
// is an SQLite database).
Result<TStagedDownload> StageDatabaseDownload(const QString& AHost, int ACategory, const TDownloadEntry& AEntry,
                                              const QString& ADatabaseFolder, const HttpOptions& AOptions);

// Moves the staged database into ADatabaseFolder under its name, and with
// AKeepArchive the archive too, each with one rename (PutFileInPlace): a
// file of that name is replaced whole, with its side files, or stays as it
// was; one that an open connection holds, and a name taken by what is no
// regular file, are refused. The staging folder goes in every case. Gives
// the database's full name.
Result<QString> InstallStagedDownload(const TStagedDownload& AStaged, const QString& ADatabaseFolder,
                                      bool AKeepArchive);

// Removes the staging folder and what it holds.
void DiscardStagedDownload(const TStagedDownload& AStaged);

// Removes the staging folders in ADatabaseFolder that no download uses:
// those that a download killed half-way or dropped without its install left
// behind (RemoveWorkFolderLeftovers). A download of this or another running
// program, and a link or a folder of the name that no download made, stay.
void RemoveDownloadLeftovers(const QString& ADatabaseFolder);
// The same among AEntries, the entries of the database folder as it was listed.
void RemoveDownloadLeftovers(const QFileInfoList& AEntries);

}  // namespace qov
