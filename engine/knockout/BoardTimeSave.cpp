/*
 * Plans the board and time of each match first, then writes the plan to the database, and copies
 * it into the sheet's boxes last. The plan asks the sheet about byes and present times through two
 * callbacks, so it is complete before any row changes.
 */
#include "engine/knockout/BoardTimeSave.h"

#include "domain/knockout/DrawLabel.h"
#include "domain/util/EntryIds.h"
#include "engine/knockout/DrawSheet.h"
#include "platform/DbConnection.h"
#include "platform/DbTransaction.h"
#include "storage/db/RecordConnection.h"
#include "storage/knockout/DrawRows.h"

namespace qov {

Result<void> SaveBoardsAndTimes(DbConnection& AConnection, DrawSheet& ASheet, const TBoardTimeSave& ASave,
                                const std::function<void(int ADone)>& AProgress)
{
    // Matches count from 1 and boxes from 0, so match 1 is box 0.
    const auto hasBye = [&ASheet](int AMatch) {
        const TDrawLabel* box = ASheet.GetDrawlabel(AMatch - 1);
        return box && (box->PlayerId1() == ByeId || box->PlayerId2() == ByeId);
    };
    const auto boxTime = [&ASheet](int ABox) -> std::optional<QString> {
        if (const TDrawLabel* box = ABox >= 0 ? ASheet.GetDrawlabel(ABox) : nullptr)
            return box->Time();
        return std::nullopt;
    };
    const std::vector<TBoardTimeWrite> writes = PlanBoardTimeWrites(ASave, hasBye, boxTime);
    if (writes.empty())
        return {};
    DbTransaction transaction(AConnection);
    if (!transaction.Active())
        return TransactionNotBegun(AConnection);
    int done = 0;
    for (const TBoardTimeWrite& write : writes) {
        // A match has an upper and a lower row in the draw, and both get the same board and time.
        for (const bool upper : {true, false}) {
            if (const Result<void> written =
                    WritePlaceRow(AConnection, ASheet.TournamentId(), write.Match - 1, upper,
                                  {{"Board", write.Board}, {"BTime", write.Time}});
                !written)
                return written;
        }
        if (AProgress)
            AProgress(++done);
    }
    if (!transaction.Commit())
        return WriteFailed(AConnection.LastError());
    // The boxes change only after the commit, so they never show values that the database refused.
    for (const TBoardTimeWrite& write : writes) {
        if (write.HasBye)
            continue;
        if (TDrawLabel* box = ASheet.GetDrawlabel(write.Match - 1)) {
            box->SetBoard(write.Board);
            box->SetTime(write.Time);
        }
    }
    return {};
}

}  // namespace qov
