#pragma once

#include "domain/knockout/DrawExchange.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <functional>
#include <vector>

namespace qov {

class DbConnection;

// The tables of a draw exchange file: the file written from the rows of a
// tournament in the open database, the file read back, and the draw rows of
// an imported tournament.

// Every row that ASql selects, with its column names, as the table AName.
Result<TExchangeTable> SelectTable(DbConnection& AConnection, const QString& AName, const QString& ASql,
                                   const DbParams& AParams = {});

// The Tournament row of tournament ATournamentId, read by ACheck as a file's
// row is: "Tournament not found !" when it is not stored, a failure with the
// engine's text when it cannot be read. A fault of the row stays in ACheck.
Result<TExchangeTournament> ReadExchangeTournamentRow(DbConnection& AConnection, int ATournamentId,
                                                      DrawExchangeCheck& ACheck);

// Writes the file of ATournament (read by ReadExchangeTournamentRow with
// ACheck) whole: a database of the program with the tables Tournament,
// Tourformat, Draw, Teams, Players, Pairs, Triples and FourPersTeam in the
// program's declarations (ids as given, not numbered by the file) holding
// the tournament's rows as a file keeps them: its Tournament row, its
// Tourformat and Draw rows (numbered from 1), every team, and by the entries
// of its match type the players, pairs, triples or teams of four its draw
// holds (with the players of those). Each row is read from the open
// database, checked by ACheck and written as it comes, in that order. An
// existing file is replaced only when the new one is complete; on a failure
// or a fault of the rows (which ACheck then holds) it is left as it was.
Result<void> WriteExchangeFile(DbConnection& AConnection, const TExchangeTournament& ATournament,
                               DrawExchangeCheck& ACheck, const QString& AFilename);

// Every row of the draw tables that the file holds, in the order they were
// written. The file is opened for reading only and is never changed. A
// failure when it is no database, and at once, naming it, when it or one of
// its side files is no regular file (DatabaseNonFileProblem).
Result<TExchangeTables> ReadExchangeFile(const QString& AFilename);

// The declared length of a text column of the file's tables; 0 when the
// column has no declared length.
int ExchangeTextLimit(const QString& ATable, const QString& AColumn);

// Appends the rows as the draw of tournament ATournamentId, each with its
// entry id mapped by AEntryIdOf (0 and the bye as they are) and no stored
// match.
Result<void> AppendExchangeDrawRows(DbConnection& AConnection, int ATournamentId,
                                    const std::vector<TExchangeDrawRow>& ARows,
                                    const std::function<int(int)>& AEntryIdOf);

}  // namespace qov
