#pragma once

#include "domain/util/QovResult.h"

#include <QString>

namespace qov {

class DbConnection;

// The draw exchange file (".dre") without the window: a knockout tournament
// with its formats, draw and entries carried to another database.

// What an export did.
enum class TDrawExport {
    Written,
    // A draw of the match type Mixed Youth, which the file does not carry:
    // nothing written.
    TeamDrawRefused,
};

// Writes the exchange file of tournament ATournamentId. Each row is checked
// by the rules an import checks a file with as it is read from the open
// database and written as it comes, so that every file written can be read
// back; a draw whose rows break them is refused with the fault the import
// would name. "Tournament not found !" for a tournament that is not stored;
// an older file of that name is left as it was on any failure or refusal.
Result<TDrawExport> ExportDrawToFile(DbConnection& AConnection, int ATournamentId, const QString& AFilename);

// Imports an exchange file into the open database as a new tournament with
// its formats and its draw (results, boards, times, seeds and tosses),
// re-creating the entries it needs: a player of the same full name (any
// letter case) is taken and updated from the file, a team of the same name
// is taken as it is, a pair, triple or team of four of the same players is
// taken. The whole file is checked first: a bad one is refused naming the
// table and row at fault, and nothing is written. One transaction. The file
// is opened for reading only and never changed. Gives the new tournament's
// id.
Result<int> ImportDrawFile(DbConnection& AConnection, const QString& AFilename);

}  // namespace qov
