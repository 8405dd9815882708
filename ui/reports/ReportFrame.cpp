/*
 * Builds the TReportFrame for either surface, so that a layout can place things and break pages
 * without knowing which one it draws on.
 */
#include "ui/reports/ReportFrame.h"

#include "ui/print/NicePreview.h"
#include "ui/reports/DartsReport.h"
#include "ui/reports/QovCanvas.h"

namespace qov {

namespace {

constexpr double PrinterSideMm = 10;

}  // namespace

TReportFrame PrinterFrame(TDartsReport& AReport)
{
    TReportFrame frame;
    const int left = AReport.MmToPixX(PrinterSideMm) - AReport.PrintOffset().x();
    frame.Area = QRect(QPoint(left, AReport.FAbsTopStart),
                       QPoint(left + AReport.PageWidthAvail(PrinterSideMm), AReport.FAbsBottomStop));
    // Both callbacks refer to AReport, so the frame must not outlive it.
    frame.Mm = [&AReport](double AMm) { return AReport.MmToPixY(AMm); };
    frame.PageBreak = [&AReport] { AReport.PageBreak(); };
    return frame;
}

TReportFrame PreviewFrame(TQovCanvas& ACanvas)
{
    TReportFrame frame;
    const TNicePreview* preview = ACanvas.Preview();
    // Without a preview the area is null and both functions are empty; calling an empty
    // std::function throws.
    if (!preview)
        return frame;
    frame.Area = QRect(QPoint(preview->MarginLeft, ACanvas.FAbsTopStart),
                       QPoint(preview->PageWidth() - preview->MarginRight, ACanvas.FAbsBottomStop));
    // Holds the bare pointer, so the frame is valid only while the preview lives.
    frame.Mm = [preview](double AMm) { return preview->MMtoPix(AMm); };
    frame.PageBreak = [&ACanvas] { ACanvas.PageBreak(); };
    return frame;
}

}  // namespace qov
