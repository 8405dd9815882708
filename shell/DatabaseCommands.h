#pragma once

#include <QString>

namespace qov {

// Changing the current database file.

class DbConnection;

// The first of "tolvane1.qov" ... "tolvane1000.qov" in AFolder that does not
// exist; empty when all of them do.
QString NextNumberedDatabaseName(const QString& AFolder);

// Connects AConnection to AFilename (an existing file; otherwise nothing
// happens and the result is false). On success the file goes to the top of
// the recent files and, unless ASilent, the operator is told; on failure the
// error box "Database <file> failed to load!".
bool SwitchDatabase(const QString& AFilename, DbConnection& AConnection, bool ASilent);

}  // namespace qov
