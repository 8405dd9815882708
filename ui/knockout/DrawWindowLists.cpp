// The tournament window's lists of a draw: its alphabetical list and its
// results.

#include "ui/knockout/DrawWindow.h"

#include "domain/util/MessageBoxes.h"
#include "engine/knockout/AlphaListSheet.h"
#include "platform/Dialogs.h"
#include "storage/db/WaitCursor.h"
#include "ui/knockout/DrawResultsPrint.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/widgets/GridExports.h"

namespace qov {

using namespace Qt::StringLiterals;

// Works on the tournament in the main sheet, not on the one selected in the list; without one it
// returns silently.
void TfrmDraw::ExportAlphaListToExcel()
{
    const DrawSheet& sheet = MainSheet().Sheet();
    if (sheet.TournamentId() <= 0)
        return;
    // The lambda limits the wait cursor to the reading of the list. It ends on return, before an
    // error box or the export can come up.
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

void TfrmDraw::PrintResults(bool APreview)
{
    const DrawSheet& sheet = MainSheet().Sheet();
    if (sheet.TournamentId() <= 0)
        return;
    if (sheet.Matchtype() == 6) {
        ShowInfo(u"Not available for generic teams."_s);
        return;
    }
    // Open matches would leave gaps in the printed results, so an unfinished draw is turned away
    // with a message for preview and printing alike.
    if (!sheet.IsDrawFull()) {
        ShowInfo(u"Sorry, the results can only be printed when all matches are completed !"_s);
        return;
    }
    if (APreview)
        ShowDrawResultsPreview(MainSheet(), FConnection, FArea);
    else
        PrintDrawResults(MainSheet(), FConnection);
}

}  // namespace qov
