#include "engine/shell/StartupDatabase.h"

#include "platform/DbConnection.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"
#include "storage/db/QovFlags.h"
#include "storage/db/QovRegistry.h"
#include "storage/records/QovRestore.h"

#include <QDir>
#include <QFileInfo>

namespace qov {

TStartupFile EnsureLastDatabase()
{
    TStartupFile result;
    const QString last = GetDatabaseFilename();
    if (QFileInfo(last).isFile()) {
        result.File = last;
        return result;
    }
    QString folderError;
    const QString folder = GetDatabaseFolder(&folderError);
    if (!folderError.isEmpty())
        result.Notices << ErrorNotice(folderError);
    result.File = QDir(folder).filePath(QString::fromUtf16(DefaultDatabaseName));
    if (QFileInfo(result.File).isFile()) {
        result.Notices << InfoNotice(
            QStringLiteral("The last used database was not found.\r\nThe active database is now set to ")
            + result.File);
        return result;
    }
    if (const Result<void> created = CreateNewDatabaseFile(result.File); !created)
        result.Notices << ErrorNotice(created.error());
    result.Notices << InfoNotice(
        QStringLiteral("The last used database was not found.\r\nA new copy of the default database was created (")
        + result.File + QStringLiteral(")"));
    return result;
}

Result<void> ConnectDatabase(DbConnection& AConnection, const QString& AFilename, bool AUseChecked)
{
    AConnection.Close();
    const QString file = AFilename.isEmpty() ? GetDatabaseFilename() : AFilename;
    TQovDatabase* database = GlobalDatabase();
    if (!database)
        return Failure{QStringLiteral("Connection not assigned !")};
    // A missing file is made; an existing one is checked once, below.
    if (!TQovDatabase::Existdatabase(file))
        database->OpenCreateDatabase(file);
    database->SetDatabase(file);
    if (Result<void> checked = database->CheckDatabaseFile(file, true, AUseChecked); !checked)
        return checked;
    // The file is opened once: the schema is brought up to date on the
    // connection itself, before its after-connect step opens the tables.
    Result<void> upgraded;
    AConnection.SetConnectionString(DatabaseConnectionString(file), file);
    const bool opened = AConnection.Open([database, &upgraded](DbConnection& AOpened) {
        upgraded = database->UpgradeConnection(AOpened);
        return upgraded.ok();
    });
    if (!opened)
        return Failure{upgraded ? AConnection.LastError() : upgraded.error()};
    SetSharedConnection(&AConnection);
    // A switch made while the connection opened (the after-connect step) has
    // made its own file current already.
    if (AConnection.FileName() == QFileInfo(file).absoluteFilePath())
        SetDatabaseFilename(file);
    if (!AConnection.Connected())
        return Failure{AConnection.LastError()};
    // Teams keep the flags they have when the flags file cannot be read: the
    // database itself opened.
    static_cast<void>(TQovFlags().Syncdatabase(AConnection));
    return {};
}

bool ResumeCrashedMatch(const std::function<void(int AMatchId)>& AResumeMatch, DbConnection& AConnection)
{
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
