/*
 * Finds the database entry in a ZIP archive by name, unpacks the archive and returns the path of
 * the unpacked file.
 */
#include "engine/setup/OpponentDatabase.h"

#include "platform/Zip.h"

#include <QDir>

namespace qov {

Result<QString> ExtractDatabaseFromZip(const QString& AZipFile, const QString& ATargetFolder)
{
    QString error;
    const QStringList entries = ZipEntryNames(AZipFile, &error);
    if (!error.isEmpty())
        return Failure{error};
    QString database;
    // Folder entries end in a slash and are skipped; OLD.QOV matches too.
    for (const QString& entry : entries)
        if (!entry.endsWith(u'/') && entry.endsWith(QStringLiteral(".qov"), Qt::CaseInsensitive)) {
            database = entry;
            break;
        }
    if (database.isEmpty())
        return Failure{QStringLiteral("No *.qov database file in ZIP archive !")};
    if (!Unzip(AZipFile, ATargetFolder, nullptr, &error))
        return Failure{error};
    // A folder inside the entry name is kept in the path.
    return QDir(ATargetFolder).filePath(database);
}

}  // namespace qov
