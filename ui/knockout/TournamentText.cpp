/*
 * Reads the tournament's row, asks for one of its two texts and saves the row before the sheet is
 * touched, so a failed save leaves the sheet with its old text.
 */
#include "ui/knockout/TournamentText.h"

#include "domain/util/MessageBoxes.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/Dialogs.h"
#include "storage/knockout/QovTournaments.h"

namespace qov {

bool EditTournamentText(DrawSheet& ASheet, bool ATitle, DbConnection& AConnection)
{
    const int id = ASheet.TournamentId();
    if (id <= 0)
        return false;
    TQovTournaments record;
    if (const Result<void> filled = record.FillTournament(AConnection, id); !filled) {
        ShowError(filled.error());
        return false;
    }
    // A read without an error can still leave a record with another id; nothing is asked then.
    if (record.Id != id)
        return false;
    const QString what = ATitle ? QStringLiteral(" title") : QStringLiteral(" description");
    // A reference into the record: assigning the answer to it changes the field that Save writes.
    QString& stored = ATitle ? record.Tournamentname : record.Desc;
    const std::optional<QString> answer = Dialogs().inputText(
        {QStringLiteral("Tournament") + what, QStringLiteral("Set tournament:") + what + u':', stored, false});
    if (!answer)
        return false;
    stored = *answer;
    if (const Result<void> saved = record.Save(AConnection, id); !saved) {
        ShowError(saved.error());
        return false;
    }
    if (ATitle)
        ASheet.SetTitle(*answer);
    else
        ASheet.SetDescription(*answer);
    return true;
}

}  // namespace qov
