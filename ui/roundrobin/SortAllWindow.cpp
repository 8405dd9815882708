#include "ui/roundrobin/SortAllWindow.h"

#include "domain/roundrobin/GroupRoutines.h"
#include "domain/util/MessageBoxes.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/WdfTables.h"
#include "ui/widgets/ChildFrame.h"
#include "ui/widgets/GridExports.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ToolActions.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace qov {

namespace {

const QColor kSortOddRows(0xE8, 0xF8, 0xF4);   // $F4F8E8
const QColor kSortPosition(0xEA, 0xF4, 0xFF);  // $FFF4EA
constexpr int kSortRowHeight = 18;

// The WDF types whose points depend on the entries that go through.
bool UsesPlayersThrough(int AType)
{
    return AType == 3 || AType == 4 || AType == 6 || AType == 7 || AType == 8;
}

}  // namespace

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
    AddToolAction(*tbTools, this, "cmdXl", QStringLiteral("Excel"), QStringLiteral("Excel"), [this] { ExportToExcel(); });
    QAction* cmdWdf = AddToolAction(*tbTools, this, "cmdWdf", QStringLiteral("Save points"),
                                    QStringLiteral("Save points"), [this] { SaveWdfPoints(); });
    spPlayers = new QSpinBox(this);
    spPlayers->setObjectName(QStringLiteral("spPlayers"));
    spPlayers->setToolTip(QStringLiteral("Number of players through to\r\nknockout bracket from this Round Robin"));
    spPlayers->setRange(1, 99);
    spPlayers->setValue(2);
    QAction* spinAction = tbTools->addWidget(spPlayers);
    connect(spPlayers, &QSpinBox::valueChanged, this, [this](int AValue) {
        if (FRecord.Id <= 0)
            return;
        if (const Result<void> saved = TRoundRobinData::SaveNumTransferToRR(FConnection, AValue, FRecord.Id); !saved)
            ShowError(saved.error());
    });

    auto* scrRR = new QScrollArea(this);
    scrRR->setObjectName(QStringLiteral("scrRR"));
    scrRR->setWidgetResizable(true);
    scrContents = new QWidget(scrRR);
    FGroupsLayout = new QVBoxLayout(scrContents);
    scrRR->setWidget(scrContents);
    layout->addWidget(scrRR, 1);

    Result<TRoundRobinData> record = LoadRoundRobinData(FConnection, ARRId);
    if (!record) {
        ShowError(record.error());
        FRecord.Id = ARRId;
    } else {
        FRecord = std::move(record.value());
    }
    setWindowTitle(FRecord.Title);
    cmdWdf->setEnabled(FRecord.WDFTableId > 0);
    spinAction->setVisible(UsesPlayersThrough(FRecord.WDFtype));
    spPlayers->setEnabled(FRecord.WDFTableId > 0 && UsesPlayersThrough(FRecord.WDFtype));
    LoadGroups();
}

void TfrmSortAll::LoadGroups()
{
    Result<std::vector<TRankedGroup>> groups = LoadRankedGroups(FConnection, FRecord);
    if (!groups) {
        ShowError(groups.error());
        return;
    }
    FGroups = std::move(groups.value());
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
        FillGroupGrid(*grid, group);
        FGroupsLayout->addWidget(label);
        FGroupsLayout->addWidget(grid);
        FGrids.push_back(grid);
    }
    FGroupsLayout->addStretch();
}

void TfrmSortAll::FillGroupGrid(TQovGrid& AGrid, const TRankedGroup& AGroup)
{
    AGrid.SetColCount(10);
    AGrid.SetHeaders({QString(), QStringLiteral("Player"), QStringLiteral("FOR"), QStringLiteral("AG"),
                      QStringLiteral("LD"), QStringLiteral("WON"), QStringLiteral("DRW"), QStringLiteral("LOST"),
                      QStringLiteral("PTS"), QStringLiteral("POS")});
    AGrid.SetDefaultRowHeight(kSortRowHeight);
    AGrid.ShadeOddRows(kSortOddRows);
    AGrid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AGrid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rows = std::max(FRecord.Players, static_cast<int>(AGroup.Rows.size()));
    AGrid.ResetRows(rows + 1);
    AGrid.setFixedHeight((kSortRowHeight + 1) * (rows + 1) + 4);
    for (std::size_t r = 0; r < AGroup.Rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        const TRankedGroupRow& entry = AGroup.Rows[r];
        const TGroupTable::TTotals& t = entry.Totals;
        const int diff = t.For - t.Ag;
        const QStringList cells{QString::number(t.Pos),
                                entry.Name,
                                QString::number(t.For),
                                QString::number(t.Ag),
                                diff > 0 ? QStringLiteral("+%1").arg(diff) : QString::number(diff),
                                QString::number(t.Won),
                                QString::number(t.Drw),
                                QString::number(t.Lost),
                                QString::number(t.Pts),
                                QString::number(t.Pos)};
        for (int c = 0; c < 10; ++c) {
            AGrid.SetCell(c, row, cells.at(c), c == 1 ? entry.EntryId : 0,
                          c >= 2 ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            AGrid.SetCellBold(c, row, c >= 2);
        }
        AGrid.SetCellColors(0, row, QColor(), QColor(Qt::red));
        AGrid.SetCellColors(2, row, QColor(), QColor(Qt::blue));
        AGrid.SetCellColors(3, row, QColor(), QColor(Qt::red));
        AGrid.SetCellColors(4, row, QColor(), diff >= 0 ? QColor(Qt::blue) : QColor(Qt::red));
        AGrid.SetCellColors(9, row, kSortPosition, QColor());
    }
    AGrid.SetColWidths(0, 24);
    AGrid.SetColWidths(1, 244);
    for (int c = 2; c < 10; ++c)
        AGrid.SetColWidths(c, 32);
}

void TfrmSortAll::SaveWdfPoints()
{
    if (FRecord.WDFTableId <= 0)
        return;
    const Result<std::optional<TWdfTableInfo>> table = ReadWdfTable(FConnection, FRecord.WDFTableId);
    const QString title = table && table.value() ? table.value()->Title : QString();
    const int through = UsesPlayersThrough(FRecord.WDFtype) ? spPlayers->value() : 0;
    for (std::size_t g = 0; g < FGroups.size(); ++g) {
        const bool quiet = g + 1 == FGroups.size();
        const Result<bool> written = SaveGroupPointsToWdf(FConnection, FRecord, FGroups[g], through);
        if (!written) {
            ShowError(written.error());
            return;
        }
        if (written.value()) {
            SendMessage(window(), msg::mainwindow::WdfTableChanged, 0, FRecord.WDFTableId);
            if (!quiet)
                ShowInfo(QStringLiteral("Points successfully saved to table \"%1\"").arg(title));
        } else {
            ShowInfo(QStringLiteral("No points saved to table \"%1\"\r\nCountries not found in table !").arg(title));
        }
    }
}

void TfrmSortAll::ExportToExcel()
{
    TSheetTable sheet;
    sheet.SheetName = QStringLiteral("Excel Export");
    sheet.ColumnPixels = {24, 244, 32, 32, 32, 32, 32, 32, 32, 32};
    const bool letters = Setting::Groupletter.Read();
    for (std::size_t g = 0; g < FGrids.size(); ++g) {
        sheet.Rows.push_back({GroupTitle(QString(), FGroups[g].Group, letters)});
        const TQovGrid& grid = *FGrids[g];
        for (int r = 0; r < grid.RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid.ColCount(); ++c)
                cells << grid.Cells(c, r);
            sheet.Rows.push_back(cells);
        }
    }
    ExportSheetToExcel(sheet, QStringLiteral("RoundRobin"));
}

TfrmSortAll* ShowSortAllWindow(DbConnection& AConnection, int ARRId, QMdiArea* AArea)
{
    auto* window = new TfrmSortAll(AConnection, ARRId);
    ShowAsChild(*window, AArea);
    return window;
}

}  // namespace qov
