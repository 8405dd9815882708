/*
 * Reads the first round of a sheet as a flat list of places, reorders such a list, and fills the
 * sheet and its rows anew from one. The list holds the upper and then the lower place of each box
 * in turn, and reading and filling both rely on that order. FillTheNewDraw replaces the stored
 * draw in a single transaction and shows the old rows again if filling fails.
 */
#include "engine/knockout/RandomDrawFill.h"

#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawSheet.h"
#include "engine/knockout/TournamentSheets.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/DrawRows.h"

namespace qov {

std::vector<TDrawPlace> FirstRoundPlaces(const DrawSheet& ASheet)
{
    std::vector<TDrawPlace> places;
    places.reserve(static_cast<std::size_t>(ASheet.Places()));
    for (int box = 0; box < ASheet.Places() / 2; ++box) {
        const TDrawLabel& label = *ASheet.GetDrawlabel(box);
        places.push_back({label.PlayerId1(), label.Player1(), label.Seed1()});
        places.push_back({label.PlayerId2(), label.Player2(), label.Seed2()});
    }
    return places;
}

// Byes and seeded entries count as fixed; an unseeded entry does not.
bool IsFixedPlace(const TDrawPlace& APlace)
{
    return APlace.Id == ByeId || APlace.Seed > 0;
}

// AOrder holds positions counted from 1: the order 3, 1, 2 turns A, B, C into C, A, B. A position
// outside the list is left out, which makes the result shorter, and FillTheNewDraw refuses a list
// of the wrong length.
std::vector<TDrawPlace> Reordered(const std::vector<TDrawPlace>& APlaces, const std::vector<int>& AOrder)
{
    std::vector<TDrawPlace> places;
    places.reserve(AOrder.size());
    for (const int from : AOrder) {
        if (from >= 1 && from <= static_cast<int>(APlaces.size()))
            places.push_back(APlaces[static_cast<std::size_t>(from - 1)]);
    }
    return places;
}

Result<void> FillTheNewDraw(DrawSheet& ASheet, DbConnection& AConnection, const std::vector<TDrawPlace>& APlaces,
                            const std::function<void(int)>& AProgress)
{
    if (const Result<void> ready = CheckConnection(&AConnection); !ready)
        return ready;
    // Checked before anything is deleted, and it also keeps the index into APlaces below within
    // range.
    if (static_cast<int>(APlaces.size()) != ASheet.Places())
        return Failure{QStringLiteral("The new draw does not fit the draw sheet !")};
    // Rebuilds the sheet from the stored rows. It must run after the rollback, when the old draw
    // is back in the database.
    const auto restore = [&] {
        ASheet.Clear();
        ASheet.SetTourdata();
        (void)LoadDrawRows(ASheet, AConnection);
    };
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    // Every entry placed is stored here, whatever the owner does with the
    // sheet's event otherwise.
    struct HookScope {
        DrawSheet& Sheet;
        decltype(DrawSheet::OnDroppedPlayer) Saved;
        // Gives the owner's handler back on every way out of the function, including the early
        // returns.
        ~HookScope() { Sheet.OnDroppedPlayer = std::move(Saved); }
    } hook{ASheet, ASheet.OnDroppedPlayer};
    StoreSheetPlacements(ASheet, AConnection);
    // The sheet itself is still unchanged at this point, so a failure here needs the rollback but
    // no restore.
    if (const Result<void> cleared = DeleteTournamentDraw(AConnection, ASheet.TournamentId()); !cleared) {
        const Failure failure = WriteFailed(cleared.error());
        transaction.Rollback();
        return failure;
    }
    ASheet.Clear();
    ASheet.SetTourdata();
    // One fill of the emptied draw: every place is a new row, and the
    // entries' names come with the places.
    ASheet.BeginFill({});
    const int boxes = ASheet.Places() / 2;
    for (int box = 0; box < boxes; ++box) {
        ASheet.ServeQueue();
        for (const bool upper : {true, false}) {
            // Box 3 takes entries 6 and 7 of the list, the upper place first.
            const TDrawPlace& place = APlaces[static_cast<std::size_t>(2 * box + (upper ? 0 : 1))];
            if (place.Id == EmptyPlace)
                continue;
            ASheet.InsertNamedEntry(place.Id, place.Name, box, 0, 0, place.Seed, upper, true);
            // Looked at after each entry, so the fill stops at the first failed write.
            if (!ASheet.LastWriteError().isEmpty()) {
                // The text is copied first, because ending the fill and reloading the sheet may
                // replace the sheet's last error.
                const Failure failure{ASheet.LastWriteError()};
                static_cast<void>(ASheet.EndFill());
                transaction.Rollback();
                restore();
                return failure;
            }
        }
        if (AProgress)
            AProgress(box + 1);
    }
    // Ending the fill can fail as well, so the commit waits for its outcome.
    if (const Result<void> stored = ASheet.EndFill(); !stored) {
        transaction.Rollback();
        restore();
        return stored;
    }
    if (!transaction.Commit()) {
        // The connection's error is taken before restore uses the same connection again.
        const Failure failure = WriteFailed(AConnection.LastError());
        restore();
        return failure;
    }
    return {};
}

}  // namespace qov
