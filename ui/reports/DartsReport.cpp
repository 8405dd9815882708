/*
 * Draws the frame of a report on a paged device and runs its print job. The constructor reads the
 * device's metrics, from which the millimetre conversions and the print area are worked out.
 * BeginJob then opens the painter and sets FCanvas, and EndJob closes it and clears FCanvas again.
 * The header and footer methods do nothing while FCanvas is null, so they have to be called
 * between those two. BeginDocument, PageBreak and EndDocument wrap the job so that each page gets
 * its header and footer.
 */
#include "ui/reports/DartsReport.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "storage/db/QovUtilDatabase.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/print/PrinterMetrics.h"
#include "ui/print/Printers.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPdfWriter>

#include <cmath>

namespace qov {

namespace {

// The picture type of the stored background picture of printouts.
constexpr int BackgroundPicture = 1;
// The room between the footer box's frame and its copyright and page stamp.
constexpr double FooterInsetMm = 2.5;

// Cuts towards zero, so a scaled size is never rounded up: 14 * 0.7 = 9.8 gives 9.
int Trunc(double AValue)
{
    return int(std::trunc(AValue));
}

}  // namespace

TDartsReport::TDartsReport(QPagedPaintDevice* APrinter) : FPrinter(APrinter)
{
    FTitle = GetVersionFooter();
    FPixelsPerX = FPixelsPerY = 0;
    if (FPrinter) {
        // The pixels per inch come first, because the paper size and the print offset are
        // converted with them. The orientation has to be known before SetPrintArea, which works
        // from Page().
        ReadPixelsPerInch();
        ReadPaperSize();
        ReadPrintOffset();
        ReadPageResolution();
        FOrientation = FPrinter->pageLayout().orientation() == QPageLayout::Landscape
                           ? TPrinterOrientation::poLandscape
                           : TPrinterOrientation::poPortrait;
        SetPrintArea(28, 15);
        // A provisional value; PrintHeader replaces it with the bottom of the box it draws plus 1
        // mm.
        FHeaderBottom = MmToPixY(14) - FPrintOffset.y();
    }
    FFontSizeDraw = 10;
}

// Ends a job that was left open, without a last footer. The device is not owned and must outlive
// an open job.
TDartsReport::~TDartsReport()
{
    if (FPainter.isActive())
        FPainter.end();
}

void TDartsReport::ReadPixelsPerInch()
{
    const TDeviceMetrics metrics = DeviceMetricsOf(*FPrinter);
    FPixelsPerX = metrics.PixelsPerInch.x();
    FPixelsPerY = metrics.PixelsPerInch.y();
}

// Keeps the size in pixels and in tenths of a millimetre: 600 pixels at 300 per inch are 2 inches,
// so about 508.
void TDartsReport::ReadPaperSize()
{
    FPaperSize = DeviceMetricsOf(*FPrinter).PhysicalSize;
    FPaperWidth = PixelsToTenthMM(FPaperSize.x(), FPixelsPerX);
    FPaperLength = PixelsToTenthMM(FPaperSize.y(), FPixelsPerY);
}

void TDartsReport::ReadPrintOffset()
{
    FPrintOffset = DeviceMetricsOf(*FPrinter).PhysicalOffset;
    FLeftOffset = PixelsToTenthMM(FPrintOffset.x(), FPixelsPerX);
    FTopOffset = PixelsToTenthMM(FPrintOffset.y(), FPixelsPerY);
}

void TDartsReport::ReadPageResolution()
{
    FPageRes = DeviceMetricsOf(*FPrinter).PageResolution;
}

// Built afresh from the fields on each call, so a conversion made after a metric is read again
// uses the new value.
TPrinterPage TDartsReport::Page() const
{
    TPrinterPage page;
    page.PixelsPerX = FPixelsPerX;
    page.PixelsPerY = FPixelsPerY;
    page.PrintOffset = FPrintOffset;
    page.PageRes = FPageRes;
    page.PaperWidth = FPaperWidth;
    page.PaperLength = FPaperLength;
    page.Landscape = FOrientation == TPrinterOrientation::poLandscape;
    return page;
}

void TDartsReport::SetPrintArea(double ATop, double ABottom)
{
    const TPrintBand band = PrinterPrintArea(Page(), ATop, ABottom);
    FAbsTopStart = band.Top;
    FAbsBottomStop = band.Bottom;
}

// The margin is taken off on both sides: 2400 pixels with a margin of 100 pixels leave 2200.
int TDartsReport::PageWidthAvail(double AMargin) const
{
    return FPageRes.x() - 2 * MmToPixX(AMargin);
}

void TDartsReport::SetOrientation(TPrinterOrientation AValue)
{
    if (AValue == FOrientation)
        return;
    // Page() reports the new orientation from here on, while the paper size, page resolution and
    // print area keep their old values until they are read or set again.
    FOrientation = AValue;
    if (FPrinter)
        FPrinter->setPageOrientation(AValue == TPrinterOrientation::poLandscape ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
}

void TDartsReport::PrintHeader()
{
    if (!FCanvas)
        return;
    const TPrinterPage page = Page();
    const double s = page.Scale();
    QRect box = ReportPrinterHeaderBox(page);
    FHeaderBottom = box.bottom() + MmToPixY(1);
    // The two thick lines form a shadow 4 pixels outside the box, painted before the frame. For a
    // box from x 100 to 500 the lower line starts at 110 and is 394 long, so it ends at 504, where
    // the right-hand line stands.
    PaintStraightLineH(box.left() + 10, box.bottom() + 4, box.right() - box.left() - 6, 8, Qt::black);
    PaintStraightLineV(box.right() + 4, box.top() + 10, box.bottom() - box.top() - 6, 8, Qt::black);
    PaintRect(box, 3, Qt::black);
    int size = Trunc(14 * s);
    // The larger font must be on the canvas before the title is measured with it. A title wider
    // than the box less 20 mm gets size 12 instead of 14, both scaled; there is no further step
    // down.
    FCanvas->setFont(PageFont(QStringLiteral("Tahoma"), size, FPixelsPerY, true));
    if (box.right() - box.left() - MmToPixX(20) < QFontMetrics(FCanvas->font(), FCanvas->device()).horizontalAdvance(FTitle))
        size = Trunc(12 * s);
    SetFontSizeStyle(size, true);
    PaintHeaderTitle(box, 10);
    SetFontSizeStyle(Trunc(5 * s), false, true);
    // The right edge moves in by 10 pixels for the date stamp alone and is put back before the
    // pictures are placed.
    box.setRight(box.right() - 10);
    PaintText(box, HeaderDateStamp(), TAlignment::taRightJustify, false);
    box.setRight(box.right() + 10);
    PaintPictures(box, 10, {FPageRes.x(), FPageRes.y()}, MmToPixY(5));
}

void TDartsReport::PrintFooter()
{
    if (!FCanvas)
        return;
    const double s = Page().Scale();
    const QRect box = ReportPrinterFooterBox(Page());
    PaintStraightLineH(box.left() + 10, box.bottom() + 4, box.right() - box.left() - 6, 8, Qt::black);
    PaintStraightLineV(box.right() + 4, box.top() + 10, box.bottom() - box.top() - 6, 8, Qt::black);
    PaintRect(box, 3, Qt::black);
    SetFontSizeStyle(Trunc(10 * s), true);
    PaintText(box, FFooter, TAlignment::taCenter, false);
    // The inset shrinks or grows with the paper scale, as the font sizes do.
    const int inset = Trunc(MmToPixX(FooterInsetMm) * s);
    PaintFooterLines(box, inset, inset, Trunc(6 * s));
}

void TDartsReport::PrintFooterSmall(bool ARules)
{
    if (!FCanvas)
        return;
    const double s = Page().Scale();
    const QRect box = ReportPrinterSmallFooterBox(Page());
    if (ARules) {
        PaintStraightLineH(box.left(), box.top(), box.right() - box.left(), 3, Qt::black);
        PaintStraightLineH(box.left(), box.bottom(), box.right() - box.left(), 3, Qt::black);
    }
    SetFontSizeStyle(Trunc(8 * s), true);
    PaintText(box, FFooter, TAlignment::taCenter, false);
    const int inset = Trunc(MmToPixX(FooterInsetMm) * s);
    PaintFooterLines(box, inset, inset, Trunc(6 * s));
}

bool TDartsReport::BeginDocument(double ATop, double ABottom)
{
    if (!FPrinter)
        return false;
    // The area is set before the job starts, so it stays changed even when BeginJob fails.
    SetPrintArea(ATop, ABottom);
    if (!BeginJob())
        return false;
    PrintHeader();
    return true;
}

bool TDartsReport::BeginJob()
{
    if (!FPrinter)
        return false;
    FPages = 1;
    if (FPrintertitle.isEmpty())
        FPrintertitle = QStringLiteral("Tolvane");
    // The name is given before the painter begins, since that starts the job. A PDF gets the fixed
    // title, other devices get FPrintertitle.
    if (auto* writer = dynamic_cast<QPdfWriter*>(FPrinter))
        writer->setTitle(QStringLiteral("Tolvane"));
    else
        SetPrintJobName(*FPrinter, FPrintertitle);
    if (!FPainter.begin(FPrinter)) {
        ShowError(QStringLiteral("The printer could not be started."));
        return false;
    }
    // Set only once the painter runs, so after a failed start the header and footer methods draw
    // nothing.
    FCanvas = &FPainter;
    return true;
}

void TDartsReport::NewPage()
{
    if (FPrinter)
        FPrinter->newPage();
}

void TDartsReport::PageBreak()
{
    // The footer belongs to the page being left, so it is painted before FPages goes up and the
    // device turns the page.
    PrintFooter();
    ++FPages;
    NewPage();
    PrintHeader();
}

void TDartsReport::EndDocument()
{
    // Without a running painter there is nothing to close, so a call after a failed start or a
    // second call does no harm.
    if (!FPainter.isActive())
        return;
    PrintFooter();
    EndJob();
}

void TDartsReport::EndJob()
{
    if (!FPainter.isActive())
        return;
    FPainter.end();
    FCanvas = nullptr;
}

std::unique_ptr<TDartsReport> CreateReportWithBackground(QPagedPaintDevice* APrinter, bool AUsePosition,
                                                         DbConnection* AConnection)
{
    auto report = std::make_unique<TDartsReport>(APrinter);
    report->SetBitmap(QImage());
    // The position is set whether or not a picture is loaded; the picture needs both the setting
    // and a connection.
    if (AUsePosition) {
        report->SetBitmapoffsetH(Setting::Bgpicposition.Read());
        report->SetBitmapoffsetV(Setting::Bgpicpositionh.Read());
    }
    if (Setting::Bgpicdrawsheet.Read() && AConnection)
        // A background that cannot be read leaves the report plain.
        report->SetBitmap(TQovUtil::LoadPictureFromDatabase(BackgroundPicture, *AConnection).valueOr(QImage()));
    return report;
}

}  // namespace qov
