/*
 * Passes the file name chosen in a save dialog to the grid, which does the writing.
 */
#include "ui/stats/StatsGridFile.h"

#include "domain/util/MessageBoxes.h"
#include "platform/Dialogs.h"
#include "ui/widgets/QovGrid.h"

namespace qov {

using namespace Qt::StringLiterals;

void SaveStatsGridAs(const TQovGrid& AGrid)
{
    FileRequest request;
    request.save = true;
    request.caption = u"Sav stats to file as ...."_s;
    request.filter = u"Comma separated  (*.csv);;HTML (*.htm);;Text file (*.txt);;Word file (*.doc)"_s;
    request.defaultExt = u"csv"_s;
    const QStringList chosen = Dialogs().fileNames(request);
    if (chosen.isEmpty())
        return;
    // The result is kept for the length of the if, so its error is at hand for the message; a
    // successful save says nothing.
    if (Result<void> saved = AGrid.SaveToFile(chosen.first()); !saved)
        ShowError(saved.error());
}

}  // namespace qov
