/*
 * Turns a stored match into painted BDO sheets, on a print device or in a PDF file. The path runs
 * from loading the team or singles data through the frame texts to PlanBdoSheet and
 * PaintSheetPages; both targets meet in PrintPlan, since a PDF writer is a paged paint device too.
 * The functions that return a Result pass failures up as text, while the three entry points at the
 * end, which ask for a printer or a file name, show them to the user.
 */
#include "ui/print/BdoSheetPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/scoring/MatchFormats.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "engine/stats/BdoSheetData.h"
#include "platform/PdfDocumentInfo.h"
#include "storage/db/WaitCursor.h"
#include "storage/records/QovMatchlog.h"
#include "ui/print/Printers.h"
#include "ui/print/SheetPainter.h"
#include "ui/widgets/QovDialog.h"

#include <QPagedPaintDevice>
#include <QPdfWriter>

namespace qov {

using namespace Qt::StringLiterals;

namespace {

// The resolution of the written PDF files.
constexpr int BdoPdfResolution = 1200;

// Takes the data by value because the frame texts are written into it, so the caller's data stays
// as loaded. The paper has to be known before planning, as the plan is laid out for it.
Result<void> PrintPlan(QPagedPaintDevice& ADevice, TBdoSheetData AData, TBdoMedium AMedium)
{
    SetBdoFrameTexts(AData);
    const TPrintPaper paper = SheetPaperOf(ADevice, QPageLayout::Landscape);
    if (!PaintSheetPages(ADevice, PlanBdoSheet(AData, paper, AMedium).Pages))
        return Failure{u"The printer could not be started."_s};
    return {};
}

// A failure in PrintPlan is reported as a failure to write AFilename, since its own text speaks of
// a printer.
Result<void> WritePdf(const QString& AFilename, const TBdoSheetData& AData, TBdoMedium AMedium)
{
    {
        // The writer has a block of its own: the end of the block closes the file, which must be
        // complete before AddPdfDocumentAuthor works on it.
        QPdfWriter writer(AFilename);
        writer.setTitle(u"Tolvane"_s);
        writer.setCreator(u"Tolvane"_s);
        writer.setResolution(BdoPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        if (const Result<void> printed = PrintPlan(writer, AData, AMedium); !printed)
            return Failure{u"Cannot write the file %1."_s.arg(AFilename)};
    }
    if (QString error; !AddPdfDocumentAuthor(AFilename, u"Tolvane"_s, &error))
        return Failure{error};
    return {};
}

// The match title of the print job: separators, blanks and digits removed.
QString PrinterTitleOf(int AMatchId, DbConnection& AConnection)
{
    TQovMatchlog log(AConnection);
    // A failed load counts as false and gives an empty title, which SetJobName replaces with a
    // fixed name.
    return log.FillMatchData(AMatchId, false).valueOr(false) ? CleanMatchSheetTitle(log.MatchTitle) : QString();
}

void SetJobName(TPrinter& APrinter, const QString& ATitle)
{
    APrinter.SetDocName(ATitle.isEmpty() ? u"Tolvane"_s : ATitle);
}

}  // namespace

void SetBdoFrameTexts(TBdoSheetData& AData)
{
    AData.Footer = BuildPrintFooter();
    AData.Copyright = GetCopyright();
    AData.PrintedAt = HeaderDateStamp();
}

Result<void> PrintBDOSheet(QPagedPaintDevice& ADevice, int AMatchId, bool APairs, DbConnection& AConnection)
{
    WaitCursor wait;
    const Result<TBdoSheetData> data = LoadBdoTeamSheet(AMatchId, APairs, AConnection);
    if (!data)
        return Failure{data.error()};
    return PrintPlan(ADevice, data.value(), TBdoMedium::Printer);
}

Result<void> PrintBDOSheetSingles(QPagedPaintDevice& ADevice, int AMatchId, DbConnection& AConnection)
{
    WaitCursor wait;
    const Result<TBdoSheetData> data = LoadBdoSinglesSheet(AMatchId, AConnection);
    if (!data)
        return Failure{data.error()};
    return PrintPlan(ADevice, data.value(), TBdoMedium::Printer);
}

Result<void> PrintBDOSheetSinglesToPDF(int AMatchId, const QString& AFilename, DbConnection& AConnection)
{
    WaitCursor wait;
    const Result<TBdoSheetData> data = LoadBdoSinglesSheet(AMatchId, AConnection);
    if (!data)
        return Failure{data.error()};
    return WritePdf(AFilename, data.value(), TBdoMedium::Pdf);
}

Result<void> PrintBDOSheetToPDF(int AMatchId, bool APairs, const QString& AFilename, DbConnection& AConnection)
{
    WaitCursor wait;
    const Result<TBdoSheetData> data = LoadBdoTeamSheet(AMatchId, APairs, AConnection);
    if (!data)
        return Failure{data.error()};
    // Printer, not Pdf as for the singles file, so the plan is made for the same medium as on
    // paper.
    return WritePdf(AFilename, data.value(), TBdoMedium::Printer);
}

void PrintBDOTeamSheetOfMatch(int AMatchId, DbConnection& AConnection)
{
    TQovMatchlog log(AConnection);
    // The log supplies the job name and the game type, so without it no dialog appears and nothing
    // is printed.
    if (AMatchId <= 0 || !log.FillMatchData(AMatchId, false).valueOr(false))
        return;
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    SetJobName(printer, CleanMatchSheetTitle(log.MatchTitle));
    const bool pairs = log.Gametype == int(TGameType::gtSuperLeaguePairs);
    if (const Result<void> printed = PrintBDOSheet(*printer.Device(), AMatchId, pairs, AConnection); !printed)
        ShowError(printed.error());
}

void PrintBDOSinglesSheet(int AMatchId, DbConnection& AConnection)
{
    if (AMatchId <= 0)
        return;
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    // A title that can't be read costs just the job name: PrintBDOSheetSingles loads the sheet's
    // data separately.
    SetJobName(printer, PrinterTitleOf(AMatchId, AConnection));
    if (const Result<void> printed = PrintBDOSheetSingles(*printer.Device(), AMatchId, AConnection); !printed)
        ShowError(printed.error());
}

void SaveBDOSinglesSheetToPDF(int AMatchId, DbConnection& AConnection)
{
    if (AMatchId <= 0)
        return;
    const QString file = AskPdfFile(CleanFileTitle(PrinterTitleOf(AMatchId, AConnection)) + u".pdf"_s);
    // An empty name ends the request without a message, before any sheet data is loaded.
    if (file.isEmpty())
        return;
    if (const Result<void> written = PrintBDOSheetSinglesToPDF(AMatchId, file, AConnection); !written)
        ShowError(written.error());
}

}  // namespace qov
