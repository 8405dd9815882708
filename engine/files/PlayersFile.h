#pragma once

#include "domain/util/QovResult.h"
#include "engine/files/ExchangeFile.h"

#include <QString>
#include <QStringList>

namespace qov {

class DbConnection;

// The players file: one player a line, eight fields "type;first name;last
// name;team;team short name;suffix;league player id;date of birth".

// What an import did: the players its lines stored (lines that name one
// player, a line doubled, count once), and the lines skipped as malformed (a
// wrong number of fields, a date that is no date, no name) or refused for a
// text the register cannot hold (RegisterImport::PlayerRefusal) or for their
// team (RegisterImport::TeamRefusal), each skipped line with its number and
// why in Refused; and the stored teams renamed to the file's spelling.
struct TImportCounts {
    int Imported = 0;
    int Failed = 0;
    int RenamedTeams = 0;
    QStringList Refused;
};

// Writes the players of APlayertype (every type when it is negative) whose
// team is stored, ordered by last and first name, into AFilename (replaced);
// the texts as ExchangeFieldText writes them; a name that is no regular
// file is refused (SaveExchangeLines). Gives the number of players; with
// none no file is written.
Result<int> ExportPlayers(DbConnection& AConnection, const QString& AFilename, int APlayertype);

// Reads a players file (a line without ";" separated by ","): each line's
// team is found or added (RegisterImport::StoreTeam), its player found by
// name and updated or added. A malformed line, or one refused for its texts
// or its team, is skipped and counted; the rest is stored, all lines in
// one transaction. A file without lines gives no counts; a file that cannot
// be read or is too large (ReadRegisterFile), a file whose first line is
// not a players line, a file with a line that is no text
// (NotTextLinesRefusal), or a database failure, a failure (nothing stored).
// AProgress gets 0 and the number of lines, then each line done.
Result<TImportCounts> ImportPlayers(DbConnection& AConnection, const QString& AFilename,
                                   const TQovProgress& AProgress = {});


}  // namespace qov
