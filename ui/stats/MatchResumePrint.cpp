/*
 * Sets up a TDartsReport on a paint device and has it print a team match's data; the printer
 * variant first lets a printer be chosen, then runs that same device function and shows the error
 * it returns, if any.
 */
#include "ui/stats/MatchResumePrint.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovUtil.h"
#include "domain/util/QovVersion.h"
#include "storage/db/RecordConnection.h"
#include "ui/print/Printers.h"
#include "ui/reports/DartsReport.h"

#include <QPagedPaintDevice>

namespace qov {

Result<void> PrintMatchResumeOn(QPagedPaintDevice& ADevice, int AMatchId, const QString& ATitle,
                                DbConnection& AConnection)
{
    TDartsReport report(&ADevice);
    // Only the printer title goes through RemoveFromText with the list of separators; SetTitle
    // gets the match title unchanged.
    report.SetPrintertitle(TQovUtil::RemoveFromText(ATitle, QStringLiteral(" vs , ,&,\\,/")));
    report.SetTitle(ATitle);
    report.SetFooter(GetVersionFooter());
    return report.PrintTeamData(AMatchId, AConnection);
}

void PrintMatchResume(int AMatchId, const QString& ATitle, DbConnection& AConnection)
{
    // At the printer's own resolution: the report frames measure their lines in device pixels.
    TPrinter printer(true);
    if (!ChoosePrinter(printer))
        return;
    if (const Result<void> printed = PrintMatchResumeOn(*printer.Device(), AMatchId, ATitle, AConnection); !printed)
        ShowRecordError(printed.error(), nullptr);
}

}  // namespace qov
