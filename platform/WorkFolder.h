#pragma once

#include <QFileInfoList>
#include <QString>

#include <memory>

namespace qov {

// A folder of the program's own work (the private copy of a file, a download
// being staged, the copies of a backup), made inside another folder under a
// name that begins with a prefix of its kind. It carries a marker file that
// its owner keeps locked while the folder is in use; the system lets go of
// the lock with the process, also when it is killed. The cleaning of
// leftovers (RemoveWorkFolderLeftovers) tells the program's folders by that
// marker: a folder of the prefix without it is someone else's and stays, and
// so does one whose owner still holds it.
class WorkFolder {
public:
    // Makes AParent/APrefix + 6 random characters with its marker, locked.
    WorkFolder(const QString& AParent, const QString& APrefix);
    // Removes the folder and what it holds (RemoveFolderTree), unless Keep
    // handed it on.
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    bool isValid() const { return !FPath.isEmpty(); }
    // Why the folder could not be made.
    const QString& errorString() const { return FError; }
    const QString& path() const { return FPath; }
    QString filePath(const QString& AName) const;

    // Hands the folder on: it is no longer removed with this object and counts
    // as in use while the handle (or a copy of it) lives; after that it is a
    // leftover for the next cleaning.
    std::shared_ptr<const void> Keep();

private:
    QString FPath;
    QString FError;
    std::shared_ptr<const void> FLock;
    bool FKept = false;
};

// Removes the work folders among AEntries (the entries of one folder) whose
// names begin with APrefix and whose owners are gone: those that carry the
// marker of a work folder (a regular file holding exactly what the program
// writes into one), unlocked, and those whose making a killed run never
// finished (a name as the making chooses it, APrefix + 6 letters or digits,
// holding nothing). A file is never removed without such a marker beside it.
// No link is followed: a link of the name stays, and so does what it points
// to; a link inside such a folder is removed itself, nothing it points to.
void RemoveWorkFolderLeftovers(const QFileInfoList& AEntries, const QString& APrefix);

// Removes the folder AFolder and everything in it without following any
// link: a link inside is removed itself, and AFolder being a link removes
// nothing. False when something stays.
bool RemoveFolderTree(const QString& AFolder);

}  // namespace qov
