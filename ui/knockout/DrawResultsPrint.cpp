/*
 * Puts the final standings of a draw sheet's tournament on a chosen printer or into a preview
 * window. Both ways end in PrintResultFromDraw, which gets only the tournament id from the sheet,
 * while the sheet's title and description become the heading. The printer way goes through
 * PrintDrawResultsOn, which works on any paged device and hands a failure back to its caller. The
 * two commands that take a TDrawSheet show the failure themselves.
 */
#include "ui/knockout/DrawResultsPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "engine/knockout/DrawSheet.h"
#include "storage/db/RecordConnection.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/Printers.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/DrawResultsReport.h"
#include "ui/reports/QovCanvas.h"

#include <QPagedPaintDevice>

namespace qov {

void PrintDrawResults(const TDrawSheet& ASheet, DbConnection& AConnection)
{
    // At the printer's own resolution: the report frames measure their lines in device pixels.
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    if (const Result<void> printed = PrintDrawResultsOn(*printer.Device(), ASheet.Sheet(), AConnection); !printed)
        ShowRecordError(printed.error(), nullptr);
}

TfrmPreview* ShowDrawResultsPreview(const TDrawSheet& ASheet, DbConnection& AConnection, QMdiArea* AArea)
{
    const DrawSheet& sheet = ASheet.Sheet();
    TPreviewSetup setup;
    setup.MarginLeftRight = 6;
    setup.MarginTopBottom = 6;
    TfrmPreview* window = OpenPreviewWindow(AArea);
    Result<void> drawn;
    // The callback stores its outcome in the local "drawn" by reference, so it has to run before
    // DrawReport returns; the check below reads it.
    window->DrawReport(setup, &AConnection, [&](TQovCanvas& ACanvas) {
        ACanvas.SetTitle(sheet.Title() + QStringLiteral(" - ") + sheet.Description());
        ACanvas.SetPrintertitle(TQovUtil::RemoveFromText(sheet.Title(), QStringLiteral(" ,&,/,\\")));
        ACanvas.SetFooter(GetVersionFooter());
        drawn = PrintResultFromDraw(ACanvas, sheet.TournamentId(), AConnection);
    });
    // The window stays open and is returned after a failure too; the message only gets it as its
    // parent.
    if (!drawn)
        ShowRecordError(drawn.error(), window);
    return window;
}

Result<void> PrintDrawResultsOn(QPagedPaintDevice& ADevice, const DrawSheet& ASheet, DbConnection& AConnection)
{
    const QPageLayout::Orientation previous = ADevice.pageLayout().orientation();
    ADevice.setPageOrientation(QPageLayout::Portrait);
    const std::unique_ptr<TDartsReport> report = CreateReportWithBackground(&ADevice, false, &AConnection);
    report->SetTitle(ASheet.Title() + u'-' + ASheet.Description());
    report->SetPrintertitle(CleanFileTitle(ASheet.Title()));
    report->SetFooter(GetVersionFooter());
    const Result<void> printed = PrintResultFromDraw(*report, ASheet.TournamentId(), AConnection);
    // The result is held until here instead of being returned at once, so that a failed print
    // restores the orientation as well.
    ADevice.setPageOrientation(previous);
    return printed;
}

}  // namespace qov
