#include "ui/scoring/MatchLogGrids.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovVersion.h"
#include "engine/scoring/MatchLogLists.h"
#include "platform/Dialogs.h"
#include "ui/widgets/StatusBar.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

namespace qov {

namespace {

// Writes the rows below the grid's header, the objects under
// MatchLogObjectRole; AEachRow is told the number of every row written.
template <std::size_t N, class TEachRow>
void WriteRows(QTableWidget& AGrid, const std::vector<TGridRow<N>>& ARows, const TEachRow& AEachRow)
{
    AGrid.clearContents();
    AGrid.setColumnCount(int(N));
    AGrid.setRowCount(int(ARows.size()));
    for (int row = 0; row < int(ARows.size()); ++row) {
        const TGridRow<N>& data = ARows[std::size_t(row)];
        for (int col = 0; col < int(N); ++col) {
            auto* item = new QTableWidgetItem(data.Cells[std::size_t(col)]);
            if (data.Objects[std::size_t(col)] != 0)
                item->setData(MatchLogObjectRole, data.Objects[std::size_t(col)]);
            AGrid.setItem(row, col, item);
        }
        AEachRow(row + 1);
    }
    AGrid.resizeColumnsToContents();
}

}  // namespace

int FillMatchLogGrid(int AFilter, QTableWidget& AGrid, TQovStatusBar* AStatusBar, const QDate& ADate,
                     DbConnection& AConnection)
{
    const Result<std::vector<TMatchLogRow>> read = MatchLogRows(AFilter, ADate, AConnection);
    if (!read)
        ShowError(read.error());
    const std::vector<TMatchLogRow> rows = read ? read.value() : std::vector<TMatchLogRow>{};
    const int count = int(rows.size());
    QProgressBar* progress = AStatusBar ? AStatusBar->ProgressBar() : nullptr;
    if (progress) {
        progress->setMaximum(count);
        progress->setValue(0);
    }
    const int step = count > 10 ? count / 10 : 0;
    WriteRows(AGrid, rows, [&](int ARow) {
        auto* button = new QPushButton(QStringLiteral("+"));
        button->setFixedSize(16, 16);
        AGrid.setCellWidget(ARow - 1, 1, button);
        if (progress && step > 0 && ARow % step == 0)
            progress->setValue(ARow);
        if (ARow % 20 == 0)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (progress)
        progress->setValue(0);
    return count;
}

int FillEditorMatchLog(QTableWidget& AGrid, int AMatchId, DbConnection& AConnection)
{
    const std::vector<TEditorMatchRow> rows = EditorMatchLogRows(AMatchId, AConnection);
    WriteRows(AGrid, rows, [](int) {});
    return int(rows.size());
}

void EditMatchLogDate(QTableWidget& AGrid, int ACol, int ARow, DbConnection& AConnection)
{
    constexpr int kTitleColumn = 2;
    constexpr int kDateColumn = 5;
    const QTableWidgetItem* title = AGrid.item(ARow, kTitleColumn);
    QTableWidgetItem* date = AGrid.item(ARow, kDateColumn);
    if (ACol != kDateColumn || !title || title->text().isEmpty() || !date)
        return;
    const std::optional<QString> typed =
        Dialogs().inputText({GetVersionFooter(), QStringLiteral("Date and time"), date->text()});
    const int matchId = title->data(MatchLogObjectRole).toInt();
    if (!typed || matchId <= 0)
        return;
    if (const Result<QDateTime> stored = SetMatchLogDate(matchId, *typed, AConnection); !stored) {
        ShowError(stored.error());
        return;
    }
    date->setText(*typed);
}

}  // namespace qov
