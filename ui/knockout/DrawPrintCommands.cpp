// The tournament window's printouts of its draw sheets.

#include "ui/knockout/DrawPrintCommands.h"

#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawSheet.h"
#include "ui/knockout/DrawSettingsPage.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/knockout/DrawSheetsPage.h"
#include "ui/publishing/FtpUploads.h"

#include <QMdiArea>

namespace qov {

using namespace Qt::StringLiterals;

// The connection, the sheets page and the settings page are held by reference, so they must
// outlive this object. The area sits in a QPointer, which turns null once the area is destroyed.
TDrawPrintCommands::TDrawPrintCommands(DbConnection& AConnection, QMdiArea* AArea, const TDrawSheetsPage& ASheets,
                                       const TDrawSettingsPage& ASettings)
    : FConnection(AConnection), FArea(AArea), FSheets(ASheets), FSettings(ASettings)
{
}

// ASheet counts only for the main sheet, whose options depend on it. For The Finals the three
// print settings are enough.
TDrawPrintOptions TDrawPrintCommands::SheetOptions(const DrawSheet& ASheet, bool AFinals) const
{
    return AFinals ? FinalsPrintOptions(FSettings.UpperCase(), FSettings.OwnFontSize(), FSettings.PrintFontSize())
                   : MainSheetPrintOptions(ASheet, FSettings.UpperCase(), FSettings.OwnFontSize(),
                                           FSettings.PrintFontSize());
}

void TDrawPrintCommands::PrintShownSheet()
{
    const DrawSheet& sheet = FSheets.ShownSheet().Sheet();
    // The finals sheet is recognised by address: the shown control is compared with the finals
    // control itself, not by title or tournament.
    PrintKnockoutDrawSheet(sheet, SheetOptions(sheet, &FSheets.ShownSheet() == &FSheets.FinalsSheet()), FConnection);
}

void TDrawPrintCommands::PreviewDraw(bool AOnDrawPage)
{
    // The "Draw" page previews the sheet it shows, with or without a
    // tournament; the other pages the open tournament's main sheet.
    if (!AOnDrawPage && FSheets.MainSheet().Sheet().TournamentId() <= 0) {
        ShowInfo(u"Preview of draw sheets only available when a drawsheet is loaded !"_s);
        return;
    }
    const bool finals = AOnDrawPage && &FSheets.ShownSheet() == &FSheets.FinalsSheet();
    const DrawSheet& sheet = finals ? FSheets.FinalsSheet().Sheet() : FSheets.MainSheet().Sheet();
    // The preview splits a draw by its groups only when it has fewer groups
    // than places div 32, so never a draw of 32 places.
    TDrawPrintOptions options = SheetOptions(sheet, finals);
    // The division drops the remainder: 128 places give 4, so 3 groups split and 4 do not. The
    // Finals keep the Split that FinalsPrintOptions gave.
    if (!finals)
        options.Split = sheet.Groups() < sheet.Places() / 32;
    PreviewDrawSheet(sheet, options, FConnection, FArea);
}

// Without a tournament the main sheet is refused with a message and an empty name, which
// SaveAndUploadPdf takes as nothing to upload.
QString TDrawPrintCommands::SaveSheetPdf(bool AOnDrawPage)
{
    const bool options[] = {FSettings.UpperCase(), FSettings.OwnFontSize()};
    if (AOnDrawPage) {
        const DrawSheet& sheet = FSheets.ShownSheet().Sheet();
        return SaveDrawToPDF(sheet, FinalsPrintOptions(options[0], options[1], FSettings.PrintFontSize()), FConnection);
    }
    const DrawSheet& sheet = FSheets.MainSheet().Sheet();
    if (sheet.TournamentId() <= 0) {
        ShowInfo(u"Printing draw sheets are only available when a drawsheet is loaded !"_s);
        return {};
    }
    TDrawPrintOptions main = MainSheetPrintOptions(sheet, options[0], options[1], FSettings.PrintFontSize());
    // The same splitting rule as in PreviewDraw, so the PDF and the preview of the main sheet
    // divide alike. Change both together.
    main.Split = sheet.Groups() < sheet.Places() / 32;
    return SaveDrawToPDF(sheet, main, FConnection);
}

void TDrawPrintCommands::SaveAndUploadPdf(bool AOnDrawPage)
{
    // This looks at the main sheet even when the "Draw" page shows The Finals, and returns
    // silently, before SaveSheetPdf could show its message.
    if (FSheets.MainSheet().Sheet().TournamentId() <= 0)
        return;
    const QString file = SaveSheetPdf(AOnDrawPage);
    if (!file.isEmpty())
        UploadFileFtpAndTell(file);
}

}  // namespace qov
