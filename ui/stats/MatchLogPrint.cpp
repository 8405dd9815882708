#include "ui/stats/MatchLogPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/scoring/MatchFormats.h"
#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "ui/print/MatchPdf.h"
#include "ui/print/Printers.h"
#include "ui/reports/DartsReport.h"
#include "ui/stats/MatchLogModel.h"
#include "ui/stats/MatchLogWindow.h"

#include <QPrinter>

namespace qov {

bool PrintsAsMatchSheet(int AMatchtype, int AGametype)
{
    const bool bdoSingles = AGametype == int(TGameType::gtLegMatch) || AGametype == int(TGameType::gtSetMatch) ||
                            AGametype == int(TGameType::gtPremier);
    return AMatchtype != int(TMatchType::mtSingles) || !bdoSingles;
}

Result<bool> PrintMatchFromLog(QPagedPaintDevice& ADevice, int AMatchId, const QString& ATitle,
                               const QString& ASubtitle, TMatchPrintLayout ALayout, DbConnection& AConnection)
{
    const Result<std::vector<TStreamRec>> records =
        ReadMatchRecordsOrTell(AMatchId, ALayout == TMatchPrintLayout::ScoreSheets, AConnection);
    if (!records)
        return Failure{records.error()};
    const std::vector<TStreamRec>& legs = records.value();
    if (legs.empty())
        return false;
    TDartsReport report(&ADevice);
    report.SetFooter(GetVersionFooter());
    report.SetTitle(ATitle + u' ' + ASubtitle);
    report.SetPrintertitle(CleanMatchSheetTitle(ATitle));
    const Result<void> printed =
        ALayout == TMatchPrintLayout::ScoreSheets
            ? report.PrintAMatch(legs, AMatchId, int(legs.front().FMatchType), AConnection)
            : report.PrintAMatchBDOstyle2(AMatchId, legs, AConnection);
    if (!printed)
        return Failure{printed.error()};
    return true;
}

void TfrmMatchLog::SaveMatchSheetPdf()
{
    const int id = CurrentMatchId();
    if (id <= 0)
        return;
    const int row = CurrentRow();
    const Result<void> saved = SaveMatchToPDF(id, FModel->Cells(colTitle, row), FModel->Cells(colResult, row), this,
                                              TMatchPdfMode::MatchSheet, FConnection);
    if (!saved && !saved.error().isEmpty())
        ShowError(saved.error());
}

void TfrmMatchLog::PrintCurrentMatch(TMatchPrintLayout ALayout)
{
    const int id = CurrentMatchId();
    if (id <= 0)
        return;
    // At the printer's own resolution: the report frames measure their lines in device pixels.
    QPrinter printer(QPrinter::HighResolution);
    if (!ChoosePrinter(printer))
        return;
    const Result<bool> printed =
        PrintMatchFromLog(printer, id, FModel->Cells(colTitle, CurrentRow()), QString(), ALayout, FConnection);
    if (!printed)
        ShowError(printed.error());
}

}  // namespace qov
