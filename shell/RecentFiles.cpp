/*
 * Keeps the recent database files in the settings as numbered pairs of full name and bare file
 * name. Adding a file reads the whole list, changes it in memory and writes it back from index 0.
 */
#include "shell/RecentFiles.h"

#include "core/db/QovRegistry.h"

#include <QFileInfo>

namespace qov {

namespace {

QString FileKey(int AIndex)
{
    return QStringLiteral("File%1").arg(AIndex);
}

QString NameKey(int AIndex)
{
    return QStringLiteral("Name%1").arg(AIndex);
}

}  // namespace

QStringList RecentFiles()
{
    const TQovRegistry registry(QString::fromUtf16(RecentFilesRoot));
    QStringList files;
    for (int i = 0;; ++i) {
        const QString file = registry.Read(FileKey(i), QString());
        // The first pair with a missing half ends the list, so entries behind a gap are not read.
        if (file.isEmpty() || registry.Read(NameKey(i), QString()).isEmpty())
            break;
        files << file;
    }
    return files;
}

void AddToRecentFiles(const QString& AFilename)
{
    if (AFilename.isEmpty() || !QFileInfo(AFilename).isFile())
        return;
    QStringList files = RecentFiles();
    // Removing before prepending keeps each name single: A, B, C with C added becomes C, A, B.
    files.removeAll(AFilename);
    files.prepend(AFilename);
    // Entries only move up or are added, so rewriting them all leaves no
    // stale value behind.
    while (files.size() > RecentFilesMax)
        files.removeLast();
    TQovRegistry registry(QString::fromUtf16(RecentFilesRoot));
    for (int i = 0; i < files.size(); ++i) {
        registry.Write(FileKey(i), files.at(i));
        registry.Write(NameKey(i), QFileInfo(files.at(i)).fileName());
    }
}

}  // namespace qov
