#include "engine/shell/StartupRoutines.h"

#include "domain/util/QovVersion.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/QovDatabase.h"

#include <QDir>

namespace qov {

namespace {

QString& TemplatesFolderOverride()
{
    static QString folder;
    return folder;
}

}  // namespace

TStartupCommandLine ParseStartupCommandLine(const QStringList& AArguments)
{
    TStartupCommandLine result;
    if (AArguments.size() < 2)
        return result;
    if (AArguments.at(1).contains(QLatin1String(".qov"), Qt::CaseSensitive))
        result.DatabaseFile = AArguments.at(1);
    for (qsizetype i = 1; i < AArguments.size(); ++i) {
        if (AArguments.at(i).toLower() == QLatin1String("/newdb")) {
            result.NewDatabase = true;
            break;
        }
    }
    return result;
}

QPoint NormalWindowPosition(const QSize& AWindowSize, const QRect& AWorkArea, int AScreenWidth)
{
    // The work area's bottom edge is the first row below it.
    const int workAreaBottom = AWorkArea.y() + AWorkArea.height();
    const int top = AWindowSize.height() < workAreaBottom ? (workAreaBottom - AWindowSize.height()) / 2 : 0;
    const int left = (AScreenWidth - AWindowSize.width()) / 2;
    return {left, top};
}

void GetVersionStrings(QString& ALong, QString& AShort)
{
    AShort = TQovVersioninfo().Version;
    ALong = QStringLiteral("%1 v.%2 %3")
                .arg(ApplicationTitle(), AShort, QStringLiteral("- darts scoring, leagues and tournaments"));
}

QString GetTemplatesFolder()
{
    // Among the program's own folders: the desktop's Templates folder feeds
    // the file managers' "New Document" menus.
    const QString folder =
        TemplatesFolderOverride().isEmpty() ? ProgramFolder() + QStringLiteral("templates") : TemplatesFolderOverride();
    return WithTrailingSeparator(folder);
}

void SetTemplatesFolder(const QString& AFolder)
{
    TemplatesFolderOverride() = AFolder;
}

void EnsureTemplatesDatabase(const QString& ATemplatesFolder)
{
    if (ATemplatesFolder.isEmpty())
        return;
    QDir folder(ATemplatesFolder);
    if (!folder.exists() && !QDir().mkdir(folder.absolutePath()))
        return;
    // A file that is there already is left as it is, without a look at it.
    const QString file = folder.filePath(QString::fromUtf16(DefaultDatabaseName));
    if (!TQovDatabase::Existdatabase(file))
        OpenCreateDatabaseFile(file);
}

}  // namespace qov
