#pragma once

#include <QString>

#include <functional>

namespace qov {

// The database steps of the program start: finding the file to open when the
// last one is gone, opening and upgrading a file and connecting the shared
// connection to it, and the offer to restore a match after an abnormal end.

class DbConnection;

// The file that the start opens: the current database file, when it exists.
// Otherwise the default file of the database folder, created with every
// table when it is missing, and the operator is told which file takes its
// place. The current database file does not change here: the connect that
// opens the file makes it current.
QString EnsureLastDatabase();

// Connects AConnection to AFilename (empty: the current database file) and
// publishes it as the shared connection. The program-wide database object
// creates a missing file and checks it; the file is then opened once, and a
// file whose schema version is behind gets every missing table and column
// and the upgrade steps on that connection before its after-connect step
// runs. The file becomes the current database file only once the connection
// is open. Why a file cannot be opened or upgraded goes to AError when given,
// else into an error box. True when AConnection is open on the file.
bool ConnectDatabase(DbConnection& AConnection, const QString& AFilename, QString* AError = nullptr);

// After an abnormal end (the crash-recovery flag is set) asks whether to
// restore the match. On "Restore" the flag is cleared and the newest
// interrupted match of AConnection is handed to AResumeMatch (when given);
// the result is true, or false when no interrupted match is stored. On
// "Cancel", or without the flag, nothing changes and the result is false.
bool OfferCrashRestore(const std::function<void(int AMatchId)>& AResumeMatch, DbConnection& AConnection);

}  // namespace qov
