/*
 * Turns the legs or checkouts read from the database into the text cells of a table, and attaches
 * the DartsOut id and match id to the first two cells of a row for later lookups.
 */
#include "ui/stats/LegStatsGrid.h"

#include <QTableWidget>

namespace qov {

namespace {

constexpr int LegStatsColumns = 8;

void SetCell(QTableWidget& AGrid, int ARow, int AColumn, const QString& AText)
{
    // setItem takes ownership of the item, hence the release.
    auto item = std::make_unique<QTableWidgetItem>(AText);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    AGrid.setItem(ARow, AColumn, item.release());
}

}  // namespace

Result<int> FillLegStatsGrid(QTableWidget& AGrid, DbConnection& AConnection, int AStartScore, int APlayerType,
                             TLegStatsKind AKind, const QDate& ADate)
{
    AGrid.clearContents();
    AGrid.setRowCount(1);
    // A grid that is already wider keeps its extra columns.
    AGrid.setColumnCount(std::max(AGrid.columnCount(), LegStatsColumns));

    const Result<std::vector<TLegStatsRow>> rows = ReadLegStats(AConnection, AStartScore, APlayerType, AKind, ADate);
    if (!rows)
        return Failure{rows.error()};

    const std::vector<TLegStatsRow>& list = rows.value();
    AGrid.setRowCount(std::max(1, int(list.size())));
    for (int r = 0; r < int(list.size()); ++r) {
        const TLegStatsRow& row = list[size_t(r)];
        SetCell(AGrid, r, 0, QString::number(r + 1));
        const QStringList cells = LegStatsCells(row);
        for (int c = 0; c < cells.size(); ++c)
            SetCell(AGrid, r, c + 1, cells[c]);
        // item() gives null for a cell never set, so column 1 counts on LegStatsCells giving at
        // least one text.
        AGrid.item(r, 0)->setData(LegStatsIdRole, row.DartsOutId);
        AGrid.item(r, 1)->setData(LegStatsIdRole, row.MatchId);
    }
    AGrid.resizeColumnsToContents();
    return int(list.size());
}

}  // namespace qov
