#pragma once

class QMdiArea;

namespace qov {

class DbConnection;
class DrawSheet;
class TEntryListWindow;

// The entry lists of a draw sheet's tournament for the box AMatchIndex (-1:
// the whole draw), as children of the main window's area, captioned with the
// sheet's title, " - " and its description. The singles list; the pairs
// list (none for singles); the teams-of-four list (only for four-person
// teams). Null when the draw has no such list.
TEntryListWindow* OpenSinglesEntryList(const DrawSheet& ASheet, int AMatchIndex, QMdiArea* AArea,
                                       DbConnection& AConnection);
TEntryListWindow* OpenPairsEntryList(const DrawSheet& ASheet, int AMatchIndex, QMdiArea* AArea,
                                     DbConnection& AConnection);
TEntryListWindow* OpenTeamsEntryList(const DrawSheet& ASheet, int AMatchIndex, QMdiArea* AArea,
                                     DbConnection& AConnection);

// The assignment cards of the draw's box AMatchIndex (-1: every box) by the
// sheet's match type: the teams-of-four list, the information that triples
// and generic teams have none, or the pairs or singles list. The list
// opened; null for none.
TEntryListWindow* OpenAssignmentCards(const DrawSheet& ASheet, int AMatchIndex, bool AFromBox, QMdiArea* AArea,
                                      DbConnection& AConnection);

}  // namespace qov
