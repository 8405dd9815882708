/*
 * Produces county running sheets, blank forms, team lists, result sheets and Nations Cup sheets.
 * Each path loads its data, plans the pages and then paints them, and a failed load ends it before
 * anything is painted. The running sheet is planned without a paper size, so preview and PDF share
 * one plan; the device prints get the paper from SheetPaperOf and plan for it. Functions with a
 * Result hand the error text to the caller, while the preview, the save dialog and the Nations Cup
 * entry point show it.
 */
#include "ui/print/CountySheetPrint.h"

#include "domain/print/CountySheetPlan.h"
#include "domain/print/PageGeometry.h"
#include "domain/print/PrintTexts.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "engine/stats/CountySheetData.h"
#include "platform/PdfDocumentInfo.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/Printers.h"
#include "ui/print/SheetPainter.h"
#include "ui/widgets/QovDialog.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// In dots per inch: an A4 landscape page is about 14,000 by 9,900 dots.
constexpr int CountyPdfResolution = 1200;

// Has to run before planning, because the plan is made from AData and would miss texts set later.
void SetFrameTexts(TCountySheetData& AData, const QString& ATitle)
{
    AData.Title = ATitle;
    AData.Footer = GetVersionFooter();
    AData.Copyright = GetCopyright();
    AData.PrintedAt = HeaderDateStamp();
}

// Plans the running sheet for both the preview and the PDF. The loaded result is const, so the
// frame texts go into a copy.
Result<TCountySheetPlan> RunningSheetPlan(int AMatchId, const QString& ATitle, DbConnection& AConnection)
{
    const Result<TCountySheetData> data = LoadCountySheet(AMatchId, AConnection);
    if (!data)
        return Failure{data.error()};
    TCountySheetData sheet = data.value();
    SetFrameTexts(sheet, ATitle);
    return PlanCountyRunningSheet(sheet);
}

Result<void> PaintOn(QPagedPaintDevice& ADevice, const TCountySheetPlan& APlan)
{
    if (!PaintSheetPages(ADevice, APlan.Pages))
        return Failure{u"The printer could not be started."_s};
    return {};
}

}  // namespace

TfrmPreview* ShowCountySheetPreview(int AMatchId, const QString& ATitle, DbConnection& AConnection, QMdiArea* AArea)
{
    WaitCursor wait;
    // Planned before the window is opened, so a match that can't be loaded leaves no empty preview
    // behind.
    const Result<TCountySheetPlan> plan = RunningSheetPlan(AMatchId, ATitle, AConnection);
    if (!plan) {
        ShowError(plan.error());
        return nullptr;
    }
    TPreviewSetup setup;
    setup.Orientation = TPrinterOrientation::poLandscape;
    TfrmPreview* window = OpenPreviewWindow(AArea);
    // The callback holds plan and window by reference, so it must not be kept beyond this
    // function. It paints through the preview's own painter and leaves the canvas argument unused.
    window->DrawReport(setup, &AConnection, [&](TQovCanvas&) {
        TNicePreview& preview = window->Preview();
        preview.SetTitle(CleanMatchSheetTitle(ATitle));
        for (const TPrintPage& page : plan.value().Pages) {
            // The painter comes from BeginPage and is used up to the matching EndPage, one pair
            // for each planned page.
            QPainter* painter = preview.BeginPage();
            PaintSheetPage(*painter, preview.Dpi(), preview.Dpi(), page);
            preview.EndPage();
        }
    });
    return window;
}

Result<void> WriteCountySheetPdf(int AMatchId, const QString& ATitle, const QString& AFile, DbConnection& AConnection)
{
    WaitCursor wait;
    const Result<TCountySheetPlan> plan = RunningSheetPlan(AMatchId, ATitle, AConnection);
    if (!plan)
        return Failure{plan.error()};
    {
        // The block ends the writer's life and so closes the file before AddPdfDocumentAuthor
        // works on it.
        QPdfWriter writer(AFile);
        writer.setTitle(u"Tolvane"_s);
        writer.setCreator(u"Tolvane"_s);
        writer.setResolution(CountyPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        if (!PaintSheetPages(writer, plan.value().Pages))
            return Failure{u"Cannot write the file %1."_s.arg(AFile)};
    }
    if (QString error; !AddPdfDocumentAuthor(AFile, u"Tolvane"_s, &error))
        return Failure{error};
    return {};
}

void SaveCountySheetToPDF(int AMatchId, const QString& ATitle, DbConnection& AConnection)
{
    if (AMatchId <= 0)
        return;
    TQovDialog dialog(TQovFiletypes::ftPDF);
    dialog.SetFilename(CleanFileTitle(ATitle) + u".pdf"_s);
    // A dialog left without saving ends here, before the sheet is loaded.
    if (!dialog.Save())
        return;
    if (const Result<void> written = WriteCountySheetPdf(AMatchId, ATitle, dialog.Filename(), AConnection); !written)
        ShowError(written.error());
}

Result<void> PrintBlankCountyForm(QPagedPaintDevice& ADevice, int ALeft, int ARight, const QString& ATitle,
                                  DbConnection& AConnection)
{
    const Result<TCountySheetData> teams = LoadCountyTeams(ALeft, ARight, AConnection);
    if (!teams)
        return Failure{teams.error()};
    TCountySheetData sheet = teams.value();
    SetFrameTexts(sheet, ATitle);
    // Read before SheetPaperOf is asked for landscape, and set back below. The print result is
    // held until then, so the orientation is restored after a failed print too.
    const QPageLayout::Orientation previous = ADevice.pageLayout().orientation();
    const Result<void> printed =
        PaintOn(ADevice, PlanBlankCountyForm(sheet, SheetPaperOf(ADevice, QPageLayout::Landscape)));
    ADevice.setPageOrientation(previous);
    return printed;
}

Result<void> PrintCountyList(QPagedPaintDevice& ADevice, int ALeft, int ARight, const QString& ATitle,
                             DbConnection& AConnection)
{
    const Result<TCountySheetData> teams = LoadCountyTeams(ALeft, ARight, AConnection);
    if (!teams)
        return Failure{teams.error()};
    TCountySheetData sheet = teams.value();
    SetFrameTexts(sheet, ATitle);
    return PaintOn(ADevice, PlanCountyList(sheet, SheetPaperOf(ADevice, QPageLayout::Landscape)));
}

Result<void> PrintTheCountyData(QPagedPaintDevice& ADevice, int AMatchId1, int AMatchId2, int AMatchId3, int AMatchId4,
                                DbConnection& AConnection)
{
    WaitCursor wait;
    std::vector<TCountyResultPage> pages;
    // The matches are taken in pairs, one result page each: ids 11, 12, 13, 14 load (11, 12) and
    // then (13, 14). Both pages are loaded before painting, so a failure in the second pair prints
    // nothing.
    for (const auto& [first, second] : {std::pair{AMatchId1, AMatchId2}, std::pair{AMatchId3, AMatchId4}}) {
        const Result<TCountyResultPage> page = LoadCountyResultPage(first, second, AConnection);
        if (!page)
            return Failure{page.error()};
        pages.push_back(page.value());
    }
    return PaintOn(ADevice, PlanCountyResultSheet(pages, GetVersionFooter(), GetCopyright(), HeaderDateStamp(),
                                                  SheetPaperOf(ADevice, QPageLayout::Landscape), TQovUtil::AveFactor(),
                                                  Setting::Max177.Read()));
}

Result<std::vector<TSheetPrintJob>> NationsCupJobs(const QString& ATitle, int APlayertype, int ALeftTeam,
                                                   int ARightTeam, const TPrintPaper& APaper, DbConnection& AConnection)
{
    const QString name = QString(ATitle).remove(u' ');
    std::vector<TSheetPrintJob> jobs;
    // The second round swaps the teams, so each of the two is passed as the left team once.
    for (const auto& [left, right] : {std::pair{ALeftTeam, ARightTeam}, std::pair{ARightTeam, ALeftTeam}}) {
        const Result<TSixTeam> six = LoadNationsCupTeams(left, right, APlayertype, AConnection);
        if (!six)
            return Failure{six.error()};
        TCountySheetPlan plan = PlanNationsCupSheet(six.value(), APlayertype, QString(), 1, u"NATIONS CUP"_s,
                                                    GetVersionFooter(), GetCopyright(), HeaderDateStamp(), APaper);
        // The number comes from the jobs already stored: the title "Nations Cup" gives
        // NationsCup1, then NationsCup2.
        jobs.push_back({name + QString::number(jobs.size() + 1), std::move(plan.Pages)});
    }
    return jobs;
}

Result<void> PrintNationsCupSheets(QPagedPaintDevice& ADevice, const QString& ATitle, int APlayertype, int ALeftTeam,
                                   int ARightTeam, DbConnection& AConnection)
{
    const Result<std::vector<TSheetPrintJob>> jobs = NationsCupJobs(
        ATitle, APlayertype, ALeftTeam, ARightTeam, SheetPaperOf(ADevice, QPageLayout::Portrait), AConnection);
    if (!jobs)
        return Failure{jobs.error()};
    // Each sheet is painted by a call of its own, with its job name set beforehand. If the second
    // fails, the first has already been painted.
    for (const TSheetPrintJob& job : jobs.value()) {
        SetPrintJobName(ADevice, job.Name);
        if (!PaintSheetPages(ADevice, job.Pages))
            return Failure{u"The printer could not be started."_s};
    }
    return {};
}

void PrintNationsCupOrder(const QString& ATitle, int APlayertype, int ALeftTeam, int ARightTeam,
                          DbConnection& AConnection)
{
    TPrinter printer(true);
    // The printer is chosen before the teams are loaded, so a cancelled dialog costs no database
    // work.
    if (!ChoosePrinter(printer))
        return;
    if (const Result<void> printed =
            PrintNationsCupSheets(*printer.Device(), ATitle, APlayertype, ALeftTeam, ARightTeam, AConnection);
        !printed)
        ShowError(printed.error());
}

}  // namespace qov
