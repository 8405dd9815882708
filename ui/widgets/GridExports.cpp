#include "ui/widgets/GridExports.h"

#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/WaitCursor.h"
#include "ui/widgets/QovGrid.h"

namespace qov {

void SaveGridAs(const TQovGrid& AGrid)
{
    FileRequest request;
    request.save = true;
    request.caption = QStringLiteral("Sav stats to file as ....");
    request.filter = QStringLiteral("Comma separated  (*.csv);;HTML (*.htm);;Text file (*.txt);;Word file (*.doc)");
    request.defaultExt = QStringLiteral("csv");
    const QStringList chosen = Dialogs().fileNames(request);
    if (chosen.isEmpty())
        return;
    if (const Result<void> saved = AGrid.SaveToFile(chosen.first()); !saved)
        ShowError(saved.error());
}

QString ExportGridToExcel(const TQovGrid& AGrid, const QString& ASheetName, const QString& ABaseName)
{
    return ExportSheetToExcel(AGrid.SheetTable(ASheetName), ABaseName);
}

QString ExportGridsToExcel(const std::vector<TSheetTable>& ATables, const QString& ASheetName, const QString& ABaseName)
{
    return ExportSheetToExcel(StackSheetTables(ATables, ASheetName), ABaseName);
}

QString ExportSheetToExcel(const TSheetTable& ATable, const QString& ABaseName)
{
    const QString file = NumberedWorkbookName(GetExportFolder(false), ABaseName);
    Result<void> written;
    {
        WaitCursor wait;
        written = WriteSheetWorkbook(ATable, file);
    }
    if (!written) {
        ShowError(written.error());
        return {};
    }
    if (AskYesNo(QStringLiteral("Open"), QStringLiteral("Cancel"), QStringLiteral("Open file in Excel?")) == mrYes)
        ShellExecute(file, TQovShellOperation::soOpen);
    return file;
}

}  // namespace qov
