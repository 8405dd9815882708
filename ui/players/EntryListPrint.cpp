/*
 * Copies the entry list's grid into a table for printing, writing the paid check boxes as text,
 * and prints it.
 */
#include "ui/players/EntryListWindow.h"

#include "engine/files/GridWorkbook.h"
#include "ui/knockout/DrawSheetPrint.h"
#include "ui/widgets/QovGrid.h"
#include "ui/widgets/ShownText.h"

namespace qov {

TSheetTable TEntryListWindow::ListTable() const
{
    TSheetTable table = strD->SheetTable(ShownTitle(*this));
    // The paid marks are check boxes without text.
    int shown = 0;
    // col counts the grid's columns and shown only the visible ones, because the table's cells are
    // addressed without the hidden columns.
    for (int col = 0; col < strD->ColCount(); ++col) {
        if (strD->isColumnHidden(col))
            continue;
        if (col == FLayout.LeftPaid || col == FLayout.RightPaid)
            for (int row = 1; row < strD->RowCount(); ++row) {
                // item() counts rows without the fixed ones: with one fixed row, grid row 1 is
                // item row 0 and also table.Rows[0].
                const QTableWidgetItem* paid = strD->item(row - strD->FixedRows(), col);
                if (paid && paid->checkState() == Qt::Checked)
                    table.Rows[size_t(row - 1)][shown] = QStringLiteral("X");
            }
        ++shown;
    }
    return table;
}

void TEntryListWindow::cmdPlistClick()
{
    PrintTable(ListTable(), ShownTitle(*this), FKind == TEntryListKind::Pairs, FConnection);
}

}  // namespace qov
