#pragma once

namespace qov {

class DbConnection;
class DrawSheet;

// The tournament window's commands that rename its tournament: asks for the
// title (ATitle) or the description of the sheet's tournament, preset with
// the stored text, and writes the answer (an empty one too) into the
// tournament's row and the sheet. Nothing for a sheet without a stored
// tournament or when the operator cancels; a failed write is told and
// leaves the row and the sheet as they were. True when the text was saved.
bool EditTournamentText(DrawSheet& ASheet, bool ATitle, DbConnection& AConnection);

}  // namespace qov
