/*
 * Finds a free numbered database name and switches a connection to a database file. A switch
 * checks the file, connects, and only then records it as recent, so a file that fails to open is
 * not recorded here.
 */
#include "shell/DatabaseCommands.h"

#include "core/db/DatabaseFile.h"
#include "core/util/MessageBoxes.h"
#include "shell/RecentFiles.h"
#include "shell/StartupDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace qov {

QString NextNumberedDatabaseName(const QString& AFolder)
{
    const QDir folder(AFolder);
    for (int n = 1; n <= 1000; ++n) {
        const QString candidate = folder.filePath(QString::fromUtf16(NumberedDatabaseName).arg(n));
        // With numbers 1 and 2 taken, number 3 is returned; a lower number that has become free is
        // used again.
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

bool SwitchDatabase(const QString& AFilename, DbConnection& AConnection, bool ASilent)
{
    if (!QFileInfo(AFilename).isFile())
        return false;
    if (!ConnectDatabase(AConnection, AFilename)) {
        ShowError(QStringLiteral("Database %1 failed to load!").arg(AFilename));
        return false;
    }
    AddToRecentFiles(AFilename);
    if (!ASilent)
        ShowInfo(QStringLiteral("Database %1 succesfully loaded").arg(AFilename));
    return true;
}

}  // namespace qov
