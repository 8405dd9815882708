#pragma once

#include "domain/util/QovResult.h"

#include <QFileInfoList>
#include <QString>
#include <QStringList>

namespace qov {

// Changing the current database file, and the files that the database
// commands list and make.

class DbConnection;
class TRecentFiles;

// The first of "tolvane1.qov" ... "tolvane1000.qov" in AFolder that does not
// exist; empty when all of them do.
QString NextNumberedDatabaseName(const QString& AFolder);

// What keeps AFilename from being opened as the program's database, in words
// for the operator ("The file does not exist.", "The file is in use by
// another process.", ...); empty when nothing speaks against it. AOpenFile is
// the file that the program's connection holds now: its own hold does not
// count as use by another process. AHeld, when given, tells whether the
// problem is that hold of another process.
QString DatabaseFileProblem(const QString& AFilename, const QString& AOpenFile = QString(), bool* AHeld = nullptr);
// Whether another process holds AFilename open (AOpenFile as above).
bool HeldByAnotherProcess(const QString& AFilename, const QString& AOpenFile = QString());

// The error "Database <file> failed to load!" with the reason below it.
QString DatabaseLoadFailure(const QString& AFilename, const QString& AReason);

// Connects AConnection to AFilename. On success the file becomes current and
// goes to the top of AHistory (when given). A file that cannot be opened
// gives the failure "Database <file> failed to load!" with the reason, and
// changes nothing: the connection goes back to the file it had open. A
// missing file fails so too, except on a silent switch, which then does
// nothing (a failure without text).
Result<void> SwitchDatabase(const QString& AFilename, DbConnection& AConnection, TRecentFiles* AHistory,
                            bool ASilent);

// The names of the entries "*.qov" of AFolder (files, and folders that carry
// the extension), in the order of their names.
QStringList DatabaseFilesInFolder(const QString& AFolder);
// Every entry of AFolder (files and folders, hidden ones too) in the order of
// their names, read once for the several looks that the start takes at the
// database folder.
QFileInfoList FolderEntries(const QString& AFolder);
// The names of the entries "*.qov" among AEntries, in their order.
QStringList DatabaseFilesAmong(const QFileInfoList& AEntries);

// The database file name of one line of a list of names: the file-name part
// of the line, with ".qov" added unless it ends so; empty for a line that
// holds no name.
QString DatabaseNameFromListLine(const QString& ALine);

// Makes an empty database file with every table in AFolder for every name of
// the list file AListFile (a file that exists keeps its data and gets its
// missing tables). Count is how many lines named a file, whether or not each
// file could be made; Errors hold the failure of each file that could not.
struct TDatabasesFromList {
    int Count = 0;
    QStringList Errors;
};
TDatabasesFromList CreateDatabasesFromList(const QString& AListFile, const QString& AFolder);

}  // namespace qov
