#include "ui/stats/MatchLogPrint.h"

#include "domain/scoring/MatchFormats.h"
#include "domain/util/MessageBoxes.h"
#include "ui/print/MatchPdf.h"
#include "ui/stats/MatchLogWindow.h"
#include "ui/widgets/QovGrid.h"

namespace qov {

bool PrintsAsMatchSheet(int AMatchtype, int AGametype)
{
    const bool bdoSingles = AGametype == int(TGameType::gtLegMatch) || AGametype == int(TGameType::gtSetMatch) ||
                            AGametype == int(TGameType::gtPremier);
    return AMatchtype != int(TMatchType::mtSingles) || !bdoSingles;
}

void TfrmMatchLog::SaveMatchSheetPdf()
{
    const int id = CurrentMatchId();
    if (id <= 0)
        return;
    const int row = strGrid->Row();
    const Result<void> saved = SaveMatchToPDF(id, strGrid->Cells(colTitle, row), strGrid->Cells(colResult, row), this,
                                              TMatchPdfMode::MatchSheet, FConnection);
    if (!saved && !saved.error().isEmpty())
        ShowError(saved.error());
}

}  // namespace qov
