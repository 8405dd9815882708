#pragma once

#include "domain/print/PageFrames.h"
#include "domain/scoring/MatchFormats.h"
#include "domain/util/QovResult.h"
#include "ui/reports/ReportSurface.h"

#include <QPainter>

#include <memory>
#include <vector>

class QPagedPaintDevice;

namespace qov {

class DbConnection;
struct TDetailsPrintGrid;

// The report surface on a printer (or a PDF writer): one print job drawn in
// device pixels, with the framed header box (title, date stamp, background
// picture or watermark) and footer box, scaled for A5, A6 and A3 paper.
// Texts have the same size on paper on every device.
class TDartsReport : public TReportSurface {
public:
    // Reads the device's metrics; without a device every metric is 0.
    explicit TDartsReport(QPagedPaintDevice* APrinter);
    ~TDartsReport();

    void ReadPixelsPerInch();
    void ReadPaperSize();
    void ReadPrintOffset();
    void ReadPageResolution();
    int MmToPixX(double AMillimetre) const { return Page().MmToPixX(AMillimetre); }
    int MmToPixY(double AMillimetre) const { return Page().MmToPixY(AMillimetre); }
    int MmToPixOrientX(double AMillimetre) const { return Page().MmToPixOrientX(AMillimetre); }
    int MmToPixOrientY(double AMillimetre) const { return Page().MmToPixOrientY(AMillimetre); }
    void SetPrintArea(double ATop, double ABottom);
    int PageWidthAvail(double AMargin) const;
    TPrinterOrientation Orientation() const { return FOrientation; }
    // Sets the device's orientation; the metrics are read again by the
    // layout that changes it.
    void SetOrientation(TPrinterOrientation AValue);

    void PrintHeader();
    void PrintFooter();
    void PrintFooterSmall(bool ARules);

    // The document frame: begins the job and the first page's header (false
    // when the device cannot be started), a page break (footer, new page,
    // header), and the last footer that ends the job.
    bool BeginDocument(double ATop, double ABottom);
    void NewPage();
    void PageBreak();
    void EndDocument();
    // The job alone, without header or footer: for the layouts that frame
    // their pages themselves.
    bool BeginJob();
    void EndJob();

    // The large-print match sheet: every leg of AItems (two records a leg,
    // left first) on a page of its own with its statistics lines, and after
    // the last leg of a team match (AMatchType 2) the team totals page. One
    // print job; the first failure to read the match ends it.
    qov::Result<void> PrintAMatch(const std::vector<TStreamRec>& AItems, int AMatchId, int AMatchType,
                                  DbConnection& AConnection);
    // The team totals page of a team match alone, as one print job.
    qov::Result<void> PrintTeamData(int AMatchId, DbConnection& AConnection);
    // The statistics lines of leg ALegNum at the page's bottom.
    qov::Result<void> PrintLegStats(int AMatchId, int ALegNum, bool ABold, DbConnection& AConnection);
    // The "TOTAL STATS" page body with its header and footer.
    qov::Result<void> PrintTeamTotals(int AMatchId, DbConnection& AConnection);

    // The detailed score sheet: every visit of every leg, the result, and
    // the statistics tables of the sides and their players. One print job.
    qov::Result<void> PrintAMatchBDOstyle2(int AMatchId, const std::vector<TStreamRec>& AItems,
                                           DbConnection& AConnection);
    // The compact header of the detailed score sheet.
    void PrintHeaderSmall();

    // The match details window's grid on one page in the layout of print
    // type AType (see MatchDetailsPlan.h), on paper turned to AOrientation.
    // One print job.
    void PrintMatchDetails(int AType, const TDetailsPrintGrid& AGrid, TPrinterOrientation AOrientation);

    // The page as the frame computes with it.
    TPrinterPage Page() const;
    QPoint PrintOffset() const { return FPrintOffset; }
    QPoint PageRes() const { return FPageRes; }

private:
    QPagedPaintDevice* FPrinter = nullptr;
    QPoint FPrintOffset;
    int FLeftOffset = 0;
    int FTopOffset = 0;
    QPainter FPainter;
};

// A printer report with the stored background picture (picture type 1 of
// AConnection, when the setting asks for it) and, with AUsePosition, its
// place from the settings.
std::unique_ptr<TDartsReport> CreateReportWithBackground(QPagedPaintDevice* APrinter, bool AUsePosition,
                                                         DbConnection* AConnection);

}  // namespace qov
