/*
 * Decides whether a file may become the program's database, moves the connection to it, and lists
 * or makes database files in a folder. SwitchDatabase runs the checks of DatabaseFileProblem
 * before it touches the connection, so a refused file leaves the open one alone and only a failed
 * connect has to be undone. The list import turns each line into a bare file name before a file is
 * made from it. Nothing is remembered between calls: the file now open is passed in or asked from
 * the connection.
 */
#include "engine/shell/DatabaseCommands.h"

#include "engine/shell/RecentFiles.h"
#include "engine/shell/StartupDatabase.h"
#include "platform/DbConnection.h"
#include "platform/FileRead.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/QovDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace qov {

namespace {

bool SameFile(const QString& AFirst, const QString& ASecond)
{
    // Two empty names would compare equal, so they are ruled out first: "no file open" must not
    // count as a match. The paths are made absolute so that a relative and a full spelling of one
    // path agree.
    return !AFirst.isEmpty() && !ASecond.isEmpty()
        && QFileInfo(AFirst).absoluteFilePath() == QFileInfo(ASecond).absoluteFilePath();
}

}  // namespace

QString DatabaseLoadFailure(const QString& AFilename, const QString& AReason)
{
    return QStringLiteral("Database %1 failed to load!").arg(AFilename) + QStringLiteral("\r\n") + AReason;
}

QString NextNumberedDatabaseName(const QString& AFolder)
{
    const QDir folder(AFolder);
    // The lowest free number wins, so a gap is filled: with files 1 and 3 present the result is
    // number 2. A folder of that name counts as taken too.
    for (int n = 1; n <= 1000; ++n) {
        const QString candidate = folder.filePath(QString::fromUtf16(NumberedDatabaseName).arg(n));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    return {};
}

bool HeldByAnotherProcess(const QString& AFilename, const QString& AOpenFile)
{
    const QFileInfo info(AFilename);
    // The cheap tests come first: a missing file or a folder is not probed, and neither is the
    // program's own file, whose hold would look like use by another process.
    return info.isFile() && !SameFile(AFilename, AOpenFile) && IsDatabaseFileHeld(info.absoluteFilePath());
}

QString DatabaseFileProblem(const QString& AFilename, const QString& AOpenFile, bool* AHeld)
{
    // Cleared before the first return, so the caller's flag is right for every outcome and is set
    // only by the hold check below.
    if (AHeld)
        *AHeld = false;
    const QFileInfo info(AFilename);
    if (AFilename.isEmpty() || !info.exists())
        return QStringLiteral("The file does not exist.");
    if (const QString kind = NonFileKind(AFilename); !kind.isEmpty())
        return QStringLiteral("It is a %1, not a database file.").arg(kind);
    if (HeldByAnotherProcess(AFilename, AOpenFile)) {
        if (AHeld)
            *AHeld = true;
        return QStringLiteral("The file is in use by another process.");
    }
    if (!info.isReadable())
        return QStringLiteral("The file cannot be read (no permission).");
    // The folder is tested as well as the file: a writable file in a read-only folder is refused.
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("The file or its folder is read-only.");
    // The program's own open file is a database; the format check would
    // count the program's hold as use.
    if (SameFile(AFilename, AOpenFile))
        return {};
    // Its use was looked at above: only the marker is read.
    const TDbReturnval format = TQovDatabase::DatabaseMarker(AFilename);
    // A marker that passes is not enough; a file shorter than MinimumDatabaseFileSize is refused
    // as well.
    if (format == TDbReturnval::rvIllegal || info.size() < MinimumDatabaseFileSize)
        return QStringLiteral("The file is not a Tolvane database.");
    return {};
}

Result<void> SwitchDatabase(const QString& AFilename, DbConnection& AConnection, TRecentFiles* AHistory,
                            bool ASilent)
{
    // Taken before connecting, because afterwards the connection may no longer tell which file to
    // go back to.
    const QString previous = AConnection.Connected() ? AConnection.FileName() : QString();
    // Must stand before the check below, which would answer a missing file with a text. A folder
    // counts as missing here.
    if (!QFileInfo(AFilename).isFile() && ASilent)
        return Failure{};
    if (const QString problem = DatabaseFileProblem(AFilename, previous); !problem.isEmpty())
        return Failure{DatabaseLoadFailure(AFilename, problem)};
    if (const Result<void> connected = ConnectDatabase(AConnection, AFilename, true); !connected) {
        // The result of going back is dropped, so the operator reads why the new file failed and
        // not what happened afterwards.
        if (!previous.isEmpty())
            static_cast<void>(ConnectDatabase(AConnection, previous));
        return Failure{DatabaseLoadFailure(AFilename, connected.error())};
    }
    // Added only once the connection stands, so a file that failed does not enter the history.
    if (AHistory)
        AHistory->Add(AFilename);
    return {};
}

QStringList DatabaseFilesInFolder(const QString& AFolder)
{
    if (AFolder.isEmpty())
        return {};
    return DatabaseFilesAmong(FolderEntries(AFolder));
}

QFileInfoList FolderEntries(const QString& AFolder)
{
    return QDir(AFolder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                       QDir::Name | QDir::IgnoreCase);
}

QStringList DatabaseFilesAmong(const QFileInfoList& AEntries)
{
    // What the folder's name filter "*.qov" matches: regardless of case.
    QStringList names;
    for (const QFileInfo& entry : AEntries)
        if (const QString name = entry.fileName(); name.endsWith(QLatin1StringView(".qov"), Qt::CaseInsensitive))
            names << name;
    return names;
}

QString DatabaseNameFromListLine(const QString& ALine)
{
    // Both separators count: the lists were written on systems of either kind.
    QString name = ALine.trimmed();
    // Without a separator both searches give -1, so the cut starts at 0 and keeps the whole name.
    // A line that ends in a separator leaves nothing and counts as no name.
    name = name.mid(std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    if (name.isEmpty())
        return {};
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    // Another extension stays part of the name: "club.txt" becomes "club.txt.qov", and
    // "lists\club" becomes "club.qov".
    if (point < 0 || name.mid(point) != QLatin1StringView(".qov"))
        name += QStringLiteral(".qov");
    return name;
}

TDatabasesFromList CreateDatabasesFromList(const QString& AListFile, const QString& AFolder)
{
    TDatabasesFromList result;
    QFile list(AListFile);
    // A list that cannot be opened gives a Count of 0 and no Errors, just as an empty list does.
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    QTextStream lines(&list);
    while (!lines.atEnd()) {
        const QString name = DatabaseNameFromListLine(lines.readLine());
        if (name.isEmpty())
            continue;
        if (const Result<void> created = CreateNewDatabaseFile(QDir(AFolder).filePath(name)); !created)
            result.Errors << created.error();
        ++result.Count;
    }
    return result;
}

}  // namespace qov
