#pragma once

#include <QPointer>
#include <QString>

class QMdiArea;

namespace qov {

class DbConnection;
class DrawSheet;
class TDrawSettingsPage;
class TDrawSheetsPage;
struct TDrawPrintOptions;

// The tournament window's printouts of its draw sheets: printed, previewed,
// and saved and uploaded as PDF, in the print settings of the window's
// settings page. AOnDrawPage: whether the "Draw" page is shown, where the
// commands take the sheet of its visible sub-page.
class TDrawPrintCommands {
public:
    TDrawPrintCommands(DbConnection& AConnection, QMdiArea* AArea, const TDrawSheetsPage& ASheets,
                       const TDrawSettingsPage& ASettings);

    // "Print drawsheet...": the sheet of the visible sub-page.
    void PrintShownSheet();
    // "Preview draw": on the "Draw" page the sheet of the visible sub-page,
    // elsewhere the main sheet of the open tournament.
    void PreviewDraw(bool AOnDrawPage);
    // "Save as PDF file": gives the file written, empty when none was.
    QString SaveSheetPdf(bool AOnDrawPage);
    // "FTP - Save and upload draw in PDF format".
    void SaveAndUploadPdf(bool AOnDrawPage);

private:
    // The print options of the main sheet or of The Finals (AFinals).
    TDrawPrintOptions SheetOptions(const DrawSheet& ASheet, bool AFinals) const;

    DbConnection& FConnection;
    QPointer<QMdiArea> FArea;
    const TDrawSheetsPage& FSheets;
    const TDrawSettingsPage& FSettings;
};

}  // namespace qov
