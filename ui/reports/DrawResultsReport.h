#pragma once

#include "domain/util/QovResult.h"

namespace qov {

class DbConnection;
class TDartsReport;
class TQovCanvas;

// The final standings of tournament ATournamentId read back from its draw:
// the winner beside "1", the runner-up beside "2", then the entries by the
// round they lost in under "3-4", "5-8" ..., each with its name, team and,
// for singles, nickname. The caller sets the surface's title, footer and
// job title.

// On the report's device (a printer or a PDF writer): no team for triples;
// a list without entries (a match type without one, a tournament that does
// not exist) starts no print job.
Result<void> PrintResultFromDraw(TDartsReport& AReport, int ATournamentId, DbConnection& AConnection);

// On the canvas's preview pages: a list without entries leaves one page with
// its header and footer; nothing without a preview.
Result<void> PrintResultFromDraw(TQovCanvas& ACanvas, int ATournamentId, DbConnection& AConnection);

}  // namespace qov
