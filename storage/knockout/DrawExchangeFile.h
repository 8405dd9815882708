#pragma once

#include "domain/knockout/DrawExchange.h"
#include "domain/util/QovResult.h"

#include <QString>

#include <functional>
#include <vector>

namespace qov {

class DbConnection;

// The tables of a draw exchange file: the rows of a tournament in the open
// database, the file written from them, the file read back, and the draw
// rows of an imported tournament.

// Every row that ASql selects, with its column names, as the table AName.
Result<TExchangeTable> SelectTable(DbConnection& AConnection, const QString& AName, const QString& ASql,
                                   const DbParams& AParams = {});

// The tournament's rows as the file holds them: its Tournament row, its
// Tourformat and Draw rows, every team, and by the entries of its match type
// the players, pairs, triples or teams of four its draw holds (with the
// players of those). A failure with the engine's text.
Result<TExchangeTables> ReadTournamentExchangeRows(DbConnection& AConnection, int ATournamentId);

// Writes the file whole: a database of the program with the tables
// Tournament, Tourformat, Draw, Teams, Players, Pairs, Triples and
// FourPersTeam in the program's declarations (ids as given, not numbered by
// the file) holding the draw's rows: Tournament, Tourformat and Draw (the
// formats and the draw rows numbered from 1), Teams and, by the draw's
// kind, Players and the entries' table. An existing file is replaced only
// when the new one is complete; on a failure it is left as it was.
Result<void> WriteExchangeFile(const QString& AFilename, const TDrawExchange& ADraw);

// Every row of the draw tables that the file holds, in the order they were
// written. The file is opened for reading only and is never changed. A
// failure when it is no database.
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
