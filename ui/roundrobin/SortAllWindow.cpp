/*
 * Stacks one ranking grid per group of a round robin in a scroll area, under a toolbar for
 * printing, exporting and saving points. The constructor loads the round robin's record, then
 * LoadGroups fills FGroups and, in the same order, FGrids. Saving points works from FGroups and
 * the Excel and XML exports read the grids, while printing loads each group's cross table from the
 * database. Changed results therefore reach saving and exporting only after LoadGroups has run
 * again.
 */
#include "ui/roundrobin/SortAllWindow.h"

#include "domain/print/PrintTexts.h"
#include "domain/roundrobin/GroupRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "engine/publishing/ScoreXmlFile.h"
#include "engine/roundrobin/RoundRobinXmlFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "ui/roundrobin/RankingGrid.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovDialog.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"
#include "ui/widgets/ToolActions.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

TfrmSortAll::TfrmSortAll(DbConnection& AConnection, int ARRId, QWidget* AParent)
    : QWidget(AParent), FConnection(AConnection)
{
    setObjectName(QStringLiteral("frmSortAll"));
    resize(580, 428);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tbTools = new QToolBar(this);
    layout->addWidget(tbTools);
    AddToolAction(*tbTools, this, "cmdClose", QStringLiteral("Close"), QStringLiteral("Close tournament form"),
                  [this] { ChildFrame(*this).close(); });
    AddToolAction(*tbTools, this, "cmdPrint", QStringLiteral("Print"), QStringLiteral("Print"), [this] { PrintTables(); });
    AddToolAction(*tbTools, this, "cmdXl", QStringLiteral("Excel"), QStringLiteral("Excel"), [this] { ExportToExcel(); });
    AddToolAction(*tbTools, this, "cmdXml", QStringLiteral("XML"), QStringLiteral("Export tables to XML file"),
                  [this] { ExportToXml(); });
    QAction* cmdWdf = AddToolAction(*tbTools, this, "cmdWdf", QStringLiteral("Save points"),
                                    QStringLiteral("Save points"), [this] { SaveWdfPoints(); });

    auto* scrRR = new QScrollArea(this);
    scrRR->setObjectName(QStringLiteral("scrRR"));
    scrRR->setWidgetResizable(true);
    scrContents = new QWidget(scrRR);
    FGroupsLayout = new QVBoxLayout(scrContents);
    scrRR->setWidget(scrContents);
    layout->addWidget(scrRR, 1);

    // A failed load leaves a default record that carries only the id, so the window still opens
    // and RoundRobinId() still answers. The title, the button state, the spin box and LoadGroups
    // below all read FRecord, so it has to be filled first.
    Result<TRoundRobinData> record = LoadRoundRobinData(FConnection, ARRId);
    if (!record) {
        ShowError(record.error());
        FRecord.Id = ARRId;
    } else {
        FRecord = std::move(record.value());
    }
    SetShownTitle(*this, FRecord.Title);
    cmdWdf->setEnabled(FRecord.WDFTableId > 0);
    spPlayers = AddPlayersThroughSpin(*tbTools, FConnection, FRecord);
    LoadGroups();
}

void TfrmSortAll::LoadGroups()
{
    // A failed read returns before anything is replaced, so the previous groups and their grids
    // stay together.
    Result<std::vector<TRankedGroup>> groups = LoadRankedGroups(FConnection, FRecord);
    if (!groups) {
        ShowError(groups.error());
        return;
    }
    FGroups = std::move(groups.value());
    // takeAt gives up the layout's ownership, so item and widget are both deleted here. The
    // closing stretch has no widget, and deleting a null pointer does nothing. FGrids is cleared
    // next because its pointers now refer to deleted grids.
    while (QLayoutItem* item = FGroupsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    FGrids.clear();
    const bool letters = Setting::Groupletter.Read();
    for (const TRankedGroup& group : FGroups) {
        auto* label = new QLabel(GroupTitle(QString(), group.Group, letters), scrContents);
        label->setObjectName(QStringLiteral("labGrp%1").arg(group.Group));
        auto* grid = new TQovGrid(scrContents);
        grid->setObjectName(QStringLiteral("strRR%1").arg(group.Group));
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FillRankingGrid(*grid, group, FRecord.Players, {});
        // With both scroll bars off, the grid must be tall enough for all its rows; the
        // surrounding scroll area does the scrolling. If RankingRowHeight were 20, a grid of 5
        // rows would be 21 * 5 + 4 = 109 pixels high.
        grid->setFixedSize(528, (RankingRowHeight + 1) * grid->RowCount() + 4);
        FGroupsLayout->addWidget(label);
        FGroupsLayout->addWidget(grid);
        FGrids.push_back(grid);
    }
    FGroupsLayout->addStretch();
}

void TfrmSortAll::SaveWdfPoints()
{
    // The spin box counts only for WDF types that use it; other types get 0. With three groups the
    // last-group argument runs false, false, true. The first group that returns false ends the
    // loop, so later ones are not tried.
    const int through = UsesPlayersThrough(FRecord.WDFtype) ? spPlayers->value() : 0;
    for (std::size_t g = 0; g < FGroups.size(); ++g)
        if (!SaveRankingToWdf(FConnection, FRecord, FGroups[g], through, g + 1 == FGroups.size(), window()))
            return;
}

QStringList TfrmSortAll::GroupTitles() const
{
    const bool letters = Setting::Groupletter.Read();
    QStringList titles;
    for (const TRankedGroup& group : FGroups)
        titles << GroupTitle(QString(), group.Group, letters);
    return titles;
}

void TfrmSortAll::ExportToExcel()
{
    // Titles and grids are matched by position, as both follow the order of FGroups.
    ExportSheetToExcel(RankingSheet(GroupTitles(), {FGrids.begin(), FGrids.end()}), QStringLiteral("RoundRobin"));
}

TRoundRobinPrintJob TfrmSortAll::PrintJob() const
{
    TRoundRobinPrintJob job;
    job.Title = FRecord.Title;
    job.GroupCount = FRecord.Groups;
    job.Letters = Setting::Groupletter.Read();
    job.OnePerPage = false;
    job.PrintOOP = false;
    // Groups are numbered from 1. One unreadable group discards those already collected, so the
    // job holds either every group or none.
    for (int group = 1; group <= FRecord.Groups; ++group) {
        const Result<TGroupTable> table = LoadGroupTable(FConnection, FRecord, group);
        if (!table) {
            ShowError(table.error());
            return {};
        }
        job.Groups.push_back(PrintedGroupOf(table.value(), group, QString()));
    }
    return job;
}

void TfrmSortAll::PrintTables()
{
    if (FGrids.empty())
        return;
    PrintOrSaveRoundRobin(PrintJob(), false, nullptr, FConnection);
}

bool TfrmSortAll::ExportToXml(const QString& AFileName)
{
    std::vector<std::vector<QStringList>> tables;
    for (const TQovGrid* grid : FGrids)
        tables.push_back(RankingGridRows(*grid));
    QString filename = AFileName;
    if (filename.isEmpty()) {
        TQovDialog dialog(TQovFiletypes::ftXML);
        dialog.SetTitle(QStringLiteral("Export data to XML file"));
        dialog.SetInitdir(ScoreXmlFolder());
        dialog.SetFilename(CleanFileTitle(FRecord.Title) + QStringLiteral(".xml"));
        if (!dialog.Save())
            return false;
        filename = dialog.Filename();
        // The chosen folder is stored before the file is written, so it is remembered even if
        // writing then fails. A file name passed in by the caller skips both the question and this
        // setting.
        Setting::ExpScores.Write(dialog.Filepath());
    }
    if (const Result<void> written = WriteRoundRobinXml(FConnection, FRecord.Id, tables, filename); !written) {
        ShowError(written.error());
        return false;
    }
    return true;
}

TfrmSortAll* ShowSortAllWindow(DbConnection& AConnection, int ARRId, QMdiArea* AArea)
{
    auto* window = new TfrmSortAll(AConnection, ARRId);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
