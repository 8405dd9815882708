/*
 * Shows one group's ranking in a single grid, with actions to print it, save it as a workbook and
 * save its points. The constructor does all the loading: it copies the round robin's record,
 * refreshes its WDF table id, ranks the group into FGroup and fills the grid from that. Saving
 * points uses FGroup, whereas printing and the workbook take the grid's contents. AGroup is read
 * only during construction.
 */
#include "ui/roundrobin/SortGroupWindow.h"

#include "domain/roundrobin/GroupRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "platform/Dialogs.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/roundrobin/RoundRobinLines.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/roundrobin/RankingGrid.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/ToolActions.h"

#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

TfrmSortRR::TfrmSortRR(DbConnection& AConnection, const TRoundRobin& AGroup, const TRoundRobinData& ARecord,
                       const QString& ATitle, QWidget* AOwner, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection), FRecord(ARecord), FOwner(AOwner)
{
    setObjectName(QStringLiteral("frmSortRR"));
    resize(534, 419);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    advBar = new QToolBar(this);
    advBar->setObjectName(QStringLiteral("advBar"));
    layout->addWidget(advBar);
    AddToolAction(*advBar, this, "cmdClose", QStringLiteral("Close"), QStringLiteral("Close tournament form"),
                  [this] { ChildFrame(*this).close(); });
    AddToolAction(*advBar, this, "cmdPrint", QStringLiteral("Print"), QStringLiteral("Print"), [this] { PrintTable(); });
    AddToolAction(*advBar, this, "cmdXl", QStringLiteral("Excel"), QStringLiteral("Excel"), [this] { ExportToExcel(); });
    cmdWdf = AddToolAction(*advBar, this, "cmdWdf", QStringLiteral("Save points"), QStringLiteral("Save points"),
                           [this] { SaveWdfPoints(); });

    // The table the page shows may be linked since the page was loaded.
    const Result<int> table = GetRRWdfTableId(FConnection, FRecord.Id);
    // On failure the id copied from ARecord stays in use. The button and the spin box are set up
    // afterwards because both depend on the refreshed record.
    if (table)
        FRecord.WDFTableId = table.value();
    else
        ShowError(table.error());
    cmdWdf->setEnabled(FRecord.WDFTableId > 0);
    spPlayers = AddPlayersThroughSpin(*advBar, FConnection, FRecord);

    strGrid = new TQovGrid(this);
    strGrid->setObjectName(QStringLiteral("strGrid"));
    strGrid->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(strGrid, 1);

    FGroup = RankGroupTable(AGroup.Table(), AGroup.Group);
    std::vector<int> widths;
    // Both end columns are included, so ForColumn 7 and PosColumn 11 would give five widths. They
    // carry the column widths of the cross table over to the ranking grid.
    for (int c = AGroup.ForColumn(); c <= AGroup.PosColumn(); ++c)
        widths.push_back(AGroup.ColWidths(c));
    FillRankingGrid(*strGrid, FGroup, 0, widths);
    SetShownTitle(*this, GroupTitle(ATitle, AGroup.Group, Setting::Groupletter.Read()));
}

void TfrmSortRR::SaveWdfPoints()
{
    const int through = UsesPlayersThrough(FRecord.WDFtype) ? spPlayers->value() : 0;
    // FOwner is a QPointer and turns null when the opening window is destroyed. This window can
    // outlive it, and then its own top-level window is passed instead.
    SaveRankingToWdf(FConnection, FRecord, FGroup, through, false, FOwner ? FOwner->window() : window());
}

void TfrmSortRR::PrintTable()
{
    // The qualification is needed: inside the class, the plain name PrintTable finds this member
    // and hides the namespace function.
    qov::PrintTable(strGrid->SheetTable(QStringLiteral("RoundRobin")), ShownTitle(*this), false, FConnection);
}

void TfrmSortRR::ExportToExcel()
{
    FileRequest request;
    request.save = true;
    request.caption = QStringLiteral("Save to Excel sheet");
    request.filter = QStringLiteral("Excel file (*.xlsx)");
    request.fileName = QStringLiteral("RoundRobin.xlsx");
    request.defaultExt = QStringLiteral("xlsx");
    // An empty list means no file was chosen and nothing is written; otherwise only the first name
    // is used.
    const QStringList names = Dialogs().fileNames(request);
    if (names.isEmpty())
        return;
    ShowWorkbookWritten(WriteSheetWorkbook(strGrid->SheetTable(QStringLiteral("RoundRobin")), names.first()));
}

TfrmSortRR* ShowGroupTable(DbConnection& AConnection, const TRoundRobin& AGroup, const TRoundRobinData& ARecord,
                           const QString& ATitle, QWidget* AOwner, QMdiArea* AArea)
{
    auto* window = new TfrmSortRR(AConnection, AGroup, ARecord, ATitle, AOwner);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
