// The tournament window's lists of a draw: its alphabetical list and its
// results.

#include "ui/knockout/DrawListCommands.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/AlphaListSheet.h"
#include "engine/knockout/DrawLists.h"
#include "storage/db/WaitCursor.h"
#include "ui/knockout/DrawResultsPrint.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/widgets/GridExports.h"

#include <QMdiArea>

namespace qov {

using namespace Qt::StringLiterals;

// FArea is a QPointer and becomes null by itself when the area is destroyed. The connection and
// the main sheet are plain references and must outlive this object.
TDrawListCommands::TDrawListCommands(DbConnection& AConnection, QMdiArea* AArea, const TDrawSheet& AMain)
    : FConnection(AConnection), FArea(AArea), FMain(AMain)
{
}

void TDrawListCommands::ExportAlphaListToExcel()
{
    const DrawSheet& sheet = FMain.Sheet();
    if (sheet.TournamentId() <= 0)
        return;
    // The lambda ends the wait cursor before an error message or the export follows.
    Result<TSheetTable> table = [&] {
        const WaitCursor wait;
        return AlphaListSheet(FConnection, sheet.TournamentId(), sheet.Groups(), sheet.Sessions());
    }();
    if (!table) {
        ShowError(u"Error !\r\n"_s + table.error());
        return;
    }
    ExportSheetToExcel(table.value(), u"Alphalist"_s);
}

void TDrawListCommands::OutputAlphaList(int AKind)
{
    const DrawSheet& sheet = FMain.Sheet();
    if (sheet.TournamentId() <= 0)
        return;
    switch (sheet.Matchtype()) {
    case tmSingles:
        // AKind is split into two flags: 0 gives false and false for printing, 1 sets the first
        // for the PDF, 2 the second for the upload.
        PrintTournamentAlphaList(sheet.TournamentId(), TAlphaListKind::Singles, AKind == 1, AKind == 2, FConnection,
                                 FArea);
        return;
    case tmPairs:
    case tmMixedPairs:
        PrintTournamentAlphaList(sheet.TournamentId(), TAlphaListKind::Pairs, AKind == 1, AKind == 2, FConnection,
                                 FArea);
        return;
    default:
        // The remaining match types get AKind unsplit, and the function sorts out the output
        // itself.
        OutputDrawAlphaList(sheet, AKind, FConnection);
    }
}

void TDrawListCommands::PrintResults(bool APreview)
{
    // Without an open tournament the final has no entries, so the results
    // are refused as for an unfinished draw.
    const DrawSheet& sheet = FMain.Sheet();
    // Tested before the completeness of the draw, so generic teams are always told the real
    // reason, even when the final is set.
    if (sheet.Matchtype() == 6) {
        ShowInfo(u"Not available for generic teams."_s);
        return;
    }
    if (!sheet.IsDrawFull()) {
        ShowInfo(u"Sorry, the results can only be printed when all matches are completed !"_s);
        return;
    }
    if (APreview)
        ShowDrawResultsPreview(FMain, FConnection, FArea);
    else
        PrintDrawResults(FMain, FConnection);
}

void TDrawListCommands::ResultsToExcel()
{
    const DrawSheet& sheet = FMain.Sheet();
    // Also covers the case of no open tournament, whose final has no entries, so the id needs no
    // test of its own before the query.
    if (!sheet.IsDrawFull()) {
        ShowInfo(u"Sorry, the results can only be printed when all matches are completed !"_s);
        return;
    }
    const Result<TSheetTable> table = TournamentResultsSheet(FConnection, sheet.TournamentId());
    if (!table) {
        ShowFailure(table.error());
        return;
    }
    ExportSheetToExcel(table.value(), u"Results"_s);
}

}  // namespace qov
