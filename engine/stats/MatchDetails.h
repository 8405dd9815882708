#pragma once

#include "domain/stats/DetailsTable.h"
#include "domain/util/QovResult.h"

#include <QSize>

namespace qov {

class DbConnection;

// What the fill tells the match details window besides its table.
struct TMatchDetailsFill {
    // The match's game type.
    int Gametype = 0;
    // Pixels the window grows by for the rows of a set match.
    int ExtraHeight = 0;
};

// Fills the table of the match details window with the figures of the stored
// match AMatchId, by its match type and game type: singles, county-type
// (county, Super League, Celtic Cup), pairs, team of four, Six Nations,
// triples (AKind becomes Triples) or Super League pairs. A match type
// without a layout leaves the table empty. The table gets rows for the
// players of both sides, however many each side fielded.
Result<TMatchDetailsFill> FillMatchDetails(int AMatchId, int& AKind, TDetailsTable& ATable, DbConnection& AConnection);

// The layout kind of a stored match as the match log chooses it: Super
// League pairs and Six Nations by the game type, else team of four, pairs or
// singles by the match type (a triples match opens as singles and the fill
// turns it to triples).
int MatchDetailsKind(int AMatchType, int AGametype);

// The window's size for a layout kind (invalid: the designed size).
QSize MatchDetailsSize(int AKind);

}  // namespace qov
