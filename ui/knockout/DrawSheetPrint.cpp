/*
 * Puts a draw, a table or an alphabetical player list out to a printer, a preview window or a PDF
 * file, and also clears a draw after a question. Draw sheets take one of two paths: a report on a
 * paged device, or a canvas attached to a preview, which serves both the preview window and the
 * PDF file. Both paths get their texts from SetDrawTexts, so titles, footer and font choices
 * agree. Functions that need a printer or a file name ask for it first and end without a message
 * if the operator gives none. Reports and canvases live in inner blocks, because they must be gone
 * before the page orientation is restored or the PDF is finished.
 */
#include "ui/knockout/DrawSheetPrint.h"

#include "domain/knockout/DrawHelper.h"
#include "domain/print/DrawPages.h"
#include "domain/print/PrintTexts.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/publishing/FtpPublishing.h"
#include "platform/Clock.h"
#include "storage/db/Datamodule.h"
#include "storage/db/WaitCursor.h"
#include "storage/knockout/DrawRows.h"
#include "storage/knockout/QovTournaments.h"
#include "ui/print/MatchPdf.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PageRangeWindow.h"
#include "ui/print/PreCanvas.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/Printers.h"
#include "ui/print/TournamentAlphaList.h"
#include "ui/publishing/FtpUploads.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/DrawSheetReport.h"
#include "ui/reports/QovCanvas.h"
#include "ui/reports/SheetTableReport.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/ShownText.h"

#include <QFile>
#include <QPagedPaintDevice>

namespace qov {

namespace {

// The job title of a draw's printouts: the title without blanks,
// ampersands, slashes and backslashes.
QString DrawJobTitle(const DrawSheet& ASheet)
{
    return TQovUtil::RemoveFromText(ASheet.Title(), QStringLiteral(" ,&,/,\\"));
}

// Takes the surface type that the printer's report and the preview's canvas have in common, so a
// new text or option set here reaches both outputs.
void SetDrawTexts(TReportSurface& ASurface, const DrawSheet& ASheet, const TDrawPrintOptions& AOptions)
{
    ASurface.SetOwnFontsize(AOptions.OwnFont);
    ASurface.SetFontSizeDraw(AOptions.FontSize);
    ASurface.SetUppercase(AOptions.Upper);
    ASurface.SetPrintertitle(DrawJobTitle(ASheet));
    ASurface.SetTitle(ASheet.Title() + QStringLiteral(" - ") + ASheet.Description());
    ASurface.SetFooter(GetVersionFooter());
}

TPreviewSetup DrawPreviewSetup()
{
    TPreviewSetup setup;
    setup.Orientation = TPrinterOrientation::poLandscape;
    return setup;
}

// Whether the operator chooses the pages: a 32-place draw of more than one
// page, and every draw of 64 places or more.
bool AsksForPageRange(const DrawSheet& ASheet, int APages)
{
    // Relies on TDrawType being ordered by size. A dr32 draw on one page prints without a
    // question, on two pages it asks; from dr64 up it asks whatever the page count.
    return (ASheet.DrawType() == TDrawType::dr32 && APages > 1) || ASheet.DrawType() >= TDrawType::dr64;
}

// The folder setting of the draw sheets' PDF save question.
const QString DrawPdfFolderKey = QStringLiteral("SaveDrawToPDF");

void SetTableTexts(TReportSurface& ASurface, const QString& ATitle)
{
    ASurface.SetTitle(ATitle);
    ASurface.SetPrintertitle(TQovUtil::RemoveFromText(ATitle, QStringLiteral(" ,&,/,\\")));
    ASurface.SetFooter(GetVersionFooter());
}

// Borrows the device: its orientation is noted first and put back at the end, so a following job
// finds it unchanged.
void PrintTableOn(QPagedPaintDevice& ADevice, const TSheetTable& ATable, const QString& ATitle, bool ALandscape,
                  DbConnection& AConnection)
{
    const QPageLayout::Orientation previous = ADevice.pageLayout().orientation();
    // Set before the report is created on the device, so that the report starts out with the right
    // page shape.
    ADevice.setPageOrientation(ALandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    {
        const std::unique_ptr<TDartsReport> report = CreateReportWithBackground(&ADevice, false, &AConnection);
        SetTableTexts(*report, ATitle);
        PrintSheetTable(*report, ATable);
    }
    ADevice.setPageOrientation(previous);
}

}  // namespace

TDrawPrintOptions MainSheetPrintOptions(const DrawSheet& ASheet, bool AUpper, bool AOwnFont, int AFontSize)
{
    // The fourth value, Split, is true when the groups are not 32 places each: 64 places in 2
    // groups give 2 and 2, so false; in 4 groups 2 and 4, so true. A sheet without groups counts
    // as one. The values must follow the order of the struct's fields.
    return {AUpper, AOwnFont, AFontSize, ASheet.Places() / 32 != ASheet.Groups(), std::max(1, ASheet.Groups())};
}

// Never split and always one group, whatever the main sheet uses.
TDrawPrintOptions FinalsPrintOptions(bool AUpper, bool AOwnFont, int AFontSize)
{
    return {AUpper, AOwnFont, AFontSize, false, 1};
}

void PrintKnockoutDrawSheet(const DrawSheet& ASheet, const TDrawPrintOptions& AOptions, DbConnection& AConnection)
{
    // At the printer's own resolution: the report frames measure their lines in device pixels.
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    // Built here only to count the pages for the question; PrintKnockoutDrawSheetOn works out its
    // own from the same draw type and groups.
    TQovDrawpages pages(ASheet.DrawType(), AOptions.Groups);
    pages.FillData();
    // When no question is asked, the range goes on with its default values.
    TPageRange range;
    if (AsksForPageRange(ASheet, pages.Pages()))
        range = ShowPageRangeDialog(pages.Pages());
    PrintKnockoutDrawSheetOn(*printer.Device(), ASheet, AOptions, range.From, range.To, AConnection);
}

// Asks the operator nothing, so the caller supplies the device and the page range. The device's
// orientation is landscape while printing and is restored afterwards.
void PrintKnockoutDrawSheetOn(QPagedPaintDevice& ADevice, const DrawSheet& ASheet, const TDrawPrintOptions& AOptions,
                              int AFrom, int ATo, DbConnection& AConnection)
{
    const QPageLayout::Orientation previous = ADevice.pageLayout().orientation();
    ADevice.setPageOrientation(QPageLayout::Landscape);
    {
        const std::unique_ptr<TDartsReport> report = CreateReportWithBackground(&ADevice, true, &AConnection);
        SetDrawTexts(*report, ASheet, AOptions);
        TQovDrawpages pages(ASheet.DrawType(), AOptions.Groups);
        pages.FillData();
        // The page factor comes from the filled TQovDrawpages, so FillData has to run before this
        // call.
        PrintDrawsheetEx16(*report, ASheet, AOptions.Groups, pages.Factor(), AOptions.Split, AFrom, ATo);
    }
    ADevice.setPageOrientation(previous);
}

TfrmPreview* PreviewDrawSheet(const DrawSheet& ASheet, const TDrawPrintOptions& AOptions, DbConnection& AConnection,
                              QMdiArea* AArea)
{
    // Lasts until the function returns, so the wait cursor covers the opening of the window as
    // well as the drawing.
    const WaitCursor wait;
    TfrmPreview* window = OpenPreviewWindow(AArea);
    // The same job title is used for the printer, the preview and the PDF, so all three outputs of
    // a draw carry one name.
    window->Preview().SetTitle(DrawJobTitle(ASheet));
    window->DrawReport(DrawPreviewSetup(), &AConnection, [&](TQovCanvas& ACanvas) {
        SetDrawTexts(ACanvas, ASheet, AOptions);
        PrintPreviewDrawsheetEx16(ACanvas, ASheet, AOptions.Split, AOptions.Groups);
    });
    return window;
}

bool WriteDrawSheetPdf(const DrawSheet& ASheet, const TDrawPrintOptions& AOptions, const QString& AFilename,
                       DbConnection& AConnection, int AFrom, int ATo)
{
    TNicePreview preview;
    preview.SetTitle(DrawJobTitle(ASheet));
    {
        const std::unique_ptr<TQovCanvas> canvas = CreateBackgroundCanvas(true, &AConnection);
        AttachPreview(*canvas, preview, DrawPreviewSetup());
        // The file and page range have to be known before the first page is drawn, so this stands
        // ahead of the drawing call.
        preview.WriteStraightToPDF(AFilename, AFrom, ATo);
        SetDrawTexts(*canvas, ASheet, AOptions);
        PrintPreviewDrawsheetEx16(*canvas, ASheet, AOptions.Split, AOptions.Groups);
    }
    // Runs after the block has destroyed the canvas, and its result tells the caller whether the
    // file was written.
    return preview.SaveAsPDF(AFilename);
}

// Only title and description go through CleanFileTitle; the player type is added after it. "Open"
// and "Singles" with player type "M" give "OpenSinglesM.pdf".
QString DrawPdfName(const DrawSheet& ASheet)
{
    return CleanFileTitle(ASheet.Title() + ASheet.Description()) + ASheet.IdPlayertype() + QStringLiteral(".pdf");
}

// Returns the file name, or an empty string both when the operator cancels and when writing fails,
// so a caller cannot tell these apart by the result.
QString SaveDrawToPDF(const DrawSheet& ASheet, const TDrawPrintOptions& AOptions, DbConnection& AConnection)
{
    // Asked before the page range, so cancelling here spares the operator the second question.
    const QString file = AskPdfFile(DrawPdfName(ASheet), DrawPdfFolderKey);
    if (file.isEmpty())
        return {};
    TQovDrawpages pages(ASheet.DrawType(), AOptions.Groups);
    pages.FillData();
    TPageRange range;
    if (AsksForPageRange(ASheet, pages.Pages()))
        range = ShowPageRangeDialog(pages.Pages());
    // Created only after both dialogs are closed, so the wait cursor does not show while the
    // operator is choosing.
    const WaitCursor wait;
    return WriteDrawSheetPdf(ASheet, AOptions, file, AConnection, range.From, range.To) ? file : QString();
}

void PrintTable(const TSheetTable& ATable, const QString& ATitle, bool ALandscape, DbConnection& AConnection)
{
    // At the printer's own resolution: the report frames measure their lines in device pixels.
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    PrintTableOn(*printer.Device(), ATable, ATitle, ALandscape, AConnection);
}

// AKind 0 prints, 1 saves to a file the operator chooses, and 2 saves under a generated name and
// uploads the file. A sheet without a stored tournament does nothing, as the list is read by
// tournament id.
void OutputDrawAlphaList(const DrawSheet& ASheet, int AKind, DbConnection& AConnection)
{
    if (ASheet.TournamentId() <= 0)
        return;
    if (AKind == 0) {
        const QString title = ASheet.Title() + QStringLiteral(" - ") + ASheet.Description();
        const Result<void> printed =
            PrintListPages(title, AlphaListJobTitle(ASheet.Title(), ASheet.Description()), [&](TQovPreCanvas& ACanvas) {
                return DrawDrawList(ACanvas, ASheet.TournamentId(), ASheet.Places(), AConnection);
            });
        if (!printed)
            ShowError(printed.error());
        return;
    }
    // Only kind 1 opens the file dialog; the other path takes its name from AlphaListPdfName with
    // true as its first argument.
    const QString file = AKind == 1 ? AskPdfFile(AlphaListPdfName(false, ASheet.Title(), ASheet.Description()))
                                    : AlphaListPdfName(true, ASheet.Title(), ASheet.Description());
    if (file.isEmpty())
        return;
    const WaitCursor wait;
    if (const Result<void> saved =
            SaveDrawListToPDF(ASheet.TournamentId(), ASheet.Places(), file, nullptr, AConnection);
        !saved) {
        ShowError(saved.error());
        return;
    }
    // The upload needs the file on disk, so a save that reports success but leaves no file sends
    // nothing.
    if (AKind == 2 && QFile::exists(file))
        UploadFileFtpRemoveAndTell(file);
}

// Shows a preview when neither APdf nor AUpload is set. If both are set, AUpload wins: the name is
// generated and no file dialog appears.
void PrintTournamentAlphaList(int ATournamentId, TAlphaListKind AKind, bool APdf, bool AUpload,
                              DbConnection& AConnection, QMdiArea* AArea)
{
    const TQovTournaments tournament = LoadTournament(ATournamentId, AConnection);
    // The lambda is called on the spot to limit the wait cursor to reading the table; it is gone
    // before an error message or file dialog opens.
    Result<TAlphaListTable> table = [&] {
        const WaitCursor wait;
        return FillAlphaListTable(AConnection, AKind, ATournamentId, tournament.Groups, tournament.Drawtype,
                                  tournament.Sessions);
    }();
    if (!table) {
        ShowError(table.error());
        return;
    }
    // A tournament with nothing to list ends here, before an empty window or file is made.
    if (table.value().empty())
        return;
    TTournamentAlphaTexts texts;
    texts.Header = tournament.Tournamentname;
    texts.Description = tournament.Desc;
    texts.Footer = BuildPrintFooter();
    texts.Notice = GetCopyright();
    texts.Printed = CurrentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString jobTitle = CleanFileTitle(AlphaListJobTitle(tournament.Tournamentname, tournament.Desc));
    if (!APdf && !AUpload) {
        TfrmPreview* window = OpenPreviewWindow(AArea);
        // The preview is emptied and set up before drawing; zoom and first page follow at the end,
        // when the pages exist.
        window->Preview().Clear();
        SetupPreview(window->Preview(), TPreviewSetup{});
        window->Preview().SetTitle(jobTitle);
        DrawTournamentAlphaList(window->Preview(), table.value(), AKind, texts);
        window->SetSheet(TournamentAlphaListSheet(table.value(), AKind, tournament.Tournamentname));
        SetShownTitle(*window, tournament.Tournamentname);
        window->Preview().ViewActualSize();
        window->Preview().GotoFirstPage();
        return;
    }
    const QString file = AUpload ? AlphaListPdfName(true, tournament.Tournamentname, tournament.Desc)
                                 : AskPdfFile(AlphaListPdfName(false, tournament.Tournamentname, tournament.Desc));
    if (file.isEmpty())
        return;
    TNicePreview preview;
    SetupHiddenPreview(preview, TPrinterOrientation::poPortrait, 96);
    preview.SetTitle(jobTitle);
    preview.WriteStraightToPDF(file);
    DrawTournamentAlphaList(preview, table.value(), AKind, texts);
    // A plain PDF is finished at this point. A file that could not be saved is not uploaded
    // either.
    if (!preview.SaveAsPDF(file) || !AUpload)
        return;
    // Sent without a message when it arrives; a failed upload is told.
    UploadFileFtpAndRemove(file, [](const Result<void>& AResult) {
        // The callback uses only its argument and captures nothing, so it stays valid if the
        // upload ends after this function has returned.
        if (!AResult)
            ShowError(AResult.error());
    });
}

// Returns true only when the stored draw was deleted and the sheet emptied; a refusal, a missing
// tournament and a failed delete all give false.
bool ClearDrawOfTournament(DrawSheet& ASheet, DbConnection& AConnection)
{
    if (ASheet.TournamentId() <= 0)
        return false;
    if (AskYesNo(QStringLiteral("Clear"), QStringLiteral("Cancel"),
                 QStringLiteral("Delete all players from the draw in this tournament ?\r\n"
                                "(The tournament will not be deleted)"))
        != mrYes)
        return false;
    // The stored rows go first and the sheet is cleared only if that worked, so after a failure
    // the sheet keeps showing its entries.
    if (const Result<void> deleted = DeleteTournamentDraw(AConnection, ASheet.TournamentId()); !deleted) {
        ShowError(deleted.error());
        return false;
    }
    ASheet.Clear();
    return true;
}

}  // namespace qov
