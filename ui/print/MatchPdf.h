#pragma once

#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovResult.h"
#include "storage/stats/MatchLegRecords.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace qov {

class DbConnection;
class TQovPreCanvas;

// The preview printouts saved as PDF files without showing them: each is
// drawn on a hidden A4 preview at 96 pixels per inch (a child of AParent)
// and written with its pages.

// The layouts of a stored match that the preview draws.
enum class TMatchPdfMode { LegReport = 0, MatchSheet = 1 };

// The leg records of the match AMatchId as the printouts AFor read them
// (APlainReport: the large-print leg report, whose team rows name the member
// who played the side); empty, with the message "Match not found in
// database !" shown, for a match without stored legs.
Result<std::vector<TStreamRec>> ReadMatchRecordsOrTell(int AMatchId, TLegRecordsFor AFor, bool APlainReport,
                                                       DbConnection& AConnection);

// Draws the match AMatchId in the layout and writes AFile. The printout's
// title is ATitle and AExtra joined by a blank. False (with the message
// "Match not found in database !" shown) for a match without stored legs.
Result<bool> WriteMatchPdf(int AMatchId, const QString& ATitle, const QString& AExtra, TMatchPdfMode AMode,
                           const QString& AFile, QWidget* AParent, DbConnection& AConnection);

// Asks for the file (proposing the cleaned title) and writes the match as
// WriteMatchPdf; nothing when the match has no legs or the operator
// cancels.
Result<void> SaveMatchToPDF(int AMatchId, const QString& ATitle, const QString& AExtra, QWidget* AParent,
                            TMatchPdfMode AMode, DbConnection& AConnection);

// The alphabetical players list (portrait) under ATitle into AFileName.
Result<void> SavePlayerListToPDF(const QString& ATitle, const QString& AFileName, int APlayertype, bool AEntry,
                                 bool APaid, bool ANonPaidOnly, QWidget* AParent, DbConnection& AConnection);

// The alphabetical list of the first round of tournament ATourId, a draw of
// APlayers places, drawn on the canvas's preview (nothing for a match type
// without a list).
Result<void> DrawDrawList(TQovPreCanvas& ACanvas, int ATourId, int APlayers, DbConnection& AConnection);

// The same list under the tournament's name into AFileName.
Result<void> SaveDrawListToPDF(int ATourId, int APlayers, const QString& AFileName, QWidget* AParent,
                               DbConnection& AConnection);

// A list drawn by ADraw on a hidden portrait preview titled ATitle (job
// title AJobTitle, the version footer) and printed after the print dialog,
// which offers the range of pages. Nothing without a printer, for a list
// that draws no page, or on Cancel; a failure of ADraw is given back.
Result<void> PrintListPages(const QString& ATitle, const QString& AJobTitle,
                            const std::function<Result<void>(TQovPreCanvas&)>& ADraw);

}  // namespace qov
