/*
 * Stores the edited settings of the loaded tournament in one transaction and changes the two
 * sheets only after it has committed. The storing half takes the id and draw type from the main
 * sheet and the other values from the edit. The second half then mixes sheet setters with reload
 * requests, and their order matters, because later steps read values that earlier ones have just
 * put on the main sheet.
 */
#include "engine/knockout/TournamentSettings.h"

#include "domain/knockout/TournamentRules.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/QovTournaments.h"
#include "storage/knockout/TourFormats.h"

namespace qov {

namespace {

// The tournament row, its formats and its points, in one transaction; gives
// the row's id.
Result<int> StoreEditedTournament(DbConnection& AConnection, const DrawSheet& AMain, const TNewTournament& AEdit)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return Failure{ready.error()};
    // Every early return below leaves before Commit, so row, formats and points are stored
    // together or not at all.
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // Only what the dialog edits: the card texts and the WDF table stay as
    // stored, whatever the sheet loaded when the draw was opened.
    const Result<TQovTournaments> row =
        UpdateTournament(AConnection, AMain.TournamentId(), [&AEdit](TQovTournaments& ARow) {
            ARow.Tournamentname = AEdit.Name;
            ARow.Desc = AEdit.Description;
            ARow.Sessions = AEdit.Sessions;
            ARow.Groups = AEdit.Groups;
            ARow.Startfrom = AEdit.Startfrom;
            ARow.Seeds = AEdit.Seeds;
            ARow.TheDate = QDate::currentDate();
        });
    if (!row)
        return Failure{row.error()};
    const int id = row.value().Id;
    // Taken from the sheet and not from AEdit, because the draw keeps its shape here; formats and
    // points are both laid out for this size.
    const int drawtype = static_cast<int>(AMain.DrawType());
    if (const Result<void> formats =
            SaveTourFormat(AConnection, RoundFormatsOfDraw(id, AEdit.Startfrom, drawtype, AEdit.Rounds));
        !formats)
        return Failure{formats.error()};
    if (const Result<void> points = SaveWdfMatchPoints(AConnection, id, drawtype, AEdit.RankingPoints); !points)
        return Failure{points.error()};
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    return id;
}

}  // namespace

Result<void> ApplyTournamentSettings(DbConnection& AConnection, DrawSheet& AMain, DrawSheet& AFinals,
                                     const TNewTournament& AEdit, const TReloadSender& ASend)
{
    using namespace msg::drawwindow;
    if (AMain.TournamentId() <= 0)
        return Failure{QStringLiteral("No tournament loaded !")};
    const Result<int> id = StoreEditedTournament(AConnection, AMain, AEdit);
    if (!id)
        return Failure{id.error()};
    // Compared before SetGroups overwrites the old number; the answer is needed again at the end
    // for the rows request.
    const bool groupsChanged = AEdit.Groups != AMain.Groups();

    AMain.SetDescription(AEdit.Description);
    AMain.SetTitle(AEdit.Name);
    AMain.SetSessions(AEdit.Sessions);
    if (groupsChanged)
        AMain.SetGroups(AEdit.Groups);
    AMain.SetStartfrom(AEdit.Startfrom);
    AMain.SetSeeds(AEdit.Seeds);
    AMain.SetTournamentId(id.value());
    // Sent before Showbestof, so that a receiver that answers at once has loaded the new formats
    // by then. The finals sheet follows the same order below.
    ASend(rlMainFormats, id.value());
    AMain.Showbestof();

    // Groups already holds the edited number here, so the finals sheet is judged by the new
    // settings.
    if (FinalsFollowSettings(static_cast<int>(AMain.DrawType()), AMain.Groups())) {
        ASend(rlGroupCombo, AMain.Groups());
        AFinals.SetSessions(AMain.Sessions());
        ASend(rlFinalsFormats, AFinals.TournamentId());
        AFinals.Showbestof();
        AFinals.SetTitle(FinalsTitle(AMain.Title()));
        AFinals.SetDescription(AMain.Description());
    }

    ASend(rlTournamentList, 0);
    if (groupsChanged)
        ASend(rlMainRows, id.value());

    ApplySheetDisplaySettings(AMain, &AFinals);
    // Has to follow ApplySheetDisplaySettings, which sets the width back to the stored setting.
    // The finals sheet got that plain width too, so the adjusted one is copied to it afterwards.
    AMain.SetLabelWidth(BoxWidthForMatchtype(AMain.Matchtype(), AMain.LabelWidth()));
    AFinals.SetLabelWidth(AMain.LabelWidth());
    return {};
}

}  // namespace qov
