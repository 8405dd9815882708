#pragma once

#include "domain/util/QovResult.h"
#include "storage/knockout/AlphaList.h"

#include <QString>

class QMdiArea;
class QPagedPaintDevice;

namespace qov {

class DbConnection;
class DrawSheet;
class TfrmPreview;
struct TSheetTable;

// How a draw sheet is printed: the check boxes "Print in upper case" and
// "Override font size in printout" with its font size, whether the pages
// follow the sheet's groups, and how many groups.
struct TDrawPrintOptions {
    bool Upper = false;
    bool OwnFont = false;
    int FontSize = 10;
    bool Split = false;
    int Groups = 1;
};

// The options of the main sheet (split when places div 32 is not the number
// of groups) and of The Finals (never split, one group).
TDrawPrintOptions MainSheetPrintOptions(const DrawSheet& ASheet, bool AUpper, bool AOwnFont, int AFontSize);
TDrawPrintOptions FinalsPrintOptions(bool AUpper, bool AOwnFont, int AFontSize);

// "Print drawsheet...": nothing without a printer; the print dialog, then,
// for a draw of 32 places with more than one page and for every draw of 64
// places or more, the range of pages; then the pages in landscape.
void PrintKnockoutDrawSheet(const DrawSheet& ASheet, const TDrawPrintOptions& AOptions, DbConnection& AConnection);

// The pages AFrom to ATo (0 and 0: all) on a device (a printer or a PDF
// writer) in landscape, titled with the sheet's title and description; the
// device's orientation is restored afterwards.
void PrintKnockoutDrawSheetOn(QPagedPaintDevice& ADevice, const DrawSheet& ASheet, const TDrawPrintOptions& AOptions,
                              int AFrom, int ATo, DbConnection& AConnection);

// "Preview draw": a preview window (a child of AArea) with the sheet's pages.
TfrmPreview* PreviewDrawSheet(const DrawSheet& ASheet, const TDrawPrintOptions& AOptions, DbConnection& AConnection,
                              QMdiArea* AArea);

// Draws the pages AFrom to ATo (from 1; 0 and 0: all of them) of the sheet
// as a hidden preview lays them out straight into AFilename as PDF; false
// (and the reason shown) when it could not be written.
bool WriteDrawSheetPdf(const DrawSheet& ASheet, const TDrawPrintOptions& AOptions, const QString& AFilename,
                       DbConnection& AConnection, int AFrom = 0, int ATo = 0);

// The PDF file name proposed for a draw sheet: its title and description
// cleaned as a file name, then its player-type text, so that the events of
// one tournament propose names of their own.
QString DrawPdfName(const DrawSheet& ASheet);

// "Save as PDF file": asks for the file (the PDF save question in the folder
// last used for draw sheets, proposing DrawPdfName), then, for a draw of
// more than one page (a 32-place draw of several pages, every draw of 64
// places or more), the pages in the page-range window, and writes them.
// Gives the file written; empty when cancelled or not written.
QString SaveDrawToPDF(const DrawSheet& ASheet, const TDrawPrintOptions& AOptions, DbConnection& AConnection);

// The alphabetical list of the sheet's entrants, grouped under the initial
// letters (nothing for a sheet without a tournament): 0 printed after the
// print dialog, in portrait; 1 saved as PDF through the save question (the
// folder last used for PDF files, the title and description as the name);
// 2 saved as PDF in the export folder, uploaded to the FTP server and then
// deleted.
void OutputDrawAlphaList(const DrawSheet& ASheet, int AKind, DbConnection& AConnection);

// The alphabetical list of a singles or pairs tournament in its own layout
// (TournamentAlphaList): without APdf and AUpload shown in a preview window
// (a child of AArea), from which it is printed or saved; with APdf saved as
// PDF through the save question, proposing the tournament's name and
// description as the name; with AUpload written to the export folder,
// uploaded to the FTP server and removed (only a failed upload is told).
// Nothing for a tournament without entries in its first round.
void PrintTournamentAlphaList(int ATournamentId, TAlphaListKind AKind, bool APdf, bool AUpload,
                              DbConnection& AConnection, QMdiArea* AArea);

// A table printed after the print dialog, titled ATitle; nothing without a
// printer or when the dialog is cancelled.
void PrintTable(const TSheetTable& ATable, const QString& ATitle, bool ALandscape, DbConnection& AConnection);

// "Delete all players from the draw in this tournament ?": on "Clear" the
// tournament's draw rows are deleted and the sheet cleared; the tournament
// stays. True when the draw was cleared; a failure is shown.
bool ClearDrawOfTournament(DrawSheet& ASheet, DbConnection& AConnection);

}  // namespace qov
