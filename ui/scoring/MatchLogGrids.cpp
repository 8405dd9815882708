/*
 * Fills a table with the match editor's list and lets the operator change a match's date. The rows
 * arrive ready made, and one template copies them for any column count fixed at compile time. A
 * new date goes from the input box through SetMatchLogDate, and the caller gets the stored value
 * back rather than the typed text.
 */
#include "ui/scoring/MatchLogGrids.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "engine/scoring/MatchLogLists.h"
#include "platform/Dialogs.h"

#include <QTableWidget>

namespace qov {

namespace {

// Writes the rows below the grid's header, the objects under
// MatchLogObjectRole.
template <std::size_t N>
void WriteRows(QTableWidget& AGrid, const std::vector<TGridRow<N>>& ARows)
{
    AGrid.clearContents();
    AGrid.setColumnCount(int(N));
    AGrid.setRowCount(int(ARows.size()));
    for (int row = 0; row < int(ARows.size()); ++row) {
        const TGridRow<N>& data = ARows[std::size_t(row)];
        for (int col = 0; col < int(N); ++col) {
            auto* item = new QTableWidgetItem(data.Cells[std::size_t(col)]);
            // The role stays unset for 0; toInt on the empty data also gives 0, so readers need no
            // special case.
            if (data.Objects[std::size_t(col)] != 0)
                item->setData(MatchLogObjectRole, data.Objects[std::size_t(col)]);
            AGrid.setItem(row, col, item);
        }
    }
    AGrid.resizeColumnsToContents();
}

}  // namespace

int FillEditorMatchLog(QTableWidget& AGrid, int AMatchId, DbConnection& AConnection)
{
    const std::vector<TEditorMatchRow> rows = EditorMatchLogRows(AMatchId, AConnection);
    WriteRows(AGrid, rows);
    return int(rows.size());
}

std::optional<QDateTime> EditMatchLogDate(int AMatchId, const QString& AShown, DbConnection& AConnection)
{
    if (AMatchId <= 0)
        return std::nullopt;
    const std::optional<QString> typed =
        Dialogs().inputText({GetVersionFooter(), QStringLiteral("Date and time"), AShown});
    // No text ends quietly; only a failed store shows a message.
    if (!typed)
        return std::nullopt;
    const Result<QDateTime> stored = SetMatchLogDate(AMatchId, *typed, AConnection);
    if (!stored) {
        ShowError(stored.error());
        return std::nullopt;
    }
    return stored.value();
}

}  // namespace qov
