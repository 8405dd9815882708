/*
 * Puts a Sort button beside a cross table, opens the ranking of its group, and passes the selected
 * record to the WDF assignment. A click hands the group number, counted from 1, to
 * ShowGroupRanking, which takes the table from rrGrps.
 */
#include "ui/roundrobin/RoundRobinPage.h"

#include "ui/knockout/AssignWdfWindow.h"
#include "ui/roundrobin/RoundRobinGroup.h"
#include "ui/roundrobin/SortGroupWindow.h"

#include <QComboBox>
#include <QPushButton>

namespace qov {

// The page's "Sort" buttons and its WDF table assignment.

QPushButton* TRoundRobinPage::AddSortButton(const TRoundRobin& ATable)
{
    // The button is returned without being shown, so under a visible parent it stays hidden until
    // the caller shows it.
    auto* sort = new QPushButton(QStringLiteral("Sort"), ATable.parentWidget());
    sort->setObjectName(QStringLiteral("cmdSort%1").arg(ATable.Group));
    sort->setGeometry(ATable.x() + ATable.width() + 1, ATable.y(), 55, 22);
    const int group = ATable.Group;
    connect(sort, &QPushButton::clicked, this, [this, group] { ShowGroupRanking(group); });
    return sort;
}

TfrmSortRR* TRoundRobinPage::ShowGroupRanking(int AGroup)
{
    const TRoundRobinData* record = SelectedRecord();
    if (!record || AGroup < 1 || AGroup > static_cast<int>(rrGrps.size()))
        return nullptr;
    return ShowGroupTable(FConnection, *rrGrps[static_cast<std::size_t>(AGroup - 1)], *record, record->Title, window(),
                          FArea);
}

void TRoundRobinPage::AssignToWdfTable()
{
    const TRoundRobinData* record = SelectedRecord();
    // Read before the assignment, so the refill does not need record afterwards; 0 skips it.
    const int selected = record ? record->Id : 0;
    AssignRoundRobinToWdf(FConnection, record, window());
    // The records of the list again, the page as it stands.
    if (selected > 0)
        FillRoundRobinList(selected);
}

}  // namespace qov
