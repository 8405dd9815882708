/*
 * Turns the groups of a round robin into a print job and sends it to a printer, a preview window,
 * a PDF file or an FTP upload. RoundRobinPrintJob and StandingsPrintJob copy what is to be printed
 * out of the page's widgets. JobPlan turns a job into a list of drawing steps for a given print
 * area, and PaintGroupPlan draws them on any report surface. The two PrintRoundRobins functions
 * join these steps for printer and preview, while the callers choose the orientation and set the
 * titles and footer before drawing starts.
 */
#include "ui/roundrobin/RoundRobinPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/roundrobin/GroupRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/db/WaitCursor.h"
#include "storage/roundrobin/GroupRows.h"
#include "ui/print/AlphaListPrint.h"
#include "ui/print/MatchPdf.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreCanvas.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/Printers.h"
#include "ui/publishing/FtpUploads.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/QovCanvas.h"
#include "ui/reports/ReportFrame.h"
#include "ui/roundrobin/OrderOfPlayGrid.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/StandingsGrid.h"
#include "ui/widgets/QovDialog.h"

#include <QFile>
#include <QFontMetrics>
#include <QPagedPaintDevice>

namespace qov {

namespace {

// The print band: 22 mm (cross tables) or 28 mm (standings) from the top
// and 15 mm from the bottom on the printer, 20 mm from the top on preview
// pages.
constexpr double PrinterTopMm = 22;
// Used in place of PrinterTopMm when a job holds standings.
constexpr double StandingsTopMm = 28;
constexpr double PrinterBottomMm = 15;
constexpr double PreviewTopMm = 20;
constexpr double PreviewMarginMm = 6;
const QColor HeadingGrey(192, 192, 192);

// Right wins over centre when both flags are set, and anything else, vertical flags included,
// comes out as left.
TAlignment PlanAlignment(Qt::Alignment AAlign)
{
    if (AAlign & Qt::AlignRight)
        return TAlignment::taRightJustify;
    if (AAlign & Qt::AlignHCenter)
        return TAlignment::taCenter;
    return TAlignment::taLeftJustify;
}

// Describes the print area in the surface's own pixels, so the same planning serves printer and
// preview. Bounds and centre come from the frame, the paper height from the caller.
TGroupPrintArea GroupPrintArea(const TReportFrame& AFrame, bool APrinter, int APaperHeight)
{
    TGroupPrintArea area;
    area.Printer = APrinter;
    area.Top = AFrame.Area.top();
    area.Bottom = AFrame.Area.bottom();
    area.AvailableWidth = AFrame.Area.width();
    area.CentreX = AFrame.Area.center().x();
    area.PaperHeight = APaperHeight;
    // Mm gives whole pixels, so measuring 100 mm keeps two decimals. At 300 dots per inch 100 mm
    // is 1181 pixels, which gives 11.81, where measuring a single millimetre would give a whole
    // number.
    area.PixelsPerMm = AFrame.Mm(100) / 100.0;
    const double pixelsPerInch = area.PixelsPerMm * 25.4;
    // Row heights come from the metrics of the page font at this resolution, so the plan follows
    // the real size of the text.
    area.RowHeight = [pixelsPerInch](int APoints) {
        return QFontMetrics(PageFont(QStringLiteral("Tahoma"), APoints, pixelsPerInch)).height();
    };
    return area;
}

// The smallest size a text of a group printout shrinks to before it is cut.
constexpr double MinGroupTextSize = 6;

// Draws the steps strictly in list order, so a fill has to stand before the text that lies on it.
void PaintGroupPlan(TReportSurface& ASurface, const TReportFrame& AFrame, const TGroupPrintPlan& APlan)
{
    // On a coarse surface 0.2 mm can come to less than one pixel; the lower bound keeps the frames
    // visible. At 300 dots per inch it is 2 pixels.
    const int pen = std::max(1, AFrame.Mm(0.2));
    for (const TGroupPrintOp& op : APlan) {
        switch (op.What) {
        case TGroupPrintOp::Kind::NewPage:
            // The title goes in before the break, so it is already set when the new page starts. A
            // step without text keeps the present title.
            if (!op.Text.isEmpty())
                ASurface.SetTitle(op.Text);
            AFrame.PageBreak();
            break;
        case TGroupPrintOp::Kind::Fill:
            // The grey is left out when the surface has no canvas at the moment; the other steps
            // go through the surface itself.
            if (ASurface.Canvas())
                ASurface.Canvas()->fillRect(op.Box, HeadingGrey);
            break;
        case TGroupPrintOp::Kind::Frame:
            ASurface.PaintRect(op.Box, pen, Qt::black);
            break;
        case TGroupPrintOp::Kind::Text:
            // A long name is made smaller to fit its cell rather than cut;
            // a line taller than its row is drawn whole over the row's edges.
            ASurface.SetFontSizeStyle(op.Size, op.Bold);
            ASurface.PaintTextFitted(op.Box, op.Text, PlanAlignment(op.Align), op.Bold, MinGroupTextSize);
            break;
        case TGroupPrintOp::Kind::WrappedText:
            ASurface.SetFontSizeStyle(op.Size, false);
            ASurface.PaintTextEx(op.Box, op.Text, TAlignment::taCenter, false);
            break;
        }
    }
}

// Call this before PrintRoundRobins, so that the texts are in place when the document begins. The
// page title can name a group, while AJobTitle names the whole job.
void SetJobTexts(TReportSurface& ASurface, const TRoundRobinPrintJob& AJob, const QString& AJobTitle)
{
    ASurface.SetTitle(AJob.PageTitle());
    ASurface.SetPrintertitle(AJobTitle);
    ASurface.SetFooter(GetVersionFooter());
}

// The plan of a job on a print area whose middle line is APaperCentre: the
// standings of one group or of all, else the cross tables.
TGroupPrintPlan JobPlan(const TRoundRobinPrintJob& AJob, TGroupPrintArea AArea, int APaperCentre)
{
    // Without standings the job must hold at least one group, as the plan starts from the number
    // of the first; both callers turn back an empty job beforehand.
    if (AJob.Standings.empty())
        return PlanRoundRobins(AJob.Groups, AArea, AJob.OnePerPage, AJob.PrintOOP, AJob.Groups.front().Group,
                               AJob.Letters);
    // Standings are centred on the paper, not between the margins.
    AArea.CentreX = APaperCentre;
    return AJob.OneGroup ? PlanRoundRobinMulti(AJob.Standings.front(), AArea, AJob.PrintOOP)
                         : PlanRoundRobinMultiGroups(AJob.Standings, AArea, AJob.PrintOOP);
}

// Takes a copy of a standings grid as texts and figures, so that planning needs no widget.
TPrintedStandings PrintedStandingsOf(const TRoundRobinMulti& AGrid, bool APrintOOP)
{
    TPrintedStandings group;
    group.Title = AGrid.Title();
    // Row 0 holds the headings, and all columns are taken here. The rows below start at column 1,
    // since the names travel in Names, so a grid of five columns gives five headings and four
    // cells a row.
    for (int col = 0; col < AGrid.ColCount(); ++col)
        group.Headings << AGrid.Cells(col, 0);
    for (const TStandingsEntry& entry : AGrid.Standings().Players())
        group.Names << entry.Name;
    for (int row = 1; row < AGrid.RowCount(); ++row) {
        QStringList cells;
        for (int col = 1; col < AGrid.ColCount(); ++col)
            cells << AGrid.Cells(col, row);
        group.Cells.push_back(cells);
    }
    const TRoundRobinOOP* order = AGrid.OrderOfPlay();
    // Without an order of play the group is still complete and prints its standings alone.
    if (!APrintOOP || !order)
        return group;
    for (int row = 1; row < order->RowCount(); ++row) {
        TPrintedFixture fixture;
        // Rows of the grid with no order row behind them are skipped, so the list can be shorter
        // than the grid.
        if (const TOrderRow* shown = order->ShownOrderRow(row)) {
            fixture.Left = shown->LeftName;
            fixture.Right = shown->RightName;
            fixture.LegsFor = shown->Left.Results.LegsFor;
            fixture.Legsagainst = shown->Left.Results.Legsagainst;
            fixture.Round = shown->Left.Round;
            fixture.SoFar = shown->SoFar;
            group.OrderOfPlay.push_back(fixture);
        }
    }
    return group;
}

// The first group has more than ALimit places.
bool FirstGroupOver(const TRoundRobinPrintJob& AJob, int ALimit)
{
    // Only the first group is looked at, and a job of standings gives false. The limit itself
    // still fits: with a limit of 12, twelve places give false and thirteen give true.
    return !AJob.Groups.empty() && AJob.Groups.front().Places > ALimit;
}

QString PdfFileTitle(const TRoundRobinPrintJob& AJob)
{
    return CleanFileTitle(AJob.Title);
}

}  // namespace

// GroupCount counts the groups of the round robin, not those being printed. A single group is
// therefore named in the title only when there are others to tell it from; printing several cross
// tables gives the plain title.
QString TRoundRobinPrintJob::PageTitle() const
{
    if (!Standings.empty())
        return OneGroup && GroupCount <= 1 ? Title : Standings.front().Title;
    if (OneGroup && GroupCount > 1 && !Groups.empty())
        return GroupTitle(Title, Groups.front().Group, Letters);
    return Title;
}

// ATag is the tag of the chosen menu item, which GroupPrintChoice turns into a list of groups and
// the layout flags. The tables must be in group order, because group g is read from element g - 1.
TRoundRobinPrintJob RoundRobinPrintJob(const std::vector<TRoundRobin*>& ATables, int ATag, int ARRId,
                                       const QString& ATitle, bool APdf, DbConnection& AConnection)
{
    TRoundRobinPrintJob job;
    job.Title = ATitle;
    job.GroupCount = int(ATables.size());
    job.Letters = Setting::Groupletter.Read();
    const TGroupPrintChoice choice = GroupPrintChoice(ATag, job.GroupCount, Setting::PrintOOPinRR.Read(), APdf);
    job.OnePerPage = choice.OnePerPage;
    job.OneGroup = choice.OneGroup;
    job.PrintOOP = choice.PrintOOP;
    for (const int g : choice.Groups) {
        const TRoundRobin& table = *ATables[std::size_t(g - 1)];
        QString order;
        if (job.PrintOOP) {
            const Result<TQovRoundList> fixtures = BuildGroupOrderOfPlay(AConnection, table.Table(), ARRId, g);
            // If the fixtures cannot be built or there are none, the text stays empty and the
            // group is printed without an order of play.
            if (fixtures && !fixtures.value().empty())
                order = OrderOfPlayText(fixtures.value());
        }
        job.Groups.push_back(PrintedGroupOf(table.Table(), g, order));
    }
    return job;
}

TRoundRobinPrintJob StandingsPrintJob(const std::vector<TRoundRobinMulti*>& AGrids, int ATag, const QString& ATitle)
{
    TRoundRobinPrintJob job;
    job.Title = ATitle;
    job.GroupCount = int(AGrids.size());
    // Such a tag yields a job with a title but neither standings nor groups, so there is nothing
    // to print.
    if (ATag > 100)
        return job;
    const TGroupPrintChoice choice = GroupPrintChoice(ATag, job.GroupCount, Setting::PrintOOPinRR.Read(), false);
    job.OneGroup = choice.OneGroup;
    job.PrintOOP = choice.PrintOOP;
    for (const int g : choice.Groups)
        job.Standings.push_back(PrintedStandingsOf(*AGrids[std::size_t(g - 1)], job.PrintOOP));
    return job;
}

void PrintRoundRobins(TDartsReport& AReport, const TRoundRobinPrintJob& AJob)
{
    const double top = AJob.Standings.empty() ? PrinterTopMm : StandingsTopMm;
    // BeginDocument can refuse, and then nothing is drawn and EndDocument is not called.
    if (AJob.Empty() || !AReport.BeginDocument(top, PrinterBottomMm))
        return;
    const TReportFrame frame = PrinterFrame(AReport);
    // The printable area in device pixels: the paper less its unprintable
    // edges, whose middle is the paper's.
    const QPoint printable = AReport.PageRes();
    const TGroupPrintArea area = GroupPrintArea(frame, true, printable.y());
    // Half the printable width is the middle of the paper, which differs from the frame's centre
    // when the side margins are unequal.
    PaintGroupPlan(AReport, frame, JobPlan(AJob, area, printable.x() / 2));
    AReport.EndDocument();
}

void PrintRoundRobins(TQovCanvas& ACanvas, const TRoundRobinPrintJob& AJob)
{
    // A canvas without a preview has no page size to plan for, so the check comes before the
    // document is begun.
    if (AJob.Empty() || !ACanvas.Preview() || !ACanvas.BeginDocument(PreviewTopMm))
        return;
    const TReportFrame frame = PreviewFrame(ACanvas);
    const TGroupPrintArea area = GroupPrintArea(frame, false, ACanvas.Preview()->PageHeight());
    PaintGroupPlan(ACanvas, frame, JobPlan(AJob, area, ACanvas.Preview()->PageWidth() / 2));
    ACanvas.EndDocument();
}

// Returns null when the job is empty and otherwise the window, with the report already handed to
// it.
TfrmPreview* ShowRoundRobinPreview(const TRoundRobinPrintJob& AJob, QMdiArea* AArea, DbConnection& AConnection)
{
    if (AJob.Empty())
        return nullptr;
    TPreviewSetup setup;
    setup.MarginLeftRight = PreviewMarginMm;
    setup.MarginTopBottom = PreviewMarginMm;
    TfrmPreview* window = OpenPreviewWindow(AArea);
    // The callback borrows AJob by reference, so it may only be used while the caller's job
    // exists.
    window->DrawReport(setup, &AConnection, [&AJob](TQovCanvas& ACanvas) {
        SetJobTexts(ACanvas, AJob, CleanGroupPrintTitle(AJob.Title));
        PrintRoundRobins(ACanvas, AJob);
    });
    return window;
}

// Draws the job into a preview that is not shown and saves its pages. It serves cross tables only;
// a job of standings gives false.
bool WriteRoundRobinPdf(const TRoundRobinPrintJob& AJob, const QString& AFilename, DbConnection& AConnection)
{
    if (AJob.Groups.empty())
        return false;
    TNicePreview preview;
    preview.SetTitle(PdfFileTitle(AJob));
    {
        // The canvas draws into preview, so preview is declared first and outlives it. The inner
        // block ends the canvas before the last page is closed and the file is written.
        const std::unique_ptr<TQovCanvas> canvas = CreateBackgroundCanvas(true, &AConnection);
        TPreviewSetup setup;
        // Up to twelve places in the first group stay portrait here, whereas the printer turns to
        // landscape above ten, and only with one group per page.
        setup.Orientation =
            FirstGroupOver(AJob, 12) ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
        AttachPreview(*canvas, preview, setup);
        SetJobTexts(*canvas, AJob, PdfFileTitle(AJob));
        PrintRoundRobins(*canvas, AJob);
    }
    preview.EndPage();
    return preview.SaveAsPDF(AFilename);
}

// Returns the path of the written file. An empty string stands for a job without groups, a
// cancelled dialog or a failed write, so callers need no other result.
QString SaveRoundRobinToPDF(const TRoundRobinPrintJob& AJob, bool ADirect, DbConnection& AConnection)
{
    if (AJob.Groups.empty())
        return {};
    QString file;
    // The direct way asks nothing and takes the name from the title, which lets an upload run
    // without a dialog.
    if (ADirect) {
        file = GetExportFolder(true) + PdfFileTitle(AJob) + QStringLiteral(".pdf");
    } else {
        TQovDialog dialog(TQovFiletypes::ftPDF);
        dialog.SetInitdir(GetExportFolder(false));
        dialog.SetFilename(PdfFileTitle(AJob) + QStringLiteral(".pdf"));
        if (!dialog.Save())
            return {};
        file = dialog.Filename();
    }
    // Set only after the dialog has closed, so the wait cursor does not cover the user's choice of
    // a file.
    const WaitCursor wait;
    return WriteRoundRobinPdf(AJob, file, AConnection) ? file : QString();
}

void PrintOrSaveRoundRobin(const TRoundRobinPrintJob& AJob, bool APdf, QMdiArea* AArea, DbConnection& AConnection)
{
    if (AJob.Empty())
        return;
    // This test has to stand before the plain PDF case, because SaveRoundRobinToPDF returns at
    // once for a job that has no groups.
    if (APdf && !AJob.Standings.empty()) {
        ShowRoundRobinPreview(AJob, AArea, AConnection);
        return;
    }
    if (APdf) {
        SaveRoundRobinToPDF(AJob, false, AConnection);
        return;
    }
    // At the printer's own resolution: the report frames measure their lines in device pixels.
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    // With one group per page, ten places still print upright and eleven turn the page. When
    // groups share a page it stays portrait whatever their size.
    const bool landscape = AJob.OnePerPage && FirstGroupOver(AJob, 10);
    // The orientation is fixed before the report is created on the device, so the report measures
    // the page as it will be printed.
    printer.SetPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    const WaitCursor wait;
    const std::unique_ptr<TDartsReport> report = CreateReportWithBackground(printer.Device(), true, &AConnection);
    SetJobTexts(*report, AJob, CleanGroupPrintTitle(AJob.Title));
    PrintRoundRobins(*report, AJob);
}

void UploadRoundRobinPdf(const std::vector<TRoundRobin*>& ATables, int ARRId, int ARounds, const QString& ATitle,
                         DbConnection& AConnection)
{
    // This also turns down a page that shows standings, since its list of cross tables is empty.
    if (ARounds != 1 || ATables.empty()) {
        ShowInfo(QStringLiteral("Sorry, this option is not available in \"multiround\" Round Robin."));
        return;
    }
    const TRoundRobinPrintJob job = RoundRobinPrintJob(ATables, 100, ARRId, ATitle, true, AConnection);
    // The direct save leaves an empty path on failure, and the check below then stops before the
    // upload.
    const QString file = SaveRoundRobinToPDF(job, true, AConnection);
    if (file.isEmpty() || !QFile::exists(file))
        return;
    UploadFileFtpRemoveAndTell(file);
}

void PrintRoundRobinAlphabetic(bool APaid, bool AEntry, bool ANonPaidOnly, const QString& ATitle, int ADrawtype,
                               int ARRId, DbConnection& AConnection)
{
    if (ADrawtype != 0)
        return;
    // PrintListPages calls back to have the list drawn and returns the outcome, so an error from
    // either ends in the one message below.
    const Result<void> printed = PrintListPages(ATitle, CleanFileTitle(ATitle), [&](TQovPreCanvas& ACanvas) {
        // AEntry goes before APaid in this call, the reverse of this function's own parameters;
        // both are bool, so the compiler would not notice a swap.
        return PrintRoundRobinAlphabetically(ACanvas, ARRId, AEntry, APaid, ANonPaidOnly, Setting::Groupletter.Read(),
                                             AConnection);
    });
    if (!printed)
        ShowError(printed.error());
}

}  // namespace qov
