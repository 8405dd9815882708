#pragma once

#include "domain/knockout/TextToDraw.h"
#include "domain/util/QovResult.h"

#include <QStringList>

namespace qov {

class DbConnection;
class DrawSheet;
struct TNewTournament;

// The text imports of the tournament window without the window.

// The places of a new draw for the parsed pairings: twice the line count.
int TextDrawPlaces(const TTextDraw& ADraw);

// "Import draw from textfile": creates the tournament of ASettings on the
// main sheet as a singles draw without byes, whatever match type and byes
// ASettings name. Every name is checked first and the players told apart as
// every import of many players tells them (RegisterImport::ClaimPlayers:
// each spelling a name of its own); a name the register cannot hold, or a
// player named twice, refuses the draw naming the lines. A stored player a
// name finds is placed as he is stored, his team, player type and entry
// number kept; a new one is added to the team "NO TEAM" with the draw's
// player type. Places every pairing in its first-round box with its result
// and carries the winners on. One transaction: on any failure nothing is
// written and the sheet holds no tournament. Gives the new tournament's id.
Result<int> ImportTextDraw(DbConnection& AConnection, const TTextDraw& ADraw, const TNewTournament& ASettings,
                           DrawSheet& AMain);

// What "Import results from textfile" did: the results set, and each line
// that was skipped with the reason.
struct TTextResultsOutcome {
    int Applied = 0;
    QStringList Skipped;
};

// "Import results from textfile": each line's two players are looked up by
// name (its own spelling first, then any letter case, then the name's key;
// the register is read once) and the result goes into the box of the loaded
// sheet that holds both, in either order. A name not found, two sides that
// find one player (two players of one name cannot be told apart) or a pair
// in no box skips the line. One transaction.
Result<TTextResultsOutcome> ImportTextResults(DbConnection& AConnection, const TTextDraw& ADraw, DrawSheet& AMain);

}  // namespace qov
