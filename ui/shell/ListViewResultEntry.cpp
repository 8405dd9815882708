#include "ui/shell/ListViewWindow.h"

#include "domain/util/MessageBoxes.h"
#include "domain/util/QovLegsets.h"
#include "engine/knockout/KnockoutResult.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/DatabaseFile.h"
#include "storage/db/SettingsCatalogue.h"
#include "storage/knockout/QovDrawData.h"
#include "ui/knockout/BoxDialogs.h"
#include "ui/roundrobin/RoundRobinDialog.h"

#include <QTableWidget>

namespace qov {

namespace {

// The result column of the list.
constexpr int kListViewResultColumn = 4;

}  // namespace

void TfrmListView::EnterResult(int ARow)
{
    const auto text = [this, ARow](int AColumn) {
        const QTableWidgetItem* cell = strGrid->item(ARow, AColumn);
        return cell ? cell->text() : QString();
    };
    // A bye has no result to enter.
    if (text(2) == QLatin1String("bye") || text(3) == QLatin1String("bye"))
        return;
    DbConnection* connection = SharedConnection();
    const int box = text(0).toInt() - 1;
    if (!connection || box < 0)
        return;
    TQovDrawData match;
    if (const Result<void> loaded = match.Load(*connection, FTournamentId, box); !loaded) {
        ShowError(loaded.error());
        return;
    }
    const TLegsResult current = RowResult(ARow);
    const int bestOf = match.BestOfLegs > 0 ? match.BestOfLegs : match.BestOfSets;
    // "Autoset opponent result" of the draws, as in the draw's own result dialog.
    const std::optional<TEnteredLegs> entered =
        EnterResultLegs(KnockoutAutoWins(Setting::Autoresult.Read(), bestOf), current.Left, current.Right, 0, {bestOf},
                        text(2), text(3), this);
    if (!entered)
        return;
    const TLegsResult result{entered->Legs1, entered->Legs2};
    // The draw window applies it while it shows this draw; otherwise the
    // draw is applied from its rows.
    qint64 answer = 0;
    if (FDrawWindow) {
        TQovlegsets legsets;
        legsets.LegSet1 = result.Left;
        legsets.LegSet2 = result.Right;
        legsets.Id = FTournamentId;
        answer = SendMessage(FDrawWindow, msg::drawwindow::ListViewResult, box, PointerParam(&legsets));
    }
    if (answer == 0) {
        const Result<TStoredDrawResult> stored =
            ApplyStoredDrawResult(*connection, FTournamentId, {box, 0, result.Left, result.Right});
        if (!stored) {
            ShowRecordError(stored.error(), nullptr);
            return;
        }
        ShowRecordError(stored.value().AutosaveError, nullptr);
        // The winner's place in the next round as well.
        Reload(*connection);
    } else if (answer < 0) {
        return;
    }
    QTableWidgetItem* cell = strGrid->item(ARow, kListViewResultColumn);
    cell->setText(LegsResultText(result));
    cell->setData(Qt::UserRole, PackLegsResult(result));
}

}  // namespace qov
