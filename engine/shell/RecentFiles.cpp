/*
 * Keeps a newest-first list of paths in memory and mirrors it to numbered registry values. Load
 * puts the stored entries in front, and Add moves one path to the top and writes the whole list
 * back through Save. Load has to run before the first Add, because Save overwrites the stored
 * values with the list in memory and deletes those beyond it.
 */
#include "engine/shell/RecentFiles.h"

#include "storage/db/QovRegistry.h"

#include <QFileInfo>

#include <utility>

namespace qov {

namespace {

QString FileKey(qsizetype AIndex)
{
    return QStringLiteral("File%1").arg(AIndex);
}

QString NameKey(qsizetype AIndex)
{
    return QStringLiteral("Name%1").arg(AIndex);
}

}  // namespace

TRecentFiles::TRecentFiles()
    : TRecentFiles(QString::fromUtf16(RecentFilesPath), QString::fromUtf16(RecentFilesKey), RecentFilesMax, false)
{
}

// FMaxItems stays positive: 0 or less falls back to RecentFilesMax here, and SetMaxItems ignores
// such values. The trimming loops therefore always leave the newest entry.
TRecentFiles::TRecentFiles(QString ARegPath, QString ARegKey, int AMaxItems, bool ADirectories)
    : FRegPath(std::move(ARegPath)), FRegKey(std::move(ARegKey)), FMaxItems(AMaxItems > 0 ? AMaxItems : RecentFilesMax),
      FDirectories(ADirectories)
{
}

bool TRecentFiles::UsesSettings() const
{
    return !FRegPath.isEmpty() && FRegPath != QString::fromUtf16(RecentFilesUnsetPath);
}

QString TRecentFiles::RegRoot() const
{
    return QStringLiteral("Software\\") + FRegPath + QLatin1Char('\\') + FRegKey;
}

void TRecentFiles::Load()
{
    if (FLoaded || !UsesSettings())
        return;
    FLoaded = true;
    const TQovRegistry registry(RegRoot());
    QStringList stored;
    for (qsizetype i = 0; registry.ValueExists(FileKey(i)) && registry.ValueExists(NameKey(i)); ++i)
        stored << registry.Read(FileKey(i), QString());
    // Taken before missing files are filtered out, so OnChange also runs when none of the stored
    // files is left.
    const bool changed = !FFiles.isEmpty() || !stored.isEmpty();
    for (auto file = stored.crbegin(); file != stored.crend(); ++file) {
        const QFileInfo info(*file);
        if (file->isEmpty() || !(FDirectories ? info.isDir() : info.isFile()))
            continue;
        // A path added before Load would otherwise appear twice.
        FFiles.removeAll(*file);
        FFiles.prepend(*file);
    }
    while (FFiles.size() > FMaxItems)
        FFiles.removeLast();
    if (changed && OnChange)
        OnChange();
}

void TRecentFiles::Add(const QString& AFilename)
{
    const QFileInfo info(AFilename);
    if (AFilename.isEmpty() || !(FDirectories ? info.isDir() : info.isFile()))
        return;
    FFiles.removeAll(AFilename);
    FFiles.prepend(AFilename);
    while (FFiles.size() > FMaxItems)
        FFiles.removeLast();
    Save();
    if (OnChange)
        OnChange();
}

void TRecentFiles::Save() const
{
    if (FFiles.isEmpty() || !UsesSettings())
        return;
    TQovRegistry registry(RegRoot());
    for (qsizetype i = 0; i < FFiles.size(); ++i) {
        registry.Write(FileKey(i), FFiles.at(i));
        registry.Write(NameKey(i), QFileInfo(FFiles.at(i)).fileName());
    }
    // When the list shrinks from six entries to four, File4 and File5 go with their names; left in
    // place, they would be read again by the next Load.
    for (qsizetype k = FFiles.size(); registry.ValueExists(FileKey(k)); ++k) {
        registry.DeleteValue(FileKey(k));
        registry.DeleteValue(NameKey(k));
    }
}

void TRecentFiles::SetMaxItems(int AValue)
{
    if (AValue <= 0)
        return;
    FMaxItems = AValue;
    if (FFiles.size() <= FMaxItems)
        return;
    FFiles = FFiles.mid(0, FMaxItems);
    if (OnChange)
        OnChange();
}

QStringList RecentFiles()
{
    TRecentFiles list;
    list.Load();
    return list.Files();
}

}  // namespace qov
