/*
 * Saves grids and sheet tables to a file the operator picks, or exports them as workbooks into the
 * export folder. The export functions for grids build one TSheetTable and pass it to
 * ExportSheetToExcel, which wraps the writing in a callback for ExportWorkbookToExcel. That last
 * function does the naming, writing, reporting and opening for them all.
 */
#include "ui/widgets/GridExports.h"

#include "domain/util/MessageBoxes.h"
#include "engine/files/GridWorkbook.h"
#include "platform/Dialogs.h"
#include "storage/db/ProgramFolders.h"
#include "storage/db/WaitCursor.h"
#include "ui/widgets/QovGrid.h"

namespace qov {

namespace {

// The file the operator chooses in the save dialog of the statistics lists;
// empty when none.
QString ChosenGridFile()
{
    FileRequest request;
    request.save = true;
    request.caption = QStringLiteral("Sav stats to file as ....");
    request.filter = QStringLiteral("Comma separated  (*.csv);;HTML (*.htm);;Text file (*.txt);;Word file (*.doc)");
    request.defaultExt = QStringLiteral("csv");
    const QStringList chosen = Dialogs().fileNames(request);
    return chosen.isEmpty() ? QString() : chosen.first();
}

}  // namespace

void SaveGridAs(const TQovGrid& AGrid)
{
    const QString file = ChosenGridFile();
    if (file.isEmpty())
        return;
    if (const Result<void> saved = AGrid.SaveToFile(file); !saved)
        ShowError(saved.error());
}

void SaveSheetAs(const TSheetTable& ATable)
{
    const QString file = ChosenGridFile();
    if (file.isEmpty())
        return;
    // The headers become the first row, so the file writer needs no separate notion of them.
    std::vector<QStringList> rows{ATable.Headers};
    rows.insert(rows.end(), ATable.Rows.begin(), ATable.Rows.end());
    if (const Result<void> saved = SaveRowsToFile(rows, file); !saved)
        ShowError(saved.error());
}

QString ExportGridToExcel(const TQovGrid& AGrid, const QString& ASheetName, const QString& ABaseName,
                          TSheetDates ADates)
{
    TSheetTable table = AGrid.SheetTable(ASheetName);
    // The date rule is set on the finished table, before the export reads it.
    table.Dates = ADates;
    return ExportSheetToExcel(table, ABaseName);
}

QString ExportGridsToExcel(const std::vector<TSheetTable>& ATables, const QString& ASheetName, const QString& ABaseName,
                           TSheetDates ADates)
{
    TSheetTable table = StackSheetTables(ATables, ASheetName);
    table.Dates = ADates;
    return ExportSheetToExcel(table, ABaseName);
}

QString ExportSheetToExcel(const TSheetTable& ATable, const QString& ABaseName)
{
    // The table is captured by reference, which holds because the callback runs before this call
    // returns.
    return ExportWorkbookToExcel([&ATable](const QString& AFile) { return WriteSheetWorkbook(ATable, AFile); },
                                 ABaseName);
}

QString ExportWorkbookToExcel(const std::function<Result<TWorkbookWritten>(const QString&)>& AWrite,
                              const QString& ABaseName)
{
    const QString file = NumberedWorkbookName(GetExportFolder(false), ABaseName);
    // The lambda limits the wait cursor to the writing: it is gone again before a message or
    // question appears.
    const Result<TWorkbookWritten> written = [&] {
        WaitCursor wait;
        return AWrite(file);
    }();
    if (!ShowWorkbookWritten(written))
        return {};
    if (AskYesNo(QStringLiteral("Open"), QStringLiteral("Cancel"), QStringLiteral("Open file in Excel?")) == mrYes)
        ShellExecute(file, TQovShellOperation::soOpen);
    // The name is returned whether or not the operator chose to open the file.
    return file;
}

bool ShowWorkbookWritten(const Result<TWorkbookWritten>& AWritten)
{
    if (!AWritten) {
        ShowError(AWritten.error());
        return false;
    }
    // CutCells counts the shortened texts, but 1 and 50 alike give one message, and the workbook
    // still counts as written.
    if (AWritten.value().CutCells > 0)
        ShowInfo(QString::fromUtf16(WorkbookCellCutText));
    return true;
}

}  // namespace qov
