#pragma once

#include "domain/util/QovResult.h"
#include "engine/files/GridWorkbook.h"

namespace qov {

class DbConnection;

// The register's players of player type APlayertype as the sheet "Players"
// of a workbook: columns "PT" (the player type), "Firstname", "Lastname",
// "Team", "ST" (the team's short name) and "Paid" ("X" for a player who has
// paid), by last and first name. No rows when the type has no players.
Result<TSheetTable> RegisterPlayersSheet(DbConnection& AConnection, int APlayertype);

// The flags of the register's list commands: show the paid marks, order by
// entry number, list only who has not paid.
struct TRegisterListFlags {
    bool Paid = false;
    bool Entry = false;
    bool NonPaidOnly = false;
};

// The players-list items 0 .. 4: alphabetical, with the paid marks, by
// entry number, by entry number with the paid marks, and the players who
// have not paid by entry number (with the paid marks).
TRegisterListFlags PlayersListFlags(int ATag);
// The pairs-list items 0 .. 3: alphabetical, with the paid marks, by entry
// number, by entry number with the paid marks.
TRegisterListFlags PairsListFlags(int ATag);

// The title of the pairs list: the player type's text followed by " Pairs"
// for men, women, boys and girls (types 0 .. 3), the text alone otherwise.
QString PairsListTitle(const QString& APlayertypeText, int APlayertype);

// The title of the players list saved as a file: the player type's text, a
// blank and the entry type's text in lower case ("Mens singles").
QString PlayersListExportTitle(const QString& APlayertypeText, const QString& AEntryTypeText);

}  // namespace qov
