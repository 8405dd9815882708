#pragma once

#include <QString>
#include <QStringList>

namespace qov {

// The list of the most recently used database files, newest first, kept in
// the settings under "Software\Darts\MRUList" as File0, File1, ... (full
// names) and Name0, Name1, ... (the file names without folder).

inline constexpr char16_t RecentFilesRoot[] = u"Software\\Darts\\MRUList";
inline constexpr int RecentFilesMax = 6;

// The stored list, newest first: File i while both File i and Name i exist.
QStringList RecentFiles();

// Puts an existing file at the top of the stored list: an entry of exactly
// the same name (letter case counts) moves up, a full list drops its oldest
// entry. Empty names and missing files are ignored.
void AddToRecentFiles(const QString& AFilename);

}  // namespace qov
