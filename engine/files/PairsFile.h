#pragma once

#include "domain/util/QovItemList.h"
#include "domain/util/QovResult.h"
#include "engine/files/ExchangeFile.h"

#include <QString>
#include <QStringList>

namespace qov {

class DbConnection;

// The pairs file: three lines a pair, each ending in ";": the team line
// "0;type;team;display name;team short name;", then "1;type;first name;last
// name;team;team short name;" and "2;..." for the two players.

// What an export of pairs did: the number of items, and for each pair that
// could not be read the text that names it and its position (the pair is
// left out of the file; the caller shows each text).
struct TPairsExport {
    int Items = 0;
    QStringList Errors;
};

// Writes the pairs whose ids the items of APairlist carry into the file
// AFilename, the texts as ExchangeFieldText writes them; the team lines
// carry APlayertype. An empty list (checked first),
// an unusable connection or a file that cannot be written give a failure.
Result<TPairsExport> ExportPairsToFile(DbConnection& AConnection, const QString& AFilename,
                                       const TQovItemList& APairlist, int APlayertype,
                                       const TQovProgress& AProgress = {});

// What a pairs import did: the lines of the file, the pairs added and the
// lines skipped as malformed (a team line of fewer than five fields, a
// player line of other than six, a second player who is the first) or
// refused for a text the register cannot hold or for a team.
struct TPairsImportCounts {
    int Lines = 0;
    int Added = 0;
    int Skipped = 0;
    // The lines refused (RegisterImport::PlayerRefusal, TeamRefusal, a
    // display name too long), each with why; and the stored teams renamed
    // to the file's spelling.
    QStringList Refused;
    int RenamedTeams = 0;
};

// Reads a pairs file: the teams and players are found or added as in the
// players file, and a pair of two players is added unless it is stored
// already (in either order). All in one transaction. A missing file gives no
// counts; a file that cannot be read or is too large (ReadRegisterFile), an
// empty file, a file that does not start with a team line, a file with a
// line that is no text (NotTextLinesRefusal) or a database failure, a
// failure (nothing stored). The texts are read as
// ExchangeFieldFromText reads them.
Result<TPairsImportCounts> ImportPairs(DbConnection& AConnection, const QString& AFilename,
                                       const TQovProgress& AProgress = {});

}  // namespace qov
