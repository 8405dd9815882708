#pragma once

#include "domain/util/QovResult.h"

class QMdiArea;
class QPagedPaintDevice;

namespace qov {

class DbConnection;
class DrawSheet;
class TDrawSheet;
class TfrmPreview;

// "Print results from draw": the print dialog, then the final standings of
// the sheet's tournament on the chosen printer in portrait, titled with the
// sheet's title and description. Nothing after the dialog when it was
// cancelled or the system has no printer; a failure is shown.
void PrintDrawResults(const TDrawSheet& ASheet, DbConnection& AConnection);

// "Print preview results from draw": a preview window (a child of AArea, on
// its own without one) with the final standings of the sheet's tournament,
// titled with the sheet's title and description; a failure to read them is
// shown.
TfrmPreview* ShowDrawResultsPreview(const TDrawSheet& ASheet, DbConnection& AConnection, QMdiArea* AArea);

// The standings of the sheet's tournament on a device (a printer or a PDF
// writer) in portrait; the device's orientation is restored afterwards.
Result<void> PrintDrawResultsOn(QPagedPaintDevice& ADevice, const DrawSheet& ASheet, DbConnection& AConnection);

}  // namespace qov
