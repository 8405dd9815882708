/*
 * Draws team match cards on a preview, one sheet to a page, and opens the window that shows them.
 * ShowTeamCards fills the job's texts before DrawTeamCards runs, since PlanTeamSheet lays them out
 * with the card. Window title, copies and view are set once the pages exist.
 */
#include "ui/print/TeamCardPrint.h"

#include "domain/print/PrintTexts.h"
#include "domain/util/QovVersion.h"
#include "platform/Clock.h"
#include "ui/print/NicePreview.h"
#include "ui/print/PreviewSetup.h"
#include "ui/print/PreviewWindow.h"
#include "ui/print/SheetStepPainter.h"

#include <QPainter>

namespace qov {

int DrawTeamCards(TNicePreview& APreview, const std::vector<TTeamSheet>& ASheets, const TTeamCardJob& AJob)
{
    SetupCardPreview(APreview, AJob.Title);
    const int dpi = APreview.Dpi();
    // Measured at the preview's resolution, as the steps are painted at it.
    const TTextWidth width = SheetTextWidth(dpi);
    int page = 0;
    for (const TTeamSheet& sheet : ASheets) {
        QPainter* painter = APreview.BeginPage();
        if (!painter)
            break;
        ++page;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The page number is already raised here, so the first card is planned as page 1.
        TSheetStepPainter(*painter, dpi).Draw(PlanTeamSheet(sheet, page, AJob, width));
        painter->restore();
        APreview.EndPage();
    }
    return page;
}

TfrmPreview* ShowTeamCards(QMdiArea* AArea, const std::vector<TTeamSheet>& ASheets, const QString& ATitle,
                           const QString& AJobname, int ACopies)
{
    if (ASheets.empty())
        return nullptr;
    TfrmPreview* preview = OpenPreviewWindow(AArea);
    TTeamCardJob job;
    job.Title = ATitle;
    job.Footer = BuildPrintFooter();
    job.Copyright = GetCopyright();
    job.Date = CurrentDate();
    DrawTeamCards(preview->Preview(), ASheets, job);
    preview->setWindowTitle(TeamCardJobName(AJobname));
    preview->SetCopies(ACopies);
    preview->Preview().ViewWholePage();
    preview->Preview().GotoFirstPage();
    return preview;
}

}  // namespace qov
