#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;
class TQovPreCanvas;
struct TDrawAlphaLists;

// The alphabetical lists drawn on preview pages through the preview
// drawing object, grouped under the initial letter of the last name, page
// after page; the last page is closed.

// The registered players of player type APlayertype, two columns a page:
// AEntry sorts by entry number first and leaves out the letters; APaid
// marks who has paid; ANonPaidOnly lists only those who have not.
Result<void> PrintPlayersAlphabeticallyToPDF(TQovPreCanvas& ACanvas, int APlayertype, bool AEntry, bool APaid,
                                             bool ANonPaidOnly, DbConnection& AConnection);

// The players of singles round robin ARRId as the players list, each name
// followed by his group (" G3", or " C" with ALetters).
Result<void> PrintRoundRobinAlphabetically(TQovPreCanvas& ACanvas, int ARRId, bool AEntry, bool APaid,
                                           bool ANonPaidOnly, bool ALetters, DbConnection& AConnection);

// The pairs of player type APlayertype, two columns a page, as the players
// list: each line the entry number, the members' initials and last names
// ("0012-J.Smith/A.Jones") and the team.
Result<void> PrintPairsAlphabetically(TQovPreCanvas& ACanvas, int APlayertype, bool AEntry, bool APaid,
                                      DbConnection& AConnection);

// The triples of player type APlayertype, one column a page: the entry
// number, the three members' first and last names and the display name.
Result<void> PrintTriplesAlphabetically(TQovPreCanvas& ACanvas, int APlayertype, bool AEntry, bool APaid,
                                        DbConnection& AConnection);

// The entrants of the first round of tournament ATourId (ALists, from
// OpenDrawAlphaListQueries) with, in a singles draw, the paid mark, the
// group, board and time of each player's first match (of his next match
// after a bye, "BYE" while there is none) and the session. AGroups,
// APlayers and ASessions are the tournament's groups, players and
// sessions, AMatchtype its match type and ANumdraw the places of its draw.
Result<void> PrintDrawAlphabetically(TQovPreCanvas& ACanvas, const TDrawAlphaLists& ALists, int ATourId, int AGroups,
                                     int APlayers, int ASessions, int AMatchtype, int ANumdraw,
                                     DbConnection& AConnection);

}  // namespace qov
