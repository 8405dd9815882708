#include "engine/shell/StartupDatabase.h"

#include "domain/util/MessageBoxes.h"
#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovFlags.h"
#include "storage/db/QovRegistry.h"
#include "storage/records/QovRestore.h"

#include <QDir>
#include <QFileInfo>

namespace qov {

namespace {

// The file check shows this error box itself.
const QString UnknownFormatError = QStringLiteral("Unknown database format!");

}  // namespace

QString EnsureLastDatabase()
{
    const QString last = GetDatabaseFilename();
    if (QFileInfo(last).isFile())
        return last;
    QString folderError;
    const QString folder = GetDatabaseFolder(&folderError);
    if (!folderError.isEmpty())
        ShowError(folderError);
    const QString candidate = QDir(folder).filePath(QString::fromUtf16(DefaultDatabaseName));
    if (QFileInfo(candidate).isFile()) {
        ShowInfo(QStringLiteral("The last used database was not found.\r\nThe active database is now set to ")
                 + candidate);
        return candidate;
    }
    CreateNewDatabaseFile(candidate);
    ShowInfo(QStringLiteral("The last used database was not found.\r\nA new copy of the default database was "
                            "created (")
             + candidate + QStringLiteral(")"));
    return candidate;
}

bool ConnectDatabase(DbConnection& AConnection, const QString& AFilename, QString* AError)
{
    AConnection.Close();
    const QString file = AFilename.isEmpty() ? GetDatabaseFilename() : AFilename;
    TQovDatabase* database = GlobalDatabase();
    if (!database) {
        if (AError)
            *AError = QStringLiteral("Connection not assigned !");
        return false;
    }
    database->OpenCreateDatabase(file);
    database->SetDatabase(file);
    if (const Result<void> checked = database->CheckDatabaseFile(file, true); !checked) {
        if (AError)
            *AError = checked.error();
        else if (checked.error() == UnknownFormatError)
            ShowError(UnknownFormatError);
        else
            ShowError(QStringLiteral("Database %1 could not be opened!\r\n%2").arg(file, checked.error()));
        return false;
    }
    // The file is opened once: the schema is brought up to date on the
    // connection itself, before its after-connect step opens the tables.
    Result<void> upgraded;
    AConnection.SetConnectionString(DatabaseConnectionString(file), file);
    const bool opened = AConnection.Open([database, &upgraded](DbConnection& AOpened) {
        upgraded = database->UpgradeConnection(AOpened);
        return upgraded.ok();
    });
    if (!opened) {
        const QString error = upgraded ? AConnection.LastError() : upgraded.error();
        if (AError)
            *AError = error;
        else
            ShowError(QStringLiteral("Database %1 could not be opened!\r\n%2").arg(file, error));
        return false;
    }
    SetSharedConnection(&AConnection);
    // A switch made while the connection opened (the after-connect step) has
    // made its own file current already.
    if (AConnection.FileName() == QFileInfo(file).absoluteFilePath())
        SetDatabaseFilename(file);
    if (!AConnection.Connected())
        return false;
    // Teams keep the flags they have when the flags file cannot be read: the
    // database itself opened.
    static_cast<void>(TQovFlags().Syncdatabase(AConnection));
    return true;
}

bool OfferCrashRestore(const std::function<void(int AMatchId)>& AResumeMatch, DbConnection& AConnection)
{
    if (!GetRecoveryFlag())
        return false;
    if (AskYesNo(QStringLiteral("Restore"), QStringLiteral("Cancel"),
                 QStringLiteral("The program had an illegal shutdown.\r\nRestore the match and continue ?"))
        != mrYes)
        return false;
    SetRecoveryFlag(false);
    TQovRestorematch restore(AConnection);
    restore.Fillnewest();
    // Without a stored match there is nothing to resume: the start goes on.
    if (restore.MatchId == 0)
        return false;
    if (AResumeMatch)
        AResumeMatch(restore.MatchId);
    return true;
}

}  // namespace qov
