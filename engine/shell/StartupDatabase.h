#pragma once

#include "domain/util/Notices.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <functional>

namespace qov {

// The database steps of the program start: finding the file to open when the
// last one is gone, opening and upgrading a file and connecting the shared
// connection to it, and the offer to restore a match after an abnormal end.

class DbConnection;

// The file that the start opens, and what the operator is to be told about it.
struct TStartupFile {
    QString File;
    NoticeList Notices;
};

// The file that the start opens: the current database file, when it exists.
// Otherwise the default file of the database folder, created with every
// table when it is missing, and the notices tell the operator which file
// takes its place (after a folder or creation error, when there was one).
// The current database file does not change here: the connect that opens the
// file makes it current.
TStartupFile EnsureLastDatabase();

// Connects AConnection to AFilename (empty: the current database file) and
// publishes it as the shared connection. The program-wide database object
// creates a missing file and checks it; the file is then opened once, and a
// file whose schema version is behind gets every missing table and column
// and the upgrade steps on that connection before its after-connect step
// runs. The file becomes the current database file only once the connection
// is open. A failure says why the file cannot be opened or upgraded ("Unknown
// database format!" for a file that is no database). AUseChecked: the caller
// has just found nothing against the file (DatabaseFileProblem), so whether
// another process holds it is not asked a second time.
Result<void> ConnectDatabase(DbConnection& AConnection, const QString& AFilename, bool AUseChecked = false);

// The operator chose to restore the match after an abnormal end (the
// crash-recovery flag was set): the flag is cleared and the newest
// interrupted match of AConnection is handed to AResumeMatch (when given).
// False when no interrupted match is stored.
bool ResumeCrashedMatch(const std::function<void(int AMatchId)>& AResumeMatch, DbConnection& AConnection);

}  // namespace qov
