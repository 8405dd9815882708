/*
 * Builds the sort button and the grid's context menu of the transfer window and carries out their
 * choices. AddSortAndExcel needs strSeed to exist already, because it hooks the menu to that grid.
 * A choice in the sort menu ends in SortEntries, the Excel item in SendToExcel.
 */
#include "ui/roundrobin/TransferWindow.h"

#include "ui/widgets/GridExports.h"
#include "ui/widgets/PlayerSortMenu.h"
#include "ui/widgets/QovGrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace qov {

void TfrmRRtrans::AddSortAndExcel(QHBoxLayout& ATools)
{
    cmdSortMNU = new QToolButton(this);
    cmdSortMNU->setObjectName(QStringLiteral("cmdSortMNU"));
    cmdSortMNU->setText(QStringLiteral("Sort"));
    cmdSortMNU->setToolTip(QStringLiteral("Sort order - Singles players"));
    cmdSortMNU->setPopupMode(QToolButton::InstantPopup);
    cmdSortMNU->setMenu(NewPlayerSortMenu(this, [this](int AOrder) { SortEntries(AOrder); }));
    cmdSortMNU->setEnabled(false);
    ATools.addWidget(cmdSortMNU);

    auto* popGrid = new QMenu(this);
    popGrid->setObjectName(QStringLiteral("popGrid"));
    QAction* excel = popGrid->addAction(QStringLiteral("Send to Excel"));
    excel->setObjectName(QStringLiteral("mnuExcel"));
    connect(excel, &QAction::triggered, this, [this] { SendToExcel(); });
    strSeed->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(strSeed, &QWidget::customContextMenuRequested, this,
            [this, popGrid](const QPoint& APos) { popGrid->popup(strSeed->viewport()->mapToGlobal(APos)); });
}

void TfrmRRtrans::SortEntries(int AOrder)
{
    // The order is written only when it differs from the stored one, but the list is refilled
    // either way, so picking the current order again still refreshes it.
    if (ReadPlayerSortOrder() != AOrder)
        WritePlayerSortOrder(AOrder);
    FillEntryList();
}

QString TfrmRRtrans::SendToExcel() const
{
    return ExportGridToExcel(*strSeed, QStringLiteral("Excel Export"), QStringLiteral("Transfer"));
}

}  // namespace qov
