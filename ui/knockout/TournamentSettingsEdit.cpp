/*
 * Lets the operator change a stored tournament through the dialog that also creates new ones.
 * Round formats and ranking points are read first, then the dialog is filled from them and the
 * main sheet, and what it returns on OK goes to one apply call, whose callback passes reload
 * requests to the draw window. Position resets come last, after a successful apply. False covers a
 * failed read or apply as well as a cancelled dialog.
 */
#include "ui/knockout/TournamentSettingsEdit.h"

#include "domain/knockout/TournamentRules.h"
#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSettings.h"
#include "platform/Dialogs.h"
#include "platform/WinMessage.h"
#include "platform/WindowMessages.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/TourFormats.h"
#include "ui/knockout/DrawSheetControl.h"
#include "ui/knockout/NewTournamentDialog.h"

namespace qov {

namespace {

// The new-tournament dialog shows the sheet's tournament, its draw's shape
// locked.
Result<void> PresetFromSheet(TfrmNewTournament& ADialog, const DrawSheet& ASheet, DbConnection& AConnection)
{
    const int drawtype = static_cast<int>(ASheet.DrawType());
    const Result<std::vector<TTourFormat>> rounds = TourFormatRounds(AConnection, ASheet.TournamentId());
    if (!rounds)
        return Failure{rounds.error()};
    // Both database reads come before the first setter, so a failed one returns while the dialog
    // is still unfilled.
    const Result<std::vector<int>> points =
        LoadWdfMatchPoints(AConnection, ASheet.TournamentId(), drawtype, RankingPositionsOfSize(drawtype));
    if (!points)
        return Failure{points.error()};
    ADialog.SetDrawSize(drawtype);
    ADialog.SetMatchtype(ASheet.Matchtype());
    ADialog.SetPlayertype(ASheet.Playertype());
    ADialog.SetDescription(ASheet.Description());
    ADialog.SetName(ASheet.Title());
    ADialog.SetStartfrom(ASheet.Startfrom());
    ADialog.ConfigPanels(drawtype);
    ADialog.SetRoundFormats(rounds.value());
    // Groups are set just for draw sizes that offer a choice of group counts.
    if (!GroupChoicesOfSize(drawtype).Counts.empty())
        ADialog.SetGroups(ASheet.Groups());
    ADialog.SetSessions(ASheet.Sessions());
    ADialog.SetRankingPoints(points.value());
    // Sent ahead of SetSeeds and carrying the draw size, so the dialog has its seed limit when the
    // stored number arrives.
    SendMessage(&ADialog, msg::newtournament::Command, msg::newtournament::ncMaxSeeds, drawtype);
    ADialog.SetSeeds(ASheet.Seeds());
    ADialog.LockDrawShape(ASheet.FirstRoundByes());
    return {};
}

}  // namespace

bool EditTournamentSettings(TDrawSheet& AMain, TDrawSheet& AFinals, QWidget* ADrawWindow, DbConnection& AConnection)
{
    DrawSheet& main = AMain.Sheet();
    if (main.TournamentId() <= 0)
        return false;
    TfrmNewTournament dialog(ADrawWindow);
    if (const Result<void> preset = PresetFromSheet(dialog, main, AConnection); !preset) {
        ShowRecordError(preset.error(), ADrawWindow);
        return false;
    }
    if (Dialogs().runDialog(dialog) != QDialog::Accepted)
        return false;
    const Result<void> applied = ApplyTournamentSettings(
        AConnection, main, AFinals.Sheet(), dialog.Settings(),
        [ADrawWindow](msg::drawwindow::TReload ACode, qint64 AArgument) {
            SendMessage(ADrawWindow, msg::drawwindow::Reload, ACode, AArgument);
        });
    if (!applied) {
        ShowRecordError(applied.error(), ADrawWindow);
        return false;
    }
    AMain.Resetpos();
    // main refers to the live sheet, so its draw type and groups are read as they stand after the
    // apply, not as they were when the dialog opened.
    if (FinalsFollowSettings(static_cast<int>(main.DrawType()), main.Groups()))
        AFinals.Resetpos();
    return true;
}

}  // namespace qov
