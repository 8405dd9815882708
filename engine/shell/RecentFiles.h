#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qov {

// The list of the most recently used database files, newest first, kept in
// the settings under "Software\<RegPath>\<RegKey>" as File0, File1, ... (full
// names) and Name0, Name1, ... (the file names without folder). The main
// window's list lives under "Software\Darts\MRUList" and holds six files. The
// recent-files menu shows it; this class keeps the list and its settings.

inline constexpr char16_t RecentFilesPath[] = u"Darts";
inline constexpr char16_t RecentFilesKey[] = u"MRUList";
// The path a list starts with; a list still on it never touches the settings.
inline constexpr char16_t RecentFilesUnsetPath[] = u"Qov\\Qov2005";
inline constexpr int RecentFilesMax = 6;

class TRecentFiles {
public:
    // The main window's list (Darts, MRUList, six files, files not folders).
    TRecentFiles();
    TRecentFiles(QString ARegPath, QString ARegKey, int AMaxItems, bool ADirectories);

    // Reads the stored list once: File i and Name i while both exist, added
    // from the last to the first so that File0 ends on top; files that no
    // longer exist are left out. Later calls do nothing.
    void Load();

    // Puts an existing file (a folder with Directories) at the top: an entry
    // of exactly the same name (letter case counts) moves up; a full list
    // drops its oldest entry. Empty names and missing files are ignored.
    // The list is stored at once, so no way of ending the program loses it.
    void Add(const QString& AFilename);

    // Writes File i and Name i of every entry and deletes the values of the
    // entries beyond the list. An empty list writes nothing.
    void Save() const;

    const QStringList& Files() const { return FFiles; }
    int Count() const { return static_cast<int>(FFiles.size()); }
    int MaxItems() const { return FMaxItems; }
    // Values of 0 or less are ignored; a smaller maximum drops the oldest
    // entries.
    void SetMaxItems(int AValue);

    // Called after every change of the list.
    std::function<void()> OnChange;

private:
    bool UsesSettings() const;
    QString RegRoot() const;

    QString FRegPath;
    QString FRegKey;
    int FMaxItems = RecentFilesMax;
    bool FDirectories = false;
    bool FLoaded = false;
    QStringList FFiles;
};

// The main window's stored list, newest first, read from the settings.
QStringList RecentFiles();

}  // namespace qov
