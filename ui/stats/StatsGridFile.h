#pragma once

namespace qov {

class TQovGrid;

// Asks through the dialog layer for the file ("Sav stats to file as ....",
// CSV, HTML, text or Word) that a statistics window's grid is saved as, and
// writes the grid to it; a failure to write is shown. Nothing happens when
// the dialog is cancelled.
void SaveStatsGridAs(const TQovGrid& AGrid);

}  // namespace qov
